/*
 * Tests the appointments dialog's import of calendar (.ics) and address book (.vcf) files through
 * its preview dialog, and its export to .ics. Helpers build fixture files in memory, write them
 * into the test's temporary folder, read tab_termine back as text rows, and click or press the
 * preview's controls. Each test creates a TTempDatabase and recorders that answer file dialogs and
 * capture message texts, then shows TDLG_Termine. It queues the file answer and registers a
 * WhenDialogShows handler before pressing the import button, because the preview only appears
 * during that press. Afterwards it compares the preview's rows and counts label, the stored rows
 * and the reported messages.
 */
#include "DialogRecorders.h"
#include "ModalDialogs.h"
#include "StoreDialogTestSupport.h"
#include "TNoxDsgStringGrid.h"
#include "TVistaQuadButton.h"
#include "TestRecorders.h"
#include "Unit_DLG_Termin_Import.h"
#include "Unit_DLG_Termine.h"
#include "Unit_SQLiteDatabase.h"
#include "Unit_SQLiteTable.h"
#include "Unit_StoreTermine.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

/// A calendar as Thunderbird writes it: CRLF, folded lines, all-day and timed
/// events, one repetition the program cannot keep.
QByteArray Calendar(const QList<QByteArray> &events)
{
    QByteArray text = "BEGIN:VCALENDAR\r\nPRODID:-//Mozilla.org/NONSGML Mozilla Calendar V1.1//EN\r\nVERSION:2.0\r\n";
    // Counts the events so each gets its own UID, so FamilyEvents yields test-1 to test-5.
    int uid = 0;
    for (const QByteArray &event : events)
        text += "BEGIN:VEVENT\r\nUID:test-" + QByteArray::number(++uid) + "\r\nDTSTAMP:20260101T000000Z\r\n" + event
            + "END:VEVENT\r\n";
    return text + "END:VCALENDAR\r\n";
}

// An all-day event that repeats every year from date, which the expected rows store with Einmal 0.
QByteArray Yearly(const QByteArray &date, const QByteArray &summary)
{
    return "DTSTART;VALUE=DATE:" + date + "\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:" + summary + "\r\n";
}

// An all-day event with no repetition rule.
QByteArray Once(const QByteArray &date, const QByteArray &summary)
{
    return "DTSTART;VALUE=DATE:" + date + "\r\nSUMMARY:" + summary + "\r\n";
}

// The preview lists these in file order as entries 0 to 4. Entry 2's summary is folded: the
// continuation line starts with a space and is expected back as "Elternabend Grundschule", stored
// with Einmal 1. Entry 3 repeats weekly and cannot be taken.
const QList<QByteArray> FamilyEvents{
    Yearly("19500312", "Geburtstag Oma Erna"),
    Once("20270704", "Sommerfest"),
    // Noon UTC is the same day in every zone the test may run in.
    "DTSTART:20270915T120000Z\r\nDTEND:20270915T140000Z\r\nSUMMARY:Elternabend Grund\r\n schule\r\n",
    "DTSTART;VALUE=DATE:20270106\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Chorprobe\r\n",
    Yearly("19850621", "Hochzeitstag"),
};

/// An address book as phones write it (vCard 3.0, LF), one birthday without year.
QByteArray AddressBook()
{
    // Four cards with UTF-8 names. The card with only TEL is not listed, so the preview holds
    // three entries. The birthdays use ISO with dashes, "--MMDD" without a year, and yyyyMMdd.
    return "BEGIN:VCARD\nVERSION:3.0\nFN:Anna M\xc3\xbcller\nBDAY:1990-05-12\nEND:VCARD\n"
           "BEGIN:VCARD\nVERSION:3.0\nFN:Bernd Kurz\nBDAY:--0812\nEND:VCARD\n"
           "BEGIN:VCARD\nVERSION:3.0\nFN:Ohne Geburtstag\nTEL:0123\nEND:VCARD\n"
           "BEGIN:VCARD\nVERSION:3.0\nFN:Clara Wei\xc3\x9f\nBDAY:19781130\nEND:VCARD\n";
}

// Only warns when the write fails and still returns the path, so a failed write shows up later as
// a failed comparison.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

/// Every row of tab_termine as "Datum|Anlass|Einmal|Aktiv|Farbe", in a fixed order.
QStringList StoredRows(TSQLiteDatabase &db)
{
    QStringList rows;
    // Sorting by Datum and then Anlass makes the list independent of insertion order, so whole
    // lists can be compared.
    TSQLiteTable table = db.GetTable(u"SELECT Datum,Anlass,Einmal,Aktiv,Farbe FROM tab_termine ORDER BY Datum,Anlass"_s);
    for (; !table.Eof(); table.Next()) {
        QStringList cells;
        for (const QString &name : {u"Datum"_s, u"Anlass"_s, u"Einmal"_s, u"Aktiv"_s, u"Farbe"_s})
            cells.append(table.FieldByName(name));
        rows.append(cells.join(u'|'));
    }
    return rows;
}

/// The rows without their colour, as a fixture can foresee them.
QStringList StoredEntries(TSQLiteDatabase &db)
{
    // Keeps the first three fields, so "a|b|c|d|e" becomes "a|b|c" (Datum, Anlass, Einmal),
    // dropping Aktiv as well as Farbe.
    QStringList rows = StoredRows(db);
    for (QString &row : rows)
        row = row.section(u'|', 0, 2);
    return rows;
}

// index counts entries from 0 in the model. Cells rows count from 1 because row 0 holds the
// captions, so entry i is Cells row i+1. The click lands in the centre of the entry's tick column.
void ClickTakeBox(TNoxDsgStringGrid *grid, int index)
{
    const QRect cell = grid->visualRect(grid->model()->index(index, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// A failed QVERIFY here ends only Press, not its caller, but the test is still marked failed. A
// disabled button reports its object name.
void Press(QWidget *dialog, const QString &name)
{
    auto *button = Child<TVistaQuadButton>(dialog, name);
    QVERIFY(button);
    QVERIFY2(button->isEnabled(), qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

/// Imports path through the list's button, unticking the entries of the
/// given indices; returns the counts line of the preview ("" when none
/// showed) and, when asked, the dates it listed.
QString ImportThroughDialog(TDLG_Termine &dialog, TDialogRecorder &files, const QString &path,
                            const QList<int> &untick = {}, QStringList *dates = nullptr)
{
    // The handler is registered with this local object as its context, and that object ends when
    // the call returns.
    QObject context;
    // Becomes the answer to the next open-file dialog that the import button shows.
    files.OpenAnswers.append(QStringList{path});
    QString counts;
    // Runs while the preview is shown. It must close the preview itself through Button_Import,
    // otherwise the press below would not return.
    WhenDialogShows<TDLG_Termin_Import>([&](TDLG_Termin_Import *preview) {
        auto *grid = Child<TNoxDsgStringGrid>(preview, u"StringGrid_Import"_s);
        for (int index : untick)
            ClickTakeBox(grid, index);
        // Read after the untick clicks, so the label reflects them.
        counts = Child<QLabel>(preview, u"Label_Counts"_s)->text();
        // Stops at once when no list was passed. Column 1 holds the displayed date, such as
        // "12.03.1950".
        for (int row = 1; dates && row < grid->RowCount(); ++row)
            dates->append(grid->Cells(1, row));
        Press(preview, u"Button_Import"_s);
    }, &context);
    Press(&dialog, u"Button_Termin_Import"_s);
    // Stays empty when no preview appeared, because only the handler sets it.
    return counts;
}
} // namespace

class TestTerminImportDialog : public QObject
{
    Q_OBJECT

private slots:
    void importsOnlyTheTickedEntries_data()
    {
        // name is the file name in the temporary folder. untick holds entry indices. counts is the
        // preview's label text. dates is column 1 of each preview row. stored lists
        // Datum|Anlass|Einmal in any order. message is the report's tail after the quoted path.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<int>>("untick");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QStringList>("stored");
        // In the calendar row below, unticking 1, 3 and 4 drops Sommerfest and Hochzeitstag, and
        // Chorprobe was never ticked. That leaves entries 0 and 2: 2 of 5 taken and 3 skipped.
        QTest::addColumn<QString>("message");

        // Entry 3 (weekly) cannot be taken: a click on its box changes nothing.
        QTest::newRow("calendar, two unticked") << u"familie.ics"_s << Calendar(FamilyEvents) << QList<int>{1, 3, 4}
            << u"2 von 5 Einträgen werden übernommen, 3 übersprungen."_s
            << QStringList{u"12.03.1950"_s, u"04.07.2027"_s, u"15.09.2027"_s, u"06.01.2027"_s, u"21.06.1985"_s}
            << QStringList{u"1950-03-12|Geburtstag Oma Erna|0"_s, u"2027-09-15|Elternabend Grundschule|1"_s}
            << u"wurden 2 Termine übernommen und 3 übersprungen."_s;
        // Unticking entry 0 drops Anna Müller. Bernd Kurz's birthday without a year shows as
        // "12.08." and is expected in year 1604. The card without BDAY appears only in the note on
        // the counts line.
        QTest::newRow("address book, one unticked") << u"kontakte.vcf"_s << AddressBook() << QList<int>{0}
            << u"2 von 3 Einträgen werden übernommen, 1 übersprungen. 1 Kontakt ohne Geburtstag nicht aufgeführt."_s
            // A birthday whose year nobody knows shows none.
            << QStringList{u"12.05.1990"_s, u"12.08."_s, u"30.11.1978"_s}
            << QStringList{u"1604-08-12|Geburtstag Bernd Kurz|0"_s, u"1978-11-30|Geburtstag Clara Weiß|0"_s}
            << u"wurden 2 Termine übernommen und 1 übersprungen."_s;
        // With nothing unticked, all three birthdays are stored.
        QTest::newRow("address book, all ticked") << u"kontakte.vcf"_s << AddressBook() << QList<int>{}
            << u"3 von 3 Einträgen werden übernommen, 0 übersprungen. 1 Kontakt ohne Geburtstag nicht aufgeführt."_s
            << QStringList{u"12.05.1990"_s, u"12.08."_s, u"30.11.1978"_s}
            << QStringList{u"1604-08-12|Geburtstag Bernd Kurz|0"_s, u"1978-11-30|Geburtstag Clara Weiß|0"_s,
                           u"1990-05-12|Geburtstag Anna Müller|0"_s}
            << u"wurden 3 Termine übernommen und 0 übersprungen."_s;
    }

    void importsOnlyTheTickedEntries()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QList<int>, untick);
        QFETCH(QString, counts);
        QFETCH(QStringList, dates);
        QFETCH(QStringList, stored);
        QFETCH(QString, message);
        // Provides the database (Db) and the folder (Dir) that this test uses.
        TTempDatabase t;
        TDialogRecorder files;
        TMessageRecorder messages;
        // Written before the dialog opens, so the path exists when the open-file answer is used.
        const QString path = WriteFile(t.Dir, name, content);
        TDLG_Termine dialog(*t.Db);
        ShowDialog(&dialog);

        QStringList shown;
        QCOMPARE(ImportThroughDialog(dialog, files, path, untick, &shown), counts);
        QCOMPARE(shown, dates);
        // Exactly one open-file dialog was asked for, and its filter starts with the combined
        // ics/vcf entry.
        QCOMPARE(files.OpenRequests.size(), 1);
        QVERIFY(files.OpenRequests.first().Filter.startsWith(u"Kalender und Adressbücher (*.ics *.vcf)"_s));
        // Sorting the expectation as text matches the ORDER BY in StoredRows, because Datum starts
        // with the year: "1604-…" comes before "1978-…", which comes before "1990-…".
        std::sort(stored.begin(), stored.end());
        QCOMPARE(StoredEntries(*t.Db), stored);
        QCOMPARE(messages.Texts.size(), 1);
        // The message quotes the path with native separators, followed by the row's tail.
        QCOMPARE(messages.Texts.first(), u"Aus der Datei \"%1\" "_s.arg(QDir::toNativeSeparators(path)) + message);

        // The list shows the new rows at once, and the main window will redraw.
        auto *grid = Child<TNoxDsgStringGrid>(&dialog, u"StringGrid_Termine"_s);
        // One more than the stored rows, because grid row 0 holds the captions.
        QCOMPARE(grid->RowCount(), stored.size() + 1);
        // After an import, ChangeTermine is true and Close gives Accepted. The cancel test shows
        // Rejected when nothing changed.
        QVERIFY(dialog.ChangeTermine());
        Press(&dialog, u"Button_Close"_s);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void cancelledPreviewWritesNothing_data()
    {
        QTest::addColumn<bool>("byKey");
        // Cancel is tried once with the button and once with Escape on the grid.
        QTest::newRow("Abbrechen") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelledPreviewWritesNothing()
    {
        QFETCH(bool, byKey);
        TTempDatabase t;
        TDialogRecorder files;
        TMessageRecorder messages;
        TDLG_Termine dialog(*t.Db);
        ShowDialog(&dialog);
        // Only has to be queued before the import button is pressed.
        files.OpenAnswers.append(QStringList{WriteFile(t.Dir, u"familie.ics"_s, Calendar(FamilyEvents))});
        QObject context;
        bool shown = false;
        WhenDialogShows<TDLG_Termin_Import>([&](TDLG_Termin_Import *preview) {
            shown = true;
            // Unticks entry 0 first, so even a changed selection must write nothing when the
            // preview is cancelled.
            ClickTakeBox(Child<TNoxDsgStringGrid>(preview, u"StringGrid_Import"_s), 0);
            if (byKey)
                QTest::keyClick(Child<TNoxDsgStringGrid>(preview, u"StringGrid_Import"_s), Qt::Key_Escape);
            else
                Press(preview, u"Button_Cancel"_s);
            // The preview must already be hidden when the cancel action returns.
            QVERIFY(!preview->isVisible());
        }, &context);
        Press(&dialog, u"Button_Termin_Import"_s);
        // Makes sure the handler actually ran, so the empty checks below are meaningful.
        QVERIFY(shown);
        QVERIFY(dialog.isVisible());
        QCOMPARE(StoredRows(*t.Db), QStringList());
        QCOMPARE(messages.Texts, QStringList());
        // With nothing imported, ChangeTermine stays false and Close gives Rejected.
        QVERIFY(!dialog.ChangeTermine());
        Press(&dialog, u"Button_Close"_s);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void unreadableFileWritesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("says");
        // Covers four cases: a VEVENT without END, plain text with an .ics name, a file that does
        // not exist, and a vCard without BDAY.
        QTest::newRow("entry never ended")
            << u"kaputt.ics"_s
            << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20270101\r\n"
                          "SUMMARY:Neujahr\r\n")
            << u"ist unvollständig"_s;
        QTest::newRow("neither calendar nor address book")
            << u"notizen.ics"_s << QByteArray("Einkaufsliste\nMilch\nBrot\n") << u"ist weder ein Kalender"_s;
        QTest::newRow("missing") << u"fehlt.vcf"_s << QByteArray() << u"wurde nicht gefunden"_s;
        QTest::newRow("no birthday in it")
            << u"leer.vcf"_s << QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:Nur Telefon\nTEL:0123\nEND:VCARD\n")
            << u"wurden keine Termine gefunden"_s;
    }

    void unreadableFileWritesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        TTempDatabase t;
        TDialogRecorder files;
        TMessageRecorder messages;
        // Empty content means no file is written, so the path names a file that does not exist.
        const QString path = content.isEmpty() ? t.Dir.filePath(name) : WriteFile(t.Dir, name, content);
        TDLG_Termine dialog(*t.Db);
        ShowDialog(&dialog);
        files.OpenAnswers.append(QStringList{path});
        QObject context;
        bool shown = false;
        // Only notes that the preview appeared, which none of these cases may do.
        WhenDialogShows<TDLG_Termin_Import>([&](TDLG_Termin_Import *) { shown = true; }, &context);
        Press(&dialog, u"Button_Termin_Import"_s);
        QVERIFY(!shown);
        QCOMPARE(messages.Texts.size(), 1);
        const QString text = messages.Texts.first();
        // The one message names the quoted path, the reason, and that nothing was imported.
        QVERIFY2(text.contains(u"\"%1\""_s.arg(QDir::toNativeSeparators(path))), qPrintable(text));
        QVERIFY2(text.contains(says), qPrintable(text));
        QVERIFY2(text.contains(u"Es wurde nichts importiert."_s), qPrintable(text));
        QCOMPARE(StoredRows(*t.Db), QStringList());
        QVERIFY(!dialog.ChangeTermine());
    }

    void repeatedImportDoublesNothing()
    {
        TTempDatabase t;
        TDialogRecorder files;
        TMessageRecorder messages;
        TDLG_Termine dialog(*t.Db);
        ShowDialog(&dialog);
        const QString first = WriteFile(t.Dir, u"familie.ics"_s, Calendar(FamilyEvents));
        ImportThroughDialog(dialog, files, first);
        const QStringList once = StoredRows(*t.Db);
        // Four of the five entries are stored. The weekly one cannot be kept.
        QCOMPARE(once.size(), 4);

        // The same calendar a month later, with one more date in it.
        QList<QByteArray> later = FamilyEvents;
        // A sixth entry with a UTF-8 umlaut, the only one not already stored.
        later.append(Once("20271003", "Tag der offenen T\xc3\xbcr"));
        const QString second = WriteFile(t.Dir, u"familie-neu.ics"_s, Calendar(later));
        files.OpenAnswers.append(QStringList{second});
        QObject context;
        QStringList reasons;
        QString counts;
        WhenDialogShows<TDLG_Termin_Import>([&](TDLG_Termin_Import *preview) {
            auto *grid = Child<TNoxDsgStringGrid>(preview, u"StringGrid_Import"_s);
            for (int row = 1; row < grid->RowCount(); ++row)
                reasons.append(grid->Cells(0, row) + u'|' + grid->Cells(4, row));
            counts = Child<QLabel>(preview, u"Label_Counts"_s)->text();
            // Neither a click nor "Alle" ticks what is already there.
            ClickTakeBox(grid, 0);
            Press(preview, u"Button_All"_s);
            Press(preview, u"Button_Import"_s);
        }, &context);
        Press(&dialog, u"Button_Termin_Import"_s);
        // Expects the four stored entries and the weekly series to be skipped with their reasons,
        // and the new sixth entry ticked with no reason.
        QCOMPARE(reasons, QStringList({u"|bereits vorhanden"_s, u"|bereits vorhanden"_s, u"|bereits vorhanden"_s,
                                       u"|Serie, die sich nicht jährlich am selben Tag wiederholt"_s, u"|bereits vorhanden"_s,
                                       u"x|"_s}));
        // A single taken entry uses the singular "wird".
        QCOMPARE(counts, u"1 von 6 Einträgen wird übernommen, 5 übersprungen."_s);
        // One message comes from each import.
        QCOMPARE(messages.Texts.size(), 2);
        QCOMPARE(messages.Texts.last(), u"Aus der Datei \"%1\" wurde 1 Termin übernommen und 5 übersprungen."_s.arg(
                                            QDir::toNativeSeparators(second)));
        const QStringList twice = StoredRows(*t.Db);
        QCOMPARE(twice.size(), 5);
        // Five distinct rows means no duplicates, and the loop below checks that the rows from the
        // first import are unchanged.
        QCOMPARE(QSet<QString>(twice.begin(), twice.end()).size(), 5);
        for (const QString &row : once)
            QVERIFY(twice.contains(row));
    }

    void exportThenImportGivesTheSameRows()
    {
        TTempDatabase from;
        // Three appointments that use an en dash, a euro sign and umlauts, Einmal true, Aktiv
        // false and distinct colours. StoredRows compares all five columns, so the round trip must
        // keep each of them.
        TTerminData termine[3];
        termine[0].Datum = u"12.03.1950"_s;
        termine[0].Anlass = u"Geburtstag Oma Käthe – 20 € Gutschein"_s;
        termine[0].Farbe = RGBColor(200, 30, 40);
        termine[1].Datum = u"04.07.2027"_s;
        termine[1].Anlass = u"Sommerfest"_s;
        termine[1].Einmal = true;
        termine[1].Farbe = RGBColor(10, 160, 60);
        termine[2].Datum = u"21.06.1985"_s;
        termine[2].Anlass = u"Hochzeitstag"_s;
        termine[2].Aktiv = false;
        termine[2].Farbe = RGBColor(11, 53, 200);
        for (TTerminData &termin : termine)
            QVERIFY(SaveTermin(*from.Db, termin));

        TDialogRecorder files;
        TMessageRecorder messages;
        // The name without its extension: the export adds it.
        const QString target = from.Dir.filePath(u"alle-termine"_s);
        files.SaveAnswers.append(TSaveFileAnswer{target, 0});
        {
            TDLG_Termine dialog(*from.Db);
            ShowDialog(&dialog);
            Press(&dialog, u"Button_Termin_Export"_s);
            QVERIFY(!dialog.ChangeTermine());
        }
        QCOMPARE(files.SaveRequests.size(), 1);
        QCOMPARE(files.SaveRequests.first().Filters, QStringList{u"Kalender (*.ics)"_s});
        // The export appended ".ics" to the name that was chosen without an extension.
        const QString written = target + u".ics"_s;
        QVERIFY(QFile::exists(written));
        QCOMPARE(messages.Texts, QStringList{u"3 Termine wurden in die Datei \"%1\" exportiert."_s.arg(
                                     QDir::toNativeSeparators(written))});

        TTempDatabase to;
        TDLG_Termine dialog(*to.Db);
        ShowDialog(&dialog);
        // The same recorder answers the import's open-file dialog with the exported file.
        ImportThroughDialog(dialog, files, written);
        QCOMPARE(StoredRows(*to.Db), StoredRows(*from.Db));
        QCOMPARE(StoredRows(*to.Db).size(), 3);
    }

    void exportAsksAndReports_data()
    {
        QTest::addColumn<bool>("withTermine");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("says");
        QTest::newRow("no appointments") << false << u"leer.ics"_s << false
                                         << u"Es sind keine Termine zum Exportieren vorhanden."_s;
        QTest::newRow("file present, not replaced") << true << u"termine.ics"_s << true << u"existiert bereits"_s;
        QTest::newRow("folder missing") << true << u"fehlt/termine.ics"_s << false
                                        << u"konnte nicht geschrieben werden"_s;
    }

    void exportAsksAndReports()
    {
        QFETCH(bool, withTermine);
        QFETCH(QString, fileName);
        QFETCH(bool, present);
        QFETCH(QString, says);
        TTempDatabase t;
        if (withTermine) {
            TTerminData termin;
            termin.Datum = u"01.05.2027"_s;
            termin.Anlass = u"Maifeier"_s;
            QVERIFY(SaveTermin(*t.Db, termin));
        }
        const QString path = t.Dir.filePath(fileName);
        const QByteArray before("nicht anfassen");
        if (present)
            WriteFile(t.Dir, fileName, before);
        TDialogRecorder files;
        files.SaveAnswers.append(TSaveFileAnswer{path, 0});
        // Answers any question with No, so an existing file is not replaced.
        TMessageRecorder messages(TModalResult::No);
        TDLG_Termine dialog(*t.Db);
        ShowDialog(&dialog);
        Press(&dialog, u"Button_Termin_Export"_s);
        QCOMPARE(files.SaveRequests.size(), withTermine ? 1 : 0);
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts.first().contains(says), qPrintable(messages.Texts.first()));
        // Only the cases that reached the save dialog quote the path.
        if (withTermine)
            QVERIFY(messages.Texts.first().contains(QDir::toNativeSeparators(path)));
        if (present) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The existing file keeps its bytes. In the other cases, no file appears at the path.
            QCOMPARE(file.readAll(), before);
        } else {
            QVERIFY(!QFile::exists(path));
        }
    }

    void previewOfTwentyEntriesFits()
    {
        TTempDatabase t;
        // Already stored, and matched by the December entry appended below, which is shown as
        // present.
        TTerminData present;
        present.Datum = u"24.12.2026"_s;
        present.Anlass = u"Heiligabend bei Tante Hildegard"_s;
        QVERIFY(SaveTermin(*t.Db, present));
        QList<QByteArray> events;
        const char *const names[] = {"Geburtstag Oma Käthe", "Hochzeitstag", "Zahnarzt Dr. Müller",
                                     "Elternabend Grundschule", "Müllabfuhr Sperrmüll"};
        for (int i = 0; i < 16; ++i) {
            // Sixteen generated dates with month 1+i%12 and day 1+(i*5)%28. For example, i=13
            // gives month 2, day 1+65%28 = 10, so 20270210.
            const QByteArray date = QDate(2027, 1 + i % 12, 1 + (i * 5) % 28).toString(u"yyyyMMdd"_s).toLatin1();
            // From i=5 on, a number is added so the names differ, e.g. "Hochzeitstag 6". Every
            // third entry is yearly.
            const QByteArray name = QByteArray(names[i % 5]) + (i >= 5 ? " " + QByteArray::number(i) : QByteArray());
            events.append(i % 3 == 0 ? Yearly(date, name) : Once(date, name));
        }
        // Entries 17 to 20 are: the present duplicate, a monthly series that cannot be taken, a
        // long summary whose note contains "gekürzt", and a last one whose note contains
        // "ersetzt".
        events.append(Once("20261224", "Heiligabend bei Tante Hildegard"));
        events.append("DTSTART;VALUE=DATE:20270105\r\nRRULE:FREQ=MONTHLY\r\nSUMMARY:Lesekreis\r\n");
        events.append(Once("20270301", "Sommerfest im Garten mit der ganzen Nachbarschaft \xe2\x80\x93 Grillgut, Getr"
                                       "\xc3\xa4nke und Kuchen f\xc3\xbcr f\xc3\xbcnfzig G\xc3\xa4ste besorgen, Zelt "
                                       "aufbauen"));
        events.append(Once("20270420", "\xd0\x92\xd1\x81\xd1\x82\xd1\x80\xd0\xb5\xd1\x87\xd0\xb0 mit Sveta"));
        const QString path = WriteFile(t.Dir, u"familienkalender.ics"_s, Calendar(events));
        TMessageRecorder messages;
        // Builds the preview directly from PreviewTerminImport, without the appointments dialog.
        TDLG_Termin_Import preview(*t.Db, PreviewTerminImport(*t.Db, path));
        ShowDialog(&preview);
        auto *grid = Child<TNoxDsgStringGrid>(&preview, u"StringGrid_Import"_s);
        grid->setFocus();
        // Twenty entries plus the caption row.
        QCOMPARE(grid->RowCount(), 21);
        // Space ticks and unticks the current row; an entry already present stays unticked.
        const auto take = [grid] {
            QString marks;
            for (int row = 1; row < grid->RowCount(); ++row)
                marks += grid->Cells(0, row).isEmpty() ? u'-' : u'x';
            return marks;
        };
        // Rows 17 (present) and 18 (monthly) start unticked. All others start ticked.
        QCOMPARE(take(), u"xxxxxxxxxxxxxxxx--xx"_s);
        // SetRow uses Cells rows. Space unticks rows 2 and 3, but leaves row 17 unticked because
        // it is present.
        for (int row : {2, 3, 17}) {
            grid->SetRow(row);
            QTest::keyClick(grid, Qt::Key_Space);
        }
        QCOMPARE(take(), u"x--xxxxxxxxxxxxx--xx"_s);
        Press(&preview, u"Button_None"_s);
        QCOMPARE(take(), u"--------------------"_s);
        QCOMPARE(Child<QLabel>(&preview, u"Label_Counts"_s)->text(),
                 u"0 von 20 Einträgen werden übernommen, 20 übersprungen."_s);
        Press(&preview, u"Button_All"_s);
        QCOMPARE(take(), u"xxxxxxxxxxxxxxxx--xx"_s);
        // Unticks entry 2 (row 3), so the screenshot shows a mixed selection.
        ClickTakeBox(grid, 2);
        QVERIFY(grid->Cells(4, 19).contains(u"gekürzt"_s));
        QVERIFY(grid->Cells(4, 20).contains(u"ersetzt"_s));

        // Nothing is cut off: columns, counts and buttons lie inside the window.
        int columns = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            columns += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
        // The visible columns fill the viewport exactly, with no gap and no horizontal scrolling.
        QCOMPARE(columns, grid->viewport()->width());
        // Every note and reason is readable whole.
        for (int row = 1; row < grid->RowCount(); ++row)
            QVERIFY2(grid->fontMetrics().horizontalAdvance(grid->Cells(4, row)) + 4 <= grid->columnWidth(4),
                     qPrintable(grid->Cells(4, row)));
        // Row 0 holds the captions of the five columns.
        for (int c = 0; c < 5; ++c)
            QVERIFY2(grid->fontMetrics().horizontalAdvance(grid->Cells(c, 0)) + 4 <= grid->columnWidth(c),
                     qPrintable(grid->Cells(c, 0)));
        auto *counts = Child<QLabel>(&preview, u"Label_Counts"_s);
        QVERIFY(counts->fontMetrics().horizontalAdvance(counts->text()) <= counts->width());
        QVERIFY(preview.rect().contains(counts->geometry()));
        const QList<TVistaQuadButton *> buttons = preview.findChildren<TVistaQuadButton *>();
        for (const TVistaQuadButton *button : buttons) {
            QVERIFY(preview.rect().contains(button->geometry()));
            // Each button caption needs 8 pixels of margin.
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->Caption()) + 8 <= button->width(),
                     qPrintable(button->Caption()));
        }
        SaveShot(&preview, u"termin_import"_s);
        // Nothing in the preview may raise a message.
        QCOMPARE(messages.Texts, QStringList());
    }
};

QTEST_MAIN(TestTerminImportDialog)
#include "tst_TerminImportDialog.moc"
