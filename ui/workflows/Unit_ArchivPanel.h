#pragma once

#include "Workflow_Widgets.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QComboBox;
class TNoxFilesThumbs;
class TNoxMenuDesigner;
class TNoxPopupMenu;
class TSQLiteDatabase;
class TThumbItem;
class TVistaQuadButton;

/// The picture archive panel of the main window's "Bildarchiv" tab: the
/// selected archive as thumbnails, the archive combo box and the archive
/// menu. Every change of an archive's picture list is written to the
/// database at once. What the sheet must do with a picture is left to the
/// window through InsertPicture and BackgroundPicture.
///
///     auto *panel = new TArchivPanel(db, tab);
///     connect(panel, &TArchivPanel::InsertPicture, this, [this](const QString &file) {
///         Options.PictureFile = file; RenderPage(); ShowPage(); });
///     panel->LoadArchivList(); // at start-up: fills and loads the first archive
class TArchivPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TArchivPanel(TSQLiteDatabase &db, QWidget *parent = nullptr);
    ~TArchivPanel() override;

    /// Start-up: fills the combo box and loads the first archive.
    void LoadArchivList();
    /// The selected archive's identifier and name; empty when none is selected.
    QString SelectedArchivID() const;
    QString SelectedArchivName() const;

    /// The photo menu's "Ins Bild&archiv aufnehmen": enabled when the sheet's
    /// photo exists and an archive is selected.
    bool CanAddSheetPicture(const QString &pictureFile) const;
    /// Adds the sheet's photo to the selected archive (the window's photo
    /// menu item calls this with PictureFile).
    void AddSheetPicture(const QString &pictureFile);

    /// Gives the panel's menus the colours of the window's menu designer.
    void SetMenuDesigner(TNoxMenuDesigner *designer);

signals:
    /// The sheet's photo becomes this existing file; the window redraws.
    void InsertPicture(const QString &file);
    /// The design's background picture becomes this existing file; the
    /// window redraws.
    void BackgroundPicture(const QString &file);
    /// Another archive (or none) is selected: what CanAddSheetPicture says may have changed.
    void SelectedArchivChanged();

private:
    /// Fills the browser from the selected archive, dropping (and saving
    /// without) files that no longer exist.
    void LoadArchiv();
    /// Writes the browser's list to the selected archive.
    void SaveArchiv();
    /// Selects and loads the archive with that identifier; false when none has it.
    bool SelectArchiv(const QString &archivID);
    /// New archive (empty identifier) or rename through the name dialog.
    void EditArchivName(const QString &archivID);
    /// True when the path is in the browser's list (any letter case); tells
    /// the user when `tell`.
    bool IsInArchiv(const QString &path, bool tell) const;

    // Handlers, named after control and event.
    void Button_Archiv_MenuClick();
    void PopupMenu_Archiv_MenuPopup();
    void PM_Archiv_Menu_AddClick();
    void PM_Archiv_Menu_EditClick();
    void PM_Archiv_Menu_DeleteClick();
    void PM_Archiv_Menu_AddPictureClick();
    void PM_Archiv_Menu_DeletePictureClick();
    void PM_Archiv_Menu_ClearPicturesClick();
    void PopupMenu_Archiv_BildClick();
    void PopupMenu_Archiv_HintergrundClick();
    void PopupMenu_Archiv_DeleteClick();
    void ScrollBox_ArchivItemDblClick(TThumbItem *sender);
    void ScrollBox_ArchivPressReturn(int index);
    void ScrollBox_ArchivPressDelete(int index);
    void ComboBox_ArchiveChange();

    void FillArchivList();
    bool SelectFirstArchiv();
    void AddPictures(const QStringList &files);
    void FilesDropped(const QStringList &files);
    void DeleteSelectedPicture(int index);
    TThumbItem *PopupSource() const;
    /// Runs a change; a database error is shown as its German message and
    /// leaves the window usable.
    template <typename F> void Guarded(F &&change);

    // Controls, named as the window knows them; found by these names as objectName.
    TNoxFilesThumbs *ScrollBox_Archiv;
    QWidget *Panel_Archiv_Menu;
    TVistaQuadButton *Button_Archiv_Menu;
    QComboBox *ComboBox_Archive;
    TNoxPopupMenu *PopupMenu_Archiv;
    TNoxPopupMenu *PopupMenu_Archiv_Menu;
    QAction *PopupMenu_Archiv_Bild;
    QAction *PopupMenu_Archiv_Hintergrund;
    QAction *PopupMenu_Archiv_Delete;
    QAction *PM_Archiv_Menu_Add;
    QAction *PM_Archiv_Menu_Edit;
    QAction *PM_Archiv_Menu_Delete;
    QAction *PM_Archiv_Menu_AddPicture;
    QAction *PM_Archiv_Menu_DeletePicture;
    QAction *PM_Archiv_Menu_ClearPictures;

    TSQLiteDatabase &FDb;
    TArchivChoice FArchivChoice;
    bool FChangeLocked = false;
};
