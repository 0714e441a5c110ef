#pragma once

#include <QColor>
#include <QLineEdit>

/// Edit field with a one-pixel border in its own colour, a light background
/// while focused and a chosen text alignment. Base of the labelled and the
/// masked designer edit.
class TNoxDsgEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(QColor FocusColor READ FocusColor WRITE SetFocusColor)

public:
    enum TDsgAlign { daLeft, daCenter, daRight };
    Q_ENUM(TDsgAlign)

    explicit TNoxDsgEdit(QWidget *parent = nullptr);

    TDsgAlign Align() const { return FAlign; }
    void SetAlign(TDsgAlign align);
    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor &color);
    QColor FocusColor() const { return FFocusColor; }
    void SetFocusColor(const QColor &color);
    bool ShowFocusColor() const { return FShowFocusColor; }
    void SetShowFocusColor(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void SetBackground(const QColor &color);

    TDsgAlign FAlign = daLeft;
    QColor FBorderColor;
    QColor FFocusColor;
    bool FShowFocusColor = true;
};
