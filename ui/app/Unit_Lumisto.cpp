/*
 * Runs the calendar designer's main window. It prepares the folders and database, builds the tool
 * bar, preview and panel, loads the saved design and placement, and keeps the page image FPage in
 * step with the design. Panel edits go through FDocument->Edit, whose changed signal reaches
 * DesignChanged, which refreshes the panel and calls Redraw to render and show the page. Picture
 * choices pass through TakePicture, which puts back a picture whose render fails; FRedrawOk and
 * FQuietRedraw carry the outcome between these steps. Settings are written two seconds after the
 * last change and again at destruction.
 */
#include "Unit_Lumisto.h"
#include "Platform_Guards.h"

#include "Lumisto_AppDialogs.h"
#include "Lumisto_Help.h"
#include "Lumisto_Look.h"
#include "Lumisto_Shapes.h"
#include "Lumisto_SystemColor.h"
#include "LumistoError.h"
#include "Output_Export.h"
#include "Output_Print.h"
#include "Platform_Cursors.h"
#include "Platform_Dialogs.h"
#include "Platform_Message.h"
#include "StorablePaths.h"
#include "TNoxMenuDesigner.h"
#include "TNoxPopupMenu.h"
#include "TNoxTabsControl.h"
#include "TNoxToolBar.h"
#include "TVistaQuadButton.h"
#include "TVistaQuadCheckBox.h"
#include "Unit_ArchivPanel.h"
#include "Unit_DLG_Info.h"
#include "Unit_DLG_Projekt.h"
#include "Unit_DLG_Termine.h"
#include "Unit_DLG_Titel.h"
#include "Unit_DLG_Vorlage_Open.h"
#include "Unit_DLG_Vorlage_Save.h"
#include "Unit_DLG_Print.h"
#include "Unit_DatabaseAppointmentSource.h"
#include "Unit_DbFunc.h"
#include "Unit_MonthSheet.h"
#include "Unit_Presets.h"
#include "Unit_SQLiteDatabase.h"
#include "Unit_Settings.h"
#include "WindowActions.h"
#include "Workflow_PageExport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// What the application's error handler does: the error's text in an error
// box (unless show is false); false after an error.
template <typename Work>
bool ShowErrors(Work &&work, bool show = true)
{
    try {
        work();
        return true;
    } catch (const ELumistoError &error) {
        if (show)
            ShowMessageBox(error.Message(), TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    } catch (const std::bad_alloc &) {
        if (show)
            ShowMessageBox(u"Zu wenig Arbeitsspeicher."_s, TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    }
    // Only ELumistoError and bad_alloc are caught here; any other exception passes on to the
    // caller.
    return false;
}

TColor ToTColor(const QColor &color)
{
    // Alpha is dropped: only red, green and blue go into the stored colour.
    return RGBColor(color.red(), color.green(), color.blue());
}

QString OpenPicture(QWidget *parent, const QString &title)
{
    TOpenFileRequest request;
    request.Title = title;
    request.Filter = PictureOpenFilter();
    const QStringList files = PromptOpenFiles(parent, request);
    // An empty list gives an empty name, which callers take as nothing chosen. Only the first file
    // is used.
    if (files.isEmpty())
        return QString();
    // A name in another encoding (a Latin-1 "Bär.jpg") comes back from the
    // chooser spelled in a way no file has; the sheet would quietly go without it.
    if (!QFileInfo(files.first()).isFile()) {
        ShowMessageBox(u"Das Bild \"%1\" kann nicht geöffnet werden: die Datei wurde unter diesem Namen nicht "
                       "gefunden. Enthält der Name Zeichen aus einer anderen Kodierung, benennen Sie die Datei "
                       "bitte um."_s.arg(QDir::toNativeSeparators(files.first())),
                       TMsgDlgType::Error, SoundError, TMsgButtons::OK);
        return QString();
    }
    return files.first();
}
} // namespace

TForm_Lumisto::TForm_Lumisto(const TStartPaths &paths, QWidget *parent)
    : QWidget(parent)
    , FPaths(paths)
{
    setObjectName(u"TForm_Lumisto"_s);
    setWindowTitle(u"Nox Lumisto (64-bit)   "_s + MakerNoticeText());
    setMinimumSize(650, 600);
    for (const int cursor : {ProgramCursors::crHandGrab, ProgramCursors::crLink, ProgramCursors::crPick})
        ProgramCursors::Load(cursor);
    Look::SetWindowColors(this);

    // A missing help folder is only reported, and start-up goes on.
    if (!HelpFolderComplete(paths.HelpFolder))
        ShowMessageBox(HelpMissing, TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    // Folders come before the database, whose file lies in DataFolder. Either step ends the start
    // through FatalStop when it fails.
    PrepareFolders(paths);
    OpenDatabase(paths);

    // The document has to exist before LoadSettingsAndFillPanel, which sets the loaded design into
    // it.
    FDocument = new TDesignDocument(this);
    FMenuDesigner = new TNoxMenuDesigner(this);
    FMenuDesigner->SetMenuDesign(TNoxMenuDesigner::mdSILVER);
    BuildToolBar();
    BuildMenus();
    BuildPreview();
    BuildPanel();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(NoxToolBar_Menu);
    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(ScrollBox_Preview, 1);
    body->addWidget(Panel_Designer);
    layout->addLayout(body, 1);

    // FPage holds the page at full size, drawn by RenderPage and scaled down by the preview. A
    // null image means the allocation failed.
    FPage = QImage(PageWidth, PageHeight, QImage::Format_RGB32);
    if (FPage.isNull())
        FatalStop(u"Zu wenig Arbeitsspeicher für die Seite."_s);
    FPage.fill(Qt::white);
    FFitMode = fmWide;

    LoadSettingsAndFillPanel();

    // Tab 0 is chosen and its handler called directly, because the OnChange connection is made
    // only further down.
    TabsControl_Designer->SetTabIndex(0);
    TabsControl_DesignerChange();
    ScrollBox_Property->verticalScrollBar()->setValue(0);
    ScrollBox_Designs->verticalScrollBar()->setValue(0);

    AssignKeys();
    connect(TB_Picture, &QAction::triggered, this, [this] { DropMenu(PopupMenu_Picture, TB_Picture); });
    connect(TB_Vorlagen, &QAction::triggered, this, [this] { DropMenu(PopupMenu_Vorlagen, TB_Vorlagen); });
    connect(TB_Save, &QAction::triggered, this, &TForm_Lumisto::TB_SaveClick);
    connect(TB_Print, &QAction::triggered, this, &TForm_Lumisto::TB_PrintClick);
    connect(TB_Assistent, &QAction::triggered, this, [this] { DropMenu(PopupMenu_Assistent, TB_Assistent); });
    connect(TB_Fit, &QAction::triggered, this, [this] { DropMenu(PopupMenu_Fit, TB_Fit); });
    connect(TB_Config, &QAction::triggered, this, &TForm_Lumisto::TB_ConfigClick);
    connect(TB_Help, &QAction::triggered, this, &TForm_Lumisto::TB_HelpClick);
    connect(TB_Info, &QAction::triggered, this, &TForm_Lumisto::TB_InfoClick);
    connect(TB_Close, &QAction::triggered, this, &QWidget::close);
    connect(PopupMenu_Picture, &QMenu::aboutToShow, this, &TForm_Lumisto::UpdateActions);
    connect(PM_Picture_Open, &QAction::triggered, this, &TForm_Lumisto::PM_Picture_OpenClick);
    connect(PM_Picture_Clear, &QAction::triggered, this, &TForm_Lumisto::PM_Picture_ClearClick);
    // The check mark is taken from FFitMode each time the menu opens, so it need not be kept in
    // step on each change.
    connect(PopupMenu_Fit, &QMenu::aboutToShow, this, [this] {
        (FFitMode == fmWide ? PM_Fit_Wide : FFitMode == fmHigh ? PM_Fit_High : PM_Fit_None)->setChecked(true);
    });
    connect(PM_Fit_Wide, &QAction::triggered, this, [this] { SetFitMode(fmWide); });
    connect(PM_Fit_High, &QAction::triggered, this, [this] { SetFitMode(fmHigh); });
    connect(PM_Fit_None, &QAction::triggered, this, [this] { SetFitMode(fmNone); });
    // Each align action carries its BackAlign value in data(), and only the one matching the
    // design is checked.
    connect(PopupMenu_BackAlign, &QMenu::aboutToShow, this, [this] {
        for (QAction *action : PopupMenu_BackAlign->actions())
            action->setChecked(action->data().toInt() == Design().BackAlign);
    });
    ConnectWorkflows();

    connect(TabsControl_Designer, &TNoxTabsControl::OnChange, this, &TForm_Lumisto::TabsControl_DesignerChange);
    connect(ComboBox_Month, &QComboBox::currentIndexChanged, this, &TForm_Lumisto::ComboBox_MonthChange);
    connect(ComboBox_Year, &QComboBox::currentIndexChanged, this, &TForm_Lumisto::ComboBox_YearChange);
    connect(ComboBox_Font, &QComboBox::currentIndexChanged, this, &TForm_Lumisto::ComboBox_FontChange);
    connect(ComboBox_SmoothWidth, &QComboBox::currentIndexChanged, this, &TForm_Lumisto::ComboBox_SmoothWidthChange);
    connect(CheckBox_Back, &TVistaQuadCheckBox::OnClick, this, [this] { SetBackMode(0); });
    connect(CheckBox_Grad, &TVistaQuadCheckBox::OnClick, this, [this] { SetBackMode(1); });
    connect(CheckBox_Textur, &TVistaQuadCheckBox::OnClick, this, [this] { SetBackMode(2); });
    connect(CheckBox_None, &TVistaQuadCheckBox::OnClick, this, [this] { SetBackMode(3); });
    // Each check box is paired with a bool member of TDesignData through a pointer-to-member. One
    // loop then connects all six: a click writes the box's state into its field through a document
    // edit.
    const QList<QPair<TVistaQuadCheckBox *, bool TDesignData::*>> flags = {
        {CheckBox_Head, &TDesignData::ShowHead},         {CheckBox_DaysBack, &TDesignData::ShowDaysBack},
        {CheckBox_Frame, &TDesignData::ShowFrame},       {CheckBox_Smooth, &TDesignData::SmoothEdges},
        {CheckBox_Horlin, &TDesignData::ShowHorLines},   {CheckBox_Verlin, &TDesignData::ShowVerLines}};
    for (const auto &[box, field] : flags)
        connect(box, &TVistaQuadCheckBox::OnClick, this, [this, box = box, field = field] {
            FDocument->Edit([&](TDesignData &design) { design.*field = box->Checked(); });
        });
    connect(Button_Textur_Change, &TVistaQuadButton::OnClick, this, &TForm_Lumisto::Button_Textur_ChangeClick);
    connect(Button_BackPicture_Change, &TVistaQuadButton::OnClick, this,
            &TForm_Lumisto::Button_BackPicture_ChangeClick);
    connect(Button_BackAlign, &TVistaQuadButton::OnClick, this, [this] {
        PopupMenu_BackAlign->popup(Button_BackAlign->mapToGlobal(QPoint(0, Button_BackAlign->height())));
    });
    connect(Button_BackClear, &TVistaQuadButton::OnClick, this, [this] {
        FDocument->Edit([](TDesignData &design) { design.BackPicture.clear(); });
    });
    // The tooltip repeats the caption, which may be longer than the field can show.
    connect(Edit_Text, &QLineEdit::textChanged, this, [this](const QString &text) { Edit_Text->setToolTip(text); });
    connect(Button_Text, &TVistaQuadButton::OnClick, this, &TForm_Lumisto::Button_TextClick);
    connect(FArchivPanel, &TArchivPanel::SelectedArchivChanged, this, &TForm_Lumisto::UpdateActions);
    // A design is not lost with the process: it is written once the changes settle.
    Timer_Settings = new QTimer(this);
    Timer_Settings->setObjectName(u"Timer_Settings"_s);
    Timer_Settings->setSingleShot(true);
    Timer_Settings->setInterval(2000);
    connect(Timer_Settings, &QTimer::timeout, this, &TForm_Lumisto::SaveSettings);

    // Resizes of the scroll box refit the preview through eventFilter.
    ScrollBox_Preview->installEventFilter(this);

    LoadArchives();
    // The settings file gives no photo that is gone; the user still hears of it.
    if (const QString vanished = VanishedPictureFile(FPaths.SettingsFile()); !vanished.isEmpty())
        ReportMissingPhoto(vanished);
    // Connected only after LoadSettingsAndFillPanel has set the design, so that Set draws nothing
    // before the window is built.
    connect(FDocument, &TDesignDocument::changed, this, &TForm_Lumisto::DesignChanged);
    // The first render runs directly. If it fails, its error box has already been shown, and the
    // photo and then the background picture are dropped until the sheet renders.
    if (!ShowErrors([this] { RenderPage(); }))
        DropUnreadablePictures();
    UpdateActions();
}

TForm_Lumisto::~TForm_Lumisto()
{
    // Writes the settings once more, because a timer write may still be pending.
    SaveSettings();
}

void TForm_Lumisto::PrepareFolders(const TStartPaths &paths)
{
    // A folder that already exists is accepted. An empty name, a file standing in the folder's
    // place, or a failed mkpath ends the start through FatalStop.
    const auto prepare = [](const QString &folder, const QString &message) {
        const QFileInfo info(folder);
        if (info.isDir())
            return;
        if (folder.isEmpty())
            FatalStop(message);
        if (info.exists() || !QDir().mkpath(folder))
            FatalStop(FolderNotCreatedMessage(message, folder));
    };
    prepare(paths.SettingsFolder, u"Verzeichnis für die Einstellungen konnte nicht angelegt werden!"_s);
    prepare(paths.DataFolder, u"Verzeichnis für die Programmdaten konnte nicht angelegt werden!"_s);
}

void TForm_Lumisto::OpenDatabase(const TStartPaths &paths)
{
    try {
        FDatabase = OpenProgramDatabase(paths.DatabaseFile());
    } catch (const ELumistoError &error) {
        FatalStop(error.Message());
    }
    // FatalStop throws, so this line runs only with an open database.
    FAppointments = std::make_unique<TDatabaseAppointmentSource>(*FDatabase);
}

void TForm_Lumisto::LoadSettingsAndFillPanel()
{
    TSystemInfo system = CurrentSystemInfo();
    system.PrinterCount = int(PrinterNames().size());
    system.DefaultPrinterIndex = DefaultPrinterIndex();
    TWindowPlacement placement;
    TDesignData design;
    ::LoadSettings(FPaths.SettingsFile(), design, FOptions, placement, system);
    // Before the design is set, FitToPanel replaces a font that is not in the list and a
    // background mode outside 0..3.
    FitToPanel(design);
    // Before the window follows the document: the first sheet is drawn once the window is built.
    FDocument->Set(design);
    // Numbers of any size may stand in the file; a desktop is far smaller.
    constexpr int Far = 1 << 20;
    // Example: a saved Left of 5000000 becomes 1048576 before KeepOnScreen, so the int arithmetic
    // there stays in range. A negative width becomes 0 and is then raised to the minimum size.
    const QRect bounds = KeepOnScreen(QRect(qBound(-Far, placement.Left, Far), qBound(-Far, placement.Top, Far),
                                            qBound(0, placement.Width, Far), qBound(0, placement.Height, Far)),
                                      minimumSize());
    move(bounds.topLeft());
    resize(bounds.size());
    // Maximizing after move and resize keeps those bounds as the normal geometry that SaveSettings
    // writes back.
    if (placement.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);

    // The month and year always start at today's, whatever was saved.
    const QDate today = QDate::currentDate();
    FOptions.CurrentMonth = today.month();
    FOptions.CurrentYear = today.year();
    FillMonthAndYear();
    // Comparing against a default design gives the edit field the loaded caption unless that
    // caption equals the default one. FShown then starts equal to the document.
    ShowDesignInPanel(TDesignData());
    FShown = Design();
}

void TForm_Lumisto::SaveSettings()
{
    TWindowPlacement placement;
    placement.Maximized = isMaximized();
    // While maximized, the normal geometry is stored, so a restore brings back the earlier size.
    const QRect bounds = isMaximized() ? normalGeometry() : QRect(pos(), size());
    placement.Left = bounds.x();
    placement.Top = bounds.y();
    placement.Width = bounds.width();
    placement.Height = bounds.height();
    ::SaveSettings(FPaths.SettingsFile(), Design(), FOptions, placement);
}

void TForm_Lumisto::FillMonthAndYear()
{
    // The entry is the month minus one: March (3) is entry 2.
    ComboBox_Month->setCurrentIndex(FOptions.CurrentMonth - 1);
    ComboBox_Year->clear();
    const int year = QDate::currentDate().year();
    // Seven years, from last year to five ahead; entry 1 is the current year. The combo box
    // signals are connected only after this runs at start, so filling the list triggers no redraw
    // then.
    for (int y = year - 1; y <= year + 5; ++y)
        ComboBox_Year->addItem(QString::number(y));
    ComboBox_Year->setCurrentIndex(1);
}

TRenderContext TForm_Lumisto::RenderContext()
{
    return {Design(), FOptions, FAppointments.get(), &FPictures};
}

void TForm_Lumisto::RenderPage()
{
    ++FRenderCount;
    // Draws straight onto FPage, from which the preview and the printer take the page afterwards.
    QPainter canvas(&FPage);
    DrawMonthSheet(canvas, RenderContext(), FOptions.PictureFile, FOptions.CurrentMonth, FOptions.CurrentYear,
                   Design().CalendarText, 0);
}

void TForm_Lumisto::ShowPage(int mode)
{
    const TBusyCursor busy;
    // Mode 1 prints FPage unscaled at the origin. Any other mode refreshes the preview.
    if (mode == 1) {
        PrintPage(PrinterFor(PrinterNameForIndex(FOptions.PrinterIndex)),
                  [this](QPainter &canvas) { canvas.drawImage(0, 0, FPage); });
        return;
    }
    // Updates are held off while the scaled copy is made, so the scroll box repaints once.
    ScrollBox_Preview->setUpdatesEnabled(false);
    Image_Preview->ShowRaster(FPage);
    ScrollBox_Preview->setUpdatesEnabled(true);
}

void TForm_Lumisto::Redraw()
{
    Timer_Settings->start();
    // A vanished photo is cleared first, so the render below runs without it.
    DropMissingPhoto();
    // FRedrawOk keeps whether this render succeeded; TakePicture, TakeDesign and
    // DropUnreadablePictures read it after their edits. FQuietRedraw suppresses the error box
    // while a picture is being rolled back.
    FRedrawOk = ShowErrors(
        [this] {
            RenderPage();
            ShowPage(0);
        },
        !FQuietRedraw);
}

void TForm_Lumisto::DesignChanged()
{
    const TDesignData &design = Design();
    // The panel shows the new design. FShown, still the previous design, lets ShowDesignInPanel
    // keep a caption that was typed but not yet taken.
    ShowDesignInPanel(FShown);
    // The frame colour shows on the page only while the frame is on.
    TDesignData frameless = FShown;
    frameless.ColorFram = design.ColorFram;
    // hidden is true only when the frame is off and the frame colour is the sole field that
    // changed, so the page would look the same. Example: with the frame off, a change to ColorFram
    // alone skips the redraw, while ColorFram plus BackMode redraws.
    const bool hidden = !design.ShowFrame && FShown != design && frameless == design;
    FShown = design;
    UpdateActions();
    // The timer is started even when the redraw is skipped, because the new colour still has to be
    // saved.
    Timer_Settings->start();
    if (!hidden)
        Redraw();
}

void TForm_Lumisto::ShowDesignInPanel(const TDesignData &shown)
{
    const TDesignData &design = Design();
    // Each colour shape is paired with the TColor member it shows.
    for (const auto &[shape, field] : std::as_const(FColorShapes))
        shape->SetColor(ToQColor(design.*field));
    CheckBox_Back->SetChecked(design.BackMode == 0);
    CheckBox_Grad->SetChecked(design.BackMode == 1);
    CheckBox_Textur->SetChecked(design.BackMode == 2);
    CheckBox_None->SetChecked(design.BackMode == 3);
    CheckBox_Head->SetChecked(design.ShowHead);
    CheckBox_DaysBack->SetChecked(design.ShowDaysBack);
    CheckBox_Frame->SetChecked(design.ShowFrame);
    CheckBox_Smooth->SetChecked(design.SmoothEdges);
    CheckBox_Horlin->SetChecked(design.ShowHorLines);
    CheckBox_Verlin->SetChecked(design.ShowVerLines);
    {
        // Signals are blocked so that setting the combo box from the design does not edit the
        // design back.
        const QSignalBlocker quiet(ComboBox_Font);
        ComboBox_Font->setCurrentIndex(ComboBox_Font->findText(ListedFont(design.CalendarFont), Qt::MatchFixedString));
    }
    {
        const QSignalBlocker quiet(ComboBox_SmoothWidth);
        // SmoothWidth runs in steps of 25 from 25: a width of 25 is entry 0 and 100 is entry 3.
        // ComboBox_SmoothWidthChange does the reverse.
        ComboBox_SmoothWidth->setCurrentIndex(design.SmoothWidth / 25 - 1);
    }
    // A caption typed but not yet taken stays while other fields change.
    if (design.CalendarText != shown.CalendarText)
        Edit_Text->setText(design.CalendarText);
}

QString TForm_Lumisto::ListedFont(const QString &name) const
{
    // The case-insensitive lookup returns the list's own spelling, so "arial" comes back as
    // listed. An unknown font falls back to Arial, or to the bare name Arial when the list lacks
    // it.
    const int index = ComboBox_Font->findText(name, Qt::MatchFixedString);
    if (index >= 0)
        return ComboBox_Font->itemText(index);
    const int arial = ComboBox_Font->findText(u"Arial"_s, Qt::MatchFixedString);
    return arial >= 0 ? ComboBox_Font->itemText(arial) : u"Arial"_s;
}

void TForm_Lumisto::UpdateActions()
{
    // Both checks look at the disk on each call, so a picture deleted meanwhile disables its
    // buttons at the next update.
    const bool backPicture = !Design().BackPicture.isEmpty() && QFileInfo::exists(Design().BackPicture);
    Button_BackAlign->setEnabled(backPicture);
    Button_BackClear->setEnabled(backPicture);
    const bool photo = !FOptions.PictureFile.isEmpty() && QFileInfo::exists(FOptions.PictureFile);
    PM_Picture_Clear->setEnabled(photo);
    // Adding to the archive needs an existing photo and an archive panel that accepts it.
    PM_Picture_Archiv->setEnabled(photo && ArchiveSelected());
}

void TForm_Lumisto::TakePicture(const std::function<void(const QString &)> &put, QString previous,
                                const QString &file)
{
    // Kept, a picture that cannot be read would bring its message back with
    // every later change and at the next start.
    put(file);
    // Example: a new photo whose render fails is replaced by the previous one. If the previous one
    // fails too, the new one is put back.
    if (FRedrawOk || file == previous)
        return;
    // Said once: going back is quiet.
    const QScopedValueRollback quiet(FQuietRedraw, true);
    put(previous);
    if (!FRedrawOk)
        put(file); // not the picture's fault: the sheet fails without it too
}

void TForm_Lumisto::TakePhoto(const QString &file)
{
    TakePicture(
        [this](const QString &picture) {
            // The photo lives in the options rather than the design, so it changes without a
            // document edit and needs its own redraw.
            FOptions.PictureFile = picture;
            UpdateActions();
            Redraw();
        },
        FOptions.PictureFile, file);
}

void TForm_Lumisto::TakeBackPicture(const QString &file)
{
    TakePicture(
        [this](const QString &picture) {
            // The background picture goes through the document, whose changed signal does the
            // redraw.
            FDocument->Edit([&](TDesignData &design) { design.BackPicture = picture; });
        },
        Design().BackPicture, file);
}

void TForm_Lumisto::DropMissingPhoto()
{
    // Left alone, the sheet and its exports would quietly show the sample
    // photo or nothing in its place.
    if (FOptions.PictureFile.isEmpty() || QFileInfo(FOptions.PictureFile).isFile())
        return;
    const QString missing = FOptions.PictureFile;
    FOptions.PictureFile.clear();
    UpdateActions();
    ReportMissingPhoto(missing);
}

void TForm_Lumisto::ReportMissingPhoto(const QString &missing)
{
    ShowMessageBox(u"Das Foto \"%1\" wurde nicht gefunden: die Datei wurde gelöscht, verschoben oder umbenannt. "
                   "Das Kalenderblatt ist jetzt ohne dieses Foto; wählen Sie es bitte mit \"Bild einfügen\" "
                   "neu."_s.arg(QDir::toNativeSeparators(missing)),
                   TMsgDlgType::Warning, SoundWarning, TMsgButtons::OK);
}

bool TForm_Lumisto::DropUnreadablePictures()
{
    // The message was shown once; the sheet goes on without the picture.
    const QScopedValueRollback quiet(FQuietRedraw, true);
    // The photo is tried first. If the render then succeeds, the search ends and the background
    // picture stays.
    if (const QString kept = FOptions.PictureFile; !kept.isEmpty()) {
        FOptions.PictureFile.clear();
        Redraw();
        if (FRedrawOk) {
            UpdateActions();
            return true;
        }
        FOptions.PictureFile = kept;
    }
    if (const QString kept = Design().BackPicture; !kept.isEmpty()) {
        // The edit redraws through DesignChanged, so FRedrawOk gives the outcome of this very
        // render.
        FDocument->Edit([](TDesignData &design) { design.BackPicture.clear(); });
        if (FRedrawOk)
            return true;
        // When neither picture is to blame, both are restored and false is returned.
        FDocument->Edit([&](TDesignData &design) { design.BackPicture = kept; });
    }
    return false;
}

void TForm_Lumisto::SetFitMode(TFitMode mode)
{
    FFitMode = mode;
    const QSize box = ScrollBox_Preview->size();
    int s = VertScrollBarWidth();
    QSize size = PreviewImageSize(FFitMode, box, s);
    // A page taller than the box brings the vertical scroll bar: size the
    // image for the bar it will have, so no horizontal bar follows.
    const int needed = size.height() + 20 > box.height()
        ? ScrollBox_Preview->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ScrollBox_Preview->verticalScrollBar())
        : 0;
    if (needed != s) {
        s = needed;
        size = PreviewImageSize(FFitMode, box, s);
    }
    // The area is 20 pixels larger than the image, matching the 20 that PreviewImageSize subtracts
    // from the box.
    Shape_Dummy->resize(size + QSize(10, 10));
    // Clearing first paints white, so the old picture at its old size does not show in the resized
    // image before ShowPage scales the page again.
    Image_Preview->ClearPicture();
    Image_Preview->resize(size);
    FPreviewArea->resize(size + QSize(20, 20));
    ShowPage(0);
}

int TForm_Lumisto::VertScrollBarWidth() const
{
    const QScrollBar *bar = ScrollBox_Preview->verticalScrollBar();
    // isVisibleTo tests the bar within the scroll box, so the answer does not depend on whether
    // the window itself is shown yet.
    if (!bar->isVisibleTo(ScrollBox_Preview))
        return 0;
    return bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
}

void TForm_Lumisto::ApplyDesign(int preset)
{
    TDesignData design = Design();
    // Preset 0 keeps the current design and only runs it through TakeDesign.
    if (preset != 0)
        ApplyPreset(design, preset);
    TakeDesign(design);
}

void TForm_Lumisto::TakeDesign(TDesignData design)
{
    FitToPanel(design);
    FDocument->Set(design);
    // A template may name a background picture that can no longer be read.
    if (!FRedrawOk)
        DropUnreadablePictures();
    // A template brings its caption: "Übernehmen" must not bring the old one back.
    Edit_Text->setText(Design().CalendarText);
}

void TForm_Lumisto::FitToPanel(TDesignData &design) const
{
    design.CalendarFont = ListedFont(design.CalendarFont);
    // A background mode outside 0..3 falls back to 0.
    if (design.BackMode < 0 || design.BackMode > 3)
        design.BackMode = 0;
}

void TForm_Lumisto::SetBackMode(int mode)
{
    FDocument->Edit([this, mode](TDesignData &design) {
        design.BackMode = mode;
        // Running FitToPanel inside the same edit keeps the mode within 0..3 before the change is
        // signalled.
        FitToPanel(design);
    });
}

void TForm_Lumisto::ChooseColor(TColor TDesignData::*field)
{
    const QColor initial = ToQColor(Design().*field);
    // OwnColorDialog chooses between the program's chooser and the desktop's. nullopt from either
    // means cancelled and leaves the design unchanged.
    const std::optional<QColor> chosen =
        FOptions.OwnColorDialog ? PromptColor(this, initial) : PromptSystemColor(this, initial);
    if (!chosen)
        return;
    FDocument->Edit([&](TDesignData &design) { design.*field = ToTColor(*chosen); });
}

void TForm_Lumisto::TabsControl_DesignerChange()
{
    const int index = TabsControl_Designer->TabIndex();
    // The property pages sit in a stacked layout on the scroll box's parent, and the tab index
    // selects the page.
    auto *stack = qobject_cast<QStackedLayout *>(ScrollBox_Property->parentWidget()->layout());
    if (index < 0 || !stack)
        return;
    stack->setCurrentIndex(index);
    // The tiles are drawn when the tab is first shown, so the start does not wait for them.
    if (index == 1 && !FPresetTilesDrawn) {
        FPresetTilesDrawn = true;
        const TBusyCursor busy;
        for (TPresetTile *tile : std::as_const(FPresetTiles))
            tile->SetPicture(PresetTile(PresetForSwatchTag(tile->property("Tag").toInt()), QSize(106, 150), FOptions));
    }
}

void TForm_Lumisto::ComboBox_MonthChange()
{
    // Index -1 comes while the list is empty or being cleared, and must not become month 0.
    if (ComboBox_Month->currentIndex() < 0)
        return;
    FOptions.CurrentMonth = ComboBox_Month->currentIndex() + 1;
    Redraw();
}

void TForm_Lumisto::ComboBox_YearChange()
{
    if (ComboBox_Year->currentIndex() < 0)
        return;
    // The year comes from the entry's text rather than its index, because the list starts at last
    // year.
    FOptions.CurrentYear = ComboBox_Year->currentText().toInt();
    Redraw();
}

void TForm_Lumisto::ComboBox_FontChange()
{
    if (ComboBox_Font->currentIndex() < 0)
        return;
    FDocument->Edit([this](TDesignData &design) { design.CalendarFont = ComboBox_Font->currentText(); });
}

void TForm_Lumisto::ComboBox_SmoothWidthChange()
{
    if (ComboBox_SmoothWidth->currentIndex() < 0)
        return;
    FDocument->Edit(
        [this](TDesignData &design) { design.SmoothWidth = ComboBox_SmoothWidth->currentIndex() * 25 + 25; });
}

void TForm_Lumisto::Button_TextClick()
{
    // The caption is taken only once MakeEditsStorable accepts the field; otherwise the design
    // keeps its old caption.
    if (!MakeEditsStorable({{u"Bildtext"_s, Edit_Text}}))
        return;
    FDocument->Edit([this](TDesignData &design) { design.CalendarText = Edit_Text->text(); });
}

void TForm_Lumisto::Button_BackPicture_ChangeClick()
{
    const QString file = OpenPicture(this, u"Hintergrundbild wählen..."_s);
    if (file.isEmpty())
        return;
    TakeBackPicture(file);
}

void TForm_Lumisto::Button_Textur_ChangeClick()
{
    AppDialogs::ChooseTexture(this, *FDocument);
}

void TForm_Lumisto::PM_PictureAlignClick(int tag)
{
    // Only tags 0 to 4 are align values; any other tag is ignored.
    if (tag < 0 || tag > 4)
        return;
    FDocument->Edit([tag](TDesignData &design) { design.BackAlign = tag; });
}

void TForm_Lumisto::PM_Picture_OpenClick()
{
    const QString file = OpenPicture(this, u"Bild einfügen..."_s);
    if (file.isEmpty())
        return;
    TakePhoto(file);
}

void TForm_Lumisto::PM_Picture_ClearClick()
{
    FOptions.PictureFile.clear();
    UpdateActions();
    Redraw();
    // With the sample photo enabled, the sheet does not go blank, so the user is told where to
    // turn it off.
    if (FOptions.UseSamplePhoto)
        ShowMessageBox(u"Das Programm verwendet bei fehlendem Bild ein Beispielfoto. Soll dieses Foto nicht "
                       "verwendet werden, deaktivieren Sie bitte die entsprechende Option unter Einstellungen."_s,
                       TMsgDlgType::Information, SoundInformation, TMsgButtons::OK);
}

void TForm_Lumisto::TB_SaveClick()
{
    TPageExport page;
    page.FileName = DefaultPageFileName(FOptions.CurrentYear, FOptions.CurrentMonth);
    page.PdfImageName = u"Kalender"_s;
    page.Inputs = {FOptions.PictureFile, FPaths.SettingsFile(), FPaths.DatabaseFile()};
    // Paint copies the page already drawn, while PrintShopPaint draws the sheet again with the
    // render context it is handed.
    page.Paint = [this](QPainter &canvas) { canvas.drawImage(0, 0, FPage); };
    page.PrintShopPaint = [this](QPainter &canvas, const TRenderContext &context) {
        DrawMonthSheet(canvas, context, FOptions.PictureFile, FOptions.CurrentMonth, FOptions.CurrentYear,
                       Design().CalendarText, 0);
    };
    ExportPageAs(this, RenderContext(), page);
}

void TForm_Lumisto::TB_PrintClick()
{
    // Nothing is printed when the dialog is cancelled. A print error shows its box through
    // ShowErrors.
    if (!ChoosePrinter(this))
        return;
    ShowErrors([this] { ShowPage(1); });
}

bool TForm_Lumisto::ChoosePrinter(QWidget *parent)
{
    TDLG_Print dialog(FOptions.PrinterIndex, [this](const QString &name) -> QPrinter & { return PrinterFor(name); },
                      parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The chosen index reaches the settings file at the next timed write.
    FOptions.PrinterIndex = dialog.PrinterIndex();
    Timer_Settings->start();
    return true;
}

QPrinter &TForm_Lumisto::PrinterFor(const QString &name)
{
    // One printer object per run, so the choices of its properties dialog
    // reach the following jobs.
    if (!FPrinter || FPrinter->printerName() != name)
        FPrinter = MakePrinter(name);
    return *FPrinter;
}

void TForm_Lumisto::TB_ConfigClick()
{
    // OK redraws through the design's edit, also when only the options changed.
    AppDialogs::EditSettings(this, *FDocument, FOptions, FOptions.ShowAges);
}

void TForm_Lumisto::TB_HelpClick()
{
    ShowHelp(this, 1000);
}

void TForm_Lumisto::TB_InfoClick()
{
    AppDialogs::ShowAbout(this);
}

void TForm_Lumisto::DropMenu(QMenu *menu, QAction *button)
{
    // The menu drops below the tool bar button of the action. Without such a widget, nothing
    // opens.
    QWidget *widget = NoxToolBar_Menu->widgetForAction(button);
    if (!widget)
        return;
    menu->popup(widget->mapToGlobal(QPoint(0, widget->height())));
}

void TForm_Lumisto::AssignKeys()
{
    // Ctrl keys act whatever else is held but Alt; the function keys act
    // whatever is held but Ctrl.
    const Qt::KeyboardModifiers besideCtrl = Qt::ShiftModifier | Qt::MetaModifier;
    const Qt::KeyboardModifiers besideFunction = Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
    const QList<QPair<QAction *, QKeyCombination>> ctrlKeys = {
        {PM_Picture_Open, Qt::CTRL | Qt::Key_O},  {PM_Picture_Clear, Qt::CTRL | Qt::Key_Delete},
        {PM_Picture_Archiv, Qt::CTRL | Qt::ALT | Qt::Key_A},
        {TB_Picture, Qt::CTRL | Qt::Key_B},       {TB_Termine, Qt::CTRL | Qt::Key_T},
        {TB_Vorlagen, Qt::CTRL | Qt::Key_D},      {TB_Save, Qt::CTRL | Qt::Key_S},
        {TB_Print, Qt::CTRL | Qt::Key_P},         {TB_Fit, Qt::CTRL | Qt::Key_F},
        {TB_Info, Qt::CTRL | Qt::Key_I}};
    const QList<QPair<QAction *, QKeyCombination>> functionKeys = {
        {TB_Help, QKeyCombination(Qt::Key_F1)}, {TB_Assistent, QKeyCombination(Qt::Key_F2)},
        {TB_Config, QKeyCombination(Qt::Key_F3)}};
    for (const auto &[action, key] : ctrlKeys)
        action->setShortcuts(KeyWithAnyOf(key, besideCtrl));
    for (const auto &[action, key] : functionKeys)
        action->setShortcuts(KeyWithAnyOf(key, besideFunction));
    // The photo menu is attached to no control: its items act through the window.
    for (QAction *action : PopupMenu_Picture->actions())
        addAction(action);
    // WindowShortcut lets the keys act wherever the focus sits in the window, the tool bar's
    // actions included.
    for (QAction *action : actions() + NoxToolBar_Menu->actions())
        action->setShortcutContext(Qt::WindowShortcut);
}

void TForm_Lumisto::changeEvent(QEvent *event)
{
    // Back in the window: a picture deleted or moved meanwhile is noticed now.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Redraw clears the vanished photo and reports it.
        if (!FOptions.PictureFile.isEmpty() && !QFileInfo(FOptions.PictureFile).isFile())
            Redraw();
        UpdateActions();
    }
    QWidget::changeEvent(event);
}

bool TForm_Lumisto::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == ScrollBox_Preview)
            SetFitMode(FFitMode);
        break;
    // Dragging the image scrolls the preview. The press stores the global point, and each move
    // with the left button scrolls by the distance since the last point. Release sets -1, so moves
    // after a press outside the image do nothing.
    case QEvent::MouseButtonPress:
        if (watched == Image_Preview)
            FLastDown = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        break;
    case QEvent::MouseMove:
        if (watched == Image_Preview) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (!(mouse->buttons() & Qt::LeftButton) || FLastDown.x() < 0)
                break;
            const QPoint p = mouse->globalPosition().toPoint();
            QScrollBar *v = ScrollBox_Preview->verticalScrollBar();
            QScrollBar *h = ScrollBox_Preview->horizontalScrollBar();
            // The offset is last point minus current point, so moving the mouse down scrolls the
            // page up, as if it were pulled.
            v->setValue(v->value() + FLastDown.y() - p.y());
            h->setValue(h->value() + FLastDown.x() - p.x());
            FLastDown = p;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == Image_Preview)
            FLastDown = QPoint(-1, -1);
        break;
    default:
        break;
    }
    // No event is consumed, so the watched widgets still receive all of them.
    return QWidget::eventFilter(watched, event);
}

void TForm_Lumisto::closeEvent(QCloseEvent *event)
{
    // The help window belongs to the program: left open, it would keep the
    // program running, and a new start would be refused.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != this && qobject_cast<THelpWindow *>(window))
            window->close();
    event->accept();
}

// ---------------------------------------------------------------------------
// The dialogs of templates, appointments, year calendar, title page and the
// picture archive. Each entry of the tool bar and the menus ends here.
// ---------------------------------------------------------------------------

void TForm_Lumisto::ConnectWorkflows()
{
    connect(TB_Termine, &QAction::triggered, this, &TForm_Lumisto::TB_TermineClick);
    connect(PM_Vorlage_Save, &QAction::triggered, this, &TForm_Lumisto::PM_Vorlage_SaveClick);
    connect(PM_Vorlage_Open, &QAction::triggered, this, &TForm_Lumisto::PM_Vorlage_OpenClick);
    connect(PM_Assistent_Jahr, &QAction::triggered, this, &TForm_Lumisto::PM_Assistent_JahrClick);
    connect(PM_Assistent_Titel, &QAction::triggered, this, &TForm_Lumisto::PM_Assistent_TitelClick);
    connect(PM_Picture_Archiv, &QAction::triggered, this, &TForm_Lumisto::PM_Picture_ArchivClick);

    // The archive panel needs the open database. Its insert and background signals pass through
    // the same picture checks as the menus.
    FArchivPanel = new TArchivPanel(*FDatabase, FPanelArchiv);
    FPanelArchiv->layout()->addWidget(FArchivPanel);
    FArchivPanel->SetMenuDesigner(FMenuDesigner);
    connect(FArchivPanel, &TArchivPanel::InsertPicture, this, &TForm_Lumisto::TakePhoto);
    connect(FArchivPanel, &TArchivPanel::BackgroundPicture, this, &TForm_Lumisto::TakeBackPicture);
}

void TForm_Lumisto::LoadArchives()
{
    // The first archive, when there is one, is selected and shown.
    ShowErrors([this] { FArchivPanel->LoadArchivList(); });
}

void TForm_Lumisto::TB_TermineClick()
{
    TDLG_Termine dialog(*FDatabase, this);
    // Accepted changes to the appointments redraw the page, which reads them through
    // FAppointments.
    if (dialog.exec() == QDialog::Accepted)
        Redraw();
}

void TForm_Lumisto::PM_Vorlage_SaveClick()
{
    TDLG_Vorlage_Save(*FDatabase, Design(), this).exec();
}

void TForm_Lumisto::PM_Vorlage_OpenClick()
{
    TDesignData design = Design();
    // The dialog edits a copy of the design, and only on accept does the copy reach the document
    // through TakeDesign.
    TDLG_Vorlage_Open dialog(*FDatabase, design, this);
    if (dialog.exec() == QDialog::Accepted)
        TakeDesign(design);
}

void TForm_Lumisto::PM_Assistent_JahrClick()
{
    TDLG_Projekt dialog(*FDatabase, *FDocument, FOptions, this);
    dialog.SetPrinterDialog([this](QWidget *parent) -> std::optional<QString> {
        if (!ChoosePrinter(parent))
            return std::nullopt;
        return PrinterNameForIndex(FOptions.PrinterIndex);
    });
    dialog.exec();
    // The period is taken after every run, accepted or not, and is later offered to the title page
    // dialog.
    FCalendarPeriod = dialog.Period();
}

void TForm_Lumisto::PM_Assistent_TitelClick()
{
    TDLG_Titel dialog(this, *FDocument, FOptions, *FDatabase, FPaths.SettingsFile());
    if (FCalendarPeriod)
        dialog.SetCalendarPeriod(*FCalendarPeriod);
    dialog.SetSystemColorDialog(PromptSystemColor);
    dialog.SetPrinterDialog([this](QWidget *parent) -> QPrinter * {
        if (!ChoosePrinter(parent))
            return nullptr;
        return &PrinterFor(PrinterNameForIndex(FOptions.PrinterIndex));
    });
    dialog.exec();
}

void TForm_Lumisto::PM_Picture_ArchivClick()
{
    // A photo gone since the menu was enabled is noticed here.
    UpdateActions();
    if (PM_Picture_Archiv->isEnabled())
        FArchivPanel->AddSheetPicture(FOptions.PictureFile);
}

bool TForm_Lumisto::ArchiveSelected() const
{
    // A null panel counts as no archive to add to.
    return FArchivPanel && FArchivPanel->CanAddSheetPicture(FOptions.PictureFile);
}
