#pragma once

#include <QWidget>

/// Gradient progress bar: the filled part from the left is width x position
/// div maximum pixels wide, the rest shows a lighter gradient.
class TNoxProgressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(bool Frame READ Frame WRITE SetFrame)

public:
    explicit TNoxProgressBar(QWidget *parent = nullptr);

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }
    bool Frame() const { return FFrame; }

    /// Negative minimum becomes 0, a maximum below the minimum becomes the minimum;
    /// the position is clamped to the new range.
    void SetRange(int min, int max);
    /// Clamped to the range.
    void SetPosition(int position);
    void SetFrame(bool frame);

    /// Width in pixels of the filled part.
    int FilledWidth() const;

    QSize sizeHint() const override { return QSize(340, 18); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    bool FFrame = true;
};
