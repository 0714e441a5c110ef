#include "Unit_Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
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
    // A face's cell is about 1.15 em: guess from there, correct the guess by
    // what it measured, then take the nearest of the sizes around it (cell
    // heights grow unevenly from one pixel size to the next).
    const int first = qMax(1, key.CellHeight * 87 / 100);
    const int measured = qMax(1, CellHeightOf(MakeFont(key, first)));
    const int guess = qMax(1, int(qint64(first) * key.CellHeight / measured));
    QFont best;
    int bestError = -1;
    for (int size = qMax(1, guess - 4); size <= guess + 4; ++size) {
        QFont candidate = MakeFont(key, size);
        const int error = std::abs(CellHeightOf(candidate) - key.CellHeight);
        if (bestError < 0 || error < bestError) {
            best = candidate;
            bestError = error;
        }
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
    // The face that draws: an empty or unknown name would crash picture
    // recording (an empty family list) or take the system's fallback face.
    const TFontKey drawn{InstalledFontOrArial(family), key.CellHeight, bold, italic};
    const QFont font = SearchFont(drawn);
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

bool IsFontInstalled(const QString &family)
{
    static const QStringList metricAliases = {QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                                              QStringLiteral("Courier New")};
    return metricAliases.contains(family, Qt::CaseInsensitive)
        || QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QString InstalledFontOrArial(const QString &family)
{
    return IsFontInstalled(family) ? family : QStringLiteral("Arial");
}

QStringList InstalledFontFamilies()
{
    QStringList families;
    for (const QString &family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            families.append(family);
    for (const QString &alias : {QStringLiteral("Arial"), QStringLiteral("Times New Roman"), QStringLiteral("Courier New")})
        if (!families.contains(alias) && IsFontInstalled(alias))
            families.append(alias);
    families.removeDuplicates();
    std::sort(families.begin(), families.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return families;
}
