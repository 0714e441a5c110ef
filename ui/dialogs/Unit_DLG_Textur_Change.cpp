/*
 * Builds the texture chooser from fifteen TTexturObject tiles. Each tile owns a frame shape and a
 * picture label that it creates on the dialog and watches through an event filter. The filter
 * turns hover into frame colours, and turns a left press followed by a release inside the picture
 * into OnClick, which the dialog connects to TexturClick. TexturClick writes the tile's number
 * into the referenced design record and accepts, so the record changes only when a tile other than
 * the one in use is clicked.
 */
#include "Unit_DLG_Textur_Change.h"

#include "Lumisto_Look.h"
#include "LumistoError.h"
#include "Platform_Cursors.h"
#include "TVistaQuadButton.h"
#include "Unit_Picture.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize ClientSize(552, 386);
constexpr int TileSize = 100;
constexpr int FrameSize = 104;
constexpr int TilePitch = 105;
constexpr int TileOrigin = 16;
constexpr int TilesPerRow = 5;
constexpr int TextureCount = 15;
constexpr int HelpContext = 1002;

// The tile in use keeps its blue frame at rest; the others take the window's background colour, so
// their frame does not show.
QColor RestingPen(bool active)
{
    return QColor(active ? Look::HoverBlue : Look::WindowBack);
}

QColor HoverPen(bool active)
{
    return QColor(active ? Look::HoverBlue : Look::FrameGrey);
}

} // namespace

// ---------------------------------------------------------------------------

TTexturObject::TTexturObject(QWidget *AControl, int X, int Y, int ATexturIndex, bool AActiveIndex)
    : FTexturIndex(ATexturIndex)
    , FActiveIndex(AActiveIndex)
{
    FShape = new TDialogShape(RestingPen(AActiveIndex), QColor(), AControl);
    FShape->setObjectName(u"Shape_Textur%1"_s.arg(ATexturIndex));
    // The 104-pixel frame starts 2 pixels up and left of the 100-pixel picture, leaving a 2-pixel
    // border on each side.
    FShape->setGeometry(X - 2, Y - 2, FrameSize, FrameSize);
    FShape->show();

    FImage = new QLabel(AControl);
    FImage->setObjectName(u"Image_Textur%1"_s.arg(ATexturIndex));
    FImage->setGeometry(X, Y, TileSize, TileSize);
    FImage->setAutoFillBackground(true);
    FImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only tiles not in use get the link cursor, matching that only they emit OnClick.
    if (AActiveIndex)
        FImage->setCursor(Qt::ArrowCursor);
    else
        FImage->setCursor(ProgramCursors::Cursor(ProgramCursors::crLink));
    FImage->installEventFilter(this);
    // raise puts the picture above the frame shape created just before it.
    FImage->raise();
    FImage->show();
    LoadPicture();
}

TTexturObject::~TTexturObject()
{
    delete FImage;
    delete FShape;
}

void TTexturObject::LoadPicture()
{
    // Numbers outside 1..15 get no picture, before any resource name is built.
    if (FTexturIndex < 1 || FTexturIndex > TextureCount)
        return;
    QImage bitmap;
    try {
        // A false result leaves the label without a pixmap, just as the exception does.
        if (!LoadJpegResource(bitmap, TextureResourceName(FTexturIndex), 0))
            return;
    } catch (const ELumistoError &) {
        // A texture missing from the program leaves its tile empty.
        return;
    }
    // The loaded image is fitted to 100 x 100 before it becomes the label's pixmap.
    FitBitmap(bitmap, TileSize, TileSize);
    FImage->setPixmap(QPixmap::fromImage(bitmap));
}

bool TTexturObject::eventFilter(QObject *watched, QEvent *event)
{
    // While the label is destroyed it is no QLabel any more: only a live one is compared.
    auto *label = qobject_cast<QLabel *>(watched);
    if (!label || label != FImage)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        FShape->SetPenColor(HoverPen(FActiveIndex));
        break;
    case QEvent::Leave:
        FShape->SetPenColor(RestingPen(FActiveIndex));
        FDown = false;
        break;
    case QEvent::MouseButtonPress:
        // FDown is set only by a left press and cleared on leave, so a release without a press on
        // this picture, or after the pointer left it, is no click.
        FDown = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        break;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The release must also lie inside the picture's own rectangle, in label coordinates.
        const bool click = FDown && mouse->button() == Qt::LeftButton
            && FImage->rect().contains(mouse->position().toPoint());
        FDown = false;
        if (click && !FActiveIndex)
            emit OnClick(this);
        break;
    }
    default:
        break;
    }
    // The filter always returns false, so the label still gets every event.
    return false;
}

// ---------------------------------------------------------------------------

TDLG_Textur_Change::TDLG_Textur_Change(TDesignData &design, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , FDesign(design)
{
    setObjectName(u"DLG_Textur_Change"_s);
    setWindowTitle(u"Hintergrundmuster wählen"_s);
    Look::ApplyWindowLook(this, ClientSize, 13);

    for (int n = 1; n <= TextureCount; ++n) {
        // Worked example: tile 7 has (7-1)%5 = 1 and (7-1)/5 = 1, so it sits at (121, 121); tile
        // 15 sits at (436, 226) and ends at y 326, above the buttons at 346.
        const int x = TileOrigin + TilePitch * ((n - 1) % TilesPerRow);
        const int y = TileOrigin + TilePitch * ((n - 1) / TilesPerRow);
        // A TexturIndex outside 1..15 matches no tile, so then every tile is clickable and none is
        // framed blue.
        auto tile = std::make_unique<TTexturObject>(this, x, y, n, n == FDesign.TexturIndex);
        connect(tile.get(), &TTexturObject::OnClick, this, &TDLG_Textur_Change::TexturClick);
        // The vector owns the tiles and keeps number n at position n-1, which Tile relies on.
        FTexturObject.push_back(std::move(tile));
    }

    Button_Help = Look::AddHelpButton(this, QRect(16, 346, 32, 24), HelpContext);

    Button_Cancel = new TVistaQuadButton(this);
    Button_Cancel->SetProgramLook();
    Button_Cancel->setObjectName(u"Button_Cancel"_s);
    Button_Cancel->SetCaption(u"Abbrechen"_s);
    Button_Cancel->setGeometry(446, 346, 89, 24);
    Button_Cancel->SetCancel(true);
    connect(Button_Cancel, &TVistaQuadButton::OnClick, this, &QDialog::reject);

    Look::CentreOnScreen(this);
}

// The tiles delete their pictures and frames before the dialog's own children go.
TDLG_Textur_Change::~TDLG_Textur_Change() = default;

TTexturObject *TDLG_Textur_Change::Tile(int number) const
{
    // The bounds come from the vector's size, which the constructor fills to fifteen.
    if (number < 1 || number > int(FTexturObject.size()))
        return nullptr;
    return FTexturObject[size_t(number - 1)].get();
}

void TDLG_Textur_Change::TexturClick(TTexturObject *sender)
{
    if (!sender || sender->TexturIndex() < 1 || sender->TexturIndex() > TextureCount)
        return;
    // The record is written before accept, so the caller reads the new number once exec returns
    // Accepted.
    FDesign.TexturIndex = sender->TexturIndex();
    accept();
}
