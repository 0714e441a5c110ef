#pragma once

#include "TNoxPopupMenu.h"
#include "Unit_PhotoSuggest.h"

#include <QHash>
#include <QSize>
#include <QString>

#include <functional>

class QAction;
class TDLG_Projekt;
class TPhotoObject;

/// "Fotos vorschlagen..." of the year dialog: a menu offering a folder (with
/// its subfolders) or the archive shown in the strip. It asks first when
/// months already have photos (all anew, only the empty ones, or nothing),
/// puts the suggested photos into the tiles and keeps each tile's hint
/// saying why its photo was chosen while the photo stays.
class TPhotoSuggestMenu : public TNoxPopupMenu
{
    Q_OBJECT

public:
    /// photoBox: the month sheet's photo box the photos have to fill.
    TPhotoSuggestMenu(TDLG_Projekt &dialog, const QSize &photoBox);

    QAction *PM_Suggest_Folder;
    QAction *PM_Suggest_Archiv;

    void PM_Suggest_FolderClick();
    void PM_Suggest_ArchivClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using TSuggest = std::function<QList<TSuggestedPhoto>(const QList<TCalendarMonth> &pages,
                                                          const QStringList &keptFiles)>;
    /// Which months to fill: all, or only those without a photo. False when
    /// the user cancelled.
    bool AskWhichMonths(bool &onlyEmpty) const;
    void Suggest(const TSuggest &suggest);
    void ShowReason(TPhotoObject *tile);
    void UpdateItems();

    TDLG_Projekt &FDialog;
    QSize FPhotoBox;
    /// Per tile image: the suggested file and why it was chosen.
    QHash<QObject *, TSuggestedPhoto> FReasons;
    bool FShowingReason = false;
};
