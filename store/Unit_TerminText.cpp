#include "Unit_Codepage.h"
#include "Unit_TerminImport.h"

TOccasionText Windows1252Occasion(const QString &text, int maxLength)
{
    TOccasionText result;
    QString kept;
    const QString composed = text.normalized(QString::NormalizationForm_C);
    // Once more than fits is kept the rest is cut anyway: a huge text costs
    // no more than a long one.
    qsizetype visible = 0;
    for (const char32_t c : composed.toUcs4()) {
        if (visible > maxLength)
            break;
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control) {
            kept += u' ';
            continue;
        }
        const TWindows1252Text nearest = NearestWindows1252(QString::fromUcs4(&c, 1));
        kept += nearest.Text;
        visible += nearest.Text.size();
        if (!nearest.Replaced.isEmpty() || !nearest.Refused.isEmpty())
            result.Replaced = true;
    }
    result.Text = kept.simplified();
    if (result.Text.size() > maxLength) {
        result.Text = result.Text.left(maxLength).trimmed();
        result.Cut = true;
    }
    return result;
}
