#include "Output_PrintCheck.h"

#include "FileChecks.h"
#include "LayoutRecorder.h"
#include "LumistoError.h"
#include "Platform_Numbers.h"
#include "Unit_MonthSheet.h"
#include "Unit_Picture.h"
#include "Unit_PreparedPictures.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The page is looked at an eighth of its size: enough to tell what is
// behind a day number, and a fraction of the work.
constexpr int CheckShrink = 8;
constexpr int CheckPhotoScale = 3;
constexpr int DayFontHeight = 100;
constexpr double CmPerInch = 2.54;
constexpr double PageWidthCm = 21.0;

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor &color)
{
    return 0.2126 * Linear(color.red()) + 0.7152 * Linear(color.green()) + 0.0722 * Linear(color.blue());
}

QString Ratio(double ratio)
{
    return GermanNumber(ratio, 1) + u" : 1"_s;
}

QString Quoted(const QString &text)
{
    return u"„"_s + text + u"“"_s;
}

/// The photo's size as it stands upright; nothing when it cannot be read.
std::optional<QSize> UprightSize(const QString &fileName)
{
    QImageReader reader(fileName);
    QSize size = reader.size();
    if (!size.isValid())
        return std::nullopt;
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    return size;
}

/// The page drawn at an eighth of its size.
QImage DrawSmall(const TRenderContext &context, const TYearPage &page, const QString &photo)
{
    QImage image(PageWidth / CheckShrink, PageHeight / CheckShrink, QImage::Format_RGB32);
    if (image.isNull())
        throw ELumistoError(u"Nicht genügend Arbeitsspeicher für die Prüfung."_s);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(1.0 / CheckShrink, 1.0 / CheckShrink);
    DrawMonthSheet(painter, context, photo, page.Month, page.Year, page.Text, CheckPhotoScale);
    return image;
}

TColor Inverted(TColor color)
{
    return (~color) & 0xFFFFFF;
}

/// The mean colour of the pixels of rect that are the same in both pages:
/// what is behind the text, since only the text's colour differs.
std::optional<QColor> BehindText(const QImage &page, const QImage &otherText, const QRect &rect)
{
    const QRect cell = QRect(rect.x() / CheckShrink, rect.y() / CheckShrink, qMax(1, rect.width() / CheckShrink),
                             qMax(1, rect.height() / CheckShrink))
        & page.rect();
    qint64 r = 0, g = 0, b = 0, n = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        const auto *o = reinterpret_cast<const QRgb *>(otherText.constScanLine(y));
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (a[x] == o[x]) {
                r += qRed(a[x]);
                g += qGreen(a[x]);
                b += qBlue(a[x]);
                ++n;
            }
    }
    if (n == 0)
        return std::nullopt;
    return QColor(int(r / n), int(g / n), int(b / n));
}

class TPageCheck
{
public:
    TPageCheck(const TRenderContext &context, int index, const TYearPage &page, QList<TPrintFinding> &findings)
        : FContext(context), FIndex(index), FPage(page), FMonth(MonthName(page.Month)), FFindings(findings)
    {
    }

    void Run()
    {
        const QString photo = CheckPhoto();
        CheckTexts(photo);
    }

private:
    void Add(TPrintFindingKind kind, const QString &text)
    {
        FFindings.append({FIndex, kind, FMonth + u": "_s + text});
    }

    // The photo the page can draw ("" when it has none or it is missing).
    QString CheckPhoto()
    {
        const QString &file = FPage.FileName;
        if (file.isEmpty())
            return {};
        if (!IsRegularFile(file)) {
            Add(TPrintFindingKind::PhotoMissing, u"Fotodatei fehlt: %1"_s.arg(QDir::toNativeSeparators(file)));
            return {};
        }
        const std::optional<QSize> size = UprightSize(file);
        if (!size) {
            Add(TPrintFindingKind::PhotoUnreadable,
                u"Foto kann nicht gelesen werden: %1"_s.arg(QDir::toNativeSeparators(file)));
            return {};
        }
        const QRect box = TMonthGeometry::ForMargin(FContext.Options.PageMargin).PhotoBox;
        const QSize printed = FittedSize(*size, box.width(), box.height());
        const double widthCm = printed.width() * PageWidthCm / PageWidth;
        const double heightCm = printed.height() * PageWidthCm / PageWidth;
        const int dpi = int(size->width() * CmPerInch / widthCm);
        if (dpi < MinPrintDpi)
            Add(TPrintFindingKind::PhotoResolution, u"Foto hat nur %1 dpi bei %2 × %3 cm"_s.arg(dpi)
                                                        .arg(qRound(widthCm))
                                                        .arg(qRound(heightCm)));
        return file;
    }

    void CheckTexts(QString photo)
    {
        const TDesignData &design = FContext.Design;
        TLayoutRecorder recorder(QSize(PageWidth, PageHeight));
        QImage page;
        try {
            {
                QPainter painter(&recorder);
                DrawMonthSheet(painter, FContext, photo, FPage.Month, FPage.Year, FPage.Text, CheckPhotoScale);
            }
            page = DrawSmall(FContext, FPage, photo);
        } catch (const ELumistoError &error) {
            if (photo.isEmpty())
                throw;
            Add(TPrintFindingKind::PhotoUnreadable, error.Message());
            CheckTexts(QString());
            return;
        }
        // The same page with the checked texts in other colours: whatever
        // stays the same is behind them.
        TDesignData otherDesign = design;
        otherDesign.ColorText = Inverted(design.ColorText);
        otherDesign.ColorHoli = Inverted(design.ColorHoli);
        otherDesign.ColorName = Inverted(design.ColorName);
        const TRenderContext otherContext{otherDesign, FContext.Options, FContext.Appointments, FContext.Pictures};
        const QImage otherText = DrawSmall(otherContext, FPage, photo);

        const QString title = FMonth + u' ' + QString::number(FPage.Year);
        static const QRegularExpression dayNumber(u"^\\d{1,2}$"_s);
        std::optional<double> worstDay;
        std::optional<double> nameContrast;
        for (const QJsonValue &value : recorder.Ops()) {
            const QJsonObject op = value.toObject();
            if (op.value(u"op"_s).toString() != u"text"_s)
                continue;
            const QString text = op.value(u"text"_s).toString();
            const QColor color = QColor::fromString(op.value(u"color"_s).toString());
            const QRect rect(op.value(u"x"_s).toInt(), op.value(u"y"_s).toInt(), op.value(u"w"_s).toInt(),
                             op.value(u"h"_s).toInt());
            const int height = op.value(u"font"_s).toObject().value(u"height"_s).toInt();
            const bool checkedColour = color == ToQColor(design.ColorText) || color == ToQColor(design.ColorHoli);
            if (text == title || (height == DayFontHeight && checkedColour && dayNumber.match(text).hasMatch())) {
                const std::optional<QColor> behind = BehindText(page, otherText, rect);
                if (!behind)
                    continue;
                const double ratio = ContrastRatio(color, *behind);
                std::optional<double> &worst = text == title ? nameContrast : worstDay;
                if (!worst || ratio < *worst)
                    worst = ratio;
            } else if (!text.isEmpty()) {
                CheckCut(text, rect);
            }
        }
        if (worstDay && *worstDay < MinTextContrast)
            Add(TPrintFindingKind::Contrast,
                u"Tageszahlen haben zu wenig Kontrast zum Hintergrund (%1)"_s.arg(Ratio(*worstDay)));
        if (nameContrast && *nameContrast < MinTextContrast)
            Add(TPrintFindingKind::Contrast,
                u"Monatsname hat zu wenig Kontrast zum Hintergrund (%1)"_s.arg(Ratio(*nameContrast)));
    }

    // A caption or appointment line too long for its room ends in an
    // ellipsis where the renderer cut it; a line below the sheet is lost.
    void CheckCut(const QString &text, const QRect &rect)
    {
        const QChar ellipsis(0x2026);
        const bool appointment = rect.x() == PageWidth / 2;
        if (text.endsWith(ellipsis) && !FPage.Text.isEmpty() && text != FPage.Text
            && FPage.Text.startsWith(text.chopped(1).trimmed()))
            Add(TPrintFindingKind::TextCut, u"Bildtext %1 ist zu lang und wird gekürzt"_s.arg(Quoted(FPage.Text)));
        else if (appointment && text.endsWith(ellipsis))
            Add(TPrintFindingKind::TextCut, u"Termin %1 ist zu lang und wird gekürzt"_s.arg(Quoted(text)));
        else if (appointment && rect.y() + rect.height() > PageHeight)
            Add(TPrintFindingKind::TextCut, u"Termin %1 passt nicht mehr auf das Blatt"_s.arg(Quoted(text)));
    }

    const TRenderContext &FContext;
    int FIndex;
    const TYearPage &FPage;
    QString FMonth;
    QList<TPrintFinding> &FFindings;
};

} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QList<TPrintFinding> CheckPrintPages(const TRenderContext &context, const QList<TYearPage> &pages)
{
    QList<TPrintFinding> findings;
    // The background and texture are decoded once for all pages.
    TPreparedPictures pictures;
    const TRenderContext checkContext{context.Design, context.Options, context.Appointments, &pictures};
    for (qsizetype i = 0; i < pages.size(); ++i)
        TPageCheck(checkContext, int(i), pages.at(i), findings).Run();
    return findings;
}
