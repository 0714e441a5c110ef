#pragma once

#include "TestChild.h"
#include "Unit_DbFunc.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

/// A program database in a fresh temporary folder.
struct TTempDatabase
{
    QTemporaryDir Dir;
    QString Path = Dir.filePath(QStringLiteral("Kalender.dbs"));
    std::unique_ptr<TSQLiteDatabase> Db = OpenProgramDatabase(Path);
};

/// Shows the dialog as a user sees it (not modal, so the test can drive it).
inline void ShowDialog(QWidget *dialog)
{
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
}

/// Saves the widget's picture for a look by a person.
inline void SaveShot(QWidget *widget, const QString &name)
{
    widget->grab().save(QStringLiteral("/tmp/lumisto_storedialogs_%1.png").arg(name));
}
