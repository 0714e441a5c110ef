// "Fotos vorschlagen..." in the year dialog, driven as a user drives it: the
// tool button's menu, the folder dialog and the question answered through
// the replaceable dialogs, the tiles and their hints read back.
#include "DialogRecorders.h"
#include "NoxFilesThumbs.h"
#include "SuggestFixture.h"
#include "TNoxToolBar.h"
#include "TestRecorders.h"
#include "Unit_DLG_Projekt.h"
#include "Unit_Settings.h"
#include "Unit_StoreArchive.h"
#include "Workflow_PhotoSuggest.h"
#include "WorkflowTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Clicks the tool button and, in its menu, the item of that name; returns
// what the menu offered ("text|enabled" per item).
QStringList ChooseFromMenu(TDLG_Projekt &dialog, const QString &item)
{
    QStringList offered;
    auto *toolBar = Named<TNoxToolBar>(&dialog, u"NoxToolBar_Menu"_s);
    auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(Named<QAction>(&dialog, u"TB_Suggest"_s)));
    // If the suggest action has no tool button on the tool bar, nothing is clicked and the
    // returned list stays empty.
    if (!button)
        return offered;
    // The menu runs its own popup loop inside the click below, so this check is queued first on a
    // zero timer and fires while the menu is open. It reads the items from the active popup,
    // clicks the named one, and otherwise closes the menu so the click can return.
    QTimer::singleShot(0, &dialog, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            // Each entry is the item text, mnemonic ampersand included, plus "|an" when enabled or
            // "|aus" when not. For example, an enabled "Aus einem &Ordner..." is recorded as "Aus
            // einem &Ordner...|an".
            offered.append(action->text() + (action->isEnabled() ? u"|an"_s : u"|aus"_s));
            // Items are matched by object name, not by their shown text. A matching item that is
            // disabled is not clicked, so the menu is closed instead.
            if (action->objectName() == item && action->isEnabled())
                chosen = action;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // The list is filled by the timer callback during the click, through the reference capture, so
    // it is complete only after mouseClick has returned.
    return offered;
}

// Builds the tooltip a suggested tile must carry: the bare file name of the expected photo, a
// newline, then its reason. For example, Name "2024/jan-scharf.jpg" with reason R gives
// "jan-scharf.jpg\nR".
QString Hint(const TSuggestFixture::TExpected &expected)
{
    return QFileInfo(expected.Name).fileName() + u'\n' + expected.Reason;
}
} // namespace

// Every test builds its own workflow fixture, recorders and dialog. Only the photo folder made
// once in initTestCase is shared between them.
class TestPhotoSuggestDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void archiveFillsEveryMonth();
    void monthsWithPhotos_data();
    void monthsWithPhotos();
    void folderWithoutPictures();

private:
    // Turns a photo name relative to the generated Fotos folder into the absolute path that tile
    // pages hold, so the two can be compared directly.
    QString Photo(const QString &name) const { return FPhotos.filePath(u"Fotos/"_s + name); }
    // Holds the generated photos for all tests; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir FPhotos;
};

void TestPhotoSuggestDialog::initTestCase()
{
    QVERIFY(FPhotos.isValid());
    // The fixture photos cannot be generated without these tools, so the whole class is skipped
    // instead of failing in every test.
    if (!TSuggestFixture::ToolsInstalled())
        QSKIP("ImageMagick or exiftool is not installed (scripts/install-deps.sh --test)");
    // Make returns an empty string on success and a description of the problem otherwise, which
    // becomes the failure text.
    const QString problem = TSuggestFixture::Make(FPhotos.filePath(u"Fotos"_s));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestPhotoSuggestDialog::archiveFillsEveryMonth()
{
    TWorkflowFixture t;
    TDialogRecorder dialogs;
    TMessageRecorder messages;
    const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
    QString id;
    // The archive is created and filled before the dialog is built, so the dialog lists it and the
    // menu names it.
    QVERIFY(SaveArchivName(*t.Db, id, u"Reisen"_s));
    QVERIFY(SaveArchivPictures(*t.Db, u"Reisen"_s, PictureFilesInFolder(FPhotos.filePath(u"Fotos"_s)), id));
    TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(Named<QAction>(&dialog, u"TB_Suggest"_s)->text(), u"Fotos vorschlagen..."_s);

    const QStringList offered = ChooseFromMenu(dialog, u"PM_Suggest_Archiv"_s);
    // With an archive present, both items are enabled and the archive item carries the archive's
    // name in quotes.
    QCOMPARE(offered, QStringList({u"Aus einem &Ordner...|an"_s, u"Aus dem &Bildarchiv \"Reisen\"|an"_s}));
    // Nothing was placed yet: no question, no message.
    QVERIFY2(messages.Texts.isEmpty(), qPrintable(messages.Texts.join(u'\n')));
    const QList<TSuggestFixture::TExpected> expected = TSuggestFixture::Expected();
    // Expected holds one entry per month in month order, so index m - 1 belongs to month m. Each
    // tile must hold exactly that photo and show its reason.
    for (int m = 1; m <= 12; ++m) {
        QCOMPARE(TilePage(dialog, m).FileName, Photo(expected.at(m - 1).Name));
        QCOMPARE(TileImage(&dialog, m)->toolTip(), Hint(expected.at(m - 1)));
    }

    // A new caption draws the tile again; its photo and so its reason stay.
    TTileImage *may = TileImage(&dialog, 5);
    TileEdit(&dialog, 5)->setText(u"Blüten"_s);
    // The picture is taken after the caption is typed but before the button is pressed, so the
    // comparison shows that the button redraws the tile.
    const QImage before = may->Picture();
    TileButton(&dialog, 5)->Click();
    QVERIFY(may->Picture() != before);
    QCOMPARE(may->toolTip(), Hint(expected.at(4)));
    // A photo the user puts in has no reason to tell.
    dialogs.OpenAnswers << QStringList{Photo(u"ohne Datum/februar.jpg"_s)};
    QTest::mouseClick(may, Qt::LeftButton);
    QCOMPARE(may->toolTip(), u"februar.jpg"_s);
}

void TestPhotoSuggestDialog::monthsWithPhotos_data()
{
    // The answer the message recorder gives to the question about months that already have a
    // photo. Yes, No and Cancel each lead to a different outcome, checked in the switch below.
    QTest::addColumn<int>("answer");
    QTest::newRow("replace all") << int(TModalResult::Yes);
    QTest::newRow("only empty months") << int(TModalResult::No);
    QTest::newRow("cancel") << int(TModalResult::Cancel);
}

void TestPhotoSuggestDialog::monthsWithPhotos()
{
    QFETCH(int, answer);
    TWorkflowFixture t;
    TDialogRecorder dialogs;
    TMessageRecorder messages;
    // Queued before anything happens: the only question in this test is the one after the folder
    // is chosen, so it receives this answer.
    messages.Answers << TModalResult(answer);
    const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
    TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The user put January's photo onto March.
    const QString january = Photo(u"2024/jan-scharf.jpg"_s);
    dialogs.OpenAnswers << QStringList{january};
    // Putting January's photo on March leaves exactly one month filled, which is where the "1 von
    // 12" count in the question comes from.
    QTest::mouseClick(TileImage(&dialog, 3), Qt::LeftButton);
    QCOMPARE(TilePage(dialog, 3).FileName, january);

    dialogs.FolderAnswers << FPhotos.filePath(u"Fotos"_s);
    const QStringList offered = ChooseFromMenu(dialog, u"PM_Suggest_Folder"_s);
    // Without an archive only the folder is offered.
    QCOMPARE(offered, QStringList({u"Aus einem &Ordner...|an"_s, u"Aus dem &Bildarchiv|aus"_s}));
    QCOMPARE(dialogs.FolderTitles, QStringList{u"Ordner mit Fotos wählen"_s});
    // Exactly one message appears, the question, whichever of the three answers is given.
    QCOMPARE(messages.Texts.size(), 1);
    QVERIFY2(messages.Texts.first().startsWith(u"1 von 12 Monaten haben schon ein Foto."_s),
             qPrintable(messages.Texts.first()));

    const QList<TSuggestFixture::TExpected> expected = TSuggestFixture::Expected();
    QStringList files;
    for (int m = 1; m <= 12; ++m)
        files.append(TilePage(dialog, m).FileName);
    switch (TModalResult(answer)) {
    // Yes replaces every month, March included, with the suggested photo.
    case TModalResult::Yes:
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(files.at(m - 1), Photo(expected.at(m - 1).Name));
        break;
    // No keeps March as the user set it, with a tooltip that is only the file name and carries no
    // reason.
    case TModalResult::No: {
        QCOMPARE(files.at(2), january);
        QCOMPARE(TileImage(&dialog, 3)->toolTip(), u"jan-scharf.jpg"_s);
        // January's photo and its blurred twin are on March: January takes
        // another month's photo and says so.
        QVERIFY(files.at(0) != january && files.at(0) != Photo(u"2024/jan-unscharf.jpg"_s));
        QVERIFY(!files.at(0).isEmpty());
        QVERIFY2(TileImage(&dialog, 1)->toolTip().contains(u"\nkein eigenes Foto für Januar, "_s),
                 qPrintable(TileImage(&dialog, 1)->toolTip()));
        for (int m : {2, 4, 5, 6, 7, 8, 9, 10, 11})
            QCOMPARE(files.at(m - 1), Photo(expected.at(m - 1).Name));
        // All twelve paths must differ, so the photo January receives instead is not also used on
        // another month.
        QStringList unique = files;
        unique.removeDuplicates();
        QCOMPARE(unique.size(), 12);
        break;
    }
    // Cancel places nothing, so only March keeps a photo and every other tile stays empty.
    default:
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(files.at(m - 1), m == 3 ? january : QString());
        break;
    }
}

void TestPhotoSuggestDialog::folderWithoutPictures()
{
    TWorkflowFixture t;
    TDialogRecorder dialogs;
    TMessageRecorder messages;
    const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
    TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // No pictures are put in this folder. The message must quote the path exactly as the folder
    // dialog returned it.
    const QString empty = t.Dir.filePath(u"Bilder"_s);
    dialogs.FolderAnswers << empty;
    ChooseFromMenu(dialog, u"PM_Suggest_Folder"_s);
    QCOMPARE(messages.Texts,
             QStringList{u"Im Ordner \"%1\" und seinen Unterordnern wurde kein lesbares Bild gefunden."_s.arg(empty)});
    // When the folder yields no picture, no tile receives a file.
    for (int m = 1; m <= 12; ++m)
        QVERIFY(TilePage(dialog, m).FileName.isEmpty());
}

QTEST_MAIN(TestPhotoSuggestDialog)
#include "tst_photosuggest_dialog.moc"
