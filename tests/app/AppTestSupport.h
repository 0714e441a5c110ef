#pragma once

#include "DialogRecorders.h"
#include "Lumisto_Start.h"
#include "Output_Print.h"
#include "TestChild.h"
#include "TestRecorders.h"
#include "Unit_Lumisto.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

/// A user's home in a temporary folder: the program's folders under it and
/// the help pages of the build.
struct TTestHome
{
    QTemporaryDir Dir;

    TStartPaths Paths() const
    {
        return {Dir.filePath(QStringLiteral("config/Nox Lumisto/")), Dir.filePath(QStringLiteral("Dokumente/Nox Lumisto/")),
                QStringLiteral(LUMISTO_BINARY_DIR "/ui/app/help")};
    }
    QString Path(const QString &name) const { return Dir.filePath(name); }
};

/// The cups-pdf queue the printing tests print on (scripts/with-cups.sh and ctest name it).
inline QString TestPrinterName()
{
    return qEnvironmentVariable("LUMISTO_TEST_PRINTER", QStringLiteral("KalenderPDF"));
}

/// The printers the windows list while it lives, in place of the system's,
/// so what a test sees does not depend on the machine having any.
class TPrinterListScope
{
public:
    explicit TPrinterListScope(const QStringList &names, int defaultIndex = 0)
        : FReplaced(SetPrinterListSource([names, defaultIndex] { return TPrinterList{names, defaultIndex}; }))
    {
    }
    ~TPrinterListScope() { SetPrinterListSource(FReplaced); }
    TPrinterListScope(const TPrinterListScope &) = delete;
    TPrinterListScope &operator=(const TPrinterListScope &) = delete;

private:
    TPrinterListSource FReplaced;
};

/// What every main window test starts from: a home of its own, and recorders
/// that answer the message boxes and the desktop's dialogs in the user's place,
/// and one printer: the test queue.
/// A test class calls SetUpWindowTest from init() and TearDownWindowTest from cleanup().
class TMainWindowFixture
{
protected:
    /// A new home and new recorders for each test function; questions get answer.
    void SetUpWindowTest(TModalResult answer = TModalResult::OK)
    {
        FHome = std::make_unique<TTestHome>();
        FPrinters = std::make_unique<TPrinterListScope>(QStringList{TestPrinterName()});
        FMessages = std::make_unique<TMessageRecorder>(answer);
        FDialogs = std::make_unique<TDialogRecorder>();
    }
    /// The recorders go in reverse order, so each puts back the handler it replaced.
    void TearDownWindowTest()
    {
        FDialogs.reset();
        FMessages.reset();
        FPrinters.reset();
        FHome.reset();
    }

    std::unique_ptr<TTestHome> FHome;
    std::unique_ptr<TPrinterListScope> FPrinters;
    std::unique_ptr<TMessageRecorder> FMessages;
    std::unique_ptr<TDialogRecorder> FDialogs;
};

/// Opens the main window at a fixed size, shown, its preview fitted.
inline std::unique_ptr<TForm_Lumisto> OpenWindow(const TStartPaths &paths, QSize size = QSize(900, 800))
{
    auto window = std::make_unique<TForm_Lumisto>(paths);
    window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    QCoreApplication::processEvents();
    return window;
}

/// A photo made in code: four coloured quarters, so a misplaced photo shows.
inline QString WritePhoto(const QString &path, QSize size = QSize(1200, 900))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QPainter p(&image);
    p.fillRect(0, 0, size.width() / 2, size.height() / 2, QColor(220, 60, 40));
    p.fillRect(size.width() / 2, size.height() / 2, size.width() / 2, size.height() / 2, QColor(250, 210, 40));
    p.end();
    image.save(path, "JPG", 90);
    return path;
}

