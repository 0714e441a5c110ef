/*
 * A fixed-size 250 x 70 panel around a progress bar. Range and position pass straight through to
 * the bar. The panel paints its own background and frame, a fixed title line above the bar and the
 * status text below it. Changing the status text or the flat style repaints it.
 */
#include "TThumbsProgress.h"

#include "NoxDraw.h"
#include "TNoxProgressBar.h"

#include <QPainter>

namespace {
// Red comes from the low byte and blue from the third byte, so 0x0000FF gives pure red; the top
// byte is ignored.
QColor Bgr(quint32 value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
} // namespace

TThumbsProgress::TThumbsProgress(QWidget *parent) : QWidget(parent), FBar(new TNoxProgressBar(this))
{
    setObjectName(QStringLiteral("ThumbsProgress"));
    resize(250, 70);
    FBar->setGeometry(5, 25, 240, 15);
    setFont(QFont(QStringLiteral("Arial"), 10));
}

int TThumbsProgress::Min() const { return FBar->Min(); }
int TThumbsProgress::Max() const { return FBar->Max(); }
int TThumbsProgress::Position() const { return FBar->Position(); }
void TThumbsProgress::SetRange(int min, int max) { FBar->SetRange(min, max); }
void TThumbsProgress::SetPosition(int position) { FBar->SetPosition(position); }

void TThumbsProgress::SetStatusText(const QString &text)
{
    FStatusText = text;
    update();
}

void TThumbsProgress::SetFlatStyle(bool flat)
{
    FFlatStyle = flat;
    update();
}

void TThumbsProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (FFlatStyle)
        painter.fillRect(rect(), Bgr(15724522));
    else
        NoxDraw::FillGradientV(painter, rect(), Bgr(15724522), Bgr(14408655));
    NoxDraw::FrameRect(painter, rect(), Bgr(11250575));
    painter.setPen(Qt::black);
    painter.setFont(font());
    const int line = painter.fontMetrics().height();
    painter.drawText(QRect(0, 5, width(), line), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Vorschau wird erstellt..."));
    painter.drawText(QRect(0, 45, width(), line), Qt::AlignHCenter | Qt::AlignTop, FStatusText);
}
