#include "Unit_ArchivPanel.h"

#include "DrawListItem.h"
#include "LumistoError.h"
#include "NoxFilesThumbs.h"
#include "Platform_Dialogs.h"
#include "Platform_Message.h"
#include "Resources_Icons.h"
#include "TNoxPopupMenu.h"
#include "TThumbItem.h"
#include "TVistaQuadButton.h"
#include "Unit_DLG_Archiv_Name.h"
#include "Workflow_Pictures.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr QRgb PanelColor = 0x6A767D;  // 8222314
constexpr QRgb LineColor = 0x9FA9AF;   // 11512223

// The menu strip under the thumbnails with its grey line on top.
class TMenuStrip : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(PanelColor));
        painter.fillRect(0, 0, width(), 2, QColor(LineColor));
    }
};

QAction *AddItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// A change lock that is released whatever happens.
class TLock
{
public:
    explicit TLock(bool &flag) : FFlag(flag), FOld(flag) { FFlag = true; }
    ~TLock() { FFlag = FOld; }
    TLock(const TLock &) = delete;
    TLock &operator=(const TLock &) = delete;

private:
    bool &FFlag;
    bool FOld;
};
} // namespace

template <typename F> void TArchivPanel::Guarded(F &&change)
{
    try {
        change();
    } catch (const ELumistoError &error) {
        ShowMessageBox(error.Message(), TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    }
}

TArchivPanel::TArchivPanel(TSQLiteDatabase &db, QWidget *parent)
    : QWidget(parent), ScrollBox_Archiv(new TNoxFilesThumbs(this)), Panel_Archiv_Menu(new TMenuStrip(this)),
      Button_Archiv_Menu(new TVistaQuadButton(Panel_Archiv_Menu)), ComboBox_Archive(new QComboBox(Panel_Archiv_Menu)),
      PopupMenu_Archiv(new TNoxPopupMenu(this)), PopupMenu_Archiv_Menu(new TNoxPopupMenu(this)), FDb(db)
{
    setObjectName(QStringLiteral("Panel_Archiv"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(PanelColor));
    setPalette(colours);

    ScrollBox_Archiv->setObjectName(QStringLiteral("ScrollBox_Archiv"));
    QPalette dark = ScrollBox_Archiv->palette();
    dark.setColor(QPalette::Window, QColor(PanelColor));
    ScrollBox_Archiv->setPalette(dark);
    ScrollBox_Archiv->setFrameShape(QFrame::NoFrame);
    ScrollBox_Archiv->SetShowProgress(false);
    ScrollBox_Archiv->SetDefaultWidth(105);
    ScrollBox_Archiv->SetDefaultHeight(95);
    ScrollBox_Archiv->SetThumbsOrientation(toLandscape);
    ScrollBox_Archiv->SetThumbsSize(tsDefault);
    ScrollBox_Archiv->SetThumbsDragMode(dmManual);
    ScrollBox_Archiv->SetPreViewSelf(false);
    ScrollBox_Archiv->SetShowOnlyIcons(false);
    ScrollBox_Archiv->SetFlatStyle(false);
    ScrollBox_Archiv->SetItemPopupMenu(PopupMenu_Archiv);
    ScrollBox_Archiv->SetAcceptFileDrops(true);

    Panel_Archiv_Menu->setObjectName(QStringLiteral("Panel_Archiv_Menu"));
    Panel_Archiv_Menu->setFixedHeight(40);
    Button_Archiv_Menu->setObjectName(QStringLiteral("Button_Archiv_Menu"));
    Button_Archiv_Menu->setGeometry(10, 8, 22, 22);
    Button_Archiv_Menu->setToolTip(QStringLiteral("Bildarchiv-Menü öffnen"));
    Button_Archiv_Menu->SetPicIdle(OwnIcon(QStringLiteral("lumisto-archive-menu")).pixmap(16, 16).toImage());
    ComboBox_Archive->setObjectName(QStringLiteral("ComboBox_Archive"));
    ComboBox_Archive->setGeometry(40, 8, 203, 22);
    ComboBox_Archive->setMaxVisibleItems(12);
    ComboBox_Archive->setToolTip(QStringLiteral("Bildarchiv wählen"));
    SetListItemPainter(ComboBox_Archive);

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

    FPictureArchiv = new QAction(QStringLiteral("Ins Bild&archiv aufnehmen"), this);
    FPictureArchiv->setObjectName(QStringLiteral("PM_Picture_Archiv"));
    FPictureArchiv->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));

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
    connect(ComboBox_Archive, &QComboBox::currentIndexChanged, this, &TArchivPanel::ComboBox_ArchiveChange);
    connect(FPictureArchiv, &QAction::triggered, this, [this] {
        if (FPictureFile)
            PM_Picture_ArchivClick(FPictureFile());
    });
}

TArchivPanel::~TArchivPanel() = default;

void TArchivPanel::SetMenuDesigner(TNoxMenuDesigner *designer)
{
    PopupMenu_Archiv->SetMenuDesigner(designer);
    PopupMenu_Archiv_Menu->SetMenuDesigner(designer);
}

void TArchivPanel::FillArchivList()
{
    const TLock lock(FChangeLocked);
    FArchivList = ::LoadArchivList(FDb);
    ComboBox_Archive->clear();
    for (const TArchivData &archiv : FArchivList)
        ComboBox_Archive->addItem(archiv.Name, archiv.Archiv_ID);
    ComboBox_Archive->setCurrentIndex(-1);
}

void TArchivPanel::LoadArchivList()
{
    Guarded([this] {
        FillArchivList();
        if (ComboBox_Archive->count() > 0) {
            {
                const TLock lock(FChangeLocked);
                ComboBox_Archive->setCurrentIndex(0);
            }
            LoadArchiv();
        }
    });
}

QString TArchivPanel::SelectedArchivID() const
{
    const int index = ComboBox_Archive->currentIndex();
    return index >= 0 && index < FArchivList.size() ? FArchivList[index].Archiv_ID : QString();
}

QString TArchivPanel::SelectedArchivName() const
{
    const int index = ComboBox_Archive->currentIndex();
    return index >= 0 && index < FArchivList.size() ? FArchivList[index].Name : QString();
}

void TArchivPanel::LoadArchiv()
{
    Guarded([this] {
        const QString id = SelectedArchivID();
        const QString name = SelectedArchivName();
        QStringList pictures;
        if (!id.isEmpty() && LoadArchivPictures(FDb, pictures, id)) {
            const qsizetype before = pictures.size();
            pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                          [](const QString &file) { return !QFileInfo::exists(file); }),
                           pictures.end());
            if (pictures.size() != before)
                SaveArchivPictures(FDb, name, pictures, id);
        }
        ScrollBox_Archiv->SetThumbsFilesList(pictures);
    });
}

void TArchivPanel::SaveArchiv()
{
    Guarded([this] {
        const QString id = SelectedArchivID();
        if (id.isEmpty())
            return;
        QStringList pictures;
        ScrollBox_Archiv->GetThumbsFilesList(pictures);
        SaveArchivPictures(FDb, SelectedArchivName(), pictures, id);
    });
}

bool TArchivPanel::SelectArchiv(const QString &archivID)
{
    for (int i = 0; i < FArchivList.size(); ++i) {
        if (FArchivList[i].Archiv_ID == archivID) {
            {
                const TLock lock(FChangeLocked);
                ComboBox_Archive->setCurrentIndex(i);
            }
            LoadArchiv();
            return true;
        }
    }
    return false;
}

void TArchivPanel::EditArchivName(const QString &archivID)
{
    const int remembered = ComboBox_Archive->currentIndex();
    TDLG_Archiv_Name dialog(FDb, archivID, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!archivID.isEmpty()) {
        if (remembered >= 0 && remembered < FArchivList.size()) {
            FArchivList[remembered].Name = dialog.GetArchivName();
            ComboBox_Archive->setItemText(remembered, dialog.GetArchivName());
        }
    } else {
        ScrollBox_Archiv->ClearThumbs();
        Guarded([this] { FillArchivList(); });
    }
    SelectArchiv(dialog.GetArchivID());
}

bool TArchivPanel::IsInArchiv(const QString &path, bool tell) const
{
    QStringList pictures;
    ScrollBox_Archiv->GetThumbsFilesList(pictures);
    const bool found = pictures.contains(path, Qt::CaseInsensitive);
    if (found && tell)
        ShowMessageBox(QStringLiteral("Das Bild ist bereits im Archiv vorhanden."), TMsgDlgType::Information,
                       SoundInformation, TMsgButtons::OK);
    return found;
}

bool TArchivPanel::CanAddSheetPicture(const QString &pictureFile) const
{
    return !pictureFile.isEmpty() && QFileInfo::exists(pictureFile) && !SelectedArchivID().isEmpty();
}

void TArchivPanel::PM_Picture_ArchivClick(const QString &pictureFile)
{
    if (IsInArchiv(pictureFile, true))
        return;
    ScrollBox_Archiv->AddThumbObject(QString(), QFileInfo(pictureFile).fileName(), pictureFile, QString(), true);
    SaveArchiv();
}

void TArchivPanel::Button_Archiv_MenuClick()
{
    const QPoint corner = Button_Archiv_Menu->mapToGlobal(QPoint(0, Button_Archiv_Menu->height()));
    PopupMenu_Archiv_Menu->popup(corner);
}

void TArchivPanel::PopupMenu_Archiv_MenuPopup()
{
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
        if (!DeleteArchiv(FDb, id))
            return;
        ScrollBox_Archiv->ClearThumbs();
        FillArchivList();
        if (ComboBox_Archive->count() > 0) {
            {
                const TLock lock(FChangeLocked);
                ComboBox_Archive->setCurrentIndex(0);
            }
            LoadArchiv();
        }
    });
}

void TArchivPanel::AddPictures(const QStringList &files)
{
    for (const QString &file : files)
        if (!IsInArchiv(file, true))
            ScrollBox_Archiv->AddThumbObject(QString(), QFileInfo(file).fileName(), file, QString(), false);
    ScrollBox_Archiv->CreateThumbsItems();
    SaveArchiv();
}

void TArchivPanel::PM_Archiv_Menu_AddPictureClick()
{
    TOpenFileRequest request;
    request.Title = QStringLiteral("Bild hinzufügen...");
    request.Filter = PictureOpenFilter();
    request.Multiple = true;
    const QStringList files = PromptOpenFiles(this, request);
    if (!files.isEmpty())
        AddPictures(files);
}

void TArchivPanel::FilesDropped(const QStringList &files)
{
    // Like the add dialog: pictures the calendar can draw, into a selected archive.
    if (SelectedArchivID().isEmpty())
        return;
    QStringList pictures;
    for (const QString &file : files)
        if (IsCalendarPicture(file))
            pictures.append(file);
    if (!pictures.isEmpty())
        AddPictures(pictures);
}

void TArchivPanel::DeleteSelectedPicture(int index)
{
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
    const QString file = ScrollBox_Archiv->ThumbFile();
    if (index >= 0 && QFileInfo::exists(file))
        emit InsertPicture(file);
}

void TArchivPanel::ScrollBox_ArchivPressDelete(int index)
{
    DeleteSelectedPicture(index);
}

void TArchivPanel::ComboBox_ArchiveChange()
{
    if (FChangeLocked)
        return;
    LoadArchiv();
}
