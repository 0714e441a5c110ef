#include "Platform_Dialogs.h"

#include "Platform_Message.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include <utility>

using namespace Qt::StringLiterals;

namespace {
template<typename Handler>
Handler &Slot()
{
    static Handler handler;
    return handler;
}

/// The file list's sizes and dates in German: Qt's own file dialog writes
/// them in the system's language, whatever the program speaks.
class TGermanFileColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        enum { SizeColumn = 1, DateColumn = 3 };
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (files && role == Qt::DisplayRole && (index.column() == SizeColumn || index.column() == DateColumn)) {
            const QModelIndex source = mapToSource(index);
            const QLocale german(QLocale::German, QLocale::Germany);
            if (index.column() == DateColumn)
                return german.toString(files->lastModified(source), u"dd.MM.yyyy hh:mm"_s);
            if (!files->isDir(source))
                return german.formattedDataSize(files->size(source));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Qt's own dialog opens too small to read its name, size, type and date
// columns side by side.
void PrepareFileDialog(QFileDialog &dialog)
{
    dialog.setProxyModel(new TGermanFileColumns(&dialog));
    QSize size(900, 560);
    if (const QScreen *screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog.resize(size);
}

QStringList DesktopOpenFiles(QWidget *parent, const TOpenFileRequest &request)
{
    QFileDialog dialog(parent, request.Title, request.Folder, request.Filter);
    dialog.setFileMode(request.Multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    PrepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

std::optional<TSaveFileAnswer> DesktopSaveFile(QWidget *parent, const TSaveFileRequest &request)
{
    QFileDialog dialog(parent, request.Title, request.Folder);
    PrepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The callers append the extension and ask before overwriting themselves.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(request.Filters);
    if (request.FilterIndex >= 0 && request.FilterIndex < request.Filters.size())
        dialog.selectNameFilter(request.Filters.at(request.FilterIndex));
    dialog.selectFile(request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return TSaveFileAnswer{dialog.selectedFiles().constFirst(),
                           std::max(0, int(request.Filters.indexOf(dialog.selectedNameFilter())))};
}

QString DesktopFolder(QWidget *parent, const QString &title, const QString &folder)
{
    QFileDialog dialog(parent, title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    PrepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::optional<QColor> DesktopColor(QWidget *parent, const QColor &initial)
{
    const QColor color = QColorDialog::getColor(initial, parent);
    if (!color.isValid())
        return std::nullopt;
    return color;
}

bool DesktopPrinterSetup(QWidget *parent, QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void Beep(int sound)
{
    // The desktop has no sound theme we could rely on; its bell stands in for
    // the warning and error sounds and stays quiet where there is none.
    if (sound == SoundWarning || sound == SoundError)
        QApplication::beep();
}

// A splash stays on top of every window: a message under it could not be
// read or answered, so the splash makes way for the first message.
void HideSplashScreens()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->windowType() == Qt::SplashScreen && window->isVisible())
            window->hide();
}

TModalResult ShowMessageDialog(const QString &text, TMsgDlgType type, int sound, TMsgButtons buttons, int)
{
    static const char *const Captions[] = {"Warnung", "Fehler", "Information", "Bestätigen"};
    static const QMessageBox::Icon Icons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                              QMessageBox::Information, QMessageBox::Question};
    const int kind = int(type);
    QMessageBox box(Icons[kind], QString::fromUtf8(Captions[kind]), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    HideSplashScreens();
    if (buttons == TMsgButtons::OK) {
        box.setDefaultButton(box.addButton(u"OK"_s, QMessageBox::AcceptRole));
        Beep(sound);
        box.exec();
        return TModalResult::OK;
    }
    QPushButton *yes = box.addButton(u"&Ja"_s, QMessageBox::YesRole);
    QPushButton *no = box.addButton(u"&Nein"_s, QMessageBox::NoRole);
    // Escape is the safe answer: No to a question, Cancel where there is one.
    QPushButton *cancel = buttons == TMsgButtons::YesNoCancel ? box.addButton(u"Abbrechen"_s, QMessageBox::RejectRole)
                                                               : nullptr;
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel ? cancel : no);
    Beep(sound);
    box.exec();
    if (box.clickedButton() == yes)
        return TModalResult::Yes;
    return box.clickedButton() == no ? TModalResult::No : TModalResult::Cancel;
}
} // namespace

QStringList PromptOpenFiles(QWidget *parent, const TOpenFileRequest &request)
{
    const TOpenFileHandler &handler = Slot<TOpenFileHandler>();
    QStringList files = handler ? handler(parent, request) : DesktopOpenFiles(parent, request);
    if (!request.Multiple && files.size() > 1)
        files = QStringList{files.constFirst()};
    return files;
}

std::optional<TSaveFileAnswer> PromptSaveFile(QWidget *parent, const TSaveFileRequest &request)
{
    const TSaveFileHandler &handler = Slot<TSaveFileHandler>();
    return handler ? handler(parent, request) : DesktopSaveFile(parent, request);
}

QString PromptFolder(QWidget *parent, const QString &title, const QString &folder)
{
    const TFolderHandler &handler = Slot<TFolderHandler>();
    return handler ? handler(parent, title, folder) : DesktopFolder(parent, title, folder);
}

std::optional<QColor> PromptColor(QWidget *parent, const QColor &initial)
{
    const TColorHandler &handler = Slot<TColorHandler>();
    return handler ? handler(parent, initial) : DesktopColor(parent, initial);
}

bool PromptPrinterSetup(QWidget *parent, QPrinter &printer)
{
    const TPrinterSetupHandler &handler = Slot<TPrinterSetupHandler>();
    return handler ? handler(parent, printer) : DesktopPrinterSetup(parent, printer);
}

void ShowHelp(QWidget *parent, int context)
{
    if (const THelpHandler &handler = Slot<THelpHandler>()) {
        handler(parent, context);
        return;
    }
    ShowMessageBox(u"Die Hilfedatei wurde nicht gefunden!"_s, TMsgDlgType::Error, SoundError, TMsgButtons::OK);
}

TOpenFileHandler SetOpenFileHandler(TOpenFileHandler handler)
{
    return std::exchange(Slot<TOpenFileHandler>(), std::move(handler));
}
TSaveFileHandler SetSaveFileHandler(TSaveFileHandler handler)
{
    return std::exchange(Slot<TSaveFileHandler>(), std::move(handler));
}
TFolderHandler SetFolderHandler(TFolderHandler handler)
{
    return std::exchange(Slot<TFolderHandler>(), std::move(handler));
}
TColorHandler SetColorHandler(TColorHandler handler)
{
    return std::exchange(Slot<TColorHandler>(), std::move(handler));
}
TPrinterSetupHandler SetPrinterSetupHandler(TPrinterSetupHandler handler)
{
    return std::exchange(Slot<TPrinterSetupHandler>(), std::move(handler));
}
THelpHandler SetHelpHandler(THelpHandler handler)
{
    return std::exchange(Slot<THelpHandler>(), std::move(handler));
}

void InstallMessageBoxDialogs()
{
    SetMessageBoxHandler(ShowMessageDialog);
}
