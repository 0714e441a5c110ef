/*
 * Shows the appointment table in a four-column grid and keeps it in step with the database. Every
 * change (new, edit, delete, import, or a flag toggled by a click) is written through the store
 * functions first, and then the grid is reloaded or patched. Each data row carries its
 * appointment's identifier in the first cell's user data, and every row action reads it back
 * through TerminID. FChangeTermine records whether anything was written, and reject turns it into
 * the dialog's result. LayoutButtonBar places the button row, and AddBarButton runs it again for
 * each button it adds on the left.
 */
#include "Unit_DLG_Termine.h"

#include "Lumisto_Look.h"
#include "Platform_Message.h"
#include "TNoxDsgStringGrid.h"
#include "TVistaQuadButton.h"
#include "Unit_DLG_Termin_Edit.h"
#include "Unit_DLG_Termin_Import.h"
#include "Unit_StoreTermine.h"
#include "WindowActions.h"

#include <QAction>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {
constexpr int HelpContextTermine = 1003;
constexpr int ClientWidth = 454;
constexpr int ClientHeight = 471;
constexpr int BarHeight = 41;
constexpr int ButtonHeight = 25;
constexpr int Gap = 6;
constexpr int Margin = 8;
// Grid columns of the two flags. ToggleFlag reacts only to presses in these two, and they are
// drawn centred as check columns.
constexpr int ColEinmal = 2;
constexpr int ColAktiv = 3;
constexpr int AnlassWidth = 250;
// A set flag is shown as this text and a cleared one as an empty cell. ToggleFlag reads any blank
// cell as cleared.
const QString Tick = u"x"_s;

/// Restores the normal cursor however the work ends.
class THourglass
{
public:
    // Copying is deleted so that each set of the override cursor is matched by exactly one restore
    // in the destructor.
    THourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THourglass() { QGuiApplication::restoreOverrideCursor(); }
    THourglass(const THourglass &) = delete;
    THourglass &operator=(const THourglass &) = delete;
};

// Button width from its caption: the text width plus 20, but at least 72. A caption 40 pixels wide
// gives 72; one 100 pixels wide gives 120.
int CaptionWidth(const TVistaQuadButton *button)
{
    return qMax(72, button->fontMetrics().horizontalAdvance(button->Caption()) + 20);
}
} // namespace

TDLG_Termine::TDLG_Termine(TSQLiteDatabase &db, QWidget *owner)
    : TStoreDialog(db, owner, ClientWidth, ClientHeight)
{
    setWindowTitle(u"Eigene Termine"_s);
    StringGrid_Termine = new TNoxDsgStringGrid(this);
    StringGrid_Termine->setObjectName(u"StringGrid_Termine"_s);
    // The grid fills the client area above the button bar, which is 471 - 41 = 430 pixels high.
    StringGrid_Termine->setGeometry(0, 0, ClientWidth, ClientHeight - BarHeight);
    const QFont font = Look::ArialPx(13);
    StringGrid_Termine->setFont(font);
    StringGrid_Termine->SetEditorFont(font);
    StringGrid_Termine->SetColCount(4);
    // Header row plus one; LoadTermine sets the real count.
    StringGrid_Termine->SetRowCount(2);
    StringGrid_Termine->SetDrawMods(true);
    StringGrid_Termine->SetHeaderFrame(true);
    StringGrid_Termine->SetListViewStyle(TListViewColors::dsStandard);
    StringGrid_Termine->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid_Termine->SetAlignColsCenter({ColEinmal, ColAktiv});
    StringGrid_Termine->SetCheckCols({ColEinmal, ColAktiv});
    const QStringList headers{u"Datum"_s, u"Anlass"_s, u"Einmal"_s, u"Aktiv"_s};
    const int widths[] = {70, AnlassWidth, 50, 50};
    for (int c = 0; c < headers.size(); ++c) {
        // SetCells takes the column first, then the row; row 0 is the header.
        StringGrid_Termine->SetCells(c, 0, headers.at(c));
        StringGrid_Termine->setColumnWidth(c, widths[c]);
    }

    Button_Help = AddHelpButton(HelpContextTermine, 0);
    Button_Termin_New = AddButton(u"Button_Termin_New"_s, u"Neu"_s, QRect());
    Button_Termin_New->setToolTip(u"Neuen Termin hinzufügen (Strg+N)"_s);
    Button_Termin_Edit = AddButton(u"Button_Termin_Edit"_s, u"Bearbeiten"_s, QRect());
    Button_Termin_Edit->setToolTip(u"Gewählten Termin bearbeiten"_s);
    Button_Termin_Delete = AddButton(u"Button_Termin_Delete"_s, u"Löschen"_s, QRect());
    Button_Termin_Delete->setToolTip(u"Gewählten Termin löschen"_s);
    Button_Close = AddButton(u"Button_Close"_s, u"Schließen"_s, QRect());
    Button_Close->setToolTip(u"Dialog schließen"_s);
    Button_Close->SetCancel(true);
    Button_Termin_Edit->setEnabled(false);
    Button_Termin_Delete->setEnabled(false);
    // Runs once before any bar button exists, placing help on the left and the four right-hand
    // buttons. Each AddBarButton below repeats it with the new button included.
    LayoutButtonBar();
    Button_Termin_Import = AddBarButton(u"Button_Termin_Import"_s, u"Importieren..."_s);
    Button_Termin_Import->setToolTip(u"Termine aus einem Kalender oder Adressbuch übernehmen"_s);
    Button_Termin_Export = AddBarButton(u"Button_Termin_Export"_s, u"Exportieren..."_s);
    Button_Termin_Export->setToolTip(u"Alle Termine in eine Kalenderdatei schreiben"_s);
    // Tab walks the button row from left to right, as it stands.
    QWidget *previous = StringGrid_Termine;
    // Chains setTabOrder pairwise starting from the grid, so each widget's successor is the next
    // one in this list.
    for (QWidget *next : std::initializer_list<QWidget *>{Button_Help, Button_Termin_Import, Button_Termin_Export,
                                                          Button_Termin_New, Button_Termin_Edit,
                                                          Button_Termin_Delete, Button_Close}) {
        setTabOrder(previous, next);
        previous = next;
    }

    connect(Button_Termin_Import, &TVistaQuadButton::OnClick, this, &TDLG_Termine::ImportTermine);
    // Export needs no reload or change mark, since it only reads the appointments.
    connect(Button_Termin_Export, &TVistaQuadButton::OnClick, this, [this] { ExportTermineToFile(Db(), this); });
    // Ctrl+N works wherever the focus is; Enter and Delete belong to the grid.
    QAction *newTermin = AddWindowAction(this, u"Action_Termin_New"_s, {QKeySequence(Qt::CTRL | Qt::Key_N)},
                                         Qt::WindowShortcut, [this] { EditTermin(QString()); });
    // Enter and Delete are tied to the grid as widget shortcuts, so they fire only while the grid
    // has focus. The buttons trigger the same actions through TriggerOnClick.
    QAction *editTermin = AddWindowAction(StringGrid_Termine, u"Action_Termin_Edit"_s, EnterKeys(),
                                          Qt::WidgetShortcut, [this] { EditSelected(); });
    QAction *deleteTermin = AddWindowAction(StringGrid_Termine, u"Action_Termin_Delete"_s,
                                            {QKeySequence(Qt::Key_Delete)}, Qt::WidgetShortcut,
                                            [this] { DeleteSelected(); });
    TriggerOnClick(Button_Termin_New, newTermin);
    TriggerOnClick(Button_Termin_Edit, editTermin);
    TriggerOnClick(Button_Termin_Delete, deleteTermin);
    connect(Button_Close, &TVistaQuadButton::OnClick, this, &TDLG_Termine::reject);
    // cellPressed gives a table row without the fixed rows. Adding FixedRows turns it into the
    // grid row that ToggleFlag and TerminID expect.
    connect(StringGrid_Termine, &QTableWidget::cellPressed, this,
            [this](int row, int col) { ToggleFlag(row + StringGrid_Termine->FixedRows(), col); });
    connect(StringGrid_Termine, &QTableWidget::cellDoubleClicked, editTermin, &QAction::trigger);
    connect(StringGrid_Termine->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TDLG_Termine::UpdateActions);
    connect(StringGrid_Termine->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TDLG_Termine::UpdateActions);
    // The flag is cleared after the first load, so the dialog starts as unchanged and a plain
    // close returns Cancel.
    Guarded([this] { LoadTermine(); });
    FChangeTermine = false;
}

void TDLG_Termine::LayoutButtonBar()
{
    // Buttons are centred vertically in the bar: 471 - 41 + (41 - 25) / 2 = 438.
    const int top = ClientHeight - BarHeight + (BarHeight - ButtonHeight) / 2;
    int left = Margin;
    Button_Help->move(left, top);
    left += Button_Help->width() + Gap;
    // Extra buttons follow the help button from left to right, in the order AddBarButton added
    // them. left ends one gap past the last of them.
    for (TVistaQuadButton *button : std::as_const(FExtraButtons)) {
        button->setGeometry(left, top, CaptionWidth(button), ButtonHeight);
        left += button->width() + Gap;
    }
    const QList<TVistaQuadButton *> right{Button_Termin_New, Button_Termin_Edit, Button_Termin_Delete, Button_Close};
    int rightWidth = 0;
    // rightWidth counts one gap after each of the four right-hand buttons; the trailing gap is
    // taken off where the value is used.
    for (TVistaQuadButton *button : right)
        rightWidth += CaptionWidth(button) + Gap;
    // Buttons never overlap: the window grows when the row needs more room.
    const int width = qMax(ClientWidth, left + rightWidth - Gap + Margin);
    // The window is resized only when the needed width differs from the current one. Column 1
    // grows by exactly the extra width, e.g. 250 + 464 - 454 = 260.
    if (width != this->width()) {
        setFixedSize(width, ClientHeight);
        StringGrid_Termine->setGeometry(0, 0, width, ClientHeight - BarHeight);
        // The room a wider row gives goes to the occasions, the longest texts.
        StringGrid_Termine->setColumnWidth(1, AnlassWidth + width - ClientWidth);
    }
    // Example: with four right-hand buttons of 72 pixels, rightWidth is 4 * 78 = 312. If the left
    // group ends at 150, width = max(454, 150 + 312 - 6 + 8) = 464, and the right group starts at
    // 464 - 8 - 306 = 150, right where the left group ends.
    int x = width - Margin - (rightWidth - Gap);
    for (TVistaQuadButton *button : right) {
        button->setGeometry(x, top, CaptionWidth(button), ButtonHeight);
        x += button->width() + Gap;
    }
}

TVistaQuadButton *TDLG_Termine::AddBarButton(const QString &name, const QString &caption)
{
    // Created with an empty rectangle; LayoutButtonBar below gives it its place and size and may
    // widen the window.
    TVistaQuadButton *button = AddButton(name, caption, QRect());
    FExtraButtons.append(button);
    LayoutButtonBar();
    // A child widget added after its parent has been shown stays hidden until shown explicitly.
    button->show();
    return button;
}

void TDLG_Termine::LoadTermine()
{
    TNoxDsgStringGrid *grid = StringGrid_Termine;
    // Refilled rows change what the selected row carries without a selection
    // signal; the buttons follow also when reading fails half-way.
    const auto followed = qScopeGuard([this] { UpdateActions(); });
    // The grid, like any, keeps a current row: the one it had, as far as the rows reach.
    const int current = qMax(grid->FixedRows(), grid->Row());
    grid->clearContents();
    // The grid is cut back to the header plus one empty row before reading, so a failing read
    // leaves no old appointments on screen.
    grid->SetRowCount(2);
    // The wait cursor covers the read and the filling, and is restored when the method returns,
    // also through an exception.
    const THourglass hourglass;
    const QList<TTerminData> termine = LoadTermineList(Db());
    grid->SetRowCount(int(termine.size()) + 1);
    // The grid always keeps one row; with no appointments it would show as a
    // blank appointment with two empty boxes.
    grid->setRowHidden(0, termine.isEmpty());
    // The old current row is kept where it still exists, otherwise the last row is used. With row
    // 5 current and four appointments left, RowCount is 5 and row 4 becomes current.
    grid->SetRow(qMin(current, grid->RowCount() - 1));
    for (int i = 0; i < termine.size(); ++i) {
        const TTerminData &termin = termine.at(i);
        const int row = i + 1;
        grid->SetCells(0, row, termin.Datum);
        // The identifier goes into the user data of the first cell. item takes the table row i,
        // while SetCells took the grid row i + 1; TerminID reads it back by subtracting FixedRows
        // from the grid row.
        grid->item(i, 0)->setData(Qt::UserRole, termin.Termin_ID);
        grid->SetCells(1, row, termin.Anlass);
        grid->SetCells(ColEinmal, row, termin.Einmal ? Tick : QString());
        grid->SetCells(ColAktiv, row, termin.Aktiv ? Tick : QString());
    }
}

QString TDLG_Termine::TerminID(int row) const
{
    // Empty when that table row has no item.
    const QTableWidgetItem *item = StringGrid_Termine->item(row - StringGrid_Termine->FixedRows(), 0);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

QString TDLG_Termine::GetSelectedTerminID() const
{
    const int row = StringGrid_Termine->Row();
    // Nothing counts as selected while the current row is in the header or the selection model
    // holds no selection, even though the grid always keeps a current row.
    if (row < StringGrid_Termine->FixedRows() || !StringGrid_Termine->selectionModel()->hasSelection())
        return {};
    return TerminID(row);
}

void TDLG_Termine::SelectTermin(const QString &terminID)
{
    // Linear search over the data rows. An identifier that is not found leaves the current row as
    // it was.
    for (int row = StringGrid_Termine->FixedRows(); row < StringGrid_Termine->RowCount(); ++row) {
        if (TerminID(row) == terminID) {
            StringGrid_Termine->SetRow(row);
            return;
        }
    }
}

void TDLG_Termine::EditSelected()
{
    const QString id = GetSelectedTerminID();
    if (!id.isEmpty())
        EditTermin(id);
}

void TDLG_Termine::EditTermin(const QString &terminID)
{
    // The new action arrives here with an empty identifier. A rejected dialog changes neither the
    // grid nor the change flag.
    TDLG_Termin_Edit dialog(Db(), terminID, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Guarded([this] { LoadTermine(); });
    // Selecting must follow the reload, since SelectTermin searches the rows that LoadTermine has
    // just built.
    SelectTermin(dialog.GetTerminID());
    FChangeTermine = true;
}

void TDLG_Termine::ImportTermine()
{
    // ImportTermineFromFile returns the number written, so zero means nothing to reload and
    // nothing to mark as changed.
    if (ImportTermineFromFile(Db(), this) == 0)
        return;
    Guarded([this] { LoadTermine(); });
    FChangeTermine = true;
}

void TDLG_Termine::DeleteSelected()
{
    const QString id = GetSelectedTerminID();
    if (id.isEmpty())
        return;
    if (ShowMessageBox(u"Sind Sie sicher, dass der gewählte Termin gelöscht werden soll?"_s,
                       TMsgDlgType::Confirmation, SoundQuestion, TMsgButtons::YesNo)
        != TModalResult::Yes)
        return;
    // A failed delete shows a message and leaves the grid and the change flag as they were.
    if (!DeleteTermin(Db(), id)) {
        ShowMessageBox(u"Der gewählte Termin konnte nicht gelöscht werden!"_s, TMsgDlgType::Error, SoundError,
                       TMsgButtons::OK);
        return;
    }
    Guarded([this] { LoadTermine(); });
    FChangeTermine = true;
}

void TDLG_Termine::ToggleFlag(int row, int col)
{
    if (col != ColEinmal && col != ColAktiv)
        return;
    const QString id = TerminID(row);
    // Rows without an identifier, such as the empty row kept when there are no appointments,
    // cannot be toggled.
    if (id.isEmpty())
        return;
    // The new value is the opposite of what the cell shows: a blank cell becomes set, and an "x"
    // becomes cleared.
    const bool value = StringGrid_Termine->Cells(col, row).trimmed().isEmpty();
    const TTerminFlag flag = col == ColEinmal ? TTerminFlag::Einmal : TTerminFlag::Aktiv;
    // A failed write keeps the cell's old mark.
    if (!Guarded([&] { SetTerminFlag(Db(), id, flag, value); }))
        return;
    // Only this one cell is rewritten, with no reload, so the current row stays where it is.
    StringGrid_Termine->SetCells(col, row, value ? Tick : QString());
    FChangeTermine = true;
}

void TDLG_Termine::UpdateActions()
{
    const bool selected = !GetSelectedTerminID().isEmpty();
    Button_Termin_Edit->setEnabled(selected);
    Button_Termin_Delete->setEnabled(selected);
}

void TDLG_Termine::reject()
{
    // Escape, the window's close and "Schließen" all end here. Any change made turns the close
    // into OK, so the caller redraws.
    done(FChangeTermine ? QDialog::Accepted : QDialog::Rejected);
}
