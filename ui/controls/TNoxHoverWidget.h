#pragma once

#include <QWidget>

/// A small painted control that knows whether the mouse is over it and the
/// left button is down on it, repaints when either changes, and reports a
/// click when the button is released over it.
class TNoxHoverWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TNoxHoverWidget(QWidget *parent = nullptr);

    bool MouseOver() const { return FEnter; }
    bool Down() const { return FDown; }

signals:
    void Clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    /// Called for a click before Clicked is sent.
    virtual void BeforeClick() {}

private:
    bool FEnter = false;
    bool FDown = false;
};
