/*
 * Drives the store dialogs for projects, title pages, templates and picture archives the way a
 * user would, with mouse clicks and keys sent to a shown dialog, and then checks both the widgets
 * and what the store holds. Each test opens its own TTempDatabase, fills it directly through the
 * store functions or AddEntry, builds a dialog on that database, and reads the outcome through
 * result() and the dialog's getters. The helpers in the anonymous namespace give every test the
 * same sample design, row clicks, button clicks and list reading. Slots ending in _data supply the
 * rows that the slot of the same name reads with QFETCH.
 */
#include "DialogRecorders.h"
#include "StoreDialogTestSupport.h"
#include "StoreTestSupport.h"
#include "TNoxDsgEdit.h"
#include "TVistaQuadButton.h"
#include "TVistaQuadCheckBox.h"
#include "TestRecorders.h"
#include "Unit_DLG_Archiv_Name.h"
#include "Unit_DLG_Projekt_Open.h"
#include "Unit_DLG_Projekt_Save.h"
#include "Unit_DLG_Termine.h"
#include "Unit_DLG_Vorlage_Open.h"
#include "Unit_DLG_Vorlage_Save.h"
#include "Unit_DbValues.h"
#include "Unit_StoreArchive.h"
#include "Unit_StoreCover.h"
#include "Unit_StoreVorlagen.h"

#include <QListWidget>
#include <QScreen>

using namespace Qt::StringLiterals;

// Registers the enum with the meta-type system so that QTest::addColumn and QFETCH can carry it as
// a column type.
Q_DECLARE_METATYPE(TProjektMode)

namespace {
// Mixes umlauts, ß, an en dash and the euro sign, so saving and reading it back checks more than
// plain ASCII. vorlageSaveNewAndOpen compares it with GermanNameBytes as stored.
const QString GermanName = u"Grüße für Jörg – 5 €"_s;
// The same name as Windows-1252 bytes, as the file keeps it.
const QByteArray GermanNameBytes("Gr\xfc\xdf" "e f\xfcr J\xf6rg \x96 5 \x80");

// Sets many fields away from their defaults, including non-ASCII text and a path, so a design
// compared after a round trip through the store shows any field that was lost. Only the texture
// index changes with the argument. That lets tests tell templates apart, as
// vorlageOverwriteKeepsName does when it expects TexturIndex 4 on the second template.
TDesignData SampleDesign(int texture)
{
    TDesignData d;
    d.ShowHorLines = true;
    d.ShowTermine = true;
    d.ColorBack = RGBColor(255, 255, 255);
    d.ColorHead = RGBColor(218, 218, 219);
    d.ColorHoli = RGBColor(255, 0, 0);
    d.BackMode = 2;
    d.TexturIndex = texture;
    d.BackPicture = u"/bilder/Hintergrund Köln.jpg"_s;
    d.SmoothEdges = true;
    d.SmoothWidth = 140;
    d.SmoothColor = RGBColor(11, 53, 200);
    d.CalendarFont = u"Liberation Serif"_s;
    d.CalendarText = u"Mein Jahr €"_s;
    return d;
}

// QVERIFY returns only from this helper, so a caller keeps running after a failed check here,
// although the failure is still recorded.
void ClickEntry(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    QVERIFY(item);
    QVERIFY(list->isEnabled());
    // Items are drawn in the viewport, so the click goes to the viewport at the item's centre in
    // viewport coordinates, just as a real mouse click would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    // Confirms that the click landed on the intended row and that the list selected it.
    QVERIFY(item->isSelected());
}

void Click(QWidget *dialog, const QString &name)
{
    // Finds the button by its object name. A null result means the dialog has no button of that
    // name.
    auto *button = Child<TVistaQuadButton>(dialog, name);
    QVERIFY(button);
    // The buttons follow every change at once.
    QVERIFY2(button->isEnabled(), qPrintable(name));
    // Clicking a disabled button would do nothing without any error, which is why the check above
    // stops the test first.
    QTest::mouseClick(button, Qt::LeftButton);
}

// Collects the item texts in row order so a whole list can be compared with one QCOMPARE.
QStringList Texts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

/// Saves a project or cover directly through the store; returns its identifier.
QString AddEntry(TSQLiteDatabase &db, TProjektMode mode, const QString &name)
{
    // Title pages are saved through SaveCover with an empty identifier and a default record, and
    // the new identifier comes back in id. Projects are saved through SaveProjekt, which fills
    // Projekt_ID in the struct.
    if (mode == TProjektMode::PM_COVER) {
        QString id;
        SaveCover(db, id, name, TCoverRecord());
        return id;
    }
    TProjektData projekt;
    projekt.Name = name;
    SaveProjekt(db, projekt);
    return projekt.Projekt_ID;
}
} // namespace

// Each private slot is one test case, run by QTEST_MAIN in the order of declaration.
class TestListDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs the open test once for year projects and once for title pages.
    void projektOpenListsAndOpens_data()
    {
        QTest::addColumn<TProjektMode>("mode");
        QTest::newRow("year projects") << TProjektMode::PM_CALENDAR;
        QTest::newRow("title pages") << TProjektMode::PM_COVER;
    }

    // The list must hold only the current mode's entries, in the order they were added and with
    // duplicate names kept, and selecting a row must give that row's identifier.
    void projektOpenListsAndOpens()
    {
        QFETCH(TProjektMode, mode);
        TTempDatabase t;
        // The other mode's table must not show up.
        AddEntry(*t.Db, mode == TProjektMode::PM_COVER ? TProjektMode::PM_CALENDAR : TProjektMode::PM_COVER,
                 u"Fremd"_s);
        AddEntry(*t.Db, mode, u"Zebra"_s);
        // The middle entry sits between two entries named "Zebra", so only its row, not a name
        // lookup, can lead to its identifier.
        const QString second = AddEntry(*t.Db, mode, GermanName);
        AddEntry(*t.Db, mode, u"Zebra"_s);

        TDLG_Projekt_Open dialog(*t.Db, mode);
        ShowDialog(&dialog);
        QCOMPARE(dialog.windowTitle(), u"Projekt öffnen"_s);
        auto *list = Child<QListWidget>(&dialog, u"ListBox_Projekte"_s);
        // The expected order is insertion order, not the alphabet. Both "Zebra" rows appear, and
        // the other mode's "Fremd" entry does not.
        QCOMPARE(Texts(list), QStringList({u"Zebra"_s, GermanName, u"Zebra"_s}));
        // No identifier is reported before the user selects a row.
        QCOMPARE(dialog.GetProjektID(), QString());
        auto *open = Child<TVistaQuadButton>(&dialog, u"Button_Open"_s);
        auto *remove = Child<TVistaQuadButton>(&dialog, u"Button_Delete"_s);
        // Open and Delete both stay disabled until a row is selected.
        QVERIFY(!open->isEnabled() && !remove->isEnabled());

        ClickEntry(list, 1);
        QVERIFY(open->isEnabled() && remove->isEnabled());
        QCOMPARE(dialog.GetProjektID(), second);
        Click(&dialog, u"Button_Open"_s);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.GetProjektID(), second);
    }

    // Enter accepts even when no row is selected, and Escape rejects. The key is stored as an int
    // and cast back to Qt::Key when it is sent.
    void projektOpenKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("select");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter on an entry") << int(Qt::Key_Return) << true << int(QDialog::Accepted);
        QTest::newRow("Enter on nothing") << int(Qt::Key_Return) << false << int(QDialog::Accepted);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << true << int(QDialog::Rejected);
    }

    void projektOpenKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, select);
        QFETCH(int, result);
        TTempDatabase t;
        const QString id = AddEntry(*t.Db, TProjektMode::PM_CALENDAR, u"Urlaub"_s);
        TDLG_Projekt_Open dialog(*t.Db, TProjektMode::PM_CALENDAR);
        ShowDialog(&dialog);
        auto *list = Child<QListWidget>(&dialog, u"ListBox_Projekte"_s);
        if (select)
            ClickEntry(list, 0);
        // The window sees the key first, wherever the focus is.
        auto *cancel = Child<TVistaQuadButton>(&dialog, u"Button_Cancel"_s);
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key(key));
        // Both keys close the dialog, so only result() tells acceptance from rejection.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
        // With no selection the accepted dialog reports an empty identifier. Only accepted rows
        // are checked.
        if (result == QDialog::Accepted)
            QCOMPARE(dialog.GetProjektID(), select ? id : QString());
    }

    // Covers deletion by button and by the Delete key on the list, answered with yes or with no.
    void projektDelete_data()
    {
        QTest::addColumn<TProjektMode>("mode");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("projects, yes") << TProjektMode::PM_CALENDAR << true << false;
        QTest::newRow("projects, no") << TProjektMode::PM_CALENDAR << false << false;
        QTest::newRow("covers, yes, Delete key") << TProjektMode::PM_COVER << true << true;
        QTest::newRow("covers, no") << TProjektMode::PM_COVER << false << false;
    }

    void projektDelete()
    {
        QFETCH(TProjektMode, mode);
        QFETCH(bool, yes);
        QFETCH(bool, byKey);
        TTempDatabase t;
        AddEntry(*t.Db, mode, u"Eins"_s);
        AddEntry(*t.Db, mode, u"Zwei"_s);
        // Created before the dialog and given the reply the confirmation question should get. Its
        // Texts collects the questions that were asked.
        TMessageRecorder messages(yes ? TModalResult::Yes : TModalResult::No);
        TDLG_Projekt_Open dialog(*t.Db, mode);
        ShowDialog(&dialog);
        auto *list = Child<QListWidget>(&dialog, u"ListBox_Projekte"_s);
        ClickEntry(list, 0);
        if (byKey)
            QTest::keyClick(list, Qt::Key_Delete);
        else
            Click(&dialog, u"Button_Delete"_s);
        // Exactly one confirmation question is asked, whichever answer is given.
        QCOMPARE(messages.Texts, QStringList{u"Sind Sie sicher, dass das gewählte Projekt gelöscht werden soll?"_s});
        const QStringList expected = yes ? QStringList{u"Zwei"_s} : QStringList{u"Eins"_s, u"Zwei"_s};
        QCOMPARE(Texts(list), expected);
        // Reads the names back from the store, so the test checks that the deletion reached the
        // database and not just the list.
        QStringList stored;
        for (const TProjektListEntry &entry : LoadProjektList(*t.Db, mode))
            stored.append(entry.Name);
        QCOMPARE(stored, expected);
        // The selected identifier is cleared only when the entry was really deleted.
        QCOMPARE(dialog.GetProjektID().isEmpty(), yes);
        // Deleting never closes the dialog.
        QVERIFY(dialog.isVisible());
    }

    void projektSave_data()
    {
        QTest::addColumn<TProjektMode>("mode");
        QTest::newRow("year projects") << TProjektMode::PM_CALENDAR;
        QTest::newRow("title pages") << TProjektMode::PM_COVER;
    }

    // Walks through both save modes. A new name needs a non-blank text, and saving over an entry
    // needs a selected row. Either way Enter accepts without writing anything.
    void projektSave()
    {
        QFETCH(TProjektMode, mode);
        TTempDatabase t;
        AddEntry(*t.Db, mode, u"Alt"_s);
        const QString id = AddEntry(*t.Db, mode, u"Älter"_s);
        TDLG_Projekt_Save dialog(*t.Db, mode);
        ShowDialog(&dialog);
        QCOMPARE(dialog.windowTitle(), u"Projekt speichern"_s);
        auto *isNew = Child<TVistaQuadCheckBox>(&dialog, u"CheckBox_New"_s);
        auto *under = Child<TVistaQuadCheckBox>(&dialog, u"CheckBox_Save"_s);
        auto *name = Child<TNoxDsgEdit>(&dialog, u"Edit_Name"_s);
        auto *list = Child<QListWidget>(&dialog, u"ListBox_Projekte"_s);
        auto *save = Child<TVistaQuadButton>(&dialog, u"Button_Save"_s);
        // Starts in new-name mode with the name edit enabled, the list disabled and Save disabled
        // until a name is given.
        QVERIFY(isNew->Checked());
        QVERIFY(!under->Checked());
        QCOMPARE(Texts(list), QStringList({u"Alt"_s, u"Älter"_s}));
        QVERIFY(name->isEnabled() && !list->isEnabled() && !save->isEnabled());

        // A name of blanks is no name.
        QTest::keyClicks(name, u"   "_s);
        QVERIFY(!save->isEnabled());
        // A name made only of blanks gives an empty result.
        QCOMPARE(dialog.GetProjektName(), QString());
        name->setText(u" Neu "_s);
        QVERIFY(save->isEnabled());
        // A name with real text is returned untrimmed, blanks included.
        QCOMPARE(dialog.GetProjektName(), u" Neu "_s);

        // The other option clears the first; the name no longer counts.
        QTest::mouseClick(under, Qt::LeftButton, {}, QPoint(7, 7));
        QVERIFY(under->Checked());
        QVERIFY(!isNew->Checked());
        QCOMPARE(dialog.GetProjektName(), QString());
        // In save-over mode the name edit is off, the list is on, and Save waits until a row is
        // selected.
        QVERIFY(!name->isEnabled() && list->isEnabled() && !save->isEnabled());
        ClickEntry(list, 1);
        QVERIFY(save->isEnabled());
        QCOMPARE(dialog.GetProjektID(), id);

        // Return on the list accepts in save-over mode, and the dialog then reports the chosen
        // entry's identifier.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.GetProjektID(), id);
        // The dialog writes nothing itself.
        QCOMPARE(LoadProjektList(*t.Db, mode).size(), 2);
    }

    // Saves a new template under GermanName, then checks the raw stored bytes, then opens the
    // template and expects the same design back.
    void vorlageSaveNewAndOpen()
    {
        TTempDatabase t;
        const TDesignData saved = SampleDesign(7);
        {
            TDLG_Vorlage_Save dialog(*t.Db, saved);
            ShowDialog(&dialog);
            QCOMPARE(dialog.windowTitle(), u"Vorlage speichern"_s);
            auto *name = Child<TNoxDsgEdit>(&dialog, u"Edit_Name"_s);
            name->setFocus();
            // Leaves out the final euro sign so that it can arrive as a typed key event below.
            name->setText(GermanName.chopped(1));
            // The last character typed as a user types it.
            QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, u"€"_s, Qt::NoModifier);
            QCOMPARE(dialog.GetVorlageName(), GermanName);
            QCOMPARE(dialog.GetVorlageID(), QString());
            auto *save = Child<TVistaQuadButton>(&dialog, u"Button_Save"_s);
            QVERIFY(save->isEnabled());
            // Return in the name edit accepts the dialog. The edit is looked up again, which gives
            // the same widget as name.
            QTest::keyClick(Child<TNoxDsgEdit>(&dialog, u"Edit_Name"_s), Qt::Key_Return);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        // Reads the column straight from the file, without the store's text conversion, so the
        // test sees the exact stored bytes.
        RawConnection raw(t.Path);
        QCOMPARE(raw.Column("SELECT Name FROM tab_vorlagen"), QList<QByteArray>{GermanNameBytes});

        TDesignData design;
        TDLG_Vorlage_Open dialog(*t.Db, design);
        ShowDialog(&dialog);
        QCOMPARE(dialog.windowTitle(), u"Vorlage öffnen"_s);
        auto *list = Child<QListWidget>(&dialog, u"ListBox_Vorlagen"_s);
        QCOMPARE(Texts(list), QStringList{GermanName});
        ClickEntry(list, 0);
        // The first template stored in an empty database gets this identifier.
        QCOMPARE(dialog.GetVorlageID(), u"VL00000001"_s);
        QVERIFY(Child<TVistaQuadButton>(&dialog, u"Button_Open"_s)->isEnabled());
        // A double click on the row accepts the dialog and loads the template into design, which
        // was passed by reference.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(design, saved);
    }

    void saveRightAfterClearingTheName()
    {
        TTempDatabase t;
        TDLG_Vorlage_Save dialog(*t.Db, SampleDesign(5));
        ShowDialog(&dialog);
        auto *name = Child<TNoxDsgEdit>(&dialog, u"Edit_Name"_s);
        name->setText(u"Sommer"_s);
        QVERIFY(Child<TVistaQuadButton>(&dialog, u"Button_Save"_s)->isEnabled());
        // Enter before the timer has seen the name go: no template without a name.
        name->setText(u"  "_s);
        // Return comes right after the name is cleared, with no event processing in between, so
        // Save may still look enabled. The dialog must refuse anyway, stay open and store nothing.
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QVERIFY(LoadVorlagenList(*t.Db).isEmpty());
    }

    // Saves over the first of two templates. The design must change, while its name and identifier
    // stay the same and the other template stays untouched.
    void vorlageOverwriteKeepsName()
    {
        TTempDatabase t;
        SaveVorlage(*t.Db, QString(), u"Erste"_s, SampleDesign(3));
        SaveVorlage(*t.Db, QString(), u"Zweite"_s, SampleDesign(4));
        const TDesignData replacement = SampleDesign(12);
        TDLG_Vorlage_Save dialog(*t.Db, replacement);
        ShowDialog(&dialog);
        QTest::mouseClick(Child<TVistaQuadCheckBox>(&dialog, u"CheckBox_Save"_s), Qt::LeftButton, {}, QPoint(7, 7));
        ClickEntry(Child<QListWidget>(&dialog, u"ListBox_Vorlagen"_s), 0);
        // Saving over an entry gives no new name.
        QCOMPARE(dialog.GetVorlageName(), QString());
        QVERIFY(Child<TVistaQuadButton>(&dialog, u"Button_Save"_s)->isEnabled());
        Click(&dialog, u"Button_Save"_s);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        const QList<TVorlageData> list = LoadVorlagenList(*t.Db);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).Name, u"Erste"_s);
        // The overwritten template keeps its first identifier and its old name at row 0.
        QCOMPARE(list.at(0).Vorlage_ID, u"VL00000001"_s);
        TDesignData first;
        QVERIFY(LoadVorlage(*t.Db, u"VL00000001"_s, first));
        QCOMPARE(first, replacement);
        TDesignData second;
        QVERIFY(LoadVorlage(*t.Db, u"VL00000002"_s, second));
        // The second template still holds texture 4 from SampleDesign(4).
        QCOMPARE(second.TexturIndex, 4);
    }

    // A new template under a name one already has: the user is asked; Yes replaces that template's
    // design under its name and number, No leaves everything as it was and the dialog open.
    void vorlageUnderAnExistingNameAsks_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("replace") << true;
        QTest::newRow("keep") << false;
    }
    void vorlageUnderAnExistingNameAsks()
    {
        QFETCH(bool, replace);
        TTempDatabase t;
        SaveVorlage(*t.Db, QString(), u"Erste"_s, SampleDesign(3));
        SaveVorlage(*t.Db, QString(), u"Sommer"_s, SampleDesign(4));
        const TDesignData replacement = SampleDesign(12);
        TMessageRecorder messages(replace ? TModalResult::Yes : TModalResult::No);
        TDLG_Vorlage_Save dialog(*t.Db, replacement);
        ShowDialog(&dialog);
        // The typed name has a trailing blank, yet it still matches the stored "Sommer". The
        // question quotes the name without that blank.
        QTest::keyClicks(Child<TNoxDsgEdit>(&dialog, u"Edit_Name"_s), u"Sommer "_s);
        QTest::keyClick(Child<TNoxDsgEdit>(&dialog, u"Edit_Name"_s), Qt::Key_Return);
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts.first().contains(u"\"Sommer\""_s) && messages.Texts.first().contains(u"ersetzen"_s),
                 qPrintable(messages.Texts.first()));
        // The dialog closes only when the user agrees to replace.
        QCOMPARE(dialog.isVisible(), !replace);
        const QList<TVorlageData> list = LoadVorlagenList(*t.Db);
        // Either answer leaves two templates, so no second "Sommer" is created.
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(1).Name, u"Sommer"_s);
        TDesignData stored;
        QVERIFY(LoadVorlage(*t.Db, list.at(1).Vorlage_ID, stored));
        // The stored design equals the replacement only when the user answered yes.
        QCOMPARE(stored == replacement, replace);
    }

    void vorlageDelete_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("yes, button") << true << false;
        QTest::newRow("yes, Delete key") << true << true;
        QTest::newRow("no") << false << false;
    }

    // Deletes the second template, "Grün", by button or by the Delete key, and checks the list,
    // the store and the dialog state.
    void vorlageDelete()
    {
        QFETCH(bool, yes);
        QFETCH(bool, byKey);
        TTempDatabase t;
        SaveVorlage(*t.Db, QString(), u"Blau"_s, SampleDesign(1));
        SaveVorlage(*t.Db, QString(), u"Grün"_s, SampleDesign(2));
        TMessageRecorder messages(yes ? TModalResult::Yes : TModalResult::No);
        TDesignData design;
        TDLG_Vorlage_Open dialog(*t.Db, design);
        ShowDialog(&dialog);
        auto *list = Child<QListWidget>(&dialog, u"ListBox_Vorlagen"_s);
        ClickEntry(list, 1);
        if (byKey)
            QTest::keyClick(list, Qt::Key_Delete);
        else
            Click(&dialog, u"Button_Delete"_s);
        QCOMPARE(messages.Texts,
                 QStringList{u"Sind Sie sicher, dass die gewählte Vorlage gelöscht werden soll?"_s});
        const QStringList expected = yes ? QStringList{u"Blau"_s} : QStringList{u"Blau"_s, u"Grün"_s};
        QCOMPARE(Texts(list), expected);
        QCOMPARE(LoadVorlagenList(*t.Db).size(), expected.size());
        // The selected identifier is cleared only after a deletion, and Open then turns off
        // because no row is selected.
        QCOMPARE(dialog.GetVorlageID().isEmpty(), yes);
        QCOMPARE(Child<TVistaQuadButton>(&dialog, u"Button_Open"_s)->isEnabled(), !yes);
        // Deleting never loads a design into the object passed in.
        QCOMPARE(design, TDesignData());
    }

    // Unlike project opening, Enter without a selected template shows an error, keeps the dialog
    // open and leaves the design untouched.
    void vorlageOpenEnterWithoutEntry()
    {
        TTempDatabase t;
        SaveVorlage(*t.Db, QString(), u"Blau"_s, SampleDesign(1));
        TMessageRecorder messages;
        TDesignData design;
        TDLG_Vorlage_Open dialog(*t.Db, design);
        ShowDialog(&dialog);
        auto *list = Child<QListWidget>(&dialog, u"ListBox_Vorlagen"_s);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(messages.Texts, QStringList{u"Die Vorlage konnte nicht geöffnet werden!"_s});
        QVERIFY(dialog.isVisible());
        QCOMPARE(design, TDesignData());
    }

    void archivNewAndRename()
    {
        TTempDatabase t;
        TMessageRecorder messages;
        QString id;
        {
            // An empty identifier opens the dialog for a new archive. A given identifier opens it
            // for renaming, with a different title.
            TDLG_Archiv_Name dialog(*t.Db, QString());
            ShowDialog(&dialog);
            QCOMPARE(dialog.windowTitle(), u"Neues Bildarchiv anlegen"_s);
            auto *name = Child<TNoxDsgEdit>(&dialog, u"Edit_Name"_s);
            QCOMPARE(name->text(), QString());
            name->setText(u"   "_s);
            // A name of blanks gets a message instead of closing the dialog.
            Click(&dialog, u"Button_Save"_s);
            QCOMPARE(messages.Texts, QStringList{u"Bitte geben Sie einen Namen an!"_s});
            QVERIFY(dialog.isVisible());
            name->setText(u" "_s + GermanName + u" "_s);
            // Ctrl+S saves from anywhere in the dialog.
            QTest::keyClick(Child<TVistaQuadButton>(&dialog, u"Button_Cancel"_s), Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            id = dialog.GetArchivID();
            // The first archive in an empty database gets this identifier.
            QCOMPARE(id, u"AV00000001"_s);
            // The name is reported with its surrounding blanks as typed.
            QCOMPARE(dialog.GetArchivName(), u" "_s + GermanName + u" "_s);
        }
        QStringList pictures;
        // A new archive starts with no pictures. The call still succeeds.
        QVERIFY(LoadArchivPictures(*t.Db, pictures, id));
        QVERIFY(pictures.isEmpty());
        // Stores two pictures and sets the archive's name to "x", so the rename below must keep
        // the pictures.
        QVERIFY(SaveArchivPictures(*t.Db, u"x"_s, {u"/a/Bild 1.jpg"_s, u"/a/Bild 2.jpg"_s}, id));

        TDLG_Archiv_Name dialog(*t.Db, id);
        ShowDialog(&dialog);
        QCOMPARE(dialog.windowTitle(), u"Bildarchiv - Name ändern"_s);
        auto *name = Child<TNoxDsgEdit>(&dialog, u"Edit_Name"_s);
        // In rename mode the edit starts with the current name.
        QCOMPARE(name->text(), u"x"_s);
        name->setText(u"Urlaub"_s);
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.GetArchivID(), id);
        // The store now holds the new name as its only archive.
        QCOMPARE(LoadArchivList(*t.Db).at(0).Name, u"Urlaub"_s);
        QVERIFY(LoadArchivPictures(*t.Db, pictures, id));
        // The pictures survive the rename, in the same order.
        QCOMPARE(pictures, QStringList({u"/a/Bild 1.jpg"_s, u"/a/Bild 2.jpg"_s}));
    }

    // Escape rejects even after a name has been typed, and no archive is created.
    void archivCancel()
    {
        TTempDatabase t;
        TDLG_Archiv_Name dialog(*t.Db, QString());
        ShowDialog(&dialog);
        Child<TNoxDsgEdit>(&dialog, u"Edit_Name"_s)->setText(u"Nie"_s);
        QTest::keyClick(Child<TNoxDsgEdit>(&dialog, u"Edit_Name"_s), Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(LoadArchivList(*t.Db).isEmpty());
    }

    // Builds all six dialogs first and then, one after another, shows each one, checks its size
    // and horizontal centring, presses Help and hides it.
    void helpContexts()
    {
        TTempDatabase t;
        TDialogRecorder recorder;
        TDesignData design;
        TDLG_Vorlage_Open vorlageOpen(*t.Db, design);
        TDLG_Vorlage_Save vorlageSave(*t.Db, design);
        TDLG_Projekt_Open projektOpen(*t.Db, TProjektMode::PM_COVER);
        TDLG_Projekt_Save projektSave(*t.Db, TProjektMode::PM_CALENDAR);
        TDLG_Archiv_Name archiv(*t.Db, QString());
        TDLG_Termine termine(*t.Db);
        const QList<QWidget *> dialogs{&vorlageOpen, &vorlageSave, &projektOpen, &projektSave, &archiv, &termine};
        // Sizes run in the same order as dialogs, and indexOf finds each dialog's position because
        // the pointers are distinct.
        const QList<QSize> sizes{{369, 282}, {369, 282}, {369, 282}, {369, 282}, {345, 129}, {454, 471}};
        for (QWidget *dialog : dialogs) {
            ShowDialog(dialog);
            const QSize size = sizes.at(dialogs.indexOf(dialog));
            // The appointment list widens for its import and export buttons.
            QCOMPARE(dialog->height(), size.height());
            QVERIFY(dialog == &termine ? dialog->width() >= size.width() : dialog->width() == size.width());
            // Centred on the screen.
            const QPoint centre = dialog->screen()->availableGeometry().center();
            // Only the horizontal centre is compared, allowing one pixel for rounding when halving
            // odd widths.
            QVERIFY(qAbs(dialog->frameGeometry().center().x() - centre.x()) <= 1);
            Click(dialog, u"Button_Help"_s);
            dialog->hide();
        }
        // Help contexts are recorded in click order. Each open/save pair of dialogs shares one
        // context.
        QCOMPARE(recorder.HelpContexts, QList<int>({1004, 1004, 1008, 1008, 1016, 1003}));
    }

    // Fills twelve templates and twelve year projects, puts four dialogs into typical states and
    // writes a picture of each for a person to look at. Only button states are checked.
    void screenshots()
    {
        TTempDatabase t;
        for (int i = 1; i <= 12; ++i) {
            // With i starting at 1, template 3 sits in row 2, which is the row selected below, so
            // the picture shows GermanName selected.
            SaveVorlage(*t.Db, QString(), i == 3 ? GermanName : u"Vorlage Nummer %1 – Herbstfarben"_s.arg(i),
                        SampleDesign(i));
            AddEntry(*t.Db, TProjektMode::PM_CALENDAR, u"Familienkalender %1"_s.arg(2014 + i));
        }
        TDesignData design;
        TDLG_Vorlage_Open open(*t.Db, design);
        ShowDialog(&open);
        ClickEntry(Child<QListWidget>(&open, u"ListBox_Vorlagen"_s), 2);
        QVERIFY(Child<TVistaQuadButton>(&open, u"Button_Open"_s)->isEnabled());
        SaveShot(&open, u"vorlage_open"_s);
        TDLG_Vorlage_Save save(*t.Db, design);
        ShowDialog(&save);
        Child<TNoxDsgEdit>(&save, u"Edit_Name"_s)->setText(u"Winter"_s);
        Child<TNoxDsgEdit>(&save, u"Edit_Name"_s)->setFocus();
        QVERIFY(Child<TVistaQuadButton>(&save, u"Button_Save"_s)->isEnabled());
        SaveShot(&save, u"vorlage_save"_s);
        TDLG_Projekt_Save projekt(*t.Db, TProjektMode::PM_CALENDAR);
        ShowDialog(&projekt);
        QTest::mouseClick(Child<TVistaQuadCheckBox>(&projekt, u"CheckBox_Save"_s), Qt::LeftButton, {}, QPoint(7, 7));
        // Row 4 is the fifth project, shown selected in save-over mode.
        ClickEntry(Child<QListWidget>(&projekt, u"ListBox_Projekte"_s), 4);
        QVERIFY(Child<TVistaQuadButton>(&projekt, u"Button_Save"_s)->isEnabled());
        SaveShot(&projekt, u"projekt_save"_s);
        TDLG_Archiv_Name archiv(*t.Db, QString());
        ShowDialog(&archiv);
        Child<TNoxDsgEdit>(&archiv, u"Edit_Name"_s)->setText(u"Urlaub an der Küste"_s);
        SaveShot(&archiv, u"archiv_name"_s);
    }

    // A save dialog opens ready for the name: typed and Enter saves under it.
    void saveDialogTakesTheNameAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("template") << u"Vorlage"_s;
        QTest::newRow("year project") << u"Projekt"_s;
    }
    void saveDialogTakesTheNameAtOnce()
    {
        QFETCH(QString, kind);
        TTempDatabase t;
        const TDesignData design = SampleDesign(2);
        // Holding either dialog through QDialog lets both rows share the same steps.
        std::unique_ptr<QDialog> dialog;
        if (kind == u"Vorlage"_s)
            dialog = std::make_unique<TDLG_Vorlage_Save>(*t.Db, design);
        else
            dialog = std::make_unique<TDLG_Projekt_Save>(*t.Db, TProjektMode::PM_CALENDAR);
        ShowDialog(dialog.get());
        // Waits until some widget holds the focus. The keys then go to whatever has it, so the
        // next check proves that the name edit got the initial focus.
        QTRY_VERIFY(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), u"Oma"_s);
        QCOMPARE(Child<TNoxDsgEdit>(dialog.get(), u"Edit_Name"_s)->text(), u"Oma"_s);
        // Return straight after the last key saves, with no wait in between.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    // A background picture whose path the database cannot keep is named in a
    // message and left out of the template, instead of coming back with "?".
    void templateLeavesOutABackgroundPathItCannotKeep()
    {
        // The background path uses letters that the stored encoding cannot hold. The save must
        // still succeed, name the file in one message and store the template without the path.
        TTempDatabase t;
        TMessageRecorder messages;
        TDesignData design = SampleDesign(3);
        design.BackPicture = u"/home/ola/Zdjęcia/Łódź.jpg"_s;
        {
            TDLG_Vorlage_Save dialog(*t.Db, design);
            ShowDialog(&dialog);
            Child<TNoxDsgEdit>(&dialog, u"Edit_Name"_s)->setText(u"Polen"_s);
            QVERIFY(Child<TVistaQuadButton>(&dialog, u"Button_Save"_s)->isEnabled());
            Click(&dialog, u"Button_Save"_s);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts[0].contains(u"Łódź.jpg"_s), qPrintable(messages.Texts[0]));
        TDesignData loaded;
        QVERIFY(LoadVorlage(*t.Db, u"VL00000001"_s, loaded));
        // The path is stored as empty, not as a garbled string.
        QCOMPARE(loaded.BackPicture, QString());
        // Apart from the cleared path, the loaded design must match what was saved field for
        // field.
        design.BackPicture.clear();
        QCOMPARE(loaded, design);
    }
};

// Creates the application object and runs every test slot. The .moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestListDialogs)
#include "tst_ListDialogs.moc"
