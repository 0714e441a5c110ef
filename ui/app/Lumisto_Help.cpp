/*
 * Shows the German HTML help in a window of its own. THelpBrowser wraps each page it loads into
 * the shared frame file, filling in the page's first heading and its content. THelpWindow links
 * its toolbar to the browser's history, opens the page that HelpPageForContext maps a context
 * number to, and ties itself to any modal dialog that asked for help. InstallHelpWindow registers
 * the global help handler: one that opens this window, or one that shows the HelpMissing error box
 * when the folder lacks the contents page or the frame.
 */
#include "Lumisto_Help.h"

#include "Lumisto_Start.h"

#include "Platform_Dialogs.h"
#include "Platform_Message.h"
#include "Resources_Icons.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {
const QString ContentsPage = u"index.html"_s;
// Head, style and navigation, shared by all pages; a page file holds only its own content.
const QString PageFrame = u"rahmen.html"_s;

/// Shows each help page inside the frame, titled by its heading.
class THelpBrowser : public QTextBrowser
{
public:
    THelpBrowser(const QString &folder, QWidget *parent) : QTextBrowser(parent), FFolder(folder) {}

    QVariant loadResource(int type, const QUrl &name) override
    {
        const QVariant page = QTextBrowser::loadResource(type, name);
        // Only HTML pages delivered as raw bytes are framed; images, style sheets and anything
        // already converted pass through unchanged.
        if (type != QTextDocument::HtmlResource || page.userType() != QMetaType::QByteArray)
            return page;
        // The frame is read afresh on every page load.
        QFile frame(QDir(FFolder).filePath(PageFrame));
        if (!frame.open(QIODevice::ReadOnly))
            return page; // its content still reads
        const QString content = QString::fromUtf8(page.toByteArray());
        // The non-greedy match takes only the first <h1>; a page without one gets an empty title.
        const QString title = QRegularExpression(u"<h1>(.*?)</h1>"_s).match(content).captured(1);
        // replace() fills every occurrence of the {{titel}} and {{inhalt}} placeholders in the
        // frame.
        return QString::fromUtf8(frame.readAll()).replace(u"{{titel}}"_s, title).replace(u"{{inhalt}}"_s, content);
    }

private:
    QString FFolder;
};
} // namespace

const QString HelpMissing = u"Die Hilfedatei wurde nicht gefunden!"_s;

QString HelpPageForContext(int context)
{
    switch (context) {
    case 1000: return u"hauptfenster.html"_s;
    case 1002: return u"muster.html"_s;
    case 1003: return u"termine.html"_s;
    case 1004: return u"vorlagen.html"_s;
    case 1006: return u"jahreskalender.html"_s;
    case 1007: return u"titelseite.html"_s;
    case 1008: return u"projekte.html"_s;
    case 1010: return u"drucken.html"_s;
    case 1012: return u"einstellungen.html"_s;
    case 1016: return u"bildarchiv.html"_s;
    default: return ContentsPage;
    }
}

bool HelpFolderComplete(const QString &folder)
{
    // An empty folder is rejected first; otherwise QDir("") would resolve both files against the
    // current directory.
    return !folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(ContentsPage))
        && QFileInfo::exists(QDir(folder).filePath(PageFrame));
}

THelpWindow::THelpWindow(const QString &folder, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , FFolder(folder)
    , FBrowser(new THelpBrowser(folder, this))
{
    setObjectName(u"THelpWindow"_s);
    setWindowTitle(u"Nox Lumisto – Hilfe"_s);
    setWindowIcon(OwnIcon(u"nox-lumisto"_s));
    resize(760, 640);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(this);
    QAction *contents = bar->addAction(u"Inhalt"_s);
    QAction *back = bar->addAction(u"Zurück"_s);
    QAction *forward = bar->addAction(u"Vor"_s);
    // Back and forward start disabled and then follow the browser's history through the
    // availability signals wired below.
    back->setEnabled(false);
    forward->setEnabled(false);
    layout->addWidget(bar);
    layout->addWidget(FBrowser);
    FBrowser->setObjectName(u"Browser_Help"_s);
    // The search path lets relative links and images in the pages resolve inside the help folder.
    FBrowser->setSearchPaths({folder});
    FBrowser->setOpenExternalLinks(true);
    // Context 0 has no page of its own, so it shows the contents page.
    connect(contents, &QAction::triggered, this, [this] { ShowContext(0); });
    connect(back, &QAction::triggered, FBrowser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, FBrowser, &QTextBrowser::forward);
    connect(FBrowser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(FBrowser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
}

void THelpWindow::ShowContext(int context)
{
    FBrowser->setSource(QUrl::fromLocalFile(QDir(FFolder).filePath(HelpPageForContext(context))));
    // Asked for from a modal dialog, the help belongs to that dialog: kept
    // in front of it by the window manager and not blocked by its modality.
    QWidget *modal = QApplication::activeModalWidget();
    QWidget *owner = modal && modal != this ? modal->window() : nullptr;
    // The window is placed only while hidden, so a window the user has moved keeps its place. It
    // is centred on the modal owner, else on the active window, else on its own current centre.
    if (!isVisible()) {
        const QWidget *near = owner ? owner : QApplication::activeWindow();
        QRect bounds(QPoint(), size());
        bounds.moveCenter(near ? near->frameGeometry().center() : pos() + bounds.center());
        setGeometry(KeepOnScreen(bounds, minimumSizeHint()));
    }
    // show() comes before windowHandle(), which may be null until the native window exists.
    show();
    // Without a modal owner the transient parent is cleared, so the help is not left tied to a
    // dialog that has since closed.
    windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
    raise();
    activateWindow();
}

QString THelpWindow::CurrentPage() const
{
    // Only the file name, e.g. "muster.html", without the folder.
    return QFileInfo(FBrowser->source().toLocalFile()).fileName();
}

bool InstallHelpWindow(THelpWindow &window, const QString &folder)
{
    if (!HelpFolderComplete(folder)) {
        // Without a complete help folder, every help request shows the error box instead of an
        // empty window.
        SetHelpHandler([](QWidget *, int) {
            ShowMessageBox(HelpMissing, TMsgDlgType::Error, SoundError, TMsgButtons::OK);
        });
        return false;
    }
    // The handler holds window by reference, so the window must outlive it.
    SetHelpHandler([&window](QWidget *, int context) { window.ShowContext(context); });
    return true;
}
