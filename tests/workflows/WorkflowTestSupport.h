#pragma once

#include "TNoxDsgEdit.h"
#include "TVistaQuadButton.h"
#include "ModalDialogs.h"
#include "Unit_DbFunc.h"
#include "Unit_Settings.h"

#include <QColor>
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
