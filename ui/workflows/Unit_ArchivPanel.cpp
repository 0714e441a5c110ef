/*
 * Runs the picture-archive panel: a thumbnail strip of the archive chosen in a combo box, a menu
 * button with archive and picture commands, and a context menu on the tiles. LoadArchiv reads the
 * selected archive's pictures into the strip. Every change to the strip (add, drop, delete, clear)
 * is followed by SaveArchiv, which writes the strip's whole file list back under the selected
 * archive. While the combo box is refilled or selected from code, TChangeLock sets FChangeLocked,
 * which keeps the combo's change handler from loading; those paths then load once themselves.
 * Pictures leave the panel for the calendar through the InsertPicture and BackgroundPicture
 * signals.
 */
#include "Unit_ArchivPanel.h"
#include "Lumisto_Look.h"
#include "StorablePaths.h"

#include "LumistoError.h"
#include "NoxFilesThumbs.h"
#include "Platform_Dialogs.h"
#include "Platform_Message.h"
#include "Resources_Icons.h"
#include "TNoxPopupMenu.h"
#include "TThumbItem.h"
#include "TVistaQuadButton.h"
#include "Unit_DLG_Archiv_Name.h"
#include "Output_Export.h"
#include "Workflow_Pictures.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QVBoxLayout>


namespace {

// Each menu item gets an object name as well as its caption.
QAction *AddItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}
} // namespace

// Runs a change and shows an ELumistoError as an error message instead of letting it leave the
// handler; other exceptions pass through.
template <typename F> void TArchivPanel::Guarded(F &&change)
{
    try {
        change();
    } catch (const ELumistoError &error) {
        ShowMessageBox(error.Message(), TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    }
}

TArchivPanel::TArchivPanel(TSQLiteDatabase &db, QWidget *parent)
    : QWidget(parent), ScrollBox_Archiv(new TNoxFilesThumbs(this)), Panel_Archiv_Menu(new TLinePanel(this)),
      Button_Archiv_Menu(new TVistaQuadButton(Panel_Archiv_Menu)), ComboBox_Archive(new QComboBox(Panel_Archiv_Menu)),
      PopupMenu_Archiv(new TNoxPopupMenu(this)), PopupMenu_Archiv_Menu(new TNoxPopupMenu(this)), FDb(db),
      FArchivChoice(ComboBox_Archive, QPoint(40, 8))
{
    setObjectName(QStringLiteral("Panel_Archiv"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(Look::WindowBack));
    setPalette(colours);

    SetUpArchivStrip(ScrollBox_Archiv, dmManual);
    ScrollBox_Archiv->SetItemPopupMenu(PopupMenu_Archiv);
    // Dropped files arrive through the FilesDropped signal connected below.
    ScrollBox_Archiv->SetAcceptFileDrops(true);

    Panel_Archiv_Menu->setObjectName(QStringLiteral("Panel_Archiv_Menu"));
    Panel_Archiv_Menu->setFixedHeight(40);
    Button_Archiv_Menu->setObjectName(QStringLiteral("Button_Archiv_Menu"));
    Button_Archiv_Menu->SetProgramLook();
    Button_Archiv_Menu->setGeometry(10, 8, 22, 22);
    Button_Archiv_Menu->setToolTip(QStringLiteral("Bildarchiv-Menü öffnen"));
    Button_Archiv_Menu->SetCaption(QString());
    Button_Archiv_Menu->SetPicIdle(OwnIcon(QStringLiteral("lumisto-archive-menu")).pixmap(16, 16).toImage());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ScrollBox_Archiv, 1);
    layout->addWidget(Panel_Archiv_Menu);

    PopupMenu_Archiv->setObjectName(QStringLiteral("PopupMenu_Archiv"));
    PopupMenu_Archiv_Bild = AddItem(PopupMenu_Archiv, "PopupMenu_Archiv_Bild", QStringLiteral("&Bild in Kalender einfügen"));
    PopupMenu_Archiv_Hintergrund =
        AddItem(PopupMenu_Archiv, "PopupMenu_Archiv_Hintergrund", QStringLiteral("Bild als Kalender-&Hintergrund"));
    PopupMenu_Archiv->addSeparator();
    PopupMenu_Archiv_Delete =
        AddItem(PopupMenu_Archiv, "PopupMenu_Archiv_Delete", QStringLiteral("Bild aus dem Archiv &entfernen"));

    PopupMenu_Archiv_Menu->setObjectName(QStringLiteral("PopupMenu_Archiv_Menu"));
    PM_Archiv_Menu_Add = AddItem(PopupMenu_Archiv_Menu, "PM_Archiv_Menu_Add", QStringLiteral("&Neues Bildarchiv anlegen"));
    PM_Archiv_Menu_Edit =
        AddItem(PopupMenu_Archiv_Menu, "PM_Archiv_Menu_Edit", QStringLiteral("Bildarchiv-Be&zeichnung ändern"));
    PM_Archiv_Menu_Delete =
        AddItem(PopupMenu_Archiv_Menu, "PM_Archiv_Menu_Delete", QStringLiteral("Aktuelles Bilda&rchiv entfernen"));
    PopupMenu_Archiv_Menu->addSeparator();
    PM_Archiv_Menu_AddPicture =
        AddItem(PopupMenu_Archiv_Menu, "PM_Archiv_Menu_AddPicture", QStringLiteral("Neues &Bild ins Archiv aufnehmen"));
    PM_Archiv_Menu_DeletePicture = AddItem(PopupMenu_Archiv_Menu, "PM_Archiv_Menu_DeletePicture",
                                           QStringLiteral("Gewähltes Bild aus dem Archiv &entfernen"));
    PopupMenu_Archiv_Menu->addSeparator();
    PM_Archiv_Menu_ClearPictures = AddItem(PopupMenu_Archiv_Menu, "PM_Archiv_Menu_ClearPictures",
                                           QStringLiteral("&Alle Bilder aus dem Archiv entfernen"));

    connect(Button_Archiv_Menu, &TVistaQuadButton::OnClick, this, &TArchivPanel::Button_Archiv_MenuClick);
    connect(PopupMenu_Archiv_Menu, &QMenu::aboutToShow, this, &TArchivPanel::PopupMenu_Archiv_MenuPopup);
    connect(PM_Archiv_Menu_Add, &QAction::triggered, this, &TArchivPanel::PM_Archiv_Menu_AddClick);
    connect(PM_Archiv_Menu_Edit, &QAction::triggered, this, &TArchivPanel::PM_Archiv_Menu_EditClick);
    connect(PM_Archiv_Menu_Delete, &QAction::triggered, this, &TArchivPanel::PM_Archiv_Menu_DeleteClick);
    connect(PM_Archiv_Menu_AddPicture, &QAction::triggered, this, &TArchivPanel::PM_Archiv_Menu_AddPictureClick);
    connect(PM_Archiv_Menu_DeletePicture, &QAction::triggered, this,
            &TArchivPanel::PM_Archiv_Menu_DeletePictureClick);
    connect(PM_Archiv_Menu_ClearPictures, &QAction::triggered, this,
            &TArchivPanel::PM_Archiv_Menu_ClearPicturesClick);
    connect(PopupMenu_Archiv_Bild, &QAction::triggered, this, &TArchivPanel::PopupMenu_Archiv_BildClick);
    connect(PopupMenu_Archiv_Hintergrund, &QAction::triggered, this,
            &TArchivPanel::PopupMenu_Archiv_HintergrundClick);
    connect(PopupMenu_Archiv_Delete, &QAction::triggered, this, &TArchivPanel::PopupMenu_Archiv_DeleteClick);
    connect(ScrollBox_Archiv, &TNoxFilesThumbs::ItemDblClick, this, &TArchivPanel::ScrollBox_ArchivItemDblClick);
    connect(ScrollBox_Archiv, &TNoxFilesThumbs::OnPressReturn, this, &TArchivPanel::ScrollBox_ArchivPressReturn);
    connect(ScrollBox_Archiv, &TNoxFilesThumbs::OnPressDelete, this, &TArchivPanel::ScrollBox_ArchivPressDelete);
    connect(ScrollBox_Archiv, &TNoxFilesThumbs::FilesDropped, this, &TArchivPanel::FilesDropped);
    // Both connections fire on every index change. The load handler skips while FChangeLocked is
    // set, but SelectedArchivChanged is connected directly and runs either way.
    connect(ComboBox_Archive, &QComboBox::currentIndexChanged, this, &TArchivPanel::ComboBox_ArchiveChange);
    connect(ComboBox_Archive, &QComboBox::currentIndexChanged, this, &TArchivPanel::SelectedArchivChanged);
}

TArchivPanel::~TArchivPanel() = default;

void TArchivPanel::SetMenuDesigner(TNoxMenuDesigner *designer)
{
    PopupMenu_Archiv->SetMenuDesigner(designer);
    PopupMenu_Archiv_Menu->SetMenuDesigner(designer);
}

void TArchivPanel::FillArchivList()
{
    // The lock keeps the combo box's index changes during refilling from loading an archive.
    const TChangeLock lock(FChangeLocked);
    FArchivChoice.Fill(FDb);
}

void TArchivPanel::LoadArchivList()
{
    // Pictures are loaded only when an archive could be selected; with no archives, nothing is
    // loaded.
    Guarded([this] {
        FillArchivList();
        if (SelectFirstArchiv())
            LoadArchiv();
    });
}

bool TArchivPanel::SelectFirstArchiv()
{
    const TChangeLock lock(FChangeLocked);
    return FArchivChoice.SelectFirst();
}

QString TArchivPanel::SelectedArchivID() const
{
    return FArchivChoice.SelectedID();
}

QString TArchivPanel::SelectedArchivName() const
{
    return FArchivChoice.SelectedName();
}

void TArchivPanel::LoadArchiv()
{
    Guarded([this] {
        // The strip is replaced by the stored pictures of the selected archive; its name is passed
        // along with its identifier.
        ScrollBox_Archiv->SetThumbsFilesList(LoadExistingArchivPictures(FDb, SelectedArchivID(), SelectedArchivName()));
    });
}

void TArchivPanel::SaveArchiv()
{
    Guarded([this] {
        const QString id = SelectedArchivID();
        // With no archive selected there is nowhere to write, so nothing happens.
        if (id.isEmpty())
            return;
        QStringList pictures;
        // The whole current file list is written, so after each call the stored archive matches
        // the strip.
        ScrollBox_Archiv->GetThumbsFilesList(pictures);
        SaveArchivPictures(FDb, SelectedArchivName(), pictures, id);
    });
}

bool TArchivPanel::SelectArchiv(const QString &archivID)
{
    {
        // The lock ends with this block, before LoadArchiv, so the selection loads exactly once
        // here and not also through the combo handler. An unknown identifier returns false with
        // nothing loaded.
        const TChangeLock lock(FChangeLocked);
        if (!FArchivChoice.Select(archivID))
            return false;
    }
    LoadArchiv();
    return true;
}

void TArchivPanel::EditArchivName(const QString &archivID)
{
    // The index is read before the dialog, so the rename goes to the entry that was current when
    // the dialog opened.
    const int remembered = ComboBox_Archive->currentIndex();
    TDLG_Archiv_Name dialog(FDb, archivID, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A rename patches the entry in place. A new archive needs the list refilled, and the strip is
    // cleared before that.
    if (!archivID.isEmpty()) {
        FArchivChoice.Rename(remembered, dialog.GetArchivName());
    } else {
        ScrollBox_Archiv->ClearThumbs();
        Guarded([this] { FillArchivList(); });
    }
    // Selecting the dialog's identifier loads that archive, whether it is the renamed one or the
    // new one.
    SelectArchiv(dialog.GetArchivID());
}

bool TArchivPanel::IsInArchiv(const QString &path, bool tell) const
{
    QStringList pictures;
    ScrollBox_Archiv->GetThumbsFilesList(pictures);
    // Paths compare without regard to case, so /bilder/A.JPG matches /bilder/a.jpg.
    const bool found = pictures.contains(path, Qt::CaseInsensitive);
    if (found && tell)
        ShowMessageBox(QStringLiteral("Das Bild ist bereits im Archiv vorhanden."), TMsgDlgType::Information,
                       SoundInformation, TMsgButtons::OK);
    return found;
}

bool TArchivPanel::CanAddSheetPicture(const QString &pictureFile) const
{
    // True only for a non-empty path to an existing file while an archive is selected.
    return !pictureFile.isEmpty() && QFileInfo::exists(pictureFile) && !SelectedArchivID().isEmpty();
}

void TArchivPanel::AddSheetPicture(const QString &pictureFile)
{
    // A duplicate is reported and skipped, and a path that StorablePictures does not return is
    // skipped as well.
    if (IsInArchiv(pictureFile, true) || StorablePictures({pictureFile}).isEmpty())
        return;
    ScrollBox_Archiv->AddThumbObject(QString(), QFileInfo(pictureFile).fileName(), pictureFile, QString(), true);
    SaveArchiv();
}

void TArchivPanel::Button_Archiv_MenuClick()
{
    // The menu opens at the button's lower-left corner, in screen coordinates.
    const QPoint corner = Button_Archiv_Menu->mapToGlobal(QPoint(0, Button_Archiv_Menu->height()));
    PopupMenu_Archiv_Menu->popup(corner);
}

void TArchivPanel::PopupMenu_Archiv_MenuPopup()
{
    // Enabled states are worked out each time the menu is about to show. Adding an archive is
    // always on, deleting a picture needs a selected tile, clearing needs tiles, and the rest need
    // a selected archive.
    const bool archiv = !SelectedArchivID().isEmpty();
    PM_Archiv_Menu_Add->setEnabled(true);
    PM_Archiv_Menu_DeletePicture->setEnabled(ScrollBox_Archiv->ThumbIndex() >= 0);
    PM_Archiv_Menu_ClearPictures->setEnabled(ScrollBox_Archiv->GetThumbsCount() > 0);
    PM_Archiv_Menu_Edit->setEnabled(archiv);
    PM_Archiv_Menu_Delete->setEnabled(archiv);
    PM_Archiv_Menu_AddPicture->setEnabled(archiv);
}

void TArchivPanel::PM_Archiv_Menu_AddClick()
{
    EditArchivName(QString());
}

void TArchivPanel::PM_Archiv_Menu_EditClick()
{
    const QString id = SelectedArchivID();
    if (!id.isEmpty())
        EditArchivName(id);
}

void TArchivPanel::PM_Archiv_Menu_DeleteClick()
{
    const QString id = SelectedArchivID();
    if (id.isEmpty())
        return;
    const QString question =
        QStringLiteral("Soll das Bildarchiv \"%1\" wirklich gelöscht werden?").arg(SelectedArchivName());
    if (ShowMessageBox(question, TMsgDlgType::Confirmation, SoundQuestion, TMsgButtons::YesNo) != TModalResult::Yes)
        return;
    Guarded([this, &id] {
        // A delete that returns false changes nothing. After a delete, the list is refilled and
        // the first remaining archive, if any, is loaded.
        if (!DeleteArchiv(FDb, id))
            return;
        ScrollBox_Archiv->ClearThumbs();
        FillArchivList();
        if (SelectFirstArchiv())
            LoadArchiv();
    });
}

void TArchivPanel::AddPictures(const QStringList &chosen)
{
    // A file that does not read as a picture would sit in the archive as a
    // blank tile; one the archive holds already is said so below.
    QStringList readable;
    QStringList broken;
    // Files already in the archive go to readable untested, so they reach the "already present"
    // message below rather than the unreadable list. Example: a.jpg already in the archive, b.txt
    // not a picture and c.png new give readable {a.jpg, c.png} and broken {b.txt}. The warning
    // names b.txt, a.jpg is reported as present, and only c.png is added.
    for (const QString &file : chosen)
        (IsInArchiv(file, false) || PictureDecodes(file) ? readable : broken).append(file);
    if (!broken.isEmpty()) {
        // The warning shows the paths with the platform's separators.
        for (QString &file : broken)
            file = QDir::toNativeSeparators(file);
        ShowMessageBox(QStringLiteral("Diese Dateien lassen sich nicht als Bild lesen und wurden nicht ins "
                                      "Bildarchiv aufgenommen:\n\n%1")
                           .arg(broken.join(u'\n')),
                       TMsgDlgType::Warning, SoundWarning, TMsgButtons::OK);
    }
    // Only what StorablePictures returns goes on; if nothing is left, nothing is added or saved.
    const QStringList files = StorablePictures(readable);
    if (files.isEmpty())
        return;
    for (const QString &file : files)
        if (!IsInArchiv(file, true))
            ScrollBox_Archiv->AddThumbObject(QString(), QFileInfo(file).fileName(), file, QString(), false);
    // The tiles are built once, after all files have been added, and then the archive is written.
    ScrollBox_Archiv->CreateThumbsItems();
    SaveArchiv();
}

void TArchivPanel::PM_Archiv_Menu_AddPictureClick()
{
    TOpenFileRequest request;
    request.Title = QStringLiteral("Bild hinzufügen...");
    request.Filter = PictureOpenFilter();
    request.Multiple = true;
    // Several files may be chosen; when none are chosen, nothing happens.
    const QStringList files = PromptOpenFiles(this, request);
    if (!files.isEmpty())
        AddPictures(files);
}

void TArchivPanel::FilesDropped(const QStringList &files)
{
    // Like the add dialog: pictures the calendar can draw, into a selected archive.
    if (SelectedArchivID().isEmpty())
        return;
    // Files that IsCalendarPicture rejects are dropped silently; the rest go through the same
    // checks in AddPictures.
    QStringList pictures;
    for (const QString &file : files)
        if (IsCalendarPicture(file))
            pictures.append(file);
    if (!pictures.isEmpty())
        AddPictures(pictures);
}

void TArchivPanel::DeleteSelectedPicture(int index)
{
    // A negative index means no tile, so nothing is removed or saved.
    if (index < 0)
        return;
    ScrollBox_Archiv->DeleteThumbObject(index);
    SaveArchiv();
}

void TArchivPanel::PM_Archiv_Menu_DeletePictureClick()
{
    DeleteSelectedPicture(ScrollBox_Archiv->ThumbIndex());
}

void TArchivPanel::PM_Archiv_Menu_ClearPicturesClick()
{
    if (ShowMessageBox(QStringLiteral("Soll das Bildarchiv wirklich geleert werden?"), TMsgDlgType::Confirmation,
                       SoundQuestion, TMsgButtons::YesNo)
        != TModalResult::Yes)
        return;
    ScrollBox_Archiv->ClearThumbs();
    SaveArchiv();
}

TThumbItem *TArchivPanel::PopupSource() const
{
    return ScrollBox_Archiv->PopupItem();
}

void TArchivPanel::PopupMenu_Archiv_BildClick()
{
    // Acts on the tile the menu was opened on, and only while its file still exists.
    if (const TThumbItem *item = PopupSource())
        if (QFileInfo::exists(item->ThumbFile()))
            emit InsertPicture(item->ThumbFile());
}

void TArchivPanel::PopupMenu_Archiv_HintergrundClick()
{
    if (const TThumbItem *item = PopupSource())
        if (QFileInfo::exists(item->ThumbFile()))
            emit BackgroundPicture(item->ThumbFile());
}

void TArchivPanel::PopupMenu_Archiv_DeleteClick()
{
    if (PopupSource())
        DeleteSelectedPicture(ScrollBox_Archiv->ThumbIndex());
}

void TArchivPanel::ScrollBox_ArchivItemDblClick(TThumbItem *sender)
{
    if (sender && QFileInfo::exists(sender->ThumbFile()))
        emit InsertPicture(sender->ThumbFile());
}

void TArchivPanel::ScrollBox_ArchivPressReturn(int index)
{
    // The file comes from the strip's current tile; a negative index means there is none.
    const QString file = ScrollBox_Archiv->ThumbFile();
    if (index >= 0 && QFileInfo::exists(file))
        emit InsertPicture(file);
}

void TArchivPanel::ScrollBox_ArchivPressDelete(int index)
{
    // A key is pressed by mistake more easily than a menu item is chosen.
    const TThumbItem *tile = ScrollBox_Archiv->ThumbItem(index);
    // With no tile at that index nothing is asked. The question names only the file name, not its
    // folder.
    if (!tile
        || ShowMessageBox(QStringLiteral("Soll das Bild \"%1\" aus dem Bildarchiv entfernt werden?")
                              .arg(QFileInfo(tile->ThumbFile()).fileName()),
                          TMsgDlgType::Confirmation, SoundQuestion, TMsgButtons::YesNo)
               != TModalResult::Yes)
        return;
    DeleteSelectedPicture(index);
}

void TArchivPanel::ComboBox_ArchiveChange()
{
    // Index changes made under the lock are loaded by the code that set the lock.
    if (FChangeLocked)
        return;
    LoadArchiv();
}
