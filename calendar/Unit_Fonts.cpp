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

// Fonts made so far, both ways: by what was asked, and the asked height by
// the font that answered (a pixel size stands for one cell height).
struct TFontCache
{
    QMutex Mutex;
    QHash<TFontKey, QFont> Fonts;
    QHash<TFontKey, int> AskedHeights; // CellHeight holds the pixel size here
};

TFontCache &Cache()
{
    static TFontCache cache;
    return cache;
}

TFontKey AnswerKey(const QFont &font)
{
    return TFontKey{font.family(), font.pixelSize(), font.bold(), font.italic()};
}
} // namespace

QFont CellHeightFont(const QString &family, int cellHeight, bool bold, bool italic)
{
    TFontCache &cache = Cache();
    const TFontKey key{family, qMax(1, cellHeight), bold, italic};
    {
        const QMutexLocker lock(&cache.Mutex);
        const auto found = cache.Fonts.constFind(key);
        if (found != cache.Fonts.constEnd())
            return *found;
    }
    const QFont font = SearchFont(key);
    const QMutexLocker lock(&cache.Mutex);
    cache.Fonts.insert(key, font);
    cache.AskedHeights.insert(AnswerKey(font), key.CellHeight);
    return font;
}

int AskedCellHeight(const QFont &font)
{
    {
        TFontCache &cache = Cache();
        const QMutexLocker lock(&cache.Mutex);
        const auto found = cache.AskedHeights.constFind(AnswerKey(font));
        if (found != cache.AskedHeights.constEnd())
            return *found;
    }
    return CellHeightOf(font);
}
