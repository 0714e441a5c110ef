/*
 * Implements a thumbnail tile: a picture or icon area above a twenty-pixel name band, both filled
 * in one of three colour looks chosen by hover and selection, either flat or as gradients. Each
 * paint checks whether the file still exists and shows a message in place of the picture if it
 * does not, then fits the name into the band. Mouse, drag and context events become signals for
 * the owner, and a left-button drag exports the file path, which DraggedFile reads back from a
 * drop.
 */
#include "TThumbItem.h"

#include "NoxDraw.h"
#include "Platform_Cursors.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace {

// Colours as the program stores them: red in the low byte.
QColor Bgr(quint32 value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// One colour look: the gradient ends for the picture area and for the name band, plus the frame;
// the flat style uses only the first end of each gradient.
struct TTileLook
{
    quint32 Upper1, Upper2, Band1, Band2, Frame;
};

constexpr TTileLook LookOver{16048842, 15717551, 15518622, 15982532, 15121280};
constexpr TTileLook LookSelected{16248287, 15719103, 15454639, 15983567, 15190175};
constexpr TTileLook LookNormal{16184819, 15394787, 14736854, 15592424, 14407631};

constexpr quint32 ShadowColor = 8548964;
constexpr quint32 MissingColor = 2890943;
constexpr quint32 NameColor = 4143418;
constexpr int NameBand = 20;

const QString Ellipsis = QStringLiteral("...");

QFont TileFont() { return QFont(QStringLiteral("Arial"), 10); }
} // namespace

TThumbItem::TThumbItem(QWidget *parent) : QWidget(parent)
{
    resize(100, 151);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(TileFont());
}

void TThumbItem::CreateThumbItem(const QString &thumbFile, const QString &thumbName, const QImage &thumbBitmap)
{
    FThumbFile = thumbFile;
    FThumbName = thumbName;
    FThumbPic = thumbBitmap;
    // A new picture counts as a bitmap, not an icon, until SetThumbIcon says otherwise.
    FIsIcon = false;
    update();
}

void TThumbItem::SetThumbIcon(const QImage &icon)
{
    FThumbPic = icon.isNull() ? QImage() : NoxDraw::TransparentByCorner(icon);
    // A null icon also clears the picture, so nothing is drawn for an existing file until a new
    // picture is set.
    FIsIcon = !icon.isNull();
    update();
}

void TThumbItem::SetSelected(bool selected)
{
    if (FSelected == selected)
        return;
    FSelected = selected;
    update();
}

void TThumbItem::SetFlatStyle(bool flat)
{
    if (FFlatStyle == flat)
        return;
    FFlatStyle = flat;
    update();
}

QString TThumbItem::ShownName() const
{
    // A name made only of spaces counts as empty, so the file name is shown instead.
    return FThumbName.trimmed().isEmpty() ? QFileInfo(FThumbFile).fileName() : FThumbName;
}

QString TThumbItem::ShortenedName(const QString &name, const QFontMetrics &metrics, int bandWidth, bool *fromLeft)
{
    // The name must leave one 'W' of slack: with a 90-pixel band and W = 10 the limit is 80. A
    // 75-pixel name stays whole and centred, an 85-pixel one is cut but still centred, and a
    // 120-pixel one is cut and left-aligned because it is at least the band width.
    const int limit = bandWidth - metrics.horizontalAdvance(QLatin1Char('W'));
    const bool tooWide = metrics.horizontalAdvance(name) > limit;
    if (fromLeft)
        *fromLeft = metrics.horizontalAdvance(name) >= bandWidth;
    if (!tooWide)
        return name;
    QString shortened;
    for (const QChar c : name) {
        // The kept prefix plus the ellipsis stays below the limit; if even the first character
        // does not fit, only the ellipsis is returned.
        if (metrics.horizontalAdvance(shortened + c + Ellipsis) >= limit)
            break;
        shortened += c;
    }
    return shortened + Ellipsis;
}

void TThumbItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const TTileLook &look = FEnter ? LookOver : FSelected ? LookSelected : LookNormal;
    const QRect upper(0, 0, w, h - NameBand);
    const QRect band(0, h - NameBand, w, NameBand);
    if (FFlatStyle) {
        painter.fillRect(upper, Bgr(look.Upper1));
        painter.fillRect(band, Bgr(look.Band1));
    } else {
        NoxDraw::FillGradientV(painter, upper, Bgr(look.Upper1), Bgr(look.Upper2));
        NoxDraw::FillGradientV(painter, band, Bgr(look.Band1), Bgr(look.Band2));
    }
    painter.setFont(font());
    const QFontMetrics metrics(font());

    if (QFileInfo::exists(FThumbFile)) {
        if (FIsIcon) {
            // The picture area is the tile height minus 28; an icon is placed as if it were 32
            // pixels square around the centre of that area.
            painter.drawImage(w / 2 - 16, (h - 28) / 2 - 16, FThumbPic);
        } else if (!FThumbPic.isNull()) {
            const int pw = FThumbPic.width();
            const int ph = FThumbPic.height();
            // A bitmap is centred five pixels lower: with h = 151 and an 80-pixel-high picture,
            // the top is 123 / 2 - 40 + 5 = 26.
            painter.drawImage(w / 2 - pw / 2, (h - 28) / 2 - ph / 2 + 5, FThumbPic);
            if (!FFlatStyle) {
                // The shadow is two flat-capped lines two pixels thick along the picture's bottom
                // and right edges, offset by about a pixel.
                painter.setPen(QPen(Bgr(ShadowColor), 2, Qt::SolidLine, Qt::FlatCap));
                const int xr = w / 2 + pw / 2 + 1;
                const int yb = (h - 28) / 2 + ph / 2 + 6;
                painter.drawLine(w / 2 - pw / 2 + 2, yb, xr, yb);
                painter.drawLine(xr, (h - 28) / 2 - ph / 2 + 7, xr, yb);
            }
        }
    } else {
        painter.setPen(Bgr(MissingColor));
        const QRect box = NoxDraw::RectLTRB(8, h / 2 - metrics.height() - 8, w - 8, h - 28);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         QStringLiteral("Datei wurde nicht gefunden!"));
    }

    const QRect nameRect = NoxDraw::RectLTRB(5, h - 19, w - 5, h - 1);
    bool fromLeft = false;
    const QString name = ShortenedName(ShownName(), metrics, nameRect.width(), &fromLeft);
    painter.setPen((FEnter || FSelected) ? QColor(Qt::black) : Bgr(NameColor));
    painter.drawText(nameRect, Qt::AlignVCenter | Qt::TextSingleLine | (fromLeft ? Qt::AlignLeft : Qt::AlignHCenter),
                     name);

    if (FFlatStyle) {
        NoxDraw::FrameRect(painter, rect(), Bgr(look.Frame));
    } else {
        painter.setRenderHint(QPainter::Antialiasing, false);
        NoxDraw::FrameRoundRect(painter, rect(), 2, Bgr(look.Frame));
    }
}

void TThumbItem::enterEvent(QEnterEvent *)
{
    FEnter = true;
    update();
    emit OnMouseEnter(this);
}

void TThumbItem::leaveEvent(QEvent *)
{
    MouseLeft();
}

void TThumbItem::MouseLeft()
{
    FEnter = false;
    update();
    emit OnMouseLeave(this);
}

void TThumbItem::mousePressEvent(QMouseEvent *event)
{
    // A right press selects too, so the popup menu opens on the chosen tile.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        emit Pressed(this);
    // Only a left press arms a drag, and the press position is the reference for the drag
    // distance.
    FPressed = event->button() == Qt::LeftButton;
    FPressPos = event->position().toPoint();
}

void TThumbItem::mouseMoveEvent(QMouseEvent *event)
{
    // A drag starts only with FAutoDrag set, after a left press on this tile, and once the mouse
    // has moved at least the platform drag distance; clearing FPressed limits it to one drag per
    // press.
    if (!FAutoDrag || !FPressed || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - FPressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    FPressed = false;
    StartDrag();
}

QDrag *TThumbItem::CreateDrag()
{
    auto *mime = new QMimeData;
    // The path is sent twice: as UTF-8 under the program's own format and as a local file URL for
    // other receivers.
    mime->setData(QString::fromLatin1(ThumbItemMimeType), FThumbFile.toUtf8());
    mime->setUrls({QUrl::fromLocalFile(FThumbFile)});
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    if (!FThumbPic.isNull())
        drag->setPixmap(QPixmap::fromImage(FThumbPic.scaled(QSize(64, 64), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    drag->setDragCursor(ProgramCursors::Picture(ProgramCursors::crDragCopy), Qt::CopyAction);
    return drag;
}

void TThumbItem::StartDrag()
{
    // exec runs until the drop or cancel, offering copy and link with copy as the default.
    CreateDrag()->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
}

void TThumbItem::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked(this);
}

void TThumbItem::contextMenuEvent(QContextMenuEvent *event)
{
    emit ContextMenuRequested(this, event->globalPos());
}

void TThumbItem::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering is handled exactly like moving, so the same DragOver handler decides both.
    dragMoveEvent(event);
}

void TThumbItem::dragMoveEvent(QDragMoveEvent *event)
{
    // The event is ignored first, so the drop is refused unless a DragOver receiver accepts it.
    event->ignore();
    emit DragOver(this, event);
}

void TThumbItem::dropEvent(QDropEvent *event)
{
    emit DragDrop(this, event);
}

QString DraggedFile(const QMimeData *mime, const QObject *source)
{
    // A drag started by a tile in this program is read straight from its source; otherwise the
    // custom format is tried, then the first local file URL, and an empty string means no file was
    // found.
    if (const auto *item = qobject_cast<const TThumbItem *>(source))
        return item->ThumbFile();
    if (!mime)
        return {};
    if (mime->hasFormat(QString::fromLatin1(ThumbItemMimeType)))
        return QString::fromUtf8(mime->data(QString::fromLatin1(ThumbItemMimeType)));
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}
