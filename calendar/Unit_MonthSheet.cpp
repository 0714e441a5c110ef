#include "Unit_MonthSheet.h"

#include "Unit_Appointments.h"
#include "Unit_Fonts.h"
#include "Unit_Holidays.h"
#include "PainterStateGuard.h"
#include "Unit_Picture.h"
#include "Unit_PreparedPictures.h"

#include <QDate>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace {
constexpr int PhotoBottom = 1754;           // bottom of the photo area
constexpr int TitleTop = PhotoBottom + 120; // month title
constexpr int BlockTop = PhotoBottom + 300; // calendar block
constexpr int WeekColumn = 50;
constexpr int ListLineHeight = 70;
constexpr int LinePenWidth = 4;
// The largest margin that still leaves room for the calendar block.
constexpr int MaxPageMargin = 7;

// Draws text with the top left of its cell at (x, y).
void TextOut(QPainter &canvas, int x, int y, const QString &text)
{
    canvas.drawText(QPoint(x, y + QFontMetrics(canvas.font()).ascent()), text);
}

int TextWidth(const QPainter &canvas, const QString &text)
{
    return QFontMetrics(canvas.font()).horizontalAdvance(text);
}

// The caption shrinks to fit the page's width, but no smaller than this.
constexpr int CaptionHeight = 60;
constexpr int CaptionFloorHeight = 40;

// Text that is too wide ends in an ellipsis after the last whole word that
// fits with it; a single word too long for the width is cut where it must be.
QString ElideAtWord(const QString &text, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    const int room = width - metrics.horizontalAdvance(ellipsis);
    for (qsizetype end = text.lastIndexOf(u' '); end > 0; end = text.lastIndexOf(u' ', end - 1)) {
        if (!text.left(end).trimmed().isEmpty() && metrics.horizontalAdvance(text.left(end)) <= room)
            return text.left(end) + ellipsis;
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

// The largest caption font from CaptionHeight down to the floor in which
// the whole text fits the width.
QFont CaptionFont(const QString &family, const QString &text, int width)
{
    QFont font = CellHeightFont(family, CaptionHeight);
    for (int height = CaptionHeight - 2;
         height >= CaptionFloorHeight && QFontMetrics(font).horizontalAdvance(text) > width; height -= 2)
        font = CellHeightFont(family, height);
    return font;
}

QString DayMonth(int day, int month)
{
    return QStringLiteral("%1.%2.").arg(day, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

// Draws the photo (or the sample photo) into the photo box; returns the
// photo's bottom edge.
int DrawPhoto(QPainter &canvas, const TRenderContext &context, const TMonthGeometry &g,
              const QString &pictureFile, int photoScale)
{
    QImage picture;
    bool loaded = LoadPreparedPicture(context, pictureFile, picture, photoScale, g.PhotoBox.size());
    if (!loaded && context.Options.UseSamplePhoto)
        loaded = LoadPreparedResource(context, QStringLiteral("JPG_FOTO"), picture, photoScale, g.PhotoBox.size());
    if (!loaded)
        return PhotoBottom;

    FitBitmap(picture, g.PhotoBox.width(), g.PhotoBox.height());
    DrawDesignedPhoto(canvas, context.Design, QPoint(PageWidth / 2 - picture.width() / 2, g.M), picture);
    return g.M + picture.height();
}
} // namespace

TMonthGeometry TMonthGeometry::ForMargin(int pageMargin)
{
    TMonthGeometry g{};
    g.M = qBound(0, pageMargin, MaxPageMargin) * PixelsPerCm;
    g.Left = g.M;
    g.Right = PageWidth - g.M;
    g.Top = BlockTop;
    g.Bottom = PageHeight - g.M;
    g.ColWidth = (g.Right - g.Left - WeekColumn) / 7;
    g.RowHeight = (g.Bottom - g.Top - 350) / 7;
    g.ListTop = g.Bottom - 300;
    g.PhotoBox = QRect(g.M, g.M, PageWidth - 2 * g.M, PhotoBottom - g.M);
    return g;
}

int DaysInMonth(int month, int year)
{
    return QDate(year, month, 1).daysInMonth();
}

void DrawMonthSheet(QPainter &canvas, const TRenderContext &context, const QString &pictureFile,
                    int month, int year, const QString &captionText, int photoScale)
{
    const TPainterStateGuard guard(canvas);
    const TDesignData &design = context.Design;
    const TMonthGeometry g = TMonthGeometry::ForMargin(context.Options.PageMargin);
    const QDate first(year, month, 1);
    if (!first.isValid())
        return;
    const int days = first.daysInMonth();

    canvas.setBackgroundMode(Qt::TransparentMode);
    DrawPageBackground(canvas, context, photoScale);
    const int photoBottom = DrawPhoto(canvas, context, g, pictureFile, photoScale);

    const QString &family = design.CalendarFont;
    if (!TrimControls(captionText).isEmpty()) {
        const QRect box(QPoint(g.M, photoBottom + 20), QPoint(PageWidth - g.M - 1, photoBottom + 80 - 1));
        canvas.setFont(CaptionFont(family, captionText, box.width()));
        canvas.setPen(ToQColor(design.ColorText));
        canvas.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                        ElideAtWord(captionText, QFontMetrics(canvas.font()), box.width()));
    }

    canvas.setFont(CellHeightFont(family, 120, true, true));
    canvas.setPen(ToQColor(design.ColorName));
    TextOut(canvas, g.M, TitleTop, MonthName(month) + u' ' + QString::number(year));

    const QPen linePen(ToQColor(design.ColorLine), LinePenWidth, Qt::SolidLine, Qt::RoundCap);
    const QFont dayFont = CellHeightFont(family, 100, true);
    const int cw = g.ColWidth;
    const int rh = g.RowHeight;

    if (design.ShowHead)
        canvas.fillRect(QRect(QPoint(g.Left, g.Top), QPoint(g.Right - 1, g.Top + rh - 1)), ToQColor(design.ColorHead));
    if (design.ShowDaysBack)
        canvas.fillRect(QRect(QPoint(g.Left, g.Top + rh), QPoint(g.Right - 1, g.Top + 7 * rh - 1)),
                        ToQColor(design.ColorDays));
    canvas.setBrush(Qt::NoBrush);

    canvas.setFont(dayFont);
    const int ty = rh / 2 - QFontMetrics(dayFont).height() / 2;
    for (int i = 0; i < 7; ++i) {
        const int x = g.Left + WeekColumn + i * cw;
        if (design.ShowVerLines) {
            canvas.setPen(linePen);
            canvas.drawLine(x + 50, g.Top + 1, x + 50, g.Bottom - 4 - 350);
        }
        canvas.setPen(ToQColor(i == 6 ? design.ColorHoli : design.ColorHext));
        const QString &name = DayNames.at(i);
        TextOut(canvas, x + cw / 2 - TextWidth(canvas, name) / 2, g.Top + ty, name);
    }

    if (design.ShowHorLines) {
        canvas.setPen(linePen);
        for (int row = 2; row <= 7; ++row)
            canvas.drawLine(g.Left, g.Top + row * rh, g.Right - 4, g.Top + row * rh);
    }

    QStringList holidays;
    const TAppointmentList appointments =
        context.Appointments ? context.Appointments->LoadMonthAppointments(month, year) : TAppointmentList();

    const QFont weekFont = CellHeightFont(family, 60);
    int j = first.dayOfWeek();
    int x = g.Left + WeekColumn + (j - 1) * cw;
    int y = g.Top + 2 * rh;
    bool newRow = true;
    for (int d = 1; d <= days; ++d) {
        const QDate date(year, month, d);
        if (newRow) {
            canvas.setFont(weekFont);
            canvas.setPen(ToQColor(design.ColorWeek));
            TextOut(canvas, g.Left + 10, y - 78, QString::number(date.weekNumber()));
            newRow = false;
        }
        TColor color = j == 7 ? design.ColorHoli : design.ColorText;
        bool holiday = false;
        if (design.ShowHolidays) {
            const QString name = HolidayName(date, context.Options.HolidayRegion);
            if (!name.isEmpty()) {
                holiday = true;
                color = design.ColorHoli;
                holidays.append(DayMonth(d, month) + u' ' + name);
            }
        }
        if (design.ShowTermine && !holiday && j != 7)
            if (const TAppointmentEntry *entry = FindAppointment(appointments, month, d))
                color = entry->Data.Farbe;
        canvas.setFont(dayFont);
        canvas.setPen(ToQColor(color));
        const QString number = QString::number(d);
        TextOut(canvas, x + cw / 2 - TextWidth(canvas, number) / 2, y - 110, number);
        if (j == 7) {
            j = 1;
            x = g.M + WeekColumn;
            y += rh;
            newRow = true;
        } else {
            ++j;
            x += cw;
        }
    }

    const QFont listFont = CellHeightFont(family, 60);
    canvas.setFont(listFont);
    canvas.setPen(ToQColor(design.ColorText));
    if (design.ShowHolidays) {
        int line = g.ListTop;
        for (const QString &text : qAsConst(holidays)) {
            TextOut(canvas, g.Left, line, text);
            line += ListLineHeight;
        }
    }
    if (design.ShowTermine) {
        int line = g.ListTop;
        for (const TAppointmentEntry &entry : appointments) {
            const QRect box(QPoint(PageWidth / 2, line), QPoint(PageWidth - g.M - 1, line + ListLineHeight - 1));
            canvas.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                            ElideAtWord(AppointmentListText(entry, year, context.Options.ShowAges),
                                        QFontMetrics(listFont), box.width()));
            line += ListLineHeight;
        }
    }
}
