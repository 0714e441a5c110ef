#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

/// The help page of a context number ("hauptfenster.html" for 1000); the
/// contents page for numbers that have none.
QString HelpPageForContext(int context);

/// Whether the folder holds the program's help (its contents page and the
/// frame its pages are shown in).
bool HelpFolderComplete(const QString &folder);

/// The program's help: German HTML pages shown in a window of their own, at
/// the page of a context number.
class THelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit THelpWindow(const QString &folder, QWidget *parent = nullptr);

    /// Shows the window at the page of the context number.
    void ShowContext(int context);
    /// The page shown, as a file name.
    QString CurrentPage() const;
    QTextBrowser *Browser() const { return FBrowser; }

private:
    QString FFolder;
    QTextBrowser *FBrowser;
};

/// The error text when the help pages are missing.
extern const QString HelpMissing;

/// Makes ShowHelp open the help window; true when the help pages are there.
/// Without them ShowHelp shows the error box HelpMissing.
bool InstallHelpWindow(THelpWindow &window, const QString &folder);
