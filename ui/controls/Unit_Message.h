#pragma once

#include <QWidget>

class QLabel;
class TNoxProgressBar;

/// The small borderless window that stays on top while long work runs on the
/// window thread: a bold headline, a status line and a progress bar. It has
/// no buttons and refuses every close request; its owner deletes it when
/// the work is done.
///
/// Use: create it with the working window as parent, show(), set the range
/// and the headline, Refresh(); per step set position and status, Refresh().
/// The setters do not repaint by themselves.
class TForm_Message : public QWidget
{
    Q_OBJECT

public:
    /// Empty headline and status, range 0..100, position 0.
    explicit TForm_Message(QWidget *parent = nullptr);

    /// The headline.
    void SetMessage(const QString &AMessage);
    /// The status line.
    void SetStatus(const QString &AStatus);
    /// Minimum first (negative becomes 0), then maximum (below the minimum
    /// becomes the minimum); the position is kept inside the range.
    void SetProgressMinMax(int AMin, int AMax);
    /// The position, clamped to the range.
    void SetProgressPosition(int APosition);

    /// Paints the window now, so it shows the latest texts while the caller
    /// keeps the thread busy.
    void Refresh();

    QString Message() const;
    QString Status() const;
    TNoxProgressBar *ProgressBar() const { return Progress_Status; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *Image_Splash;
    QLabel *Label_Message;
    QLabel *Label_Status;
    TNoxProgressBar *Progress_Status;
};
