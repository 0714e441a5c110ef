#include "DialogRecorders.h"
#include "ModalDialogs.h"
#include "Platform_Dialogs.h"
#include "TestRecorders.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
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
    void fileDialogIsGermanAndWideEnough();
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

// Qt's own file dialog as the user meets it: every column readable side by side, the file's date
// and size written as German readers write them, whatever the system's language.
void TestPlatformDialogs::fileDialogIsGermanAndWideEnough()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Foto.jpg"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3000, 'x'));
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
    file.close();
    QString date;
    QString size;
    QStringList unreadable;
    WhenDialogShows<QFileDialog>([&](QFileDialog *dialog) {
        auto *view = dialog->findChild<QTreeView *>(u"treeView"_s);
        QVERIFY(view);
        QAbstractItemModel *model = view->model();
        QModelIndex row;
        QTRY_VERIFY((row = model->index(0, 0, view->rootIndex())).isValid()
                    && row.data().toString() == u"Foto.jpg"_s);
        date = row.siblingAtColumn(3).data().toString();
        size = row.siblingAtColumn(1).data().toString();
        const QHeaderView *header = view->header();
        for (int column = 0; column < header->count(); ++column) {
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            const QString widest = column == 3 ? date : title;
            if (header->sectionViewportPosition(column) + header->sectionSize(column) > view->viewport()->width()
                || header->sectionSize(column) < view->fontMetrics().horizontalAdvance(widest))
                unreadable << title;
        }
    });
    PromptOpenFiles(nullptr, {u"Bild öffnen"_s, u"JPG-Bilder (*.jpg)"_s, dir.path(), false});
    QCOMPARE(date, u"05.03.2026 14:07"_s);
    QCOMPARE(size, u"2,93 KiB"_s);
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u", "_s)));
}

QTEST_MAIN(TestPlatformDialogs)
#include "tst_PlatformDialogs.moc"
