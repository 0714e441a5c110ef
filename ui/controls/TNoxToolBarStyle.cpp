/*
 * Implements the tool bar style on top of Fusion. It removes spacing, margins, frame and handle so
 * that buttons sit edge to edge, draws each separator as a dark and a white one-pixel line, and
 * paints tool buttons itself from the bar's TMenuColors, read through FBar on every paint. All
 * other controls and primitives fall through to Fusion.
 */
#include "TNoxToolBarStyle.h"

#include "NoxDraw.h"
#include "TNoxToolBar.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionToolButton>

using namespace Qt::StringLiterals;

namespace {
constexpr int SeparatorWidth = 7;
constexpr int MaxCaptionPoints = 10;
} // namespace

TNoxToolBarStyle::TNoxToolBarStyle(TNoxToolBar *bar)
    : QProxyStyle(QStyleFactory::create(u"Fusion"_s))
    , FBar(bar)
{
}

int TNoxToolBarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ToolBarSeparatorExtent:
        // The two separator lines sit at offsets 3 and 4 of these seven pixels.
        return SeparatorWidth;
    case PM_ToolBarItemSpacing:
    case PM_ToolBarFrameWidth:
    case PM_ToolBarItemMargin:
        return 0;
    case PM_ToolBarHandleExtent:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void TNoxToolBarStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    if (element != PE_IndicatorToolBarSeparator) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const TMenuColors &c = FBar->MenuColors();
    const QRect &r = option->rect;
    const int X = r.left(), Y = r.top(), H = r.height();
    painter->fillRect(r, c.Color(TMenuColors::ToolBarBackColor));
    painter->fillRect(X + 3, Y + 3, 1, H - 6, c.Color(TMenuColors::ToolBarFrame));
    painter->fillRect(X + 4, Y + 3, 1, H - 6, Qt::white);
}

void TNoxToolBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                          QPainter *painter, const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (control != CC_ToolButton || !button) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const TMenuColors &c = FBar->MenuColors();
    const QRect &r = option->rect;
    const int W = r.width();
    const int H = r.height();
    const bool enabled = option->state & State_Enabled;
    // State_On counts as pressed, so a checked button keeps its pressed face.
    const bool pressed = option->state & (State_Sunken | State_On);
    const bool hot = (option->state & State_MouseOver) && enabled;

    TMenuColors::TRole first = TMenuColors::ToolBarBackColor;
    if (pressed)
        first = TMenuColors::ItemDownColor1;
    else if (hot)
        first = TMenuColors::ItemHoverColor1;
    const auto band = [&](int i) {
        // Hot and pressed faces read five consecutive roles starting at first: offsets 0 to 3 for
        // the two gradient bands and 4 for the frame, so the enum order of these roles matters. A
        // resting button uses the background colour for all five and blends into the bar.
        return c.Color(first == TMenuColors::ToolBarBackColor ? first : TMenuColors::TRole(first + i));
    };

    painter->save();
    // The face is W x (H - 2), one pixel below the button's top; the bar shows above and below it.
    const QRect face(r.left(), r.top() + 1, W, H - 2);
    NoxDraw::FillTwoBands(*painter, face, face.height() / 2, band(0), band(1), band(2), band(3));
    NoxDraw::FrameRoundRect(*painter, face, 2, band(4));

    if (!button->icon.isNull() && button->toolButtonStyle != Qt::ToolButtonTextOnly) {
        // The icon is converted to RGB32 before NoxDraw's corner transparency and greyed when
        // disabled; it is centred horizontally, two pixels below the face top.
        QImage image = button->icon.pixmap(button->iconSize).toImage().convertToFormat(QImage::Format_RGB32);
        if (!enabled)
            image = NoxDraw::GrayImage(image);
        painter->drawImage(face.left() + W / 2 - image.width() / 2, face.top() + 2, NoxDraw::TransparentByCorner(image));
    }
    if (button->toolButtonStyle != Qt::ToolButtonIconOnly && !button->text.isEmpty()) {
        QFont font = FBar->font();
        font.setBold(false);
        // Captions are never larger than ten points, whatever the bar's font.
        if (font.pointSizeF() > MaxCaptionPoints)
            font.setPointSize(MaxCaptionPoints);
        const QFontMetrics fm(font);
        painter->setFont(font);
        painter->setPen(c.Color(enabled ? TMenuColors::ItemFontColor : TMenuColors::ItemFontDisabled));
        // The caption box ends two pixels above the face bottom: with face top 1, face height 38
        // and an X 13 pixels high, top = 1 + 38 - 13 - 2 = 24.
        const int top = face.top() + face.height() - fm.boundingRect(u"X"_s).height() - 2;
        const int x = face.left() + W / 2 - fm.horizontalAdvance(button->text) / 2;
        painter->drawText(QPoint(x, top + fm.ascent()), button->text);
    }
    painter->restore();
}
