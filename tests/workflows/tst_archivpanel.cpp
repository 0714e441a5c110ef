/*
 * Drives the archive panel through whole user workflows against a real program database in a
 * temporary folder, checking both what the thumbnail strip shows and what the database stores.
 * Each test builds a fixture with photo files, seeds archives through the database functions,
 * constructs a TArchivPanel on that database and calls LoadArchivList before acting. Actions go
 * through the panel's named QActions, through mouse and key events on thumbnails, or through drag
 * and drop events sent to the strip's viewport. Recorders answer message boxes and file dialogs
 * with preset results and keep their texts for the checks.
 */
#include "DialogRecorders.h"
#include "NoxFilesThumbs.h"
#include "TThumbItem.h"
#include "TVistaQuadButton.h"
#include "TestRecorders.h"
#include "Unit_ArchivPanel.h"
#include "Unit_DLG_Archiv_Name.h"
#include "Unit_StoreArchive.h"
#include "WorkflowTestSupport.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

// Each private slot is one workflow with its own fixture, so no database, file or panel state
// carries from one test to the next.
class TestArchivPanel : public QObject
{
    Q_OBJECT

    static QString NewArchiv(TSQLiteDatabase &db, const QString &name, const QStringList &pictures)
    {
        // id starts empty and is filled by SaveArchivName; the value it holds afterwards goes to
        // SaveArchivPictures and is the one the panel later reports as SelectedArchivID.
        QString id;
        SaveArchivName(db, id, name);
        SaveArchivPictures(db, name, pictures, id);
        return id;
    }
    static QStringList Stored(TSQLiteDatabase &db, const QString &id)
    {
        // Read straight from the database, bypassing the panel, so a test can compare what was
        // persisted with what Shown reports from the strip.
        QStringList pictures;
        LoadArchivPictures(db, pictures, id);
        return pictures;
    }
    static TNoxFilesThumbs *Strip(const TArchivPanel &panel)
    {
        return Child<TNoxFilesThumbs>(&panel, QStringLiteral("ScrollBox_Archiv"));
    }
    static QComboBox *Archives(const TArchivPanel &panel)
    {
        return Child<QComboBox>(&panel, QStringLiteral("ComboBox_Archive"));
    }
    static QStringList Shown(const TArchivPanel &panel)
    {
        // The file paths of the strip's thumbnails, in strip order.
        QStringList list;
        Strip(panel)->GetThumbsFilesList(list);
        return list;
    }
    static QString WriteFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // When the file cannot be opened nothing is written, but the path is still returned, so
        // the failure surfaces in a later check rather than here.
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    static void Show(TArchivPanel &panel)
    {
        // The fixed 260 by 400 size is what the tile positions and the combo box geometry expected
        // in looksFinished rest on.
        panel.resize(260, 400);
        panel.show();
        // Waiting for exposure makes sure later mouse clicks and the grab reach a visible widget.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
    }
    /// The items of the archive menu its button opens that can be chosen.
    static QStringList Enabled(TArchivPanel &panel)
    {
        // Clicking the button is what opens the menu; only after that are its actions read.
        Child<TVistaQuadButton>(&panel, QStringLiteral("Button_Archiv_Menu"))->Click();
        auto *menu = Child<QMenu>(&panel, QStringLiteral("PopupMenu_Archiv_Menu"));
        QStringList names;
        for (QAction *action : menu->actions())
            if (!action->isSeparator() && action->isEnabled())
                names << action->objectName();
        // Closed again so the panel is left without an open menu for the next step.
        menu->close();
        return names;
    }
    /// The popup menu of the thumbnail at index, opened and closed by the
    /// user: its items then act on that thumbnail.
    static void OpenTilePopup(const TArchivPanel &panel, int index)
    {
        TThumbItem *tile = Strip(panel)->ThumbItem(index);
        // The event is sent to the tile itself, so the panel learns which thumbnail the menu
        // belongs to.
        QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(5, 5), tile->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(tile, &context);
        // The menu is closed at once; its actions stay reachable through Trigger, which is how the
        // tests choose an item.
        Child<QMenu>(&panel, QStringLiteral("PopupMenu_Archiv"))->close();
    }

private slots:
    // Makes TThumbItem pointers known to Qt's meta-type system before any test runs, which signal
    // arguments of that type need for queued delivery or spying.
    void initTestCase() { qRegisterMetaType<TThumbItem *>(); }

    void loadingDropsVanishedFilesAndSavesTheRest()
    {
        TWorkflowFixture t;
        const QString first = t.Photo(QStringLiteral("erstes.jpg"));
        const QString second = t.Photo(QStringLiteral("zweites.jpg"));
        const QString third = t.Photo(QStringLiteral("drittes.jpg"));
        // On a stick that is not plugged in: its folder is missing as a whole.
        QVERIFY(QDir().mkpath(t.Dir.filePath(QStringLiteral("Bilder/stick/Urlaub"))));
        const QString onStick = t.Photo(QStringLiteral("stick/Urlaub/am Meer.jpg"));
        const QString id = NewArchiv(*t.Db, QStringLiteral("Urlaub"), {first, second, onStick, third});
        const QString other = NewArchiv(*t.Db, QStringLiteral("Garten"), {third});
        QFile::remove(first);
        QFile::remove(second);
        // first and second vanish from a folder that still exists, while onStick vanishes together
        // with its whole folder; the lists below show that only the first kind is dropped.
        QVERIFY(QDir(t.Dir.filePath(QStringLiteral("Bilder/stick"))).removeRecursively());

        TArchivPanel panel(*t.Db);
        panel.LoadArchivList();
        QCOMPARE(Archives(panel)->count(), 2);
        // Urlaub, saved first, is item 0 and is the selection right after loading.
        QCOMPARE(Archives(panel)->itemText(0), QStringLiteral("Urlaub"));
        QCOMPARE(panel.SelectedArchivID(), id);
        QCOMPARE(panel.SelectedArchivName(), QStringLiteral("Urlaub"));
        QCOMPARE(Shown(panel), (QStringList{onStick, third}));
        // The database holds the same pruned list as the strip, so the loaded list was written
        // back.
        QCOMPARE(Stored(*t.Db, id), (QStringList{onStick, third}));
        // onStick still gets a tile although its file is gone.
        QCOMPARE(Strip(panel)->ThumbItemCount(), 2);

        // The window hears of every other choice: its photo menu item depends on it.
        QSignalSpy changed(&panel, &TArchivPanel::SelectedArchivChanged);
        // One SelectedArchivChanged per change of the combo box, and the strip reloads with the
        // other archive's pictures.
        Archives(panel)->setCurrentIndex(1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(panel.SelectedArchivID(), other);
        QCOMPARE(Shown(panel), QStringList{third});
        Archives(panel)->setCurrentIndex(0);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(panel.SelectedArchivID(), id);
        QCOMPARE(Shown(panel), (QStringList{onStick, third}));
    }

    void archiveOfADatabaseThatRefusesWritesStillShows()
    {
        TWorkflowFixture t;
        const QString first = t.Photo(QStringLiteral("erstes.jpg"));
        const QString second = t.Photo(QStringLiteral("zweites.jpg"));
        const QString id = NewArchiv(*t.Db, QStringLiteral("Urlaub"), {first, second});
        QFile::remove(first);
        // The trigger aborts every UPDATE on tab_archive, so writing back the pruned list cannot
        // succeed.
        ExecWrite(*t.Db, {QStringLiteral("CREATE TRIGGER gesperrt BEFORE UPDATE ON tab_archive "
                                         "BEGIN SELECT RAISE(ABORT, 'schreibgeschützt'); END")});
        // Answering OK keeps any message box from blocking; the check below expects none to be
        // shown at all.
        TMessageRecorder messages(TModalResult::OK);

        TArchivPanel panel(*t.Db);
        panel.LoadArchivList();
        // The strip still shows the pruned list, while the database keeps both paths, and the
        // failed write raises no message.
        QCOMPARE(Shown(panel), QStringList{second});
        QCOMPARE(Stored(*t.Db, id), (QStringList{first, second}));
        QCOMPARE(messages.Texts, QStringList());
    }

    void addingSeveralRefusesDuplicatesWhateverTheCase()
    {
        TWorkflowFixture t;
        TMessageRecorder messages;
        TDialogRecorder dialogs;
        const QString kept = t.Photo(QStringLiteral("a.jpg"));
        const QString b = t.Photo(QStringLiteral("b.jpg"));
        const QString c = t.Photo(QStringLiteral("c.png"));
        const QString id = NewArchiv(*t.Db, QStringLiteral("Familie"), {kept});
        TArchivPanel panel(*t.Db);
        panel.LoadArchivList();

        QString upper = kept;
        // upper differs from kept only in letter case.
        upper.replace(QStringLiteral("a.jpg"), QStringLiteral("A.JPG"));
        // Four chosen files: b, upper, c and b again. upper matches kept and the second b matches
        // the b just added, so two messages appear and three pictures remain.
        dialogs.OpenAnswers << QStringList{b, upper, c, b};
        Trigger(&panel, QStringLiteral("PM_Archiv_Menu_AddPicture"));
        QCOMPARE(dialogs.OpenRequests.size(), 1);
        QCOMPARE(dialogs.OpenRequests[0].Title, QStringLiteral("Bild hinzufügen..."));
        QVERIFY(dialogs.OpenRequests[0].Multiple);
        QVERIFY(dialogs.OpenRequests[0].Filter.startsWith(QStringLiteral("JPG-Bilder (*.jpg *.jpeg);;BMP-Bilder (*.bmp);;")));
        QCOMPARE(messages.Texts, QStringList(2, QStringLiteral("Das Bild ist bereits im Archiv vorhanden.")));
        QCOMPARE(Shown(panel), (QStringList{kept, b, c}));
        QCOMPARE(Stored(*t.Db, id), (QStringList{kept, b, c}));
        QCOMPARE(Strip(panel)->ThumbItemCount(), 3);
        // A thumbnail's name is the file name alone, without its folder.
        QCOMPARE(Strip(panel)->ThumbItem(1)->ThumbName(), QStringLiteral("b.jpg"));

        // Cancelled: nothing changes.
        Trigger(&panel, QStringLiteral("PM_Archiv_Menu_AddPicture"));
        // No answer is queued any more, so the dialog yields nothing and the count stays 3.
        QCOMPARE(Stored(*t.Db, id).size(), 3);
    }

    void removingAndEmptying()
    {
        TWorkflowFixture t;
        // No is the default answer, so the first delete question is refused.
        TMessageRecorder messages(TModalResult::No);
        const QStringList photos = {t.Photo(QStringLiteral("1.jpg")), t.Photo(QStringLiteral("2.jpg")),
                                    t.Photo(QStringLiteral("3.jpg")), t.Photo(QStringLiteral("4.jpg"))};
        const QString id = NewArchiv(*t.Db, QStringLiteral("Alles"), photos);
        TArchivPanel panel(*t.Db);
        panel.LoadArchivList();
        Show(panel);

        // The Delete key on a selected thumbnail asks first, naming the picture.
        QTest::mouseClick(Strip(panel)->ThumbItem(1), Qt::LeftButton);
        // The question names the file name only, not the full path.
        QTest::keyClick(Strip(panel), Qt::Key_Delete);
        const QStringList question{QStringLiteral("Soll das Bild \"2.jpg\" aus dem Bildarchiv entfernt werden?")};
        QCOMPARE(messages.Texts, question);
        QCOMPARE(Stored(*t.Db, id), photos);
        // The next question is answered Yes, so the second Delete removes 2.jpg.
        messages.Answers = {TModalResult::Yes};
        QTest::keyClick(Strip(panel), Qt::Key_Delete);
        QCOMPARE(messages.Texts, question + question);
        QCOMPARE(Stored(*t.Db, id), (QStringList{photos[0], photos[2], photos[3]}));
        // After the removal no thumbnail is selected.
        QCOMPARE(Strip(panel)->ThumbIndex(), -1);
        // With Ctrl the key belongs to the window's menus, not to the archive.
        QTest::mouseClick(Strip(panel)->ThumbItem(1), Qt::LeftButton);
        // Ctrl+Delete leaves the stored list unchanged.
        QTest::keyClick(Strip(panel), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(Stored(*t.Db, id), (QStringList{photos[0], photos[2], photos[3]}));
        // Cleared so the check below proves the popup and the menu item delete without asking.
        messages.Texts.clear();
        // The thumbnail's popup menu.
        QTest::mousePress(Strip(panel)->ThumbItem(2), Qt::RightButton);
        // The list is now 1, 3, 4; index 2 is 4.jpg, which the popup's delete removes, leaving 1
        // and 3.
        OpenTilePopup(panel, 2);
        Trigger(&panel, QStringLiteral("PopupMenu_Archiv_Delete"));
        QCOMPARE(Stored(*t.Db, id), (QStringList{photos[0], photos[2]}));
        // The archive menu's item.
        QTest::mouseClick(Strip(panel)->ThumbItem(0), Qt::LeftButton);
        // Index 0 is 1.jpg, so only 3.jpg remains.
        Trigger(&panel, QStringLiteral("PM_Archiv_Menu_DeletePicture"));
        QCOMPARE(Stored(*t.Db, id), QStringList{photos[2]});
        QVERIFY(messages.Texts.isEmpty());

        Trigger(&panel, QStringLiteral("PM_Archiv_Menu_ClearPictures"));
        // Clearing does ask, and the default No keeps the last picture.
        QCOMPARE(messages.Texts, QStringList{QStringLiteral("Soll das Bildarchiv wirklich geleert werden?")});
        QCOMPARE(Stored(*t.Db, id), QStringList{photos[2]});
        messages.Answer = TModalResult::Yes;
        Trigger(&panel, QStringLiteral("PM_Archiv_Menu_ClearPictures"));
        QCOMPARE(Shown(panel), QStringList());
        // Pre-filled with a dummy entry so the check proves LoadArchivPictures empties the list
        // rather than leaving it untouched.
        QStringList pictures{QStringLiteral("x")};
        QVERIFY(LoadArchivPictures(*t.Db, pictures, id));
        QVERIFY(pictures.isEmpty());
        // Clearing empties the archive but keeps the archive itself.
        QCOMPARE(Archives(panel)->count(), 1);
        // With an empty archive the picture delete and clear items are disabled; adding pictures
        // and the archive commands stay.
        QCOMPARE(Enabled(panel), (QStringList{QStringLiteral("PM_Archiv_Menu_Add"), QStringLiteral("PM_Archiv_Menu_Edit"),
                                              QStringLiteral("PM_Archiv_Menu_Delete"),
                                              QStringLiteral("PM_Archiv_Menu_AddPicture")}));
    }

    void creatingRenamingAndDeletingArchives()
    {
        TWorkflowFixture t;
        // Yes is the default answer, so every delete question below is accepted.
        TMessageRecorder messages(TModalResult::Yes);
        const QString photo = t.Photo(QStringLiteral("bleibt.jpg"));
        const QString first = NewArchiv(*t.Db, QStringLiteral("Erstes"), {photo});
        TArchivPanel panel(*t.Db);
        panel.LoadArchivList();

        // Set up before the trigger, since the handler runs only once the name dialog shows.
        AnswerNameDialog<TDLG_Archiv_Name>(QStringLiteral("Neues"));
        Trigger(&panel, QStringLiteral("PM_Archiv_Menu_Add"));
        QCOMPARE(Archives(panel)->count(), 2);
        QCOMPARE(panel.SelectedArchivName(), QStringLiteral("Neues"));
        const QString created = panel.SelectedArchivID();
        // The new archive gets its own id, different from the first one.
        QVERIFY(!created.isEmpty() && created != first);
        QCOMPARE(Shown(panel), QStringList());

        Archives(panel)->setCurrentIndex(Archives(panel)->findText(QStringLiteral("Erstes")));
        QCOMPARE(panel.SelectedArchivID(), first);
        AnswerNameDialog<TDLG_Archiv_Name>(QStringLiteral("Umbenannt"));
        Trigger(&panel, QStringLiteral("PM_Archiv_Menu_Edit"));
        // Renaming keeps the archive at index 0 and current.
        QCOMPARE(Archives(panel)->currentIndex(), 0);
        QCOMPARE(Archives(panel)->itemText(0), QStringLiteral("Umbenannt"));
        QCOMPARE(panel.SelectedArchivName(), QStringLiteral("Umbenannt"));
        QCOMPARE(Shown(panel), QStringList{photo});
        QCOMPARE(Stored(*t.Db, first), QStringList{photo});
        // Saving the list afterwards keeps the new name.
        const QString added = t.Photo(QStringLiteral("dazu.jpg"));
        // Saving the picture list afterwards must not bring back the old name; the name read from
        // the database confirms it.
        panel.AddSheetPicture(added);
        QCOMPARE(Stored(*t.Db, first), (QStringList{photo, added}));
        QCOMPARE(LoadArchivList(*t.Db).at(0).Name, QStringLiteral("Umbenannt"));

        // Cancelled name dialog: nothing changes.
        AnswerNameDialog<TDLG_Archiv_Name>(QString());
        // An empty name rejects the dialog, so no archive is added.
        Trigger(&panel, QStringLiteral("PM_Archiv_Menu_Add"));
        QCOMPARE(Archives(panel)->count(), 2);

        Trigger(&panel, QStringLiteral("PM_Archiv_Menu_Delete"));
        QCOMPARE(messages.Texts.last(), QStringLiteral("Soll das Bildarchiv \"Umbenannt\" wirklich gelöscht werden?"));
        QCOMPARE(Archives(panel)->count(), 1);
        // Deleting the current archive moves the selection to the one that remains.
        QCOMPARE(panel.SelectedArchivID(), created);
        Trigger(&panel, QStringLiteral("PM_Archiv_Menu_Delete"));
        // With the last archive gone the combo box and strip are empty, and only adding a new
        // archive is enabled.
        QCOMPARE(Archives(panel)->count(), 0);
        QCOMPARE(Strip(panel)->GetThumbsCount(), 0);
        QVERIFY(LoadArchivList(*t.Db).isEmpty());
        QCOMPARE(Enabled(panel), QStringList{QStringLiteral("PM_Archiv_Menu_Add")});
    }

    void deleteAnsweredNoKeepsTheArchive()
    {
        TWorkflowFixture t;
        TMessageRecorder messages(TModalResult::No);
        // An archive without pictures, so only the archive delete is at stake.
        NewArchiv(*t.Db, QStringLiteral("Bleibt"), {});
        TArchivPanel panel(*t.Db);
        panel.LoadArchivList();
        Trigger(&panel, QStringLiteral("PM_Archiv_Menu_Delete"));
        // Exactly one question is shown, and No keeps the archive both in the database and in the
        // combo box.
        QCOMPARE(messages.Texts.size(), 1);
        QCOMPARE(LoadArchivList(*t.Db).size(), 1);
        QCOMPARE(Archives(panel)->count(), 1);
    }

    void picturesGoIntoTheSheet()
    {
        TWorkflowFixture t;
        const QString photo = t.Photo(QStringLiteral("blatt.jpg"));
        const QString gone = t.Photo(QStringLiteral("gleich-weg.jpg"));
        NewArchiv(*t.Db, QStringLiteral("Blatt"), {photo, gone});
        TArchivPanel panel(*t.Db);
        panel.LoadArchivList();
        Show(panel);
        QFile::remove(gone); // vanished after loading: stays, but does nothing
        QSignalSpy inserted(&panel, &TArchivPanel::InsertPicture);
        QSignalSpy background(&panel, &TArchivPanel::BackgroundPicture);

        QTest::mouseDClick(Strip(panel)->ThumbItem(0), Qt::LeftButton);
        // Only the tile whose file still exists emits InsertPicture; the vanished one does
        // nothing.
        QTest::mouseDClick(Strip(panel)->ThumbItem(1), Qt::LeftButton);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.last().at(0).toString(), photo);

        QTest::mouseClick(Strip(panel)->ThumbItem(0), Qt::LeftButton);
        // Return on the selected thumbnail inserts it too, raising the count to 2.
        QTest::keyClick(Strip(panel), Qt::Key_Return);
        QCOMPARE(inserted.count(), 2);

        // Popup items act on the thumbnail the menu opened on.
        Trigger(&panel, QStringLiteral("PopupMenu_Archiv_Hintergrund"));
        // Before any popup has opened, the item has no thumbnail to act on and emits nothing.
        QCOMPARE(background.count(), 0);
        OpenTilePopup(panel, 0);
        Trigger(&panel, QStringLiteral("PopupMenu_Archiv_Hintergrund"));
        Trigger(&panel, QStringLiteral("PopupMenu_Archiv_Bild"));
        // After the popup opened on tile 0, the background item emits once with its path and the
        // picture item raises the insert count to 3.
        QCOMPARE(background.count(), 1);
        QCOMPARE(background.last().at(0).toString(), photo);
        QCOMPARE(inserted.count(), 3);
        // Neither item removes a thumbnail from the strip.
        QCOMPARE(Strip(panel)->GetThumbsCount(), 2);
    }

    void sheetPhotoIntoTheArchive()
    {
        TWorkflowFixture t;
        TMessageRecorder messages;
        const QString photo = t.Photo(QStringLiteral("Bogen.jpg"));
        TArchivPanel panel(*t.Db);
        panel.LoadArchivList();
        // Without any archive there is nowhere to add a sheet picture.
        QVERIFY(!panel.CanAddSheetPicture(photo));
        const QString id = NewArchiv(*t.Db, QStringLiteral("Neu"), {});
        panel.LoadArchivList();
        QVERIFY(panel.CanAddSheetPicture(photo));
        // A path with no file behind it is refused.
        QVERIFY(!panel.CanAddSheetPicture(photo + QStringLiteral(".weg")));

        panel.AddSheetPicture(photo);
        QCOMPARE(Stored(*t.Db, id), QStringList{photo});
        QCOMPARE(Strip(panel)->ThumbItemCount(), 1);
        QCOMPARE(Strip(panel)->ThumbItem(0)->ThumbName(), QStringLiteral("Bogen.jpg"));
        // A copy of the path in other letter case counts as the same picture and is refused with a
        // message.
        panel.AddSheetPicture(photo.toUpper());
        QCOMPARE(messages.Texts, QStringList{QStringLiteral("Das Bild ist bereits im Archiv vorhanden.")});
        QCOMPARE(Stored(*t.Db, id), QStringList{photo});
    }

    // A file that does not read as a picture is named and left out, not
    // added as a blank tile.
    void brokenFileIsNamedNotAdded_data()
    {
        // One row adds the files through the add dialog, the other drops them from a file manager.
        QTest::addColumn<bool>("dropped");
        QTest::newRow("add dialog") << false;
        QTest::newRow("file manager") << true;
    }
    void brokenFileIsNamedNotAdded()
    {
        QFETCH(bool, dropped);
        TWorkflowFixture t;
        TMessageRecorder messages;
        TDialogRecorder dialogs;
        const QString photo = t.Photo(QStringLiteral("Garten.jpg"));
        const QString broken = WriteFile(t.Dir.filePath(QStringLiteral("Bilder/kaputt.jpg")),
                                         QByteArray("\xFF\xD8\xFF\xE0 abgebrochen", 16) + QByteArray(4000, '\x11'));
        const QString id = NewArchiv(*t.Db, QStringLiteral("Garten"), {});
        TArchivPanel panel(*t.Db);
        panel.LoadArchivList();
        Show(panel);
        if (dropped) {
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(broken), QUrl::fromLocalFile(photo)});
            QWidget *target = Strip(panel)->viewport();
            // The drag enter goes first so the viewport accepts the drop that follows.
            QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
        } else {
            dialogs.OpenAnswers << QStringList{broken, photo};
            Trigger(&panel, QStringLiteral("PM_Archiv_Menu_AddPicture"));
        }
        QCOMPARE(Stored(*t.Db, id), QStringList{photo});
        QCOMPARE(Shown(panel), QStringList{photo});
        QCOMPARE(messages.Texts.size(), 1);
        // The message names the broken file by its full path in native separators.
        QVERIFY2(messages.Texts.first().contains(QDir::toNativeSeparators(broken)), qPrintable(messages.Texts.first()));
    }

    void filesFromTheFileManager()
    {
        TWorkflowFixture t;
        TMessageRecorder messages;
        const QString photo = t.Photo(QStringLiteral("gezogen.jpg"));
        // An empty text file dropped together with the photo.
        const QString text = WriteFile(t.Dir.filePath(QStringLiteral("Bilder/brief.txt")), QByteArray());
        const QString id = NewArchiv(*t.Db, QStringLiteral("Ziel"), {});
        TArchivPanel panel(*t.Db);
        panel.LoadArchivList();
        Show(panel);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(photo), QUrl::fromLocalFile(text)});
        QWidget *target = Strip(panel)->viewport();
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        // Only the photo is stored.
        QCOMPARE(Stored(*t.Db, id), QStringList{photo});
        // A drop reaches the widget its drag entered.
        QDragEnterEvent enterAgain(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enterAgain);
        QDropEvent again(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &again);
        QCOMPARE(Stored(*t.Db, id), QStringList{photo});
        // Across both drops exactly one message is shown, and the second drop stores nothing new.
        QCOMPARE(messages.Texts.size(), 1);
    }

    void looksFinished()
    {
        TWorkflowFixture t;
        QStringList photos;
        // Fourteen photos with hue steps of 25; every third, starting with p0, is portrait 450 by
        // 600 and the others are 800 by 600.
        for (int i = 0; i < 14; ++i)
            photos << t.Photo(QStringLiteral("p%1.jpg").arg(i), QColor::fromHsv(i * 25, 160, 200),
                              i % 3 ? QSize(800, 600) : QSize(450, 600));
        NewArchiv(*t.Db, QStringLiteral("Ansicht"), photos);
        TArchivPanel panel(*t.Db);
        panel.LoadArchivList();
        Show(panel);
        // Thumbnails may still be loading; the wait of up to 30 seconds happens only then.
        if (Strip(panel)->ThumbsLoading()) {
            QSignalSpy loaded(Strip(panel), &TNoxFilesThumbs::ThumbsLoaded);
            QVERIFY(loaded.wait(30000));
        }
        QTest::mouseClick(Strip(panel)->ThumbItem(1), Qt::LeftButton);
        const QImage shot = panel.grab().toImage();
        // The grab is saved so the look can be inspected by eye.
        shot.save(QStringLiteral("/tmp/lumisto_archivpanel.png"));
        // Two tiles to a row in the 260 pixel panel, the strip with its line below.
        QCOMPARE(Strip(panel)->ThumbItem(1)->pos(), QPoint(121, 10));
        QCOMPARE(Strip(panel)->ThumbItem(2)->pos(), QPoint(10, 111));
        QCOMPARE(QColor(shot.pixel(5, panel.height() - 39)), QColor(159, 169, 175));
        QCOMPARE(Archives(panel)->geometry(), QRect(40, 8, 203, 22));
    }

    // A picture whose path the database cannot keep (its code page lacks a
    // character) is refused with a message naming it: stored, it would come
    // back with "?" and drop out of the archive at the next start.
    void pathsTheDatabaseCannotKeepAreRefused()
    {
        TWorkflowFixture t;
        TMessageRecorder messages;
        TDialogRecorder dialogs;
        const QString german = t.Photo(QStringLiteral("Grüße Köln.jpg"));
        const QString polish = t.Photo(QStringLiteral("Łódź.jpg"));
        const QString id = NewArchiv(*t.Db, QStringLiteral("Reisen"), {});
        TArchivPanel panel(*t.Db);
        panel.LoadArchivList();
        // The Polish name comes first, so refusing it must not stop the German one after it.
        dialogs.OpenAnswers << QStringList{polish, german};
        Trigger(&panel, QStringLiteral("PM_Archiv_Menu_AddPicture"));
        QCOMPARE(messages.Texts.size(), 1);
        // The message names the refused path in native separators.
        QVERIFY2(messages.Texts[0].contains(QDir::toNativeSeparators(polish)), qPrintable(messages.Texts[0]));
        QCOMPARE(Stored(*t.Db, id), QStringList{german});
        // The sheet's photo goes the same way.
        panel.AddSheetPicture(polish);
        QCOMPARE(messages.Texts.size(), 2);
        // The same check applies to AddSheetPicture: a second message and no change to the stored
        // list.
        QCOMPARE(Stored(*t.Db, id), QStringList{german});
        TArchivPanel again(*t.Db);
        again.LoadArchivList();
        // A second panel on the same database loads only the German path, so nothing unkeepable
        // was stored.
        QCOMPARE(Shown(again), QStringList{german});
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestArchivPanel)
#include "tst_archivpanel.moc"
