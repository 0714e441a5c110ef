#include "DialogRecorders.h"
#include "Platform_Dialogs.h"
#include "TestRecorders.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestPlatformDialogs : public QObject
{
    Q_OBJECT

private slots:
    void messageDialogAnswersWithTheButtonClicked_data();
    void messageDialogAnswersWithTheButtonClicked();
    void singleOpenNeverGivesMoreThanOneFile();
    void helpWithoutHelpPagesSaysSo();
};

void TestPlatformDialogs::messageDialogAnswersWithTheButtonClicked_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("click");
    QTest::addColumn<int>("expected");
    QTest::newRow("yes") << int(TMsgButtons::YesNo) << u"&Ja"_s << int(TModalResult::Yes);
    QTest::newRow("no") << int(TMsgButtons::YesNo) << u"&Nein"_s << int(TModalResult::No);
    QTest::newRow("escape is no") << int(TMsgButtons::YesNo) << QString() << int(TModalResult::No);
    QTest::newRow("ok") << int(TMsgButtons::OK) << u"OK"_s << int(TModalResult::OK);
    QTest::newRow("three-way yes") << int(TMsgButtons::YesNoCancel) << u"&Ja"_s << int(TModalResult::Yes);
    QTest::newRow("three-way no") << int(TMsgButtons::YesNoCancel) << u"&Nein"_s << int(TModalResult::No);
    QTest::newRow("three-way cancel") << int(TMsgButtons::YesNoCancel) << u"Abbrechen"_s
                                      << int(TModalResult::Cancel);
    QTest::newRow("three-way escape is cancel") << int(TMsgButtons::YesNoCancel) << QString()
                                                << int(TModalResult::Cancel);
}

// The real dialog, driven as a user would: the German buttons map to answers.
void TestPlatformDialogs::messageDialogAnswersWithTheButtonClicked()
{
    QFETCH(int, buttons);
    QFETCH(QString, click);
    QFETCH(int, expected);
    const TMessageBoxHandler previous = SetMessageBoxHandler({});
    InstallMessageBoxDialogs();
    QString shownText;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shownText = box->text();
        if (click.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton *button : box->buttons())
            if (button->text() == click)
                button->click();
    });
    const TModalResult result = ShowMessageBox(u"Datei \"ä.jpg\" überschreiben?"_s, TMsgDlgType::Confirmation,
                                               SoundQuestion, TMsgButtons(buttons));
    SetMessageBoxHandler(previous);
    QCOMPARE(int(result), expected);
    QCOMPARE(shownText, u"Datei \"ä.jpg\" überschreiben?"_s);
}

void TestPlatformDialogs::singleOpenNeverGivesMoreThanOneFile()
{
    TDialogRecorder dialogs;
    dialogs.OpenAnswers = {{u"/a.jpg"_s, u"/b.jpg"_s}, {u"/a.jpg"_s, u"/b.jpg"_s}};
    QCOMPARE(PromptOpenFiles(nullptr, {u"Bild öffnen"_s, {}, {}, false}), QStringList{u"/a.jpg"_s});
    QCOMPARE(PromptOpenFiles(nullptr, {u"Bilder"_s, {}, {}, true}).size(), 2);
    QCOMPARE(dialogs.OpenRequests.constFirst().Title, u"Bild öffnen"_s);
}

void TestPlatformDialogs::helpWithoutHelpPagesSaysSo()
{
    TMessageRecorder messages;
    ShowHelp(nullptr, 1000);
    QCOMPARE(messages.Texts, QStringList{u"Die Hilfedatei wurde nicht gefunden!"_s});
    TDialogRecorder dialogs;
    ShowHelp(nullptr, 1002);
    QCOMPARE(dialogs.HelpContexts, QList<int>{1002});
    QCOMPARE(messages.Texts.size(), 1);
}

QTEST_MAIN(TestPlatformDialogs)
#include "tst_PlatformDialogs.moc"
