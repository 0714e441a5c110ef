#include "Unit_Codepage.h"
#include "Unit_TerminImport.h"

TOccasionText Windows1252Occasion(const QString &text, int maxLength)
{
    TOccasionText result;
    QString blanked;
    for (const char32_t c : text.toUcs4())
        blanked += QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control ? QStringLiteral(" ")
                                                                                   : QString::fromUcs4(&c, 1);
    const TWindows1252Text nearest = NearestWindows1252(blanked);
    result.Replaced = !nearest.Replaced.isEmpty() || !nearest.Refused.isEmpty();
    result.Text = nearest.Text.simplified();
    if (result.Text.size() > maxLength) {
        result.Text = result.Text.left(maxLength).trimmed();
        result.Cut = true;
    }
    return result;
}
