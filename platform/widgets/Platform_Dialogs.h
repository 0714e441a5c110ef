#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

/// The desktop's file, folder, colour and printer dialogs, each reached through
/// one function whose handler tests (or the program) can replace, so no test
/// ever blocks on a modal system dialog. An empty result means "cancelled".

/// One picture or file to open. filter uses Qt's "Name (*.a *.b);;..." form.
struct TOpenFileRequest
{
    QString Title;
    QString Filter;
    QString Folder;
    bool Multiple = false;
};

/// A file to save: filters in the order the caller counts them (0-based).
struct TSaveFileRequest
{
    QString Title;
    QStringList Filters;
    QString Folder;
    QString FileName;
    int FilterIndex = 0;
};

struct TSaveFileAnswer
{
    QString Path;
    int FilterIndex = 0;
};

using TOpenFileHandler = std::function<QStringList(QWidget *parent, const TOpenFileRequest &request)>;
using TSaveFileHandler = std::function<std::optional<TSaveFileAnswer>(QWidget *parent, const TSaveFileRequest &request)>;
using TFolderHandler = std::function<QString(QWidget *parent, const QString &title, const QString &folder)>;
using TColorHandler = std::function<std::optional<QColor>(QWidget *parent, const QColor &initial)>;
using TPrinterSetupHandler = std::function<bool(QWidget *parent, QPrinter &printer)>;
using THelpHandler = std::function<void(QWidget *parent, int context)>;

/// Files chosen to open: none when cancelled, at most one unless Multiple.
QStringList PromptOpenFiles(QWidget *parent, const TOpenFileRequest &request);
/// The file chosen to save with the filter chosen, nothing when cancelled.
std::optional<TSaveFileAnswer> PromptSaveFile(QWidget *parent, const TSaveFileRequest &request);
/// The folder chosen, empty when cancelled.
QString PromptFolder(QWidget *parent, const QString &title, const QString &folder);
/// The colour picked, nothing when cancelled. The program installs its own
/// colour chooser here when the user prefers it to the system dialog.
std::optional<QColor> PromptColor(QWidget *parent, const QColor &initial);
/// The printer's own properties (paper, copies, driver options) for printer;
/// false when cancelled.
bool PromptPrinterSetup(QWidget *parent, QPrinter &printer);
/// Opens the help at the page of a context number.
void ShowHelp(QWidget *parent, int context);

/// Each setter installs a handler and returns the one it replaces (empty: the
/// desktop's own dialog; for help: the message that there is no help).
TOpenFileHandler SetOpenFileHandler(TOpenFileHandler handler);
TSaveFileHandler SetSaveFileHandler(TSaveFileHandler handler);
TFolderHandler SetFolderHandler(TFolderHandler handler);
TColorHandler SetColorHandler(TColorHandler handler);
TPrinterSetupHandler SetPrinterSetupHandler(TPrinterSetupHandler handler);
THelpHandler SetHelpHandler(THelpHandler handler);

/// Shows every ShowMessageBox as a modal German message dialog with the
/// sound of its kind. Called once by the program; tests keep their recorder.
void InstallMessageBoxDialogs();
