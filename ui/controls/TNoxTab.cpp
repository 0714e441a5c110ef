/*
 * Implements one owner-drawn tab. Its property setters store the value, resize the widget to its
 * caption width and ask for a repaint through Changed, which stays silent between BeginUpdate and
 * EndUpdate; its TNoxTabColors child reports colour changes through the same path. Painting picks
 * one of three four-colour gradients by state, draws the outline but leaves out the edge that
 * faces the page when active, then draws the optional symbol and the caption. Enter and leave
 * events track hover, and a left release inside the tab emits Clicked.
 */
#include "TNoxTab.h"

#include "NoxDraw.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

TNoxTab::TNoxTab(QWidget *parent)
    : QWidget(parent)
    , FTabColors(new TNoxTabColors(this))
{
    // With this attribute Qt repaints the widget as the mouse enters and leaves, matching the
    // FEnter flag set in enterEvent and leaveEvent.
    setAttribute(Qt::WA_Hover);
    setFont(QFont(u"Tahoma"_s, 8));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    connect(FTabColors, &TNoxTabColors::OnChangeColors, this, &TNoxTab::Changed);
    resize(100, FTabHeight);
}

void TNoxTab::Changed()
{
    if (!FUpdate)
        update();
}

void TNoxTab::EndUpdate()
{
    // Clearing the flag first lets the single resize and repaint here catch up on everything
    // changed since BeginUpdate.
    FUpdate = false;
    resize(TabWidth(), height());
    update();
}

void TNoxTab::SetCaption(const QString &caption)
{
    FCaption = caption;
    resize(TabWidth(), height());
    Changed();
}

void TNoxTab::SetStyle(TStyle style)
{
    FStyle = style;
    Changed();
}

void TNoxTab::SetTabHeight(int height)
{
    FTabHeight = height;
    resize(width(), FActive ? FTabHeight + 2 : FTabHeight);
    Changed();
}

void TNoxTab::SetActive(bool active)
{
    FActive = active;
    resize(TabWidth(), FActive ? FTabHeight + 2 : FTabHeight);
    // raise and lower set the stacking order among siblings, so the active tab is drawn in front
    // of any neighbour it overlaps.
    if (FActive)
        raise();
    else
        lower();
    Changed();
}

void TNoxTab::SetActiveBold(bool value)
{
    FActiveBold = value;
    resize(TabWidth(), height());
    Changed();
}

void TNoxTab::SetSymbol(const QImage &symbol)
{
    FSymbol = symbol;
    resize(TabWidth(), height());
    Changed();
}

QFont TNoxTab::CaptionFont(bool bold) const
{
    QFont f = font();
    f.setBold(bold);
    return f;
}

int TNoxTab::TabWidth() const
{
    const int text = QFontMetrics(CaptionFont(FActiveBold)).horizontalAdvance(FCaption);
    // E.g. a 40-pixel caption gives 45 without a symbol and 40 + 16 + 7 = 63 with a 16-pixel-wide
    // symbol.
    return FSymbol.isNull() ? text + 5 : text + FSymbol.width() + 7;
}

void TNoxTab::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int W = width();
    const int H = height();
    const TNoxTabColors &c = *FTabColors;
    QColor band[4];
    for (int i = 0; i < 4; ++i)
        band[i] = FActive ? c.TabActive(i + 1) : FEnter ? c.TabOver(i + 1) : c.TabColor(i + 1);
    NoxDraw::FillTwoBands(p, rect(), H / 2, band[0], band[1], band[2], band[3]);

    // The active tab stays open towards its page.
    const QColor line = c.LineColor();
    if (FStyle == sTopToBottom || !FActive)
        p.fillRect(0, 0, W, 1, line);
    if (FStyle == sBottomToTop || !FActive)
        p.fillRect(0, H - 1, W, 1, line);
    p.fillRect(0, 0, 1, H, line);
    p.fillRect(W - 1, 0, 1, H, line);

    if (!FSymbol.isNull()) {
        const QImage symbol = NoxDraw::TransparentByCorner(FSymbol.convertToFormat(QImage::Format_RGB32));
        p.drawImage(2, H / 2 - symbol.height() / 2, symbol);
    }
    if (!FCaption.isEmpty()) {
        const QFont f = CaptionFont(FActiveBold && FActive);
        const QFontMetrics fm(f);
        // Without a symbol the caption is centred; with one it starts four pixels past the
        // symbol's width.
        const int x = FSymbol.isNull() ? W / 2 - fm.horizontalAdvance(FCaption) / 2 : FSymbol.width() + 4;
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        // The baseline centres the font's line height vertically: the top of the text box plus the
        // ascent.
        p.drawText(QPoint(x, H / 2 - fm.height() / 2 + fm.ascent()), FCaption);
    }
}

void TNoxTab::enterEvent(QEnterEvent *)
{
    FEnter = true;
    Changed();
}

void TNoxTab::leaveEvent(QEvent *)
{
    FEnter = false;
    Changed();
}

void TNoxTab::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the tab after pressing inside it does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked(this);
}

void TNoxTab::changeEvent(QEvent *event)
{
    // A new font changes the caption width, so the tab is resized before the base class handles
    // the event.
    if (event->type() == QEvent::FontChange)
        resize(TabWidth(), height());
    QWidget::changeEvent(event);
}
