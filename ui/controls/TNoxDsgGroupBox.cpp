/*
 * A group frame with an optional caption and image at one of six places that paints its own
 * single, double or etched border. CaptionRect places the caption, FrameRect moves the frame line
 * to the caption's middle, and UpdateClientArea turns both into contents margins, so each setter
 * that changes the caption, image, style or position calls it before repainting. A connection to
 * the application's focusChanged switches the border to the focus colour while the focus is in a
 * child.
 */
#include "TNoxDsgGroupBox.h"

#include "NoxColorTables.h"
#include "NoxDraw.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
constexpr int CaptionMargin = 8;
constexpr int ImageGap = 3;

bool AtBottom(TNoxDsgGroupBox::TCaptionPosition p)
{
    // This relies on every bottom position coming at or after cpBottomLeft in the enum.
    return p >= TNoxDsgGroupBox::cpBottomLeft;
}
} // namespace

TNoxDsgGroupBox::TNoxDsgGroupBox(QWidget *parent)
    : QWidget(parent)
    , FBorderColor(NoxDraw::Rgb(0x9FAEC2))
    , FBorderFocusColor(NoxDraw::Rgb(0x24617A))
{
    QFont f(u"Arial"_s, 10);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, NoxDraw::Rgb(0x9FAEC2));
    setPalette(pal);
    // The connection is kept so the destructor can cut it before the children are deleted.
    FFocusConnection = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget *, QWidget *now) { FocusChanged(now); });
    UpdateClientArea();
}

TNoxDsgGroupBox::~TNoxDsgGroupBox()
{
    // Deleting the children moves the focus; by then this is no group box any more.
    disconnect(FFocusConnection);
}

void TNoxDsgGroupBox::SetCaption(const QString &caption)
{
    if (FCaption == caption)
        return;
    FCaption = caption;
    UpdateClientArea();
    update();
}

void TNoxDsgGroupBox::SetBorderColor(const QColor &color)
{
    FBorderColor = color;
    update();
}

void TNoxDsgGroupBox::SetBorderFocusColor(const QColor &color)
{
    FBorderFocusColor = color;
    update();
}

void TNoxDsgGroupBox::SetBorderStyle(TBorderStyle style)
{
    FBorderStyle = style;
    UpdateClientArea();
    update();
}

void TNoxDsgGroupBox::SetCaptionPosition(TCaptionPosition position)
{
    FCaptionPosition = position;
    UpdateClientArea();
    update();
}

void TNoxDsgGroupBox::SetImages(TNoxImageList *images)
{
    // Drops every connection from the old image list to this box before linking the new one.
    if (FImages)
        disconnect(FImages, nullptr, this, nullptr);
    FImages = images;
    if (FImages)
        connect(FImages, &TNoxImageList::Changed, this, [this] {
            UpdateClientArea();
            update();
        });
    UpdateClientArea();
    update();
}

void TNoxDsgGroupBox::SetImageIndex(int index)
{
    FImageIndex = index;
    UpdateClientArea();
    update();
}

void TNoxDsgGroupBox::SetCtl3D(bool value)
{
    FCtl3D = value;
    UpdateClientArea();
    update();
}

void TNoxDsgGroupBox::SetTransparent(bool value)
{
    FTransparent = value;
    update();
}

void TNoxDsgGroupBox::SetRoundEdges(bool value)
{
    FRoundEdges = value;
    update();
}

QImage TNoxDsgGroupBox::CurrentImage() const
{
    // No list or a negative index gives a null image, so no image is drawn or measured.
    return FImages && FImageIndex >= 0 ? FImages->Image(FImageIndex) : QImage();
}

bool TNoxDsgGroupBox::HasCaptionOrImage() const
{
    return !FCaption.isEmpty() || !CurrentImage().isNull();
}

QRect TNoxDsgGroupBox::CaptionRect() const
{
    const QFontMetrics fm(font());
    const int w = FCaption.isEmpty() ? 0 : fm.horizontalAdvance(FCaption);
    const int h = FCaption.isEmpty() ? 0 : fm.height();
    const QImage image = CurrentImage();
    const int iw = image.isNull() ? 0 : image.width();
    const int ih = image.isNull() ? 0 : image.height();
    // Example: caption 60 wide, font height 16 and a 16 x 16 image give a height of 18 and a width
    // of 16 + 60 + 3 = 79. At top right in a 200 wide box, x = 200 - 8 - 79 = 113.
    const int ch = qMax(h, ih) + 2;
    // The gap is only added when there is both an image and text.
    const int cw = iw + w + (iw > 0 && w > 0 ? ImageGap : 0);
    int x = CaptionMargin;
    switch (FCaptionPosition) {
    case cpTopRight:
    case cpBottomRight:
        x = width() - CaptionMargin - cw;
        break;
    case cpTopCenter:
    case cpBottomCenter:
        x = (width() - cw) / 2;
        break;
    default:
        break;
    }
    const int y = AtBottom(FCaptionPosition) ? height() - ch : 0;
    return QRect(x, y, cw, ch);
}

QRect TNoxDsgGroupBox::FrameRect() const
{
    QRect r = rect();
    if (!HasCaptionOrImage())
        return r;
    // The frame line runs through the caption's middle; a bottom caption with a double border
    // moves it one pixel less.
    const int half = CaptionRect().height() / 2;
    if (AtBottom(FCaptionPosition))
        r.setBottom(r.bottom() - (FBorderStyle == bsDouble ? half - 1 : half));
    else
        r.setTop(r.top() + half);
    return r;
}

void TNoxDsgGroupBox::UpdateClientArea()
{
    // Border thickness: 1 for single or none, 2 for single 3D or flat double, 4 for etched double.
    int frame = 1;
    if (FBorderStyle == bsSingle && FCtl3D)
        frame = 2;
    else if (FBorderStyle == bsDouble)
        frame = FCtl3D ? 4 : 2;
    // Example: an etched double border with an 18 high caption gives side margins of 5 and a
    // caption-side margin of 19. Without a caption, both equal frame + 1.
    const int captionSide = qMax(HasCaptionOrImage() ? CaptionRect().height() : 0, frame) + 1;
    const int side = frame + 1;
    if (AtBottom(FCaptionPosition))
        setContentsMargins(side, side, side, captionSide);
    else
        setContentsMargins(side, captionSide, side, side);
}

void TNoxDsgGroupBox::FocusChanged(QWidget *now)
{
    // Popups, message boxes and other programs do not take the focus out of the group.
    if (!now || now->window() != window())
        return;
    // isAncestorOf is true only for descendants, so focus on the box itself counts as outside.
    const bool inside = isAncestorOf(now);
    if (inside == FFocused)
        return;
    FFocused = inside;
    update();
}

void TNoxDsgGroupBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor color = FFocused ? FBorderFocusColor : FBorderColor;
    const QRect caption = CaptionRect();

    int textLeft = caption.left();
    const QImage image = CurrentImage();
    if (!image.isNull()) {
        // A disabled box shows the image grayed.
        p.drawImage(caption.topLeft(), isEnabled() ? image : NoxDraw::GrayImage(image));
        textLeft += image.width() + ImageGap;
    }
    if (!FCaption.isEmpty()) {
        p.setFont(font());
        p.setPen(color);
        p.drawText(QRect(textLeft, caption.top(), caption.right() + 1 - textLeft, caption.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FCaption);
    }

    // The frame line must not cross the caption.
    if (HasCaptionOrImage())
        p.setClipRegion(QRegion(rect()).subtracted(caption.adjusted(-1, -1, 1, 1)));
    const QRect frame = FrameRect();
    switch (FBorderStyle) {
    case bsSingle:
        if (FRoundEdges)
            NoxDraw::FrameRoundRect(p, frame, 6, color);
        else
            NoxDraw::FrameRect(p, frame, color);
        break;
    case bsDouble:
        if (FCtl3D) {
            // Etched: a shadow line with a white one a pixel below and right, twice.
            for (const QRect &r : {frame, frame.adjusted(2, 2, -2, -2)}) {
                NoxDraw::FrameRect(p, r.adjusted(0, 0, -1, -1), NoxDraw::Rgb(NoxColorTables::EtchedShadow));
                NoxDraw::FrameRect(p, r.adjusted(1, 1, 0, 0), Qt::white);
            }
        } else {
            NoxDraw::FrameRect(p, frame, color);
            NoxDraw::FrameRect(p, frame.adjusted(2, 2, -2, -2), color);
        }
        break;
    case bsNone:
        break;
    }
}

void TNoxDsgGroupBox::resizeEvent(QResizeEvent *event)
{
    // The margins are renewed before the base class handles the event, so the children see the
    // current client area.
    UpdateClientArea();
    QWidget::resizeEvent(event);
}

void TNoxDsgGroupBox::changeEvent(QEvent *event)
{
    // The caption's height follows the font, and the margins and frame line follow that height.
    if (event->type() == QEvent::FontChange) {
        UpdateClientArea();
        update();
    }
    QWidget::changeEvent(event);
}
