#pragma once

#include <QWidget>

/// The borderless start-up picture, shown in the middle of the screen while
/// the main window is built and deleted as soon as that is done.
class TForm_Splash : public QWidget
{
    Q_OBJECT

public:
    explicit TForm_Splash(QWidget *parent = nullptr);

    /// Shows the window and paints it before the event loop runs, so it is
    /// on the screen while the main window's construction keeps the thread
    /// busy.
    void ShowNow();
};
