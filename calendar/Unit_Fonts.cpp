#include "Unit_Fonts.h"

#include <QFontMetrics>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <cstdlib>
#include <tuple>

namespace {
struct TFontKey
{
    QString Family;
    int CellHeight;
    bool Bold, Italic;
    bool operator==(const TFontKey &o) const
    {
        return std::tie(Family, CellHeight, Bold, Italic)
            == std::tie(o.Family, o.CellHeight, o.Bold, o.Italic);
    }
};

size_t qHash(const TFontKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.Family, key.CellHeight, key.Bold, key.Italic);
}

QFont MakeFont(const TFontKey &key, int pixelSize)
{
    QFont font(key.Family);
    font.setPixelSize(pixelSize);
    font.setBold(key.Bold);
    font.setItalic(key.Italic);
    // Outlines exactly as designed: the page is drawn at print resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

int CellHeightOf(const QFont &font)
{
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

QFont SearchFont(const TFontKey &key)
{
    // A face's cell is about 1.15 em; start there and walk to the nearest size.
    int size = qMax(1, key.CellHeight * 87 / 100);
    QFont best = MakeFont(key, size);
    int bestError = std::abs(CellHeightOf(best) - key.CellHeight);
    for (int step = 0; step < 64 && bestError > 0; ++step) {
        const int direction = CellHeightOf(best) < key.CellHeight ? 1 : -1;
        const int next = size + direction;
        if (next < 1)
            break;
        const QFont candidate = MakeFont(key, next);
        const int error = std::abs(CellHeightOf(candidate) - key.CellHeight);
        if (error >= bestError)
            break;
        size = next;
        best = candidate;
        bestError = error;
    }
    return best;
}
} // namespace

QFont CellHeightFont(const QString &family, int cellHeight, bool bold, bool italic)
{
    static QMutex mutex;
    static QHash<TFontKey, QFont> cache;
    const TFontKey key{family, qMax(1, cellHeight), bold, italic};
    {
        const QMutexLocker lock(&mutex);
        const auto found = cache.constFind(key);
        if (found != cache.constEnd())
            return *found;
    }
    const QFont font = SearchFont(key);
    const QMutexLocker lock(&mutex);
    cache.insert(key, font);
    return font;
}
