/*
 * Drives the appointment list dialog and the single-appointment edit dialog through simulated
 * mouse and key input on a fresh temporary database for each test. The tests then check the grid,
 * the edit dialog's widgets and the stored rows, read back with LoadTermin and LoadTermineList or
 * with raw SQL. Edit dialogs opened from the list are handled by callbacks registered with
 * WhenDialogShows before the triggering click or key. Message boxes, colour pickers and help
 * requests are captured by recorder objects, which also supply their answers. A recorder must
 * exist before the action whose output it collects.
 */
#include "DialogRecorders.h"
#include "ModalDialogs.h"
#include "StoreDialogTestSupport.h"
#include "StoreTestSupport.h"
#include "TColorSquare.h"
#include "TNoxDatePickerEdit.h"
#include "TNoxDsgStringGrid.h"
#include "TVistaQuadButton.h"
#include "TVistaQuadCheckBox.h"
#include "TestRecorders.h"
#include "Unit_DLG_Termin_Edit.h"
#include "Unit_DLG_Termine.h"
#include "Unit_StoreTermine.h"

#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
// Occasion text with umlauts, a dash and the euro sign, used as input wherever every character can
// be stored unchanged.
const QString GermanAnlass = u"Jörgs Geburtstag – Geschenk für 20 € kaufen"_s;
// Exact bytes the Anlass column is expected to hold after GermanAnlass is saved; compared byte for
// byte against raw query results.
const QByteArray GermanAnlassBytes("J\xf6rgs Geburtstag \x96 Geschenk f\xfcr 20 \x80 kaufen");

// Saves one appointment with the fixed colour RGB(11, 53, 200) and returns the Termin_ID that
// SaveTermin leaves in the record; the tests later pass that ID to LoadTermin.
QString AddTermin(TSQLiteDatabase &db, const QString &datum, const QString &anlass, bool einmal = false,
                  bool aktiv = true)
{
    TTerminData termin;
    termin.Datum = datum;
    termin.Anlass = anlass;
    termin.Einmal = einmal;
    termin.Aktiv = aktiv;
    termin.Farbe = RGBColor(11, 53, 200);
    SaveTermin(db, termin);
    return termin.Termin_ID;
}

// Returns the four cells of one grid row in column order: Datum, Anlass, Einmal, Aktiv. Row 0
// holds the column titles.
QStringList Row(TNoxDsgStringGrid *grid, int row)
{
    QStringList cells;
    for (int c = 0; c < 4; ++c)
        cells.append(grid->Cells(c, row));
    return cells;
}

// Grid row 0 is the title row, so data row r sits at model row r - 1; for example, grid row 1 maps
// to model index 0.
QPoint CellCentre(TNoxDsgStringGrid *grid, int col, int row)
{
    return grid->visualRect(grid->model()->index(row - 1, col)).center();
}

// Clicks the centre of a cell in the view's viewport, which is where the grid receives mouse
// input.
void ClickCell(TNoxDsgStringGrid *grid, int col, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, col, row));
}

// A failed QVERIFY here only returns from this helper; the calling test keeps running, but the
// failure is still reported.
void PressButton(QWidget *dialog, const QString &name)
{
    auto *button = Child<TVistaQuadButton>(dialog, name);
    QVERIFY(button);
    QVERIFY2(button->isEnabled(), qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

/// Fills the edit dialog and saves it with Ctrl+S.
void FillAndSave(TDLG_Termin_Edit *edit, const QString &datum, const QString &anlass)
{
    // The date is set before the occasion, and Ctrl+S is sent to the occasion field so the save
    // shortcut fires while that field has focus.
    Child<TNoxDatePickerEdit>(edit, u"DatePickerEdit_Datum"_s)->setText(datum);
    Child<TNoxDsgEdit>(edit, u"Edit_Anlass"_s)->setText(anlass);
    QTest::keyClick(Child<TNoxDsgEdit>(edit, u"Edit_Anlass"_s), Qt::Key_S, Qt::ControlModifier);
}
} // namespace

// Test slots for the appointment dialogs; each slot builds its own TTempDatabase, so no state
// carries over between slots.
class TestTermineDialogs : public QObject
{
    Q_OBJECT

private slots:
    // With no appointments, the grid still has a title row and one data row. That data row stays
    // hidden and unclickable, and closing leaves the dialog Rejected.
    void emptyTable()
    {
        TTempDatabase t;
        TDLG_Termine dialog(*t.Db);
        ShowDialog(&dialog);
        QCOMPARE(dialog.windowTitle(), u"Eigene Termine"_s);
        // Wider than 454 only as far as the import and export buttons need.
        QCOMPARE(dialog.height(), 471);
        QVERIFY(dialog.width() >= 454);
        // The export button must end before the New button starts, so the two button groups do not
        // overlap.
        QVERIFY(Child<TVistaQuadButton>(&dialog, u"Button_Termin_Export"_s)->geometry().right()
                < Child<TVistaQuadButton>(&dialog, u"Button_Termin_New"_s)->geometry().left());
        auto *grid = Child<TNoxDsgStringGrid>(&dialog, u"StringGrid_Termine"_s);
        QCOMPARE(grid->RowCount(), 2);
        QCOMPARE(Row(grid, 0), QStringList({u"Datum"_s, u"Anlass"_s, u"Einmal"_s, u"Aktiv"_s}));
        QCOMPARE(Row(grid, 1), QStringList(4));
        // No blank appointment with two empty boxes is shown.
        QVERIFY(grid->isRowHidden(0));
        // rowAt takes a y coordinate; -1 means no visible row lies at the top of the viewport.
        QCOMPARE(grid->rowAt(1), -1);
        QVERIFY(!Child<TVistaQuadButton>(&dialog, u"Button_Termin_Edit"_s)->isEnabled());
        QVERIFY(!Child<TVistaQuadButton>(&dialog, u"Button_Termin_Delete"_s)->isEnabled());
        // Clicks on the hidden row's flag columns must leave its cells blank and must not count as
        // a change.
        ClickCell(grid, 2, 1);
        ClickCell(grid, 3, 1);
        QCOMPARE(Row(grid, 1), QStringList(4));
        QVERIFY(!dialog.ChangeTermine());
        QTest::keyClick(grid, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // Appointments are listed by ascending date, whatever order they were added in. A row whose
    // stored date cannot be read shows an empty date and is listed last.
    void rowsInDateOrder()
    {
        TTempDatabase t;
        AddTermin(*t.Db, u"24.12.2025"_s, u"Heiligabend neu"_s);
        AddTermin(*t.Db, u"24.12.2020"_s, u"Heiligabend alt"_s, true, false);
        AddTermin(*t.Db, u"01.01.2024"_s, u"Neujahr"_s, true, true);
        // A second, raw connection writes an unreadable date that the normal save path would
        // refuse.
        RawConnection raw(t.Path);
        QCOMPARE(raw.Exec("INSERT INTO tab_termine (Termin_ID,Datum,Anlass,Einmal,Aktiv,Farbe) "
                          "VALUES ('TM00000009','kaputt','Ohne Datum','0','1','')"),
                 SQLITE_OK);
        TDLG_Termine dialog(*t.Db);
        ShowDialog(&dialog);
        auto *grid = Child<TNoxDsgStringGrid>(&dialog, u"StringGrid_Termine"_s);
        QCOMPARE(grid->RowCount(), 5);
        QCOMPARE(grid->rowAt(1), 0);
        // Flag columns show "x" when set and an empty string when clear.
        QCOMPARE(Row(grid, 1), QStringList({u"24.12.2020"_s, u"Heiligabend alt"_s, u"x"_s, QString()}));
        QCOMPARE(Row(grid, 2), QStringList({u"01.01.2024"_s, u"Neujahr"_s, u"x"_s, u"x"_s}));
        QCOMPARE(Row(grid, 3), QStringList({u"24.12.2025"_s, u"Heiligabend neu"_s, QString(), u"x"_s}));
        QCOMPARE(Row(grid, 4), QStringList({QString(), u"Ohne Datum"_s, QString(), u"x"_s}));
        QCOMPARE(grid->columnWidth(0), 70);
        // Wider only by what the button row adds to the window.
        QCOMPARE(grid->columnWidth(1), 250 + dialog.width() - 454);
        QCOMPARE(grid->columnWidth(2), 50);
        QCOMPARE(grid->columnWidth(3), 50);
        QVERIFY(grid->GetCheckCol(2) && grid->GetCheckCol(3));
        // Both flag columns use the check-column mode, and column 2 uses alignment 1.
        QCOMPARE(grid->GetColAlign(2), 1);
        QVERIFY(grid->DrawMods());
    }

    void toggleFlags_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Aktiv once") << 3 << 1;
        QTest::newRow("Einmal once") << 2 << 1;
        QTest::newRow("Aktiv twice") << 3 << 2;
    }

    // Clicking a flag cell toggles it and writes it straight to the database, without touching the
    // other row.
    void toggleFlags()
    {
        QFETCH(int, col);
        QFETCH(int, clicks);
        TTempDatabase t;
        const QString first = AddTermin(*t.Db, u"01.02.2025"_s, u"Eins"_s, false, true);
        const QString second = AddTermin(*t.Db, u"02.02.2025"_s, u"Zwei"_s, false, true);
        TDLG_Termine dialog(*t.Db);
        ShowDialog(&dialog);
        auto *grid = Child<TNoxDsgStringGrid>(&dialog, u"StringGrid_Termine"_s);
        // Selecting the first row before clicking the second checks that toggling does not depend
        // on which row is current.
        ClickCell(grid, 1, 1);
        for (int i = 0; i < clicks; ++i)
            ClickCell(grid, col, 2);
        // Einmal starts clear, so an odd number of clicks sets it. Aktiv starts set, so it is set
        // after an even count: one click on column 3 clears it, and two clicks restore it.
        const bool set = col == 2 ? clicks % 2 == 1 : clicks % 2 == 0;
        QCOMPARE(grid->Cells(col, 2), set ? u"x"_s : QString());
        TTerminData termin;
        QVERIFY(LoadTermin(*t.Db, second, termin));
        QCOMPARE(col == 2 ? termin.Einmal : termin.Aktiv, set);
        // The other appointment keeps its flags.
        QVERIFY(LoadTermin(*t.Db, first, termin));
        QVERIFY(!termin.Einmal && termin.Aktiv);
        QCOMPARE(Row(grid, 1), QStringList({u"01.02.2025"_s, u"Eins"_s, QString(), u"x"_s}));
        // A flag change counts as a change, so Close ends the dialog as Accepted.
        QVERIFY(dialog.ChangeTermine());
        PressButton(&dialog, u"Button_Close"_s);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void newAppointment_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("button") << false;
        QTest::newRow("Ctrl+N") << true;
    }

    // A new appointment made from the list, by button or Ctrl+N, opens the edit dialog with
    // defaults. The saved appointment appears in the grid, is selected and is stored in the
    // database's own formats.
    void newAppointment()
    {
        QFETCH(bool, byKey);
        TTempDatabase t;
        TDLG_Termine dialog(*t.Db);
        ShowDialog(&dialog);
        QStringList seen;
        // Registered before the click because the edit dialog is modal; the callback records the
        // defaults and then fills in and saves the dialog.
        WhenDialogShows<TDLG_Termin_Edit>([&seen](TDLG_Termin_Edit *edit) {
            seen << edit->windowTitle()
                 << Child<TNoxDatePickerEdit>(edit, u"DatePickerEdit_Datum"_s)->text()
                 << Child<QLabel>(edit, u"Label_Anlass_Count"_s)->text()
                 << QString::number(Child<TVistaQuadCheckBox>(edit, u"CheckBox_Aktiv"_s)->Checked())
                 << QString::number(Child<TVistaQuadCheckBox>(edit, u"CheckBox_Einmal"_s)->Checked())
                 << Child<TColorSquare>(edit, u"Shape_Farbe"_s)->Color().name();
            FillAndSave(edit, u"24.12.2026"_s, GermanAnlass);
        });
        auto *grid = Child<TNoxDsgStringGrid>(&dialog, u"StringGrid_Termine"_s);
        if (byKey)
            QTest::keyClick(grid, Qt::Key_N, Qt::ControlModifier);
        else
            PressButton(&dialog, u"Button_Termin_New"_s);
        // Defaults are today's date, 100 characters left, Aktiv on, Einmal off, and the colour 11,
        // 53, 200, which is #0b35c8 in hex.
        QCOMPARE(seen, QStringList({u"Neuer Termin..."_s, QDate::currentDate().toString(u"dd.MM.yyyy"_s),
                                    u"Noch 100 Zeichen"_s, u"1"_s, u"0"_s, u"#0b35c8"_s}));
        QCOMPARE(Row(grid, 1), QStringList({u"24.12.2026"_s, GermanAnlass, QString(), u"x"_s}));
        QCOMPARE(grid->Row(), 1);
        QVERIFY(dialog.ChangeTermine());
        RawConnection raw(t.Path);
        // IDs are text of the form TM plus eight digits; the first one in an empty table is
        // TM00000001.
        QCOMPARE(raw.Column("SELECT Termin_ID FROM tab_termine"), QList<QByteArray>{"TM00000001"});
        QCOMPARE(raw.Column("SELECT Anlass FROM tab_termine"), QList<QByteArray>{GermanAnlassBytes});
        // The grid shows dd.MM.yyyy, but the column stores yyyy-MM-dd.
        QCOMPARE(raw.Column("SELECT Datum FROM tab_termine"), QList<QByteArray>{"2026-12-24"});
        // The colour is stored as "$00" followed by blue, green and red in hex: 200, 53 and 11
        // give C8, 35 and 0B.
        QCOMPARE(raw.Column("SELECT Farbe FROM tab_termine"), QList<QByteArray>{"$00C8350B"});
        // Escape still ends as Accepted because an appointment was added.
        QTest::keyClick(grid, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // A new appointment dated between two existing ones is placed in date order and becomes the
    // current row, which enables the Edit button.
    void newRowIsSelected()
    {
        TTempDatabase t;
        AddTermin(*t.Db, u"01.01.2025"_s, u"Früh"_s);
        AddTermin(*t.Db, u"31.12.2025"_s, u"Spät"_s);
        TDLG_Termine dialog(*t.Db);
        ShowDialog(&dialog);
        WhenDialogShows<TDLG_Termin_Edit>([](TDLG_Termin_Edit *edit) {
            // Enter in the date field presses the default button.
            Child<TNoxDsgEdit>(edit, u"Edit_Anlass"_s)->setText(u"Mitte"_s);
            auto *date = Child<TNoxDatePickerEdit>(edit, u"DatePickerEdit_Datum"_s);
            date->setText(u"15.06.2025"_s);
            QTest::keyClick(date, Qt::Key_Return);
        });
        PressButton(&dialog, u"Button_Termin_New"_s);
        auto *grid = Child<TNoxDsgStringGrid>(&dialog, u"StringGrid_Termine"_s);
        // 15.06.2025 sorts between 01.01.2025 and 31.12.2025, so it lands in grid row 2.
        QCOMPARE(grid->Cells(1, 2), u"Mitte"_s);
        QCOMPARE(grid->Row(), 2);
        QVERIFY(Child<TVistaQuadButton>(&dialog, u"Button_Termin_Edit"_s)->isEnabled());
    }

    void editAppointment_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("button") << u"button"_s;
        QTest::newRow("double click") << u"double"_s;
        QTest::newRow("Enter") << u"enter"_s;
    }

    // Editing through the button, a double click or Enter opens the edit dialog loaded with the
    // current row. The saved text, including its leading and trailing blanks, goes back to both
    // the grid and the database.
    void editAppointment()
    {
        QFETCH(QString, how);
        TTempDatabase t;
        AddTermin(*t.Db, u"01.03.2025"_s, u"Eins"_s);
        const QString id = AddTermin(*t.Db, u"02.03.2025"_s, u"Zwei"_s, true, false);
        TDLG_Termine dialog(*t.Db);
        ShowDialog(&dialog);
        auto *grid = Child<TNoxDsgStringGrid>(&dialog, u"StringGrid_Termine"_s);
        // Row 2 must be current before the edit starts, because each trigger edits the current
        // row.
        ClickCell(grid, 1, 2);
        QStringList seen;
        WhenDialogShows<TDLG_Termin_Edit>([&seen](TDLG_Termin_Edit *edit) {
            seen << edit->windowTitle() << Child<TNoxDatePickerEdit>(edit, u"DatePickerEdit_Datum"_s)->text()
                 << Child<TNoxDsgEdit>(edit, u"Edit_Anlass"_s)->text()
                 << Child<QLabel>(edit, u"Label_Anlass_Count"_s)->text()
                 << QString::number(Child<TVistaQuadCheckBox>(edit, u"CheckBox_Einmal"_s)->Checked())
                 << QString::number(Child<TVistaQuadCheckBox>(edit, u"CheckBox_Aktiv"_s)->Checked());
            FillAndSave(edit, u"05.03.2025"_s, u" Zwei geändert "_s);
        });
        if (how == u"button"_s)
            PressButton(&dialog, u"Button_Termin_Edit"_s);
        else if (how == u"double"_s)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 2));
        else
            QTest::keyClick(grid, Qt::Key_Return);
        // "Zwei" has 4 characters, so the counter shows 100 - 4 = 96 left. Einmal and Aktiv come
        // from the stored values true and false.
        QCOMPARE(seen, QStringList({u"Termin bearbeiten..."_s, u"02.03.2025"_s, u"Zwei"_s, u"Noch 96 Zeichen..."_s,
                                    u"1"_s, u"0"_s}));
        QCOMPARE(Row(grid, 2), QStringList({u"05.03.2025"_s, u" Zwei geändert "_s, u"x"_s, QString()}));
        TTerminData termin;
        QVERIFY(LoadTermin(*t.Db, id, termin));
        QCOMPARE(termin.Anlass, u" Zwei geändert "_s);
        QCOMPARE(grid->Row(), 2);
        QVERIFY(dialog.ChangeTermine());
    }

    // Escape in the edit dialog discards the typed text, so the grid and the change flag stay
    // untouched and Close ends as Rejected.
    void cancelledEditChangesNothing()
    {
        TTempDatabase t;
        AddTermin(*t.Db, u"01.03.2025"_s, u"Eins"_s);
        TDLG_Termine dialog(*t.Db);
        ShowDialog(&dialog);
        auto *grid = Child<TNoxDsgStringGrid>(&dialog, u"StringGrid_Termine"_s);
        ClickCell(grid, 1, 1);
        WhenDialogShows<TDLG_Termin_Edit>([](TDLG_Termin_Edit *edit) {
            Child<TNoxDsgEdit>(edit, u"Edit_Anlass"_s)->setText(u"Anders"_s);
            QTest::keyClick(Child<TNoxDsgEdit>(edit, u"Edit_Anlass"_s), Qt::Key_Escape);
        });
        PressButton(&dialog, u"Button_Termin_Edit"_s);
        QCOMPARE(grid->Cells(1, 1), u"Eins"_s);
        QVERIFY(!dialog.ChangeTermine());
        PressButton(&dialog, u"Button_Close"_s);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void deleteAppointment_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("yes, button") << true << false;
        QTest::newRow("yes, Delete key") << true << true;
        QTest::newRow("no") << false << false;
    }

    // Deleting asks one confirmation question. Only a Yes answer removes the row from the grid and
    // the database.
    void deleteAppointment()
    {
        QFETCH(bool, yes);
        QFETCH(bool, byKey);
        TTempDatabase t;
        AddTermin(*t.Db, u"01.03.2025"_s, u"Eins"_s);
        AddTermin(*t.Db, u"02.03.2025"_s, u"Zwei"_s);
        // The recorder answers each message box with the given result and collects its text.
        TMessageRecorder messages(yes ? TModalResult::Yes : TModalResult::No);
        TDLG_Termine dialog(*t.Db);
        ShowDialog(&dialog);
        auto *grid = Child<TNoxDsgStringGrid>(&dialog, u"StringGrid_Termine"_s);
        ClickCell(grid, 1, 1);
        if (byKey)
            QTest::keyClick(grid, Qt::Key_Delete);
        else
            PressButton(&dialog, u"Button_Termin_Delete"_s);
        QCOMPARE(messages.Texts, QStringList{u"Sind Sie sicher, dass der gewählte Termin gelöscht werden soll?"_s});
        // Two data rows plus the title row give 3; a confirmed delete leaves 2.
        QCOMPARE(grid->RowCount(), yes ? 2 : 3);
        QCOMPARE(grid->Cells(1, 1), yes ? u"Zwei"_s : u"Eins"_s);
        QCOMPARE(LoadTermineList(*t.Db).size(), yes ? 1 : 2);
        QCOMPARE(dialog.ChangeTermine(), yes);
        // Closing reports Accepted exactly when something changed, as in the other tests.
        dialog.reject();
        QCOMPARE(dialog.result(), yes ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    void refusedInput_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("anlass");
        QTest::addColumn<QStringList>("lines");
        const QString noDate = u"Es wurde kein gültiges Datum angegeben!"_s;
        const QString noAnlass = u"Bitte geben Sie einen Anlass an!"_s;
        // An empty date mask, an impossible day and a partly typed date all fail the same date
        // check.
        QTest::newRow("empty mask") << QString() << u"Feier"_s << QStringList{noDate};
        QTest::newRow("31 February") << u"31.02.2024"_s << u"Feier"_s << QStringList{noDate};
        QTest::newRow("half a date") << u"12.0 .2024"_s << u"Feier"_s << QStringList{noDate};
        QTest::newRow("blank occasion") << u"29.02.2024"_s << u"   "_s << QStringList{noAnlass};
        // When both fields are invalid, the date line comes before the occasion line.
        QTest::newRow("both, in order") << u"31.02.2024"_s << QString() << QStringList{noDate, noAnlass};
    }

    // Saving with invalid input shows one message that lists every problem, keeps the dialog open
    // and stores nothing.
    void refusedInput()
    {
        QFETCH(QString, datum);
        QFETCH(QString, anlass);
        QFETCH(QStringList, lines);
        TTempDatabase t;
        TMessageRecorder messages;
        // An empty ID opens the dialog for a new appointment.
        TDLG_Termin_Edit edit(*t.Db, QString());
        ShowDialog(&edit);
        auto *date = Child<TNoxDatePickerEdit>(&edit, u"DatePickerEdit_Datum"_s);
        // The date field is cleared first because it is pre-filled with today's date.
        date->clear();
        if (!datum.isEmpty())
            date->setText(datum);
        Child<TNoxDsgEdit>(&edit, u"Edit_Anlass"_s)->setText(anlass);
        PressButton(&edit, u"Button_Save"_s);
        // The message is a heading plus one line per problem, each ending in CR LF.
        QCOMPARE(messages.Texts,
                 QStringList{u"Folgende Angaben fehlen oder sind unvollständig:\n\n"_s + lines.join(u"\r\n"_s)
                             + u"\r\n"_s});
        QVERIFY(edit.isVisible());
        // No ID is assigned because nothing was saved.
        QCOMPARE(edit.GetTerminID(), QString());
        QVERIFY(LoadTermineList(*t.Db).isEmpty());
    }

    void textsOutsideTheCodePage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored"); // empty: refused, nothing stored
        QTest::addColumn<QString>("message");   // what the one message names; empty: no message
        QTest::newRow("Polish letter") << u"Geburtstag Łukasz"_s << QByteArray("Geburtstag Lukasz")
                                       << u"Anlass: Ł → L"_s;
        QTest::newRow("Czech letter beside kept quotes")
            << u"Dvořák „Neujahr“ — Konzert"_s << QByteArray("Dvor\xe1k \x84Neujahr\x93 \x97 Konzert")
            << u"Anlass: ř → r"_s;
        QTest::newRow("quote and dash look-alikes") << u"‛Fest‟ ― Feier"_s
                                                    << QByteArray("\x91" "Fest\x93 \x97 Feier")
                                                    << u"Anlass: ‛ → ‘, ‟ → “, ― → —"_s;
        // A character with no replacement refuses the save, even when the rest of the text could
        // be converted.
        QTest::newRow("emoji refused") << u"Geburtstag Łukasz 🎂"_s << QByteArray() << u"Anlass: 🎂"_s;
        QTest::newRow("all in the code page") << GermanAnlass << GermanAnlassBytes << QString();
    }

    // Characters outside the stored code page are either replaced by look-alikes or refused. Any
    // replacement or refusal is reported in one message naming each character. A successful save
    // closes the dialog and stores the converted bytes.
    void textsOutsideTheCodePage()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        QFETCH(QString, message);
        TTempDatabase t;
        TMessageRecorder messages;
        TDLG_Termin_Edit edit(*t.Db, QString());
        ShowDialog(&edit);
        Child<TNoxDatePickerEdit>(&edit, u"DatePickerEdit_Datum"_s)->setText(u"28.02.2027"_s);
        auto *anlass = Child<TNoxDsgEdit>(&edit, u"Edit_Anlass"_s);
        anlass->setText(typed);
        PressButton(&edit, u"Button_Save"_s);
        QCOMPARE(messages.Texts.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QVERIFY2(messages.Texts.first().contains(message), qPrintable(messages.Texts.first()));
        RawConnection raw(t.Path);
        if (stored.isEmpty()) {
            QVERIFY(edit.isVisible());
            // On refusal the field keeps exactly what was typed, so the user can correct it.
            QCOMPARE(anlass->text(), typed);
            QVERIFY(raw.Column("SELECT Anlass FROM tab_termine").isEmpty());
            return;
        }
        QVERIFY(!edit.isVisible());
        QCOMPARE(raw.Column("SELECT Anlass FROM tab_termine"), QList<QByteArray>{stored});
    }

    void occasionCounter_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::newRow("84") << 84 << u"Noch 16 Zeichen..."_s << QColor(0xC0, 0xC0, 0xC0);
        QTest::newRow("85") << 85 << u"Noch 15 Zeichen..."_s << QColor(Qt::yellow);
        QTest::newRow("99") << 99 << u"Noch 1 Zeichen..."_s << QColor(Qt::yellow);
        QTest::newRow("100") << 100 << u"Keine Eingabe mehr möglich!"_s << QColor(Qt::yellow);
    }

    // The counter shows how many of the 100 allowed characters remain. It turns yellow from 85
    // characters on, and the field accepts nothing past the hundredth.
    void occasionCounter()
    {
        QFETCH(int, length);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        TTempDatabase t;
        TDLG_Termin_Edit edit(*t.Db, QString());
        ShowDialog(&edit);
        auto *anlass = Child<TNoxDsgEdit>(&edit, u"Edit_Anlass"_s);
        anlass->setFocus();
        // Puts length - 1 non-ASCII characters in the field, so the typed A brings it to exactly
        // length.
        anlass->setText(QString(length - 1, u'ä'));
        QTest::keyClick(anlass, Qt::Key_A);
        // Nothing beyond the hundredth character gets in.
        QTest::keyClick(anlass, Qt::Key_B);
        // The extra B only gets in below the limit. For length 84 the field holds 85; for length
        // 100 it stays at 100.
        QCOMPARE(anlass->text().size(), qMin(100, length + 1));
        // Trims the field back to length so the counter reflects exactly that count: 84 gives 16
        // left in grey.
        anlass->setText(anlass->text().left(length));
        auto *counter = Child<QLabel>(&edit, u"Label_Anlass_Count"_s);
        QCOMPARE(counter->text(), text);
        QCOMPARE(counter->palette().color(QPalette::WindowText), color);
    }

    // Clicking the colour square opens a colour picker seeded with the current colour; a cancelled
    // picker keeps that colour. Clicking a label toggles its check box. The Help button requests
    // context 1003.
    void colourAndLabels()
    {
        TTempDatabase t;
        TDialogRecorder dialogs;
        // The first picker is cancelled and the second returns 1, 2, 3, so both requests start
        // from the default colour.
        dialogs.ColorAnswers = {std::nullopt, QColor(1, 2, 3)};
        TDLG_Termin_Edit edit(*t.Db, QString());
        ShowDialog(&edit);
        auto *shape = Child<TColorSquare>(&edit, u"Shape_Farbe"_s);
        QCOMPARE(shape->size(), QSize(18, 18));
        QCOMPARE(shape->toolTip(), u"Farbe wählen"_s);
        QTest::mouseClick(shape, Qt::LeftButton, {}, QPoint(9, 9));
        QCOMPARE(shape->Color(), QColor(11, 53, 200));
        QTest::mouseClick(shape, Qt::LeftButton, {}, QPoint(9, 9));
        QCOMPARE(shape->Color(), QColor(1, 2, 3));
        QCOMPARE(dialogs.ColorRequests, QList<QColor>({QColor(11, 53, 200), QColor(11, 53, 200)}));

        auto *einmal = Child<TVistaQuadCheckBox>(&edit, u"CheckBox_Einmal"_s);
        auto *aktiv = Child<TVistaQuadCheckBox>(&edit, u"CheckBox_Aktiv"_s);
        // Einmal starts off and Aktiv starts on, so one click on each label reverses both.
        QTest::mouseClick(Child<QLabel>(&edit, u"Label_Einmal"_s), Qt::LeftButton);
        QTest::mouseClick(Child<QLabel>(&edit, u"Label_Aktiv"_s), Qt::LeftButton);
        QVERIFY(einmal->Checked());
        QVERIFY(!aktiv->Checked());
        FillAndSave(&edit, u"03.10.2025"_s, u"Einheit"_s);
        QCOMPARE(edit.result(), int(QDialog::Accepted));
        TTerminData termin;
        QVERIFY(LoadTermin(*t.Db, edit.GetTerminID(), termin));
        QCOMPARE(termin.Farbe, RGBColor(1, 2, 3));
        QVERIFY(termin.Einmal);
        QVERIFY(!termin.Aktiv);
        QCOMPARE(termin.Datum, u"03.10.2025"_s);
        QCOMPARE(dialogs.HelpContexts, QList<int>());
        PressButton(&edit, u"Button_Help"_s);
        QCOMPARE(dialogs.HelpContexts, QList<int>{1003});
    }

    // Picking a day in the drop-down calendar writes the date into the field without closing the
    // edit dialog.
    void pickerInTheDialog()
    {
        TTempDatabase t;
        TDLG_Termin_Edit edit(*t.Db, QString());
        ShowDialog(&edit);
        auto *date = Child<TNoxDatePickerEdit>(&edit, u"DatePickerEdit_Datum"_s);
        date->setText(u"31.01.2024"_s);
        QTest::mouseClick(date->Button(), Qt::LeftButton, {}, QPoint(5, 5));
        TCalendarForm *form = date->CalendarForm();
        QVERIFY(form);
        // Enter in the drop-down closes it and leaves the dialog open.
        form->Calendar()->MonthForward();
        QTest::mouseClick(form->Calendar()->Item(29), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(date->text(), u"29.02.2024"_s);
        QVERIFY(edit.isVisible());
        Child<TNoxDsgEdit>(&edit, u"Edit_Anlass"_s)->setText(u"Schalttag"_s);
        PressButton(&edit, u"Button_Save"_s);
        QCOMPARE(edit.result(), int(QDialog::Accepted));
        QCOMPARE(LoadTermineList(*t.Db).at(0).Datum, u"29.02.2024"_s);
    }

    // A second connection holds the write lock, so writes from the dialogs fail. Each failure is
    // shown as a message, and the dialogs keep their state so the user can retry.
    void lockedDatabase()
    {
        TTempDatabase t;
        const QString id = AddTermin(*t.Db, u"01.03.2025"_s, u"Eins"_s);
        TMessageRecorder messages;
        TDLG_Termine dialog(*t.Db);
        ShowDialog(&dialog);
        auto *grid = Child<TNoxDsgStringGrid>(&dialog, u"StringGrid_Termine"_s);
        RawConnection other(t.Path);
        // BEGIN IMMEDIATE takes the write lock at once and keeps it until ROLLBACK.
        QCOMPARE(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        // A write that fails is shown; the cell keeps its mark and nothing counts as changed.
        ClickCell(grid, 3, 1);
        QCOMPARE(messages.Texts.size(), 1);
        // Aktiv was set, and the failed write leaves the "x" in the cell.
        QCOMPARE(grid->Cells(3, 1), u"x"_s);
        QVERIFY(!dialog.ChangeTermine());

        TDLG_Termin_Edit edit(*t.Db, id);
        ShowDialog(&edit);
        FillAndSave(&edit, u"02.03.2025"_s, u"Zwei"_s);
        QCOMPARE(messages.Texts.size(), 2);
        // The edit dialog stays open with the typed text, so pressing Save again after the lock is
        // released stores it.
        QVERIFY(edit.isVisible());
        QCOMPARE(Child<TNoxDsgEdit>(&edit, u"Edit_Anlass"_s)->text(), u"Zwei"_s);
        QCOMPARE(other.Exec("ROLLBACK"), SQLITE_OK);
        PressButton(&edit, u"Button_Save"_s);
        QCOMPARE(edit.result(), int(QDialog::Accepted));
        QCOMPARE(LoadTermineList(*t.Db).at(0).Anlass, u"Zwei"_s);
    }

    // Saves images of the list with 30 appointments and of the edit dialog, once plain and once
    // with its calendar drop-down open.
    void screenshots()
    {
        TTempDatabase t;
        const QStringList names{u"Geburtstag Oma Käthe"_s, u"Hochzeitstag"_s, u"Zahnarzt Dr. Müller"_s,
                                u"Elternabend Grundschule"_s, u"Sommerfest im Garten – Grillgut für 50 € besorgen"_s,
                                u"Müllabfuhr Sperrmüll"_s};
        // Dates spread over the year; for example, i = 5 gives 08.06.2026. Einmal is set when i is
        // a multiple of 4, and Aktiv is cleared when i is a multiple of 5. From i = 6 on, each
        // name gets the index appended so repeated names stay distinct.
        for (int i = 0; i < 30; ++i)
            AddTermin(*t.Db, QDate(2026, 1 + i % 12, 1 + (i * 7) % 28).toString(u"dd.MM.yyyy"_s),
                      names.at(i % names.size()) + (i >= 6 ? u" %1"_s.arg(i) : QString()), i % 4 == 0, i % 5 != 0);
        TDLG_Termine dialog(*t.Db);
        ShowDialog(&dialog);
        auto *grid = Child<TNoxDsgStringGrid>(&dialog, u"StringGrid_Termine"_s);
        ClickCell(grid, 1, 3);
        grid->setFocus();
        QVERIFY(Child<TVistaQuadButton>(&dialog, u"Button_Termin_Edit"_s)->isEnabled());
        SaveShot(&dialog, u"termine"_s);

        TDLG_Termin_Edit edit(*t.Db, u"TM00000005"_s);
        ShowDialog(&edit);
        Child<TNoxDsgEdit>(&edit, u"Edit_Anlass"_s)->setFocus();
        SaveShot(&edit, u"termin_edit"_s);
        // The dialog with its drop-down open, as they stand on the screen.
        auto *date = Child<TNoxDatePickerEdit>(&edit, u"DatePickerEdit_Datum"_s);
        QTest::mouseClick(date->Button(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(date->CalendarForm());
        // The drop-down is a separate window, so the image draws the dialog and the drop-down at
        // their screen positions on a canvas with a 20-pixel border.
        QImage screen(edit.width() + 40, edit.height() + 40, QImage::Format_RGB32);
        screen.fill(Qt::darkGray);
        QPainter painter(&screen);
        const QPoint origin = edit.mapToGlobal(QPoint(0, 0)) - QPoint(20, 20);
        painter.drawPixmap(20, 20, edit.grab());
        // Subtracting the canvas origin turns the drop-down's screen position into canvas
        // coordinates.
        painter.drawPixmap(date->CalendarForm()->geometry().topLeft() - origin, date->CalendarForm()->grab());
        painter.end();
        screen.save(u"/tmp/lumisto_storedialogs_termin_edit_dropdown.png"_s);
    }

    // Tab goes from the list through the buttons in the order they stand, left to right.
    void tabFollowsTheButtonRow()
    {
        TTempDatabase t;
        AddTermin(*t.Db, u"01.05.2026"_s, u"Maifest"_s, false, true);
        TDLG_Termine dialog(*t.Db);
        ShowDialog(&dialog);
        auto *grid = Child<TNoxDsgStringGrid>(&dialog, u"StringGrid_Termine"_s);
        // Selecting a row first enables Edit and Delete, so they take part in the focus chain.
        ClickCell(grid, 1, 1);
        QVERIFY(Child<TVistaQuadButton>(&dialog, u"Button_Termin_Edit"_s)->isEnabled());
        QStringList order;
        int lastLeft = -1;
        // Follows the focus chain once round, back to the grid, and keeps only visible buttons
        // that accept Tab focus.
        for (QWidget *w = grid->nextInFocusChain(); w != grid; w = w->nextInFocusChain()) {
            auto *button = qobject_cast<TVistaQuadButton *>(w);
            if (!button || !button->isVisible() || !(button->focusPolicy() & Qt::TabFocus))
                continue;
            order.append(button->objectName());
            QVERIFY2(button->x() > lastLeft, qPrintable(order.join(u", "_s)));
            lastLeft = button->x();
        }
        // Exactly seven such buttons are expected in the list dialog.
        QCOMPARE(order.size(), 7);
    }
};

QTEST_MAIN(TestTermineDialogs)
#include "tst_TermineDialogs.moc"
