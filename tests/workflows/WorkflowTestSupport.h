#pragma once

#include "TNoxDsgEdit.h"
#include "TVistaQuadButton.h"
#include "ModalDialogs.h"
#include "Unit_DLG_Projekt.h"
#include "Unit_DbFunc.h"
#include "Unit_Settings.h"

#include <QAction>
#include <QColor>
#include <QLineEdit>
#include <QTest>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

/// A program database and a picture folder in a fresh temporary folder; the
/// desktop's thumbnail cache is pointed there too.
struct TWorkflowFixture
{
    QTemporaryDir Dir;
    QString Path = Dir.filePath(QStringLiteral("Kalender.dbs"));
    std::unique_ptr<TSQLiteDatabase> Db = OpenProgramDatabase(Path);

    TWorkflowFixture()
    {
        qputenv("XDG_CACHE_HOME", Dir.filePath(QStringLiteral("cache")).toUtf8());
        QDir().mkpath(Dir.filePath(QStringLiteral("Bilder")));
    }

    /// A real JPEG photo of one colour.
    QString Photo(const QString &name, const QColor &colour = QColor(200, 60, 40), QSize size = QSize(640, 480))
    {
        const QString path = Dir.filePath(QStringLiteral("Bilder/") + name);
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        image.save(path, "JPG", 92);
        return path;
    }
};

/// The first-start design and options, as lumisto-cli has them without a
/// settings file, on the main window's year 2027.
struct TStartDesign
{
    TDesignData Design;
    TProgramOptions Options;
    explicit TStartDesign(const QString &missingSettings)
    {
        TWindowPlacement placement;
        LoadSettings(missingSettings, Design, Options, placement, TSystemInfo{});
        Options.CurrentYear = 2027;
    }
};

/// Waits for the dialog's export or print job to finish; false when it did not within five minutes.
inline bool WaitForJob(TDLG_Projekt &dialog)
{
    if (!dialog.Job())
        return true;
    QSignalSpy finished(dialog.Job(), &TYearJob::Finished);
    return finished.wait(300000);
}

/// The dialog's control of that objectName; a warning names it when it is missing.
template <typename T> T *Named(const QWidget *dialog, const QString &name)
{
    T *child = dialog->findChild<T *>(name);
    if (!child)
        qWarning("no control %s", qPrintable(name));
    return child;
}

/// The picture, caption edit and caption button of the tile of page 1..n.
inline TTileImage *TileImage(const QWidget *dialog, int page)
{
    return Named<TTileImage>(dialog, QStringLiteral("Image_%1").arg(page));
}
inline QLineEdit *TileEdit(const QWidget *dialog, int page)
{
    return Named<QLineEdit>(dialog, QStringLiteral("Edit_%1").arg(page));
}
inline TVistaQuadButton *TileButton(const QWidget *dialog, int page)
{
    return Named<TVistaQuadButton>(dialog, QStringLiteral("Button_%1").arg(page));
}
/// The tile of page 1..n as the export sees it.
inline TYearPage TilePage(const TDLG_Projekt &dialog, int page)
{
    return dialog.Pages().value(page - 1);
}

/// Waits until every tile's preview is drawn; false when that took five minutes.
inline bool WaitForPreviews(TDLG_Projekt &dialog)
{
    if (!dialog.PreviewsPending())
        return true;
    QSignalSpy done(&dialog, &TDLG_Projekt::PreviewsDone);
    return done.wait(300000);
}

/// Triggers the dialog's command of that objectName, as its menu item, tool button or key does.
inline void Trigger(const QWidget *dialog, const QString &action)
{
    if (QAction *command = Named<QAction>(dialog, action))
        command->trigger();
}

/// Fills the name dialog's field and saves (or cancels when name is empty).
template <typename D> void AnswerNameDialog(const QString &name)
{
    WhenDialogShows<D>([name](D *dialog) {
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->template findChild<TNoxDsgEdit *>(QStringLiteral("Edit_Name"))->setText(name);
        dialog->template findChild<TVistaQuadButton *>(QStringLiteral("Button_Save"))->Click();
    });
}
