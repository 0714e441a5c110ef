#include "TVistaQuadButton.h"
#include "WindowActions.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace Qt::StringLiterals;

class TestWindowActions : public QObject
{
    Q_OBJECT

private slots:
    void keyWithAnyOf_data()
    {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("optional");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Ctrl+E, also with Shift or Alt")
            << (Qt::CTRL | Qt::Key_E) << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::AltModifier)
            << QStringList{u"Ctrl+E"_s, u"Ctrl+Shift+E"_s, u"Ctrl+Alt+E"_s, u"Ctrl+Alt+Shift+E"_s};
        QTest::newRow("F1 alone") << QKeyCombination(Qt::Key_F1) << Qt::KeyboardModifiers() << QStringList{u"F1"_s};
        QTest::newRow("Esc, also with Meta")
            << QKeyCombination(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::MetaModifier)
            << QStringList{u"Esc"_s, u"Meta+Esc"_s};
    }
    void keyWithAnyOf()
    {
        QFETCH(QKeyCombination, key);
        QFETCH(Qt::KeyboardModifiers, optional);
        QFETCH(QStringList, expected);
        QStringList got;
        for (const QKeySequence &sequence : KeyWithAnyOf(key, optional))
            got.append(sequence.toString(QKeySequence::PortableText));
        got.sort();
        expected.sort();
        QCOMPARE(got, expected);
    }

    // End is the field's own key (to the line's end); as a window command it must win when the window keeps it.
    void windowKeysWinOverAField_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("kept by the window") << true;
        QTest::newRow("left to the field") << false;
    }
    void windowKeysWinOverAField()
    {
        QFETCH(bool, kept);
        QDialog window;
        auto *field = new QLineEdit(u"Familie"_s, &window);
        int fired = 0;
        AddWindowAction(&window, u"Action_End"_s, {QKeySequence(Qt::Key_End)}, Qt::WindowShortcut, [&] { ++fired; });
        if (kept)
            KeepWindowKeys(field);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        field->setCursorPosition(0);
        QTest::keyClick(field, Qt::Key_End);
        QCOMPARE(fired, kept ? 1 : 0);
        QCOMPARE(field->cursorPosition(), kept ? 0 : 7);
        // Keys the window does not own stay the field's.
        QTest::keyClick(field, Qt::Key_Right);
        QCOMPARE(field->cursorPosition(), kept ? 1 : 7);
        QTest::keyClick(field, Qt::Key_X);
        QCOMPARE(fired, kept ? 1 : 0);
    }

    // A list's key acts while the list has the focus only; a button triggers the same action.
    void listKeysNeedTheFocus()
    {
        QDialog window;
        auto *list = new QListWidget(&window);
        list->addItems({u"Urlaub"_s, u"Familie"_s});
        auto *field = new QLineEdit(&window);
        field->move(0, 200);
        auto *button = new TVistaQuadButton(&window);
        button->move(100, 200);
        int fired = 0;
        QAction *remove = AddWindowAction(list, u"Action_Delete"_s, {QKeySequence(Qt::Key_Delete)},
                                          Qt::WidgetShortcut, [&] { ++fired; });
        TriggerOnClick(button, remove);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(fired, 1);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(fired, 1);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(fired, 2);
        // A disabled command neither acts by key nor by click.
        remove->setEnabled(false);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        button->Click();
        QCOMPARE(fired, 2);
    }
};

QTEST_MAIN(TestWindowActions)
#include "tst_windowactions.moc"
