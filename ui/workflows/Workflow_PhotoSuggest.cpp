/*
 * Implements the photo-suggestion menu of the year dialog. Each menu entry captures its source, a
 * chosen folder or the archive's file list and name, in a callback and passes it to Suggest.
 * Suggest asks which months to fill, collects the target tiles and months, runs the callback under
 * a busy cursor and puts each suggested file into its tile. Each tile that took a suggestion is
 * recorded in FReasons by its image widget and watched by the event filter, so the reason tool tip
 * returns whenever the tile resets its hint and is dropped once the tile shows another file.
 */
#include "Workflow_PhotoSuggest.h"

#include "LumistoError.h"
#include "Platform_Dialogs.h"
#include "Platform_Guards.h"
#include "Platform_Message.h"
#include "Unit_DLG_Projekt.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>

namespace {
const QString FolderTitle = QStringLiteral("Ordner mit Fotos wählen");
} // namespace

TPhotoSuggestMenu::TPhotoSuggestMenu(TDLG_Projekt &dialog, const QSize &photoBox)
    : TNoxPopupMenu(&dialog), FDialog(dialog), FPhotoBox(photoBox)
{
    setObjectName(QStringLiteral("PopupMenu_Suggest"));
    PM_Suggest_Folder = addAction(QStringLiteral("Aus einem &Ordner..."));
    PM_Suggest_Folder->setObjectName(QStringLiteral("PM_Suggest_Folder"));
    PM_Suggest_Folder->setStatusTip(QStringLiteral("Fotos aus einem Ordner und seinen Unterordnern vorschlagen"));
    PM_Suggest_Archiv = addAction(QStringLiteral("Aus dem &Bildarchiv"));
    PM_Suggest_Archiv->setObjectName(QStringLiteral("PM_Suggest_Archiv"));
    PM_Suggest_Archiv->setStatusTip(QStringLiteral("Fotos aus dem unten gezeigten Bildarchiv vorschlagen"));
    connect(PM_Suggest_Folder, &QAction::triggered, this, &TPhotoSuggestMenu::PM_Suggest_FolderClick);
    connect(PM_Suggest_Archiv, &QAction::triggered, this, &TPhotoSuggestMenu::PM_Suggest_ArchivClick);
    // The archive entry is relabelled and enabled anew each time the menu opens, since the
    // selected archive can change between openings.
    connect(this, &QMenu::aboutToShow, this, &TPhotoSuggestMenu::UpdateItems);
}

void TPhotoSuggestMenu::UpdateItems()
{
    const QString name = FDialog.SelectedArchivName();
    PM_Suggest_Archiv->setText(name.isEmpty() ? QStringLiteral("Aus dem &Bildarchiv")
                                              : QStringLiteral("Aus dem &Bildarchiv \"%1\"").arg(name));
    // Enabled only when an archive is selected and it has files.
    PM_Suggest_Archiv->setEnabled(!FDialog.SelectedArchivID().isEmpty() && !FDialog.ArchivFiles().isEmpty());
}

void TPhotoSuggestMenu::PM_Suggest_FolderClick()
{
    // Does nothing while the dialog's ProgressAction() is set.
    if (FDialog.ProgressAction())
        return;
    const QString folder = PromptFolder(&FDialog, FolderTitle, QString());
    // An empty folder path ends the click without asking anything.
    if (folder.isEmpty())
        return;
    // The callback captures folder by reference, which works because Suggest runs it before this
    // function returns.
    Suggest([&](const QList<TCalendarMonth> &pages, const QStringList &keptFiles) {
        return SuggestFromFolder(folder, pages, FPhotoBox, keptFiles);
    });
}

void TPhotoSuggestMenu::PM_Suggest_ArchivClick()
{
    if (FDialog.ProgressAction() || FDialog.SelectedArchivID().isEmpty())
        return;
    // File list and name are read once, before Suggest's question, and the callback uses these
    // locals.
    const QStringList files = FDialog.ArchivFiles();
    const QString name = FDialog.SelectedArchivName();
    Suggest([&](const QList<TCalendarMonth> &pages, const QStringList &keptFiles) {
        return SuggestFromArchiv(files, name, pages, FPhotoBox, keptFiles);
    });
}

bool TPhotoSuggestMenu::AskWhichMonths(bool &onlyEmpty) const
{
    const QList<TYearPage> pages = FDialog.Pages();
    const auto filled = std::count_if(pages.begin(), pages.end(),
                                      [](const TYearPage &page) { return !page.FileName.isEmpty(); });
    onlyEmpty = false;
    // With no month filled there is nothing to ask, and every month is filled.
    if (filled == 0)
        return true;
    const QString question =
        QStringLiteral("%1 von %2 Monaten haben schon ein Foto.\n\n"
                       "Ja: alle Monate mit vorgeschlagenen Fotos neu belegen\n"
                       "Nein: nur die Monate ohne Foto füllen\n"
                       "Abbrechen: nichts ändern")
            .arg(filled)
            .arg(pages.size());
    // Yes refills every month, No fills only the empty ones; Cancel or any other result returns
    // false.
    switch (ShowMessageBox(question, TMsgDlgType::Confirmation, SoundQuestion, TMsgButtons::YesNoCancel)) {
    case TModalResult::Yes: return true;
    case TModalResult::No: onlyEmpty = true; return true;
    default: return false;
    }
}

void TPhotoSuggestMenu::Suggest(const TSuggest &suggest)
{
    bool onlyEmpty = false;
    if (!AskWhichMonths(onlyEmpty))
        return;
    const QList<TYearPage> pages = FDialog.Pages();
    QList<int> tiles; // 1-based, the tiles to fill
    QList<TCalendarMonth> months;
    QStringList kept;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // E.g. with months 1 and 3 of four filled and onlyEmpty set, tiles becomes {2, 4} and kept
        // holds the two existing file names for the callback.
        if (onlyEmpty && !pages.at(i).FileName.isEmpty()) {
            kept.append(pages.at(i).FileName);
            continue;
        }
        tiles.append(int(i) + 1);
        months.append({pages.at(i).Month, pages.at(i).Year});
    }
    // When every month already has a photo and only empty ones are wanted, the callback is never
    // run.
    if (tiles.isEmpty())
        return;
    QList<TSuggestedPhoto> suggestions;
    try {
        const TBusyCursor busy;
        // Only ELumistoError is caught here; the busy cursor ends with the try block, before the
        // warning shows.
        suggestions = suggest(months, kept);
    } catch (const ELumistoError &error) {
        ShowMessageBox(error.Message(), TMsgDlgType::Warning, SoundWarning, TMsgButtons::OK);
        return;
    }
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        // suggestions is read in step with tiles, one entry per requested month, so it must hold
        // at least as many entries; an empty file name leaves that tile alone.
        const TSuggestedPhoto &suggestion = suggestions.at(i);
        if (suggestion.FileName.isEmpty())
            continue;
        TPhotoObject *tile = FDialog.FotoObject(tiles.at(i));
        const QString previous = tile->FileName();
        tile->SetFileName(suggestion.FileName);
        // If the preview fails, the tile gets its previous file back and a fresh preview, and no
        // reason is recorded for it.
        if (!tile->UpdatePreview()) {
            tile->SetFileName(previous);
            tile->UpdatePreview();
            continue;
        }
        // insert replaces an earlier reason for the same image.
        FReasons.insert(tile->Image(), suggestion);
        tile->Image()->installEventFilter(this);
        ShowReason(tile);
    }
}

void TPhotoSuggestMenu::ShowReason(TPhotoObject *tile)
{
    // Tiles without a recorded reason are left as they are.
    const auto found = FReasons.constFind(tile->Image());
    if (found == FReasons.constEnd())
        return;
    // A photo the user put in since has a hint of its own.
    if (tile->FileName() != found->FileName) {
        FReasons.erase(found);
        tile->Image()->removeEventFilter(this);
        return;
    }
    // E.g. a suggestion of /fotos/a.jpg with reason R gives the hint "a.jpg", a line break, then
    // R.
    const QString hint = QFileInfo(found->FileName).fileName() + QLatin1Char('\n') + found->Reason;
    // Writing the same text again is skipped, which also avoids a needless ToolTipChange.
    if (tile->Image()->toolTip() == hint)
        return;
    // The lock over FShowingReason lets eventFilter skip the ToolTipChange caused by setting the
    // tip here.
    const TChangeLock lock(FShowingReason);
    tile->Image()->setToolTip(hint);
}

bool TPhotoSuggestMenu::eventFilter(QObject *watched, QEvent *event)
{
    // The tile sets its plain hint whenever it is drawn again (a new
    // caption): the reason stays as long as the suggested photo does.
    if (event->type() == QEvent::ToolTipChange && !FShowingReason && FReasons.contains(watched))
        for (int m = 1; m <= FDialog.Pages().size(); ++m)
            if (FDialog.FotoObject(m)->Image() == watched)
                ShowReason(FDialog.FotoObject(m));
    // The event is handed on to the base filter rather than consumed here.
    return TNoxPopupMenu::eventFilter(watched, event);
}
