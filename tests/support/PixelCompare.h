#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdlib>

/// How far apart two pages are once both are scaled down to the same small
/// size: the mean difference over all channels in grey levels (0..255), and
/// the cell that differs most, to name in a failure.
struct TPixelDifference
{
    double Mean = 255;
    int Worst = 255;
    QPoint WorstAt;

    QString Describe() const
    {
        return QStringLiteral("mean %1 grey levels, worst %2 at (%3, %4) of the downscaled page")
            .arg(Mean, 0, 'f', 2)
            .arg(Worst)
            .arg(WorstAt.x())
            .arg(WorstAt.y());
    }
};

/// Compares a and b scaled down to size (smooth scaling), so text edges
/// and resampling differences average out while misplaced or missing
/// areas do not. Images of different aspect are scaled to size regardless.
inline TPixelDifference ComparePages(const QImage &a, const QImage &b, QSize size = QSize(248, 351))
{
    TPixelDifference result;
    if (a.isNull() || b.isNull())
        return result;
    const QImage sa = a.convertToFormat(QImage::Format_RGB32).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage sb = b.convertToFormat(QImage::Format_RGB32).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    qint64 sum = 0;
    result.Worst = 0;
    for (int y = 0; y < size.height(); ++y) {
        const QRgb *la = reinterpret_cast<const QRgb *>(sa.constScanLine(y));
        const QRgb *lb = reinterpret_cast<const QRgb *>(sb.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int d = std::abs(qRed(la[x]) - qRed(lb[x])) + std::abs(qGreen(la[x]) - qGreen(lb[x]))
                + std::abs(qBlue(la[x]) - qBlue(lb[x]));
            sum += d;
            if (d / 3 > result.Worst) {
                result.Worst = d / 3;
                result.WorstAt = QPoint(x, y);
            }
        }
    }
    result.Mean = double(sum) / (3.0 * size.width() * size.height());
    return result;
}
