#pragma once

#include "ControlTestUtils.h"

#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QTest>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QStringList>
#include <QWidget>

/// Writes the window's picture to $LUMISTO_SCREENSHOT_DIR/<name>.png when that
/// variable is set, so the look can be inspected by eye.
inline void SaveScreenshot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("LUMISTO_SCREENSHOT_DIR");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

/// What looks unfinished in a fixed-size window: a control reaching outside
/// the window or outside the control it sits on, two controls of one parent
/// overlapping, a label whose text is wider or taller than its box. Widgets
/// named in `backgrounds` (pictures behind everything) take no part.
inline QStringList LayoutProblems(QWidget *window, const QStringList &backgrounds = {})
{
    QStringList problems;
    const auto name = [](const QWidget *w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->isVisibleTo(window) || w->isWindow() || backgrounds.contains(w->objectName()))
            continue;
        const QWidget *parent = w->parentWidget();
        if (!parent->rect().contains(w->geometry()))
            problems << QStringLiteral("%1 reaches outside %2").arg(name(w), name(parent));
        for (QWidget *other : all) {
            if (other == w || other->parentWidget() != parent || !other->isVisibleTo(window)
                || backgrounds.contains(other->objectName()) || other->isWindow())
                continue;
            if (w < other && w->geometry().intersects(other->geometry()))
                problems << QStringLiteral("%1 overlaps %2").arg(name(w), name(other));
        }
        if (const auto *label = qobject_cast<const QLabel *>(w); label && !label->text().isEmpty()) {
            const QFontMetrics metrics(label->font());
            const QRect needed = label->wordWrap()
                ? metrics.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text())
                : QRect(0, 0, metrics.horizontalAdvance(label->text()), metrics.height());
            if (needed.width() > label->width() || needed.height() > label->height())
                problems << QStringLiteral("text of %1 needs %2 x %3, has %4 x %5")
                                .arg(name(w))
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(label->width())
                                .arg(label->height());
        }
    }
    return problems;
}

/// Fails with every problem named when the list is not empty.
#define VERIFY_NO_PROBLEMS(problems)                                                                    \
    do {                                                                                                \
        const QStringList problems_ = (problems);                                                       \
        QVERIFY2(problems_.isEmpty(), qPrintable(problems_.join(QStringLiteral("; "))));                \
    } while (false)

/// Rows of a cancel test: by the Esc key or by a click on "Abbrechen".
inline void AddCancelRows()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Esc") << true;
    QTest::newRow("Abbrechen") << false;
}

/// Closes a shown dialog by Esc or by clicking its Button_Cancel; false when
/// it has no such button.
inline bool CancelDialog(QDialog *dialog, bool byKey)
{
    auto *button = dialog->findChild<QWidget *>(QStringLiteral("Button_Cancel"));
    if (!button)
        return false;
    if (byKey)
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(button, Qt::LeftButton);
    return true;
}
