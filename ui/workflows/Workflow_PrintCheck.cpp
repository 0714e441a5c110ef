/*
 * Turns the findings of the check before printing into a round red "!" mark on each affected tile
 * and into the report text. Marks are found again by object name among a tile's direct children,
 * so repeated calls of ShowCheckMarks reuse, update or delete them rather than stacking new ones.
 */
#include "Workflow_PrintCheck.h"

#include <QLabel>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {
constexpr int MarkSize = 22;
constexpr int MarkInset = 4;
} // namespace

void ShowCheckMarks(const QList<QWidget *> &tiles, const QList<TPrintFinding> &findings)
{
    // Tile index i is compared with each finding's Page, so tiles must be in page order starting
    // at 0; a null entry is skipped.
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        QWidget *tile = tiles.at(i);
        if (!tile)
            continue;
        QStringList lines;
        for (const TPrintFinding &finding : findings)
            if (finding.Page == i)
                lines.append(finding.Text);
        auto *mark = tile->findChild<QLabel *>(QLatin1String(CheckMarkName), Qt::FindDirectChildrenOnly);
        if (lines.isEmpty()) {
            // Deleting a null mark does nothing, so a tile that never had one simply moves on.
            delete mark;
            continue;
        }
        if (!mark) {
            mark = new QLabel(u"!"_s, tile);
            mark->setObjectName(QLatin1String(CheckMarkName));
            mark->setAlignment(Qt::AlignCenter);
            // A radius of half the size, 11 for 22, makes the label a circle.
            mark->setStyleSheet(u"QLabel { background: #D02020; color: white; font-weight: bold; "
                                u"border: 2px solid white; border-radius: %1px; }"_s.arg(MarkSize / 2));
            mark->setFixedSize(MarkSize, MarkSize);
        }
        // The position is set on every call, e.g. a 200-wide tile puts the mark at x 174, y 4.
        mark->move(tile->width() - MarkSize - MarkInset, MarkInset);
        mark->setToolTip(lines.join(u'\n'));
        mark->show();
        // raise keeps the mark above the tile's other children.
        mark->raise();
    }
}

QString CheckReport(const QList<TPrintFinding> &findings)
{
    if (findings.isEmpty())
        return u"Die Prüfung hat nichts gefunden: Der Kalender ist bereit für den Druck."_s;
    QStringList lines;
    for (const TPrintFinding &finding : findings)
        lines.append(finding.Text);
    return u"Vor dem Druck bitte ansehen:\n\n"_s + lines.join(u'\n');
}
