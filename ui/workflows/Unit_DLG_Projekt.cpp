/*
 * Builds the year-calendar wizard: one tile per month of the chosen period, an archive strip of
 * photos below, and a status bar with progress and a cancel button. Each tile (TPhotoObject) holds
 * a photo file name and a caption; Pages() collects them in page order for previews, print checks,
 * exports and saving. RenderTiles hands pages to a preview queue and PreviewArrived matches each
 * result to its tile by a generation number, so stale pictures are dropped. FProgressAction is the
 * shared busy flag: StartProgress sets it and StopProgress clears it, every command checks it, and
 * each export ends in JobFinished, which returns the window to idle.
 */
#include "Unit_DLG_Projekt.h"

#include "LumistoError.h"
#include "NoxFilesThumbs.h"
#include "Output_Export.h"
#include "Output_Print.h"
#include "Output_Shell.h"
#include "Platform_Dialogs.h"
#include "Platform_Message.h"
#include "Platform_Cursors.h"
#include "Resources_Icons.h"
#include "StorablePaths.h"
#include "TNoxMenuDesigner.h"
#include "TNoxPopupMenu.h"
#include "TNoxProgressBar.h"
#include "TNoxToolBar.h"
#include "TThumbItem.h"
#include "TVistaQuadButton.h"
#include "Unit_DLG_Projekt_Open.h"
#include "Unit_DLG_Projekt_Save.h"
#include "Unit_MonthSheet.h"
#include "Unit_StoreProjekte.h"
#include "Platform_Guards.h"
#include "Workflow_PeriodBar.h"
#include "Workflow_PrintCheck.h"
#include "Workflow_PhotoSuggest.h"
#include "Workflow_Pictures.h"
#include "Workflow_Widgets.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The dialog's background colour; a hover frame drawn in it blends in, and the frame shows only
// while it uses LineColor.
constexpr QRgb DialogColor = WorkflowBackColor;
constexpr QRgb LineColor = WorkflowLineColor;
// Horizontal distance between tile left edges. A caption row is 200 pixels wide (175 edit, 3 gap,
// 22 button), so 6 pixels separate neighbouring tiles.
constexpr int TilePitch = 206;
constexpr int TileLeft = 16;
constexpr int TileTop = 16;
// A tile is the picture, the caption row 290 below its top, and a gap.
constexpr int TileRowPitch = 290 + 22 + 16;
// Space left below the last tile row inside the scroll box.
constexpr int TileBottom = 8;
// Both the archive panel's minimum height and the height ArrangeTiles keeps free for it when it
// counts how many tile rows fit.
constexpr int ArchivStripHeight = 150;
// Help context passed to ShowHelp by the help button and F1.
constexpr int HelpContext = 1006;

// The month's name on a tile whose picture is still being drawn.
constexpr QRgb PlaceholderColor = 0xffa0a0a0;

// Tooltip of a tile whose file does not exist, which includes a tile with no file yet.
const QString ClickHint = QStringLiteral("Klicken Sie hier, um ein Bild einzufügen.");

// Sized with setPixelSize, so the given number is pixels and not points.
QFont ArialPx(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

// The hover frame around a tile's picture: a 2 pixel outline.
class TFrameShape : public QWidget
{
public:
    using QWidget::QWidget;
    // Starts in the background colour, so the frame is invisible until the pointer enters the
    // picture.
    QColor Colour = QColor(DialogColor);

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Colour, 2));
        painter.setBrush(Qt::NoBrush);
        // The 2 pixel pen is centred on the rectangle's edge; inset by 1 pixel it stays wholly
        // inside the widget.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// The hourglass while long work runs on the window thread, restored in every case.
class TWaitCursor
{
public:
    // The override cursor is a stack; the destructor pops this entry even when the work throws.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

// Stops a scroll box painting while its children change and shows it again
// afterwards, also when the work ends with an error.
class TSuspendRedraw
{
public:
    // Painting is off until the destructor; the update() afterwards repaints everything changed
    // meanwhile in one go.
    explicit TSuspendRedraw(QWidget *box) : FBox(box) { FBox->setUpdatesEnabled(false); }
    ~TSuspendRedraw()
    {
        FBox->setUpdatesEnabled(true);
        FBox->update();
    }
    TSuspendRedraw(const TSuspendRedraw &) = delete;
    TSuspendRedraw &operator=(const TSuspendRedraw &) = delete;

private:
    QWidget *FBox;
};

// The archive strip pages through its photos by key while it has the focus;
// anywhere else in the window those keys scroll the tiles.
class TArchivStrip : public TNoxFilesThumbs
{
public:
    using TNoxFilesThumbs::TNoxFilesThumbs;

protected:
    // Accepting ShortcutOverride makes Qt give the key to this widget as a normal key press
    // instead of firing the window's PageUp/PageDown shortcut, which would scroll the tiles.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // With Ctrl held the event goes to the base class, so Ctrl+PageUp and Ctrl+PageDown
            // stay with the window.
            if ((key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)
                && !(key->modifiers() & Qt::ControlModifier)) {
                event->accept();
                return true;
            }
        }
        return TNoxFilesThumbs::event(event);
    }
};

// Leaves the window's keys to the window where an edit would take them for
// itself (on some desktops Ctrl+D deletes a character in a line edit).
class TWindowKeysFirst : public QObject
{
public:
    /// Watches edit, as a child of it.
    static void Install(QWidget *edit) { edit->installEventFilter(new TWindowKeysFirst(edit)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only shortcut overrides matter here; every other event passes to the edit unchanged.
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is removed, so a key on the numeric keypad matches the same shortcut as
        // its main-keyboard twin.
        const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        const QList<QAction *> actions = static_cast<QWidget *>(watched)->window()->actions();
        // Taken here, the edit does not claim the key, so the window's shortcut acts.
        return std::any_of(actions.begin(), actions.end(), [&](const QAction *action) {
            return action->isEnabled() && action->shortcuts().contains(pressed);
        });
    }

private:
    using QObject::QObject;
};

// A key of the window: with Ctrl held only the Ctrl keys act, without it the
// others act whatever Shift or Alt is held.
QList<QKeySequence> AnyShiftAlt(std::initializer_list<QKeyCombination> keys)
{
    // Each key becomes four sequences. Example: Ctrl+O yields Ctrl+O, Ctrl+Shift+O, Ctrl+Alt+O and
    // Ctrl+Shift+Alt+O; Escape yields Escape, Shift+Escape, Alt+Escape and Shift+Alt+Escape, but
    // never Ctrl+Escape.
    QList<QKeySequence> sequences;
    for (const QKeyCombination key : keys)
        for (const Qt::KeyboardModifiers extra :
             {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
              Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::AltModifier)})
            sequences.append(QKeySequence(QKeyCombination(key.keyboardModifiers() | extra, key.key())));
    return sequences;
}

} // namespace

// ---------------------------------------------------------------- TTileImage

TTileImage::TTileImage(QWidget *parent) : QWidget(parent)
{
    // Photos from the archive strip or a file manager can be dropped on the picture.
    setAcceptDrops(true);
    // paintEvent covers every pixel, either with the picture or with white, so Qt need not clear
    // the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// A tile shows either a picture or a placeholder text, never both; setting one clears the other.
void TTileImage::SetPicture(const QImage &picture)
{
    FPicture = picture;
    FPlaceholder.clear();
    update();
}

void TTileImage::SetPlaceholder(const QString &month)
{
    FPicture = QImage();
    FPlaceholder = month;
    update();
}

void TTileImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!FPicture.isNull()) {
        // The picture is stretched to the widget's rectangle.
        painter.drawImage(rect(), FPicture);
        return;
    }
    painter.fillRect(rect(), Qt::white);
    if (FPlaceholder.isEmpty())
        return;
    painter.setPen(QColor(PlaceholderColor));
    painter.setFont(ArialPx(16));
    painter.drawText(rect(), Qt::AlignCenter, FPlaceholder);
}

void TTileImage::mouseReleaseEvent(QMouseEvent *event)
{
    // Released outside the picture, the press is not a click, so dragging off cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

void TTileImage::enterEvent(QEnterEvent *)
{
    emit Entered();
}

void TTileImage::leaveEvent(QEvent *)
{
    emit Left();
}

void TTileImage::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering and moving share one decision, so a drag is accepted or refused the same way from
    // its first position on.
    dragMoveEvent(event);
}

void TTileImage::dragMoveEvent(QDragMoveEvent *event)
{
    bool accept = false;
    // The owner decides through the signal by setting the flag; with no receiver it stays false
    // and the drag is refused.
    emit DragOverAsked(event->source(), event->mimeData(), &accept);
    if (accept)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TTileImage::dropEvent(QDropEvent *event)
{
    // Accepted without a check; DragDrop repeats the DragOver test before it takes anything.
    event->acceptProposedAction();
    emit Dropped(event->source(), event->mimeData());
}

// -------------------------------------------------------------- TPhotoObject

TPhotoObject::TPhotoObject(QWidget *control, int x, int y, const QString &fileName, int year, int month,
                           const QImage &buttonBitmap, const QString &text, const TRenderContext *context)
    : QObject(control), FShape(new TFrameShape(control)), FImage(new TTileImage(control)),
      FEdit(new QLineEdit(control)), FButton(new TVistaQuadButton(control)), FFileName(fileName), FYear(year),
      FMonth(month), FText(text), FContext(context)
{
    // Object names start numbered by month; PlaceTiles later renumbers them by page.
    SetNumber(month);
    MoveTo(x, y);
    FImage->setCursor(ProgramCursors::Cursor(ProgramCursors::crLink));
    // Kept above the frame shape, whose rectangle encloses it, so clicks and drags reach the
    // picture.
    FImage->raise();
    // Captions are limited to 100 characters.
    FEdit->setMaxLength(100);
    FEdit->setFont(QFont(QStringLiteral("Arial"), 10));
    FEdit->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
    FEdit->setText(text);
    // Window shortcuts such as Ctrl+D keep working while the caption has the focus.
    TWindowKeysFirst::Install(FEdit);
    FButton->SetStyle(TVistaQuadButton::sSILVER);
    FButton->SetRoundEdge(false);
    FButton->SetCaption(QString());
    FButton->SetPicIdle(buttonBitmap);
    FButton->setToolTip(QStringLiteral("Bildtext im Kalender aktualisieren"));
    for (QWidget *widget : {FShape, static_cast<QWidget *>(FImage), static_cast<QWidget *>(FEdit),
                            static_cast<QWidget *>(FButton)})
        widget->show();

    connect(FImage, &TTileImage::Clicked, this, &TPhotoObject::ImageClick);
    connect(FImage, &TTileImage::Entered, this, [this] { SetFrameColor(LineColor); });
    connect(FImage, &TTileImage::Left, this, [this] { SetFrameColor(DialogColor); });
    // Turns DragOver's result into the flag TTileImage asks for.
    connect(FImage, &TTileImage::DragOverAsked, this,
            [this](QObject *source, const QMimeData *mime, bool *accept) { *accept = DragOver(source, mime); });
    connect(FImage, &TTileImage::Dropped, this, &TPhotoObject::DragDrop);
    // FText follows every keystroke, while the preview is redrawn only through ButtonClick.
    connect(FEdit, &QLineEdit::textChanged, this, &TPhotoObject::EditChange);
    // Enter confirms the caption as the button does, so the tile shows what the export draws.
    connect(FEdit, &QLineEdit::returnPressed, this, &TPhotoObject::ButtonClick);
    connect(FButton, &TVistaQuadButton::OnClick, this, &TPhotoObject::ButtonClick);
}

// The button is not deleted here; DropTile deletes it for a tile that leaves the period.
TPhotoObject::~TPhotoObject()
{
    // The button stays with its owner, the scroll box.
    delete FImage;
    delete FShape;
    delete FEdit;
}

void TPhotoObject::SetNumber(int number)
{
    const QString suffix = QString::number(number);
    FShape->setObjectName(QStringLiteral("Shape_") + suffix);
    FImage->setObjectName(QStringLiteral("Image_") + suffix);
    FEdit->setObjectName(QStringLiteral("Edit_") + suffix);
    FButton->setObjectName(QStringLiteral("Button_") + suffix);
}

void TPhotoObject::SetText(const QString &text)
{
    FText = text;
    FEdit->setText(text);
}

void TPhotoObject::MoveTo(int x, int y)
{
    // The frame lies 2 pixels outside the picture, the caption row 290 pixels below its top.
    // Example: at (16, 16) the frame starts at (14, 14), the edit at (16, 306) and the button at
    // (194, 306).
    FShape->setGeometry(x - 2, y - 2, 204, 287);
    FImage->setGeometry(x, y, TilePreviewSize.width(), TilePreviewSize.height());
    FEdit->setGeometry(x, y + 290, 175, 22);
    FButton->setGeometry(x + 178, y + 290, 22, 22);
}

void TPhotoObject::SetFrameColor(QRgb colour)
{
    // The constructor always creates FShape as a TFrameShape, which this cast relies on.
    static_cast<TFrameShape *>(FShape)->Colour = QColor(colour);
    FShape->update();
}

void TPhotoObject::ShowPreview(const QImage &preview)
{
    FImage->SetPicture(preview);
    // The tooltip names the photo, or invites a click when the file does not exist.
    FImage->setToolTip(QFileInfo::exists(FFileName) ? QFileInfo(FFileName).fileName() : ClickHint);
}

quint64 TPhotoObject::AwaitPreview()
{
    // The month's name and year stand in while the picture is drawn elsewhere.
    FImage->SetPlaceholder(MonthName(FMonth) + QLatin1Char(' ') + QString::number(FYear));
    FImage->setToolTip(QFileInfo::exists(FFileName) ? QFileInfo(FFileName).fileName() : ClickHint);
    // Each call makes the previous number stale; the caller hands the new one back through
    // TakePreview with the drawn picture.
    return ++FGeneration;
}

bool TPhotoObject::TakePreview(quint64 generation, const QImage &preview)
{
    // Example: AwaitPreview returned 3, then a dropped photo made UpdatePreview raise the number
    // to 4; the picture for 3 arrives later and is ignored.
    if (generation != FGeneration)
        return false;
    ShowPreview(preview);
    return true;
}

// Draws on the window thread with a wait cursor; on a library error it shows a white picture,
// reports the message and returns false.
bool TPhotoObject::UpdatePreview()
{
    // Drawn here and now: a preview still on its way is older.
    ++FGeneration;
    const TWaitCursor wait;
    try {
        ShowPreview(RenderTilePreview(*FContext, Page()));
        return true;
    } catch (const ELumistoError &error) {
        ShowPreview(QImage());
        ShowMessageBox(error.Message(), TMsgDlgType::Error, SoundError, TMsgButtons::OK);
        return false;
    }
}

bool TPhotoObject::DragOver(QObject *source, const QMimeData *mime) const
{
    // Drags from any thumbnail item are accepted; an outside drag is one whose source is null.
    if (qobject_cast<const TThumbItem *>(source))
        return true;
    // A file manager's drag: a picture the calendar can draw.
    return !source && IsCalendarPicture(DraggedFile(mime, nullptr));
}

void TPhotoObject::DragDrop(QObject *source, const QMimeData *mime)
{
    if (!DragOver(source, mime))
        return;
    const QString file = DraggedFile(mime, source);
    // Empty paths, paths that are not files and paths StorablePictures rejects change nothing.
    if (file.isEmpty() || !QFileInfo(file).isFile() || StorablePictures({file}).isEmpty())
        return;
    const QString previous = FFileName;
    FFileName = file;
    // When the new photo cannot be drawn, the tile goes back to its previous file and redraws that
    // one.
    if (!UpdatePreview()) {
        FFileName = previous;
        UpdatePreview();
    }
}

void TPhotoObject::ImageClick()
{
    TOpenFileRequest request;
    request.Title = QStringLiteral("Bild einfügen...");
    request.Filter = PictureOpenFilter();
    // Of several chosen files only the first that StorablePictures keeps is used.
    const QStringList files = StorablePictures(PromptOpenFiles(FImage, request));
    if (files.isEmpty())
        return;
    const QString previous = FFileName;
    FFileName = files.first();
    if (!UpdatePreview()) {
        FFileName = previous;
        UpdatePreview();
    }
}

// Names this caption in the messages MakeEditsStorable shows.
QString TPhotoObject::CaptionField() const
{
    return QStringLiteral("Bildtext ") + MonthName(FMonth);
}

void TPhotoObject::EditChange(const QString &text)
{
    FText = text;
    FEdit->setToolTip(text);
}

void TPhotoObject::ButtonClick()
{
    // The caption is taken only when MakeEditsStorable accepts it; otherwise the old text and
    // preview stay.
    if (!MakeEditsStorable({{CaptionField(), FEdit}}))
        return;
    FText = FEdit->text();
    UpdatePreview();
}

// -------------------------------------------------------------- TDLG_Projekt

TDLG_Projekt::TDLG_Projekt(TSQLiteDatabase &db, const TDesignData &design, const TProgramOptions &options,
                           QWidget *owner)
    : QDialog(owner), FDb(db), FDesign(design), FOptions(options), FAppointments(db),
      FContext{FDesign, FOptions, &FAppointments}, FPeriod(TCalendarPeriod::WholeYear(options.CurrentYear))
{
    setObjectName(QStringLiteral("DLG_Projekt"));
    setWindowTitle(QStringLiteral("Jahreskalender erstellen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // One glyph, loaded once, serves every tile's apply button.
    FButtonGlyph = OwnIcon(QStringLiteral("lumisto-apply")).pixmap(16, 16).toImage();
    BuildLayout();

    // FormCreate: size, idle status line, the tiles under the progress window, the archives.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Width is the screen's width minus 100, but at least 800; height is 600. Example: a 1920 wide
    // screen gives 1820.
    resize(qMax(800, screen.width() - 100), 600);
    move(screen.x() + screen.width() / 2 - width() / 2, screen.y() + screen.height() / 2 - height() / 2);
    // The queue must exist before CreateFotoObjects, which starts the first previews.
    FPreviews = std::make_unique<TTilePreviewQueue>();
    // Sets the idle status line for the initial period and enables the actions.
    StopProgress();
    CreateFotoObjects();

    try {
        // The lock keeps ComboBox_ArchiveChange from loading while the combo box fills; the first
        // archive is loaded once, explicitly, afterwards.
        const TChangeLock lock(FChangeLocked);
        FArchivChoice->Fill(FDb);
    } catch (const ELumistoError &error) {
        ShowMessageBox(error.Message(), TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    }
    // Selection is still tried after a failed fill, with whatever entries the combo box then
    // holds.
    bool any = false;
    {
        const TChangeLock lock(FChangeLocked);
        any = FArchivChoice->SelectFirst();
    }
    if (any)
        LoadArchiv();
}

TDLG_Projekt::~TDLG_Projekt()
{
    // The preview queue and the running job go before the tiles they were started for.
    FPreviews.reset();
    FJob.reset();
    FreeFotoObjects();
}

void TDLG_Projekt::BuildLayout()
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(DialogColor));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    setFont(ArialPx(13));

    // Tool bar and export menu in the silver colours of the program's other windows.
    auto *designer = new TNoxMenuDesigner(this);
    designer->setObjectName(QStringLiteral("NoxMenuDesigner1"));
    designer->SetMenuDesign(TNoxMenuDesigner::mdSILVER);

    NoxToolBar_Menu = new TNoxToolBar(this);
    NoxToolBar_Menu->setObjectName(QStringLiteral("NoxToolBar_Menu"));
    NoxToolBar_Menu->SetMenuDesigner(designer);
    NoxToolBar_Menu->setFixedHeight(38);
    NoxToolBar_Menu->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    NoxToolBar_Menu->setIconSize(QSize(16, 16));
    // Adds a named tool button action; each button is at least 42 pixels wide.
    auto addTool = [this](const char *name, const QString &icon, const QString &caption, const QString &hint) {
        QAction *action = NoxToolBar_Menu->addAction(LumistoIcon(icon), caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint);
        if (QWidget *button = NoxToolBar_Menu->widgetForAction(action))
            button->setMinimumWidth(42);
        return action;
    };
    TB_Projekt_Open = addTool("TB_Projekt_Open", QStringLiteral("document-open"), QStringLiteral("Öffnen"),
                              QStringLiteral("Projekt öffnen (Strg+O)"));
    TB_Projekt_Save = addTool("TB_Projekt_Save", QStringLiteral("document-save"), QStringLiteral("Speichern"),
                              QStringLiteral("Projekt speichern (Strg+S)"));
    TB_Export = addTool("TB_Export", QStringLiteral("document-export"), QStringLiteral("Erstellen"),
                        QStringLiteral("Kalender exportieren (Strg+E)"));
    // Its menu offers a folder or the archive of the strip.
    TB_Suggest = addTool("TB_Suggest", QStringLiteral("insert-image"), QStringLiteral("Fotos vorschlagen..."),
                         QStringLiteral("Für jeden Monat ein Foto vorschlagen lassen"));
    // The suggest menu gets the size of the photo box for the configured page margin.
    PopupMenu_Suggest = new TPhotoSuggestMenu(*this, TMonthGeometry::ForMargin(FOptions.PageMargin).PhotoBox.size());
    if (auto *button = qobject_cast<QToolButton *>(NoxToolBar_Menu->widgetForAction(TB_Suggest))) {
        button->setMenu(PopupMenu_Suggest);
        // InstantPopup: pressing the button only opens its menu.
        button->setPopupMode(QToolButton::InstantPopup);
    }
    TB_Help = addTool("TB_Help", QStringLiteral("lumisto-help"), QStringLiteral("Hilfe"), QStringLiteral("Hilfe (F1)"));
    TB_Close = addTool("TB_Close", QStringLiteral("application-exit"), QStringLiteral("Beenden"),
                       QStringLiteral("Assistent schließen"));
    Panel_Period = new TPeriodBar(FPeriod, this);
    // The period bar's spin boxes leave the window's shortcuts to the window.
    for (QAbstractSpinBox *box : Panel_Period->findChildren<QAbstractSpinBox *>())
        TWindowKeysFirst::Install(box);
    NoxToolBar_Menu->addSeparator();
    NoxToolBar_Menu->addWidget(Panel_Period);

    PopupMenu_Export = new TNoxPopupMenu(this);
    PopupMenu_Export->setObjectName(QStringLiteral("PopupMenu_Export"));
    PopupMenu_Export->SetMenuDesigner(designer);
    auto addItem = [this](const char *name, const QString &caption, const QString &hint) {
        QAction *action = PopupMenu_Export->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setStatusTip(hint);
        return action;
    };
    PM_Export_Check = addItem("PM_Export_Check", QStringLiteral("P&rüfen"),
                              QStringLiteral("Vor dem Druck prüfen: Fotoauflösung, Kontrast, gekürzte Texte"));
    PopupMenu_Export->addSeparator();
    PM_Export_PDF = addItem("PM_Export_PDF", QStringLiteral("&PDF-Datei (Strg+P)"),
                            QStringLiteral("Aus allen Seiten eine PDF-Datei erzeugen"));
    PM_Export_PrintShop = addItem("PM_Export_PrintShop", QStringLiteral("PDF für die Dr&uckerei"),
                                  QStringLiteral("PDF mit Beschnitt, eingebetteten Schriften und Fotos in eigener "
                                                 "Auflösung"));
    PM_Export_JPG = addItem("PM_Export_JPG", QStringLiteral("&JPG-Dateien (Strg+J)"),
                            QStringLiteral("Einzelne Seiten als JPG-Datei speichern"));
    PopupMenu_Export->addSeparator();
    PM_Export_Print = addItem("PM_Export_Print", QStringLiteral("&Drucken (Strg+D)"),
                              QStringLiteral("Alle Seiten an den Drucker senden"));
    if (auto *button = qobject_cast<QToolButton *>(NoxToolBar_Menu->widgetForAction(TB_Export))) {
        button->setMenu(PopupMenu_Export);
        // MenuButtonPopup: the arrow opens the menu and the main part fires TB_Export, which opens
        // the same menu through PopupExportMenu.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }

    ScrollBox_Projekt = new QScrollArea(this);
    ScrollBox_Projekt->setObjectName(QStringLiteral("ScrollBox_Projekt"));
    ScrollBox_Projekt->setFrameShape(QFrame::NoFrame);
    // The tile area keeps the size ArrangeTiles gives it instead of following the viewport.
    ScrollBox_Projekt->setWidgetResizable(false);
    // Each arrow click of the horizontal scroll bar moves 27 pixels.
    ScrollBox_Projekt->horizontalScrollBar()->setSingleStep(27);
    ScrollBox_Projekt->setPalette(palette());
    auto *tiles = new QWidget;
    tiles->setObjectName(QStringLiteral("ScrollBox_Projekt_Tiles"));
    // A 6 by 4 widget that ArrangeTiles places just right of the last tile column.
    Shape_Dummy = new QWidget(tiles);
    Shape_Dummy->setObjectName(QStringLiteral("Shape_Dummy"));
    ScrollBox_Projekt->setWidget(tiles);

    Panel_Archiv = new TLinePanel(this);
    Panel_Archiv->setObjectName(QStringLiteral("Panel_Archiv"));
    Panel_Archiv->setMinimumHeight(ArchivStripHeight);
    ScrollBox_Archiv = new TArchivStrip(Panel_Archiv);
    SetUpArchivStrip(ScrollBox_Archiv, dmAutomatic);
    Panel_Archiv_Menu = new TLinePanel(Panel_Archiv);
    Panel_Archiv_Menu->setObjectName(QStringLiteral("Panel_Archiv_Menu"));
    Panel_Archiv_Menu->setFixedHeight(40);
    ComboBox_Archive = new QComboBox(Panel_Archiv_Menu);
    FArchivChoice = std::make_unique<TArchivChoice>(ComboBox_Archive, QPoint(10, 8));
    auto *archivLayout = new QVBoxLayout(Panel_Archiv);
    archivLayout->setContentsMargins(0, 2, 0, 0);
    archivLayout->setSpacing(0);
    archivLayout->addWidget(ScrollBox_Archiv, 1);
    archivLayout->addWidget(Panel_Archiv_Menu);

    Panel_Status = new TLinePanel(this);
    Panel_Status->setObjectName(QStringLiteral("Panel_Status"));
    Panel_Status->setFixedHeight(22);
    Label_Status = new QLabel(Panel_Status);
    Label_Status->setObjectName(QStringLiteral("Label_Status"));
    Label_Status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Progress_Status = new TNoxProgressBar(Panel_Status);
    Progress_Status->setObjectName(QStringLiteral("Progress_Status"));
    Button_Cancel = new TVistaQuadButton(Panel_Status);
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    Button_Cancel->SetProgramLook();
    Button_Cancel->SetCaption(QStringLiteral("Abbrechen"));
    Button_Cancel->setToolTip(QStringLiteral("Export oder Druck abbrechen"));
    Button_Cancel->setFixedSize(90, 18);
    auto *statusLayout = new QHBoxLayout(Panel_Status);
    statusLayout->setContentsMargins(4, 3, 4, 1);
    statusLayout->setSpacing(6);
    statusLayout->addWidget(Label_Status);
    statusLayout->addWidget(Progress_Status, 1);
    statusLayout->addWidget(Button_Cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(NoxToolBar_Menu);
    // The tiles take the rows they fill (ArrangeTiles), the archive strip the rest.
    layout->addWidget(ScrollBox_Projekt);
    // Stretch 1 gives the archive panel all height the other rows leave over.
    layout->addWidget(Panel_Archiv, 1);
    layout->addWidget(Panel_Status);

    MakeActions();
    connect(TB_Projekt_Open, &QAction::triggered, this, &TDLG_Projekt::TB_Projekt_OpenClick);
    connect(TB_Projekt_Save, &QAction::triggered, this, &TDLG_Projekt::TB_Projekt_SaveClick);
    connect(TB_Export, &QAction::triggered, this, &TDLG_Projekt::PopupExportMenu);
    connect(TB_Help, &QAction::triggered, this, &TDLG_Projekt::TB_HelpClick);
    connect(TB_Close, &QAction::triggered, this, &TDLG_Projekt::TB_CloseClick);
    connect(PM_Export_PDF, &QAction::triggered, this, &TDLG_Projekt::PM_Export_PDFClick);
    connect(PM_Export_PrintShop, &QAction::triggered, this, &TDLG_Projekt::PM_Export_PrintShopClick);
    connect(PM_Export_Check, &QAction::triggered, this, &TDLG_Projekt::PM_Export_CheckClick);
    connect(PM_Export_JPG, &QAction::triggered, this, &TDLG_Projekt::PM_Export_JPGClick);
    connect(PM_Export_Print, &QAction::triggered, this, &TDLG_Projekt::PM_Export_PrintClick);
    connect(ComboBox_Archive, &QComboBox::currentIndexChanged, this, &TDLG_Projekt::ComboBox_ArchiveChange);
    connect(Panel_Period, &TPeriodBar::PeriodChanged, this, &TDLG_Projekt::SetPeriod);
    // Cancel only asks the job to stop; the window returns to idle when the job reports Finished.
    connect(Button_Cancel, &TVistaQuadButton::OnClick, this, [this] {
        if (FJob)
            FJob->Cancel();
    });
}

namespace {
// Example: a whole year gives "Kalenderjahr" and its first year; any other period gives "Kalender"
// followed by the period's own text.
QString PeriodCaption(const TCalendarPeriod &period)
{
    return period.IsWholeYear() ? QStringLiteral("Kalenderjahr %1").arg(period.FirstYear())
                                : QStringLiteral("Kalender ") + period.Text();
}
} // namespace

// Creates one empty tile per month of FPeriod in a single row, lets ArrangeTiles reflow them, and
// renders every preview once painting is back on.
void TDLG_Projekt::CreateFotoObjects()
{
    QWidget *tiles = ScrollBox_Projekt->widget();
    {
        const TSuspendRedraw suspend(ScrollBox_Projekt);
        FFotoObject.clear();
        for (int i = 0; i < FPeriod.Months(); ++i)
            FFotoObject.push_back(std::make_unique<TPhotoObject>(tiles, TileLeft + TilePitch * i, TileTop, QString(),
                                                                 FPeriod.YearOf(i), FPeriod.MonthOf(i), FButtonGlyph,
                                                                 QString(), &FContext));
        ArrangeTiles();
    }
    RenderTiles();
}

// The tile's destructor leaves its button in the scroll box, so the button is deleted here first.
void TDLG_Projekt::DropTile(std::unique_ptr<TPhotoObject> tile)
{
    if (!tile)
        return;
    // The tile leaves its button to the scroll box; a tile that goes for
    // good must not leave it behind.
    delete tile->Button();
    tile.reset();
}

void TDLG_Projekt::SetPeriod(const TCalendarPeriod &period)
{
    // While a job runs, or when nothing changed, the period bar is set back to the current period,
    // undoing the user's edit.
    if (FProgressAction || period == FPeriod) {
        Panel_Period->SetPeriod(FPeriod);
        return;
    }
    const QList<int> fresh = PlaceTiles(period);
    // Only new tiles are rendered; kept tiles keep the preview they show.
    if (!fresh.isEmpty())
        RenderTiles(fresh);
}

// Maps each old tile to the page its month and year have in the new period and drops the rest.
// Example: if pages 0 to 5 of the new period are July to December of the old year, those six tiles
// move there and the January to June tiles go. Returns the page indexes that got new tiles.
QList<int> TDLG_Projekt::PlaceTiles(const TCalendarPeriod &period)
{
    std::vector<std::unique_ptr<TPhotoObject>> previous = std::move(FFotoObject);
    FFotoObject.clear();
    // Starts with one empty slot per new page; slots no old tile fills get a new tile below.
    FFotoObject.resize(size_t(period.Months()));
    FPeriod = period;
    Panel_Period->SetPeriod(period);
    QList<int> fresh;
    QWidget *tiles = ScrollBox_Projekt->widget();
    {
        const TSuspendRedraw suspend(ScrollBox_Projekt);
        // A month that stays in the period keeps its tile, photo, caption and preview.
        for (std::unique_ptr<TPhotoObject> &tile : previous) {
            const int page = tile ? period.PageOf(tile->Month(), tile->Year()) : -1;
            if (page >= 0)
                FFotoObject[size_t(page)] = std::move(tile);
            else
                DropTile(std::move(tile));
        }
        for (int i = 0; i < period.Months(); ++i) {
            std::unique_ptr<TPhotoObject> &tile = FFotoObject[size_t(i)];
            if (!tile) {
                // Created at x 0; ArrangeTiles gives it its place.
                tile = std::make_unique<TPhotoObject>(tiles, 0, TileTop, QString(), period.YearOf(i),
                                                      period.MonthOf(i), FButtonGlyph, QString(), &FContext);
                fresh.append(i);
            }
            // Object names follow the page, counted from 1.
            tile->SetNumber(i + 1);
        }
        ArrangeTiles();
    }
    // Refreshes the status line for the new period and returns to idle.
    StopProgress();
    return fresh;
}

// A small window shows the tiles in one row to scroll through; one with room
// for more rows wraps them into as few rows as show them all, so a maximised
// window is filled, and the archive strip below takes what is left.
void TDLG_Projekt::ArrangeTiles()
{
    QList<TPhotoObject *> tiles;
    for (const std::unique_ptr<TPhotoObject> &tile : FFotoObject)
        if (tile)
            tiles.append(tile.get());
    if (tiles.isEmpty())
        return;
    const int count = int(tiles.size());
    const int scrollBar = ScrollBox_Projekt->horizontalScrollBar()->sizeHint().height();
    const int room = height() - NoxToolBar_Menu->height() - Panel_Status->height() - ArchivStripHeight;
    // The last row needs no 16 pixel gap below it, hence the added 16. Example: a 900 high window
    // leaves 900-38-22-150 = 690; with a 17 pixel scroll bar (690-16-8-17+16)/328 gives 2 rows.
    const int rowsFit = qMax(1, (room - TileTop - TileBottom - scrollBar + 16) / TileRowPitch);
    // Example: a 1400 wide window fits (1400-16)/206 = 6 columns.
    const int columnsFit = qMax(1, (width() - TileLeft) / TilePitch);
    // As few rows as show all tiles, but no more than fit. Example: 12 tiles in 6 columns need 2
    // rows, so 6 columns each; with room for one row all 12 share it and the area scrolls.
    const int rows = qBound(1, (count + columnsFit - 1) / columnsFit, rowsFit);
    const int columns = (count + rows - 1) / rows;
    for (int i = 0; i < count; ++i)
        tiles.at(i)->MoveTo(TileLeft + TilePitch * (i % columns), TileTop + TileRowPitch * (i / columns));
    const int right = TileLeft + TilePitch * columns;
    Shape_Dummy->setGeometry(right, TileTop, 6, 4);
    // Example: 2 rows give 16 + 656 - 16 + 8 = 664 pixels.
    const int tilesHeight = TileTop + TileRowPitch * rows - 16 + TileBottom;
    ScrollBox_Projekt->widget()->resize(right + 6, tilesHeight);
    // Room for the scroll bar is added only when the tiles are wider than the window.
    ScrollBox_Projekt->setFixedHeight(tilesHeight + (right + 6 > width() ? scrollBar : 0));
}

void TDLG_Projekt::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Every size change reflows the tiles.
    ArrangeTiles();
}

void TDLG_Projekt::FreeFotoObjects()
{
    for (std::unique_ptr<TPhotoObject> &tile : FFotoObject)
        tile.reset();
}

QList<TYearPage> TDLG_Projekt::Pages() const
{
    QList<TYearPage> pages;
    for (const std::unique_ptr<TPhotoObject> &tile : FFotoObject)
        if (tile)
            pages.append(tile->Page());
    return pages;
}

void TDLG_Projekt::StartProgress(const QString &statusText)
{
    // One progress step per tile. While FProgressAction is set, every command returns early, the
    // tool bar and tiles are disabled, and UpdateActions disables all shortcuts. Each start must
    // end in StopProgress.
    Label_Status->setText(statusText);
    Progress_Status->SetRange(0, TileCount());
    Progress_Status->SetPosition(0);
    Progress_Status->show();
    Button_Cancel->show();
    NoxToolBar_Menu->setEnabled(false);
    ScrollBox_Projekt->setEnabled(false);
    FProgressAction = true;
    UpdateActions();
}

void TDLG_Projekt::StopProgress()
{
    Progress_Status->hide();
    Button_Cancel->hide();
    // The idle line names the period, so each period change needs a call here.
    Label_Status->setText(QStringLiteral(" %1   |   Klicken Sie auf die Kalender, um eigene Bilder einzufügen...")
                              .arg(PeriodCaption(FPeriod)));
    FProgressAction = false;
    NoxToolBar_Menu->setEnabled(true);
    ScrollBox_Projekt->setEnabled(true);
    UpdateActions();
}

QString TDLG_Projekt::SelectedArchivID() const
{
    return FArchivChoice->SelectedID();
}

QString TDLG_Projekt::SelectedArchivName() const
{
    return FArchivChoice->SelectedName();
}

QStringList TDLG_Projekt::ArchivFiles() const
{
    QStringList files;
    // The archive strip's current file list.
    ScrollBox_Archiv->GetThumbsFilesList(files);
    return files;
}

void TDLG_Projekt::LoadArchiv()
{
    try {
        // A database error is shown and leaves the strip as it was.
        ScrollBox_Archiv->SetThumbsFilesList(LoadExistingArchivPictures(FDb, SelectedArchivID(), SelectedArchivName()));
    } catch (const ELumistoError &error) {
        ShowMessageBox(error.Message(), TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    }
}

void TDLG_Projekt::ComboBox_ArchiveChange()
{
    // FChangeLocked suppresses loading while the combo box is filled or selected by code.
    if (!FChangeLocked)
        LoadArchiv();
}

bool TDLG_Projekt::LoadProjekt(const QString &projektID)
{
    TProjektData projekt;
    try {
        // False when no project has that identifier or the database fails; the tiles then stay
        // unchanged.
        if (!::LoadProjekt(FDb, projektID, projekt))
            return false;
    } catch (const ELumistoError &error) {
        ShowMessageBox(error.Message(), TMsgDlgType::Error, SoundError, TMsgButtons::OK);
        return false;
    }
    // A project from before periods were kept is one of the main window's year.
    // Every tile is rendered once the project's photos are in.
    const TCalendarPeriod period = projekt.Period.value_or(TCalendarPeriod::WholeYear(FOptions.CurrentYear));
    if (period != FPeriod)
        PlaceTiles(period);
    ApplyProjekt(projekt.Datei, projekt.Titel);
    return true;
}

void TDLG_Projekt::ApplyProjekt(const QStringList &files, const QStringList &captions)
{
    // Pages count from 1 here; a list shorter than the tile count leaves the remaining tiles with
    // an empty file and caption. Example: 10 files for 12 tiles empties pages 11 and 12.
    for (int page = 1; page <= TileCount(); ++page) {
        TPhotoObject *tile = FotoObject(page);
        tile->SetFileName(files.value(page - 1));
        tile->SetText(captions.value(page - 1));
    }
    RenderTiles();
}

void TDLG_Projekt::RenderTiles(const QList<int> &only)
{
    // Drawn on other threads from a copy of the design and the months'
    // appointments; each tile shows its placeholder until its picture comes.
    QList<int> indexes = only;
    // An empty list means every tile.
    if (indexes.isEmpty())
        for (int i = 0; i < TileCount(); ++i)
            indexes.append(i);
    QList<TYearPage> pages;
    // Guarded pointers, so PreviewArrived sees a null for a tile deleted in the meantime.
    QList<QPointer<TPhotoObject>> tiles;
    QList<quint64> generations;
    for (const int index : std::as_const(indexes)) {
        TPhotoObject *tile = FFotoObject[size_t(index)].get();
        generations.append(tile->AwaitPreview());
        tiles.append(tile);
        pages.append(tile->Page());
    }
    // Counts across overlapping calls; PreviewArrived reports only when all outstanding previews
    // are back.
    FPendingPreviews += int(pages.size());
    FPreviews->Draw(FContext, pages, [this, tiles, generations](int n, const QImage &preview, const QString &error) {
        PreviewArrived(tiles.at(n), generations.at(n), preview, error);
    });
}

void TDLG_Projekt::PreviewArrived(const QPointer<TPhotoObject> &tile, quint64 generation, const QImage &preview,
                                  const QString &error)
{
    // A tile that left the period, or whose photo or caption changed meanwhile, has a newer picture coming or shown.
    if (tile && tile->TakePreview(generation, preview) && !error.isEmpty() && !FPreviewErrors.contains(error))
        FPreviewErrors.append(error);
    if (--FPendingPreviews > 0)
        return;
    const QStringList errors = std::exchange(FPreviewErrors, {});
    for (const QString &message : errors)
        ShowMessageBox(message, TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    // Emitted once the outstanding count reaches zero, after any error messages.
    emit PreviewsDone();
}

bool TDLG_Projekt::SaveProjekt(const QString &projektID, const QString &projektName)
{
    TProjektData projekt;
    // A blank or whitespace-only identifier is passed on as empty.
    projekt.Projekt_ID = projektID.trimmed().isEmpty() ? QString() : projektID;
    projekt.Name = projektName;
    // The period is stored, so LoadProjekt restores the same tiles.
    projekt.Period = FPeriod;
    projekt.Datei.clear();
    projekt.Titel.clear();
    // Files and captions in page order, one pair per tile.
    for (const std::unique_ptr<TPhotoObject> &tile : FFotoObject) {
        projekt.Datei.append(tile->FileName());
        projekt.Titel.append(tile->Text());
    }
    try {
        return ::SaveProjekt(FDb, projekt);
    } catch (const ELumistoError &error) {
        ShowMessageBox(error.Message(), TMsgDlgType::Error, SoundError, TMsgButtons::OK);
        return false;
    }
}

void TDLG_Projekt::TB_Projekt_OpenClick()
{
    if (FProgressAction)
        return;
    TDLG_Projekt_Open dialog(FDb, TProjektMode::PM_CALENDAR, this);
    // Nothing loads unless the dialog was accepted with an identifier.
    if (dialog.exec() == QDialog::Accepted && !dialog.GetProjektID().isEmpty())
        LoadProjekt(dialog.GetProjektID());
}

void TDLG_Projekt::TB_Projekt_SaveClick()
{
    if (FProgressAction)
        return;
    // Every caption is checked before the save dialog opens; one refused caption cancels saving.
    QList<QPair<QString, QLineEdit *>> captions;
    for (int m = 1; m <= TileCount(); ++m)
        captions.append({FotoObject(m)->CaptionField(), FotoObject(m)->Edit()});
    if (!MakeEditsStorable(captions))
        return;
    TDLG_Projekt_Save dialog(FDb, TProjektMode::PM_CALENDAR, this);
    if (dialog.exec() == QDialog::Accepted)
        SaveProjekt(dialog.GetProjektID(), dialog.GetProjektName());
}

void TDLG_Projekt::TB_HelpClick()
{
    if (!FProgressAction)
        ShowHelp(this, HelpContext);
}

bool TDLG_Projekt::AskToQuit() const
{
    // True only for Yes.
    return ShowMessageBox(QStringLiteral("Wollen Sie den Assistenten wirklich verlassen?"), TMsgDlgType::Confirmation,
                          SoundQuestion, TMsgButtons::YesNo)
           == TModalResult::Yes;
}

void TDLG_Projekt::TB_CloseClick()
{
    if (FProgressAction || !AskToQuit())
        return;
    FClosing = true;
    // Goes through done, which also discards outstanding previews.
    done(QDialog::Rejected);
}

void TDLG_Projekt::reject()
{
    // Escape and the close box come here; the close box is refused while busy.
    if (FProgressAction)
        return;
    QDialog::reject();
}

void TDLG_Projekt::done(int result)
{
    // Closed: previews still on their way are not wanted any more.
    FPreviews = std::make_unique<TTilePreviewQueue>();
    // Previews of the old queue never arrive, so the count and the gathered errors start fresh.
    FPendingPreviews = 0;
    FPreviewErrors.clear();
    QDialog::done(result);
}

void TDLG_Projekt::closeEvent(QCloseEvent *event)
{
    // The close box does nothing while a job runs.
    if (FProgressAction) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TDLG_Projekt::PopupExportMenu()
{
    if (FProgressAction)
        return;
    QWidget *button = NoxToolBar_Menu->widgetForAction(TB_Export);
    // The menu opens under the button's bottom-left corner, or 38 pixels down the window, the tool
    // bar's height, when the button is not found.
    const QPoint corner = button ? button->mapToGlobal(QPoint(0, button->height())) : mapToGlobal(QPoint(0, 38));
    PopupMenu_Export->popup(corner);
}

void TDLG_Projekt::PM_Export_PDFClick()
{
    // Filter index 0 preselects the normal PDF, 1 the print-shop PDF; the user may still switch in
    // the dialog.
    ExportPdf(0);
}

void TDLG_Projekt::PM_Export_PrintShopClick()
{
    ExportPdf(1);
}

void TDLG_Projekt::PM_Export_CheckClick()
{
    if (FProgressAction)
        return;
    QList<TPrintFinding> findings;
    try {
        const TBusyCursor busy;
        // Runs on the window thread under a busy cursor; an error shows its message and leaves the
        // tiles unmarked.
        findings = CheckPrintPages(FContext, Pages());
    } catch (const ELumistoError &error) {
        ShowMessageBox(error.Message(), TMsgDlgType::Error, SoundError, TMsgButtons::OK);
        return;
    }
    QList<QWidget *> tiles;
    for (const std::unique_ptr<TPhotoObject> &tile : FFotoObject)
        tiles.append(tile ? tile->Image() : nullptr);
    ShowCheckMarks(tiles, findings);
    // Information when nothing was found, otherwise a warning with the report.
    ShowMessageBox(CheckReport(findings), findings.isEmpty() ? TMsgDlgType::Information : TMsgDlgType::Warning,
                   findings.isEmpty() ? SoundInformation : SoundWarning, TMsgButtons::OK);
}

void TDLG_Projekt::ExportPdf(int filterIndex)
{
    if (FProgressAction)
        return;
    // The window is locked before the file dialog opens; every way out without a job calls
    // StopProgress.
    StartProgress(QStringLiteral(" PDF-Datei wird erstellt... "));
    TSaveFileRequest request;
    request.Title = ExportDialogTitle();
    request.Filters = YearPdfExportFilters();
    request.FilterIndex = filterIndex;
    request.FileName = DefaultCalendarPdfFileName(FPeriod);
    const std::optional<TSaveFileAnswer> answer = PromptSaveFile(this, request);
    if (!answer || answer->Path.isEmpty()) {
        StopProgress();
        return;
    }
    // The chosen filter index is counted from 1 for YearPdfExportTarget.
    const TExportTarget target = YearPdfExportTarget(answer->Path, answer->FilterIndex + 1);
    if (target.Exists
        && ShowMessageBox(OverwriteQuestion(target.Path), TMsgDlgType::Confirmation, SoundWarning, TMsgButtons::YesNo)
               != TModalResult::Yes) {
        StopProgress();
        return;
    }
    StartJob(TYearJobKind::Pdf, target.Path, target.PrintShop);
}

void TDLG_Projekt::PM_Export_JPGClick()
{
    if (FProgressAction)
        return;
    // Locked like ExportPdf; a cancelled folder choice or a refused overwrite returns to idle.
    StartProgress(QStringLiteral(" JPG-Dateien werden gespeichert... "));
    const QString folder = PromptFolder(this, ExportFolderTitle(), QString());
    if (folder.isEmpty()) {
        StopProgress();
        return;
    }
    // Last year's pictures or another calendar's would be lost unasked.
    const QStringList existing = ExistingYearJpgs(folder, Pages());
    if (!existing.isEmpty()
        && ShowMessageBox(YearJpgOverwriteQuestion(folder, existing), TMsgDlgType::Confirmation, SoundWarning,
                          TMsgButtons::YesNo)
               != TModalResult::Yes) {
        StopProgress();
        return;
    }
    StartJob(TYearJobKind::Jpg, folder);
}

void TDLG_Projekt::PM_Export_PrintClick()
{
    if (FProgressAction)
        return;
    QString printer;
    try {
        // Twelve pages go to no printer the user has not seen chosen.
        const std::optional<QString> chosen =
            FPrinterDialog ? FPrinterDialog(this) : PrinterNameForIndex(FOptions.PrinterIndex);
        if (!chosen)
            return;
        printer = *chosen;
        // A printer that CheckPrinter rejects raises a library error, shown as a message.
        CheckPrinter(printer);
    } catch (const ELumistoError &error) {
        ShowMessageBox(error.Message(), TMsgDlgType::Error, SoundError, TMsgButtons::OK);
        return;
    }
    // Progress starts only once the printer is known and checked.
    StartProgress(QStringLiteral(" Kalender wird gedruckt... "));
    StartJob(TYearJobKind::Print, printer);
}

void TDLG_Projekt::StartJob(TYearJobKind kind, const QString &target,
                            const std::optional<TPrintShopOptions> &printShop)
{
    // The job gets the pages as they are now; later edits to tiles do not reach it.
    FJob = std::make_unique<TYearJob>(kind, target, FContext, Pages());
    FJob->SetPrintShop(printShop);
    connect(FJob.get(), &TYearJob::PageStarted, this, [this](int page) {
        Progress_Status->SetPosition(page);
        Progress_Status->repaint();
    });
    connect(FJob.get(), &TYearJob::Finished, this, &TDLG_Projekt::JobFinished);
    // The error text is read before the job is reset, since it belongs to the job.
    if (!FJob->Start()) {
        const QString error = FJob->ErrorText();
        FJob.reset();
        StopProgress();
        ShowMessageBox(error, TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    }
}

void TDLG_Projekt::JobFinished(TYearJobResult result, const QString &error)
{
    // The job is gone before any question, so the window is idle while it asks.
    TYearJob *job = FJob.release();
    // Disconnected so nothing more from this job reaches the window.
    job->disconnect(this);
    job->deleteLater();
    const TYearJobKind kind = job->Kind();
    const QString target = job->Target();
    StopProgress();

    if (result == TYearJobResult::Failed) {
        ShowMessageBox(error, TMsgDlgType::Error, SoundError, TMsgButtons::OK);
        return;
    }
    // A cancelled job ends silently.
    if (result == TYearJobResult::Cancelled)
        return;
    switch (kind) {
    case TYearJobKind::Pdf:
        if (ShowMessageBox(PdfCreatedQuestion(), TMsgDlgType::Confirmation, SoundInformation, TMsgButtons::YesNo)
            == TModalResult::Yes)
            ShellOpen(target, TShellVerb::Open);
        break;
    case TYearJobKind::Jpg:
        if (ShowMessageBox(JpgFolderQuestion(), TMsgDlgType::Confirmation, SoundInformation, TMsgButtons::YesNo)
            == TModalResult::Yes)
            ShellOpen(target, TShellVerb::Explore);
        break;
    case TYearJobKind::Print:
        ShowMessageBox(YearPrintedMessage(), TMsgDlgType::Information, SoundInformation, TMsgButtons::OK);
        break;
    }
}

void TDLG_Projekt::MakeActions()
{
    // Scroll actions with no button or menu; they exist only for their keys.
    Action_TilesLeft = new QAction(this);
    Action_TilesLeft->setObjectName(QStringLiteral("Action_TilesLeft"));
    Action_TilesRight = new QAction(this);
    Action_TilesRight->setObjectName(QStringLiteral("Action_TilesRight"));
    // Down scrolls left and Up scrolls right, alongside PageUp and PageDown.
    const QList<std::pair<QAction *, QList<QKeySequence>>> keys{
        {TB_Projekt_Open, AnyShiftAlt({Qt::CTRL | Qt::Key_O})},
        {TB_Projekt_Save, AnyShiftAlt({Qt::CTRL | Qt::Key_S})},
        {TB_Export, AnyShiftAlt({Qt::CTRL | Qt::Key_E})},
        {PM_Export_PDF, AnyShiftAlt({Qt::CTRL | Qt::Key_P})},
        {PM_Export_JPG, AnyShiftAlt({Qt::CTRL | Qt::Key_J})},
        {PM_Export_Print, AnyShiftAlt({Qt::CTRL | Qt::Key_D})},
        {TB_Close, AnyShiftAlt({QKeyCombination(Qt::Key_Escape)})},
        {TB_Help, AnyShiftAlt({QKeyCombination(Qt::Key_F1)})},
        {Action_TilesLeft, AnyShiftAlt({QKeyCombination(Qt::Key_PageUp), QKeyCombination(Qt::Key_Down)})},
        {Action_TilesRight, AnyShiftAlt({QKeyCombination(Qt::Key_PageDown), QKeyCombination(Qt::Key_Up)})},
    };
    for (const auto &[action, sequences] : keys) {
        action->setShortcuts(sequences);
        // Window context: the keys act anywhere in this dialog.
        action->setShortcutContext(Qt::WindowShortcut);
        // The menu items name their keys in their captions already.
        action->setShortcutVisibleInContextMenu(false);
        // Held by the window itself, the keys work while the menu is closed
        // and the tool bar is out of reach.
        addAction(action);
    }
    // Each key moves the tiles by one column width.
    connect(Action_TilesLeft, &QAction::triggered, this, [this] { ScrollTiles(-TilePitch); });
    connect(Action_TilesRight, &QAction::triggered, this, [this] { ScrollTiles(TilePitch); });
}

// The 13 actions shown cover every command with a button, menu item or key.
void TDLG_Projekt::UpdateActions()
{
    // While an export or print runs every command waits, its key included.
    for (QAction *action : {TB_Projekt_Open, TB_Projekt_Save, TB_Export, TB_Suggest, TB_Help, TB_Close,
                            Action_TilesLeft, Action_TilesRight, PM_Export_Check, PM_Export_PDF, PM_Export_PrintShop,
                            PM_Export_JPG, PM_Export_Print})
        action->setEnabled(!FProgressAction);
}

void TDLG_Projekt::ScrollTiles(int delta)
{
    QScrollBar *bar = ScrollBox_Projekt->horizontalScrollBar();
    // Clamped to the scroll bar's range, so keys at either end do nothing.
    bar->setValue(qBound(0, bar->value() + delta, bar->maximum()));
}
