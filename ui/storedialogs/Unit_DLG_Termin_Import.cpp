/*
 * Imports appointments from a calendar or address book file and exports them to a calendar file.
 * ImportTermineFromFile asks for a file, gets a TImportPreview from PreviewTerminImport and shows
 * it in TDLG_Termin_Import, whose grid mirrors FPreview.Candidates: clicks, Space and the
 * "Alle"/"Keine" buttons change each candidate's Take flag, and every change redraws its cell and
 * the counts line. "Übernehmen" hands the edited preview to WriteTerminImport and keeps the result
 * for the caller. ExportTermineToFile checks that appointments exist, asks for a target path and
 * writes it with ExportTermineIcs.
 */
#include "Unit_DLG_Termin_Import.h"
#include "Platform_Guards.h"

#include "Lumisto_Look.h"
#include "LumistoError.h"
#include "NoxColorTables.h"
#include "NoxDraw.h"
#include "Platform_Dialogs.h"
#include "Platform_Message.h"
#include "TDsgGridDelegate.h"
#include "TNoxDsgGroupBox.h"
#include "TNoxDsgStringGrid.h"
#include "TVistaQuadButton.h"
#include "Unit_Appointments.h"
#include "Unit_StoreTermine.h"
#include "Unit_TerminExport.h"
#include "WindowActions.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStandardPaths>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
constexpr int HelpContextTermine = 1003;
// Client size in pixels; the layout below is computed from it, e.g. the group box is 860 − 2 × 8 =
// 844 pixels wide.
constexpr int ClientWidth = 860;
constexpr int ClientHeight = 520;
// Height of the bottom strip that holds the buttons; the buttons are centred in it.
constexpr int BarHeight = 41;
constexpr int ButtonHeight = 25;
constexpr int Margin = 8;
constexpr int Gap = 6;
// Height of one text line, used for the file label row and the counts row.
constexpr int LineHeight = 18;

// ColBlocked is hidden: it keys the grey text of entries that cannot be
// taken, and names them so in the row's hint.
enum TImportCol { ColTake, ColDatum, ColAnlass, ColArt, ColHinweis, ColBlocked, ColCount };

// The mark the take column shows for a ticked candidate; an empty cell means not ticked.
const QString Tick = u"x"_s;
const QColor InactiveText(0x70, 0x6F, 0x77);

const QString ImportFilter =
    u"Kalender und Adressbücher (*.ics *.vcf);;Kalender (*.ics);;Adressbücher (*.vcf);;Alle Dateien (*)"_s;

/// Runs work; a failure becomes the program's error box. True when it ran through.
bool ReportFailure(const std::function<void()> &work)
{
    try {
        // The busy cursor lives inside the try block, so it is gone again before the error box
        // appears.
        const TBusyCursor busy;
        work();
        return true;
    } catch (const ELumistoError &error) {
        ShowMessageBox(error.Message(), TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    }
    return false;
}

QString Shown(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

QString Counted(qsizetype n, const QString &one, const QString &many)
{
    // Example: Counted(1, "Eintrag", "Einträgen") gives "1 Eintrag", and Counted(3, ...) gives "3
    // Einträgen".
    return u"%1 %2"_s.arg(n).arg(n == 1 ? one : many);
}

QString StartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString DateText(const QDate &date)
{
    // An invalid date gives an empty cell rather than a date text.
    if (!date.isValid())
        return {};
    // A birthday whose year nobody knows shows no year.
    return date.year() == NoYearMarker ? date.toString(u"dd.MM."_s) : date.toString(u"dd.MM.yyyy"_s);
}

/// The grid's cells, with a greyed box for entries that cannot be taken.
class TImportGridDelegate : public TDsgGridDelegate
{
public:
    TImportGridDelegate(TNoxDsgStringGrid *grid, std::function<bool(int)> canTake)
        : TDsgGridDelegate(grid)
        , FCanTake(std::move(canTake))
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TDsgGridDelegate::paint(painter, option, index);
        // Takeable rows, and every column but the take column, keep the base painting unchanged.
        if (index.column() != ColTake || FCanTake(index.row()))
            return;
        // The grid's own box geometry, in the colours of a disabled check box.
        const QRect &r = option.rect;
        // The box is 6 pixels smaller than the row and centred: an 18-pixel row gives a 12-pixel
        // box starting 3 pixels below the row's top.
        const int s = r.height() - 6;
        const QRect box(r.left() + (r.width() - s) / 2, r.top() + (r.height() - s) / 2, s, s);
        const NoxColorTables::TBoxColors colors =
            NoxColorTables::CheckBoxColors(TVistaQuadCheckBox::sGRAY, false, false);
        NoxDraw::FillGradientV(*painter, box, NoxDraw::Rgb(colors.T), NoxDraw::Rgb(colors.B));
        NoxDraw::FrameRect(*painter, box, NoxDraw::Rgb(colors.F));
    }

private:
    std::function<bool(int)> FCanTake;
};
} // namespace

TDLG_Termin_Import::TDLG_Termin_Import(TSQLiteDatabase &db, TImportPreview preview, QWidget *owner)
    : TStoreDialog(db, owner, ClientWidth, ClientHeight)
    , FPreview(std::move(preview))
{
    setWindowTitle(u"Termine importieren"_s);

    const QString path = Shown(FPreview.FileName);
    // The text is set after creation because eliding it needs the label's own font metrics.
    Label_Datei = AddLabel(u"Label_Datei"_s, QString(), Margin + 2, Margin);
    Label_Datei->setFixedWidth(ClientWidth - 2 * Margin);
    Label_Datei->setText(u"Datei: "_s
                         + Label_Datei->fontMetrics().elidedText(path, Qt::ElideMiddle, ClientWidth - 2 * Margin - 60));
    Label_Datei->setToolTip(path);

    // With the numbers above, the group starts at 8 + 18 + 4 = 30 and the counts line at 520 − 41
    // − 18 − 4 = 457, so the group box is 457 − 30 − 4 = 423 pixels high.
    const int groupTop = Margin + LineHeight + 4;
    const int countsTop = ClientHeight - BarHeight - LineHeight - 4;
    GroupBox_Eintraege = new TNoxDsgGroupBox(this);
    GroupBox_Eintraege->setObjectName(u"GroupBox_Eintraege"_s);
    GroupBox_Eintraege->setFont(font());
    GroupBox_Eintraege->SetBorderColor(QColor(Look::FrameGrey));
    GroupBox_Eintraege->SetCaption(FPreview.Format == TImportFormat::VCard ? u" Geburtstage aus dem Adressbuch "_s
                                                                          : u" Termine aus dem Kalender "_s);
    GroupBox_Eintraege->setGeometry(Margin, groupTop, ClientWidth - 2 * Margin, countsTop - groupTop - 4);

    StringGrid_Import = new TNoxDsgStringGrid(GroupBox_Eintraege);
    StringGrid_Import->setObjectName(u"StringGrid_Import"_s);
    StringGrid_Import->setGeometry(GroupBox_Eintraege->contentsRect().adjusted(6, 4, -6, -6));
    StringGrid_Import->setFont(font());
    StringGrid_Import->SetEditorFont(font());
    StringGrid_Import->SetColCount(ColCount);
    StringGrid_Import->SetDrawMods(true);
    StringGrid_Import->SetHeaderFrame(true);
    StringGrid_Import->SetListViewStyle(TListViewColors::dsStandard);
    // Cells are never edited; the take column changes only through ToggleTake and SetAllTake.
    StringGrid_Import->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid_Import->SetAlignColsCenter({ColTake});
    StringGrid_Import->SetCheckCols({ColTake});
    StringGrid_Import->SetActiveRows(ColBlocked, InactiveText, false);
    StringGrid_Import->setItemDelegate(new TImportGridDelegate(
        StringGrid_Import, [this](int index) { return index < FPreview.Candidates.size() && FPreview.Candidates.at(index).CanTake; }));
    StringGrid_Import->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid_Import->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QStringList headers{u"Übernehmen"_s, u"Datum"_s, u"Anlass"_s, u"Art"_s, u"Hinweis"_s, u"Übernahme"_s};
    // Widths for the take, date, occasion and kind columns only; the loop sets them while c <
    // ColHinweis, so the hint column gets no fixed width here.
    const int widths[] = {82, 78, 250, 64};
    for (int c = 0; c < ColCount; ++c) {
        StringGrid_Import->SetCells(c, 0, headers.at(c));
        if (c < ColHinweis)
            StringGrid_Import->setColumnWidth(c, widths[c]);
    }
    // Hidden but still filled, so the grid can grey the rows whose cell it marks.
    StringGrid_Import->setColumnHidden(ColBlocked, true);
    StringGrid_Import->horizontalHeader()->setStretchLastSection(true);

    Label_Counts = AddLabel(u"Label_Counts"_s, QString(), Margin + 2, countsTop);
    Label_Counts->setFixedWidth(ClientWidth - 2 * Margin);

    // Buttons are centred in the bottom bar: 520 − 41 + (41 − 25) / 2 = 487.
    const int top = ClientHeight - BarHeight + (BarHeight - ButtonHeight) / 2;
    Button_Help = AddHelpButton(HelpContextTermine, top);
    // AddHelpButton places the button at x = 16; it is moved to the margin so it lines up with
    // this dialog's layout.
    Button_Help->move(Margin, top);
    // Left group: help (32 wide), then "Alle" at 8 + 32 + 6 = 46 and "Keine" at 124; right group:
    // "Abbrechen" at 860 − 8 − 90 = 762 and "Übernehmen" 6 pixels left of it at 656.
    Button_All = AddButton(u"Button_All"_s, u"Alle"_s, QRect(Margin + 32 + Gap, top, 72, ButtonHeight));
    Button_All->setToolTip(u"Alle übernehmbaren Einträge wählen"_s);
    Button_None = AddButton(u"Button_None"_s, u"Keine"_s, QRect(Margin + 32 + 2 * Gap + 72, top, 72, ButtonHeight));
    Button_None->setToolTip(u"Keinen Eintrag wählen"_s);
    Button_Cancel = AddButton(u"Button_Cancel"_s, u"Abbrechen"_s,
                              QRect(ClientWidth - Margin - 90, top, 90, ButtonHeight));
    Button_Cancel->setToolTip(u"Nichts importieren"_s);
    Button_Cancel->SetCancel(true);
    Button_Import = AddButton(u"Button_Import"_s, u"Übernehmen"_s,
                              QRect(ClientWidth - Margin - 90 - Gap - 100, top, 100, ButtonHeight));
    Button_Import->setToolTip(u"Die gewählten Einträge als Termine speichern"_s);
    Button_Import->SetDefault(true);

    connect(Button_All, &TVistaQuadButton::OnClick, this, [this] { SetAllTake(true); });
    connect(Button_None, &TVistaQuadButton::OnClick, this, [this] { SetAllTake(false); });
    connect(Button_Import, &TVistaQuadButton::OnClick, this, &TDLG_Termin_Import::SaveImport);
    connect(Button_Cancel, &TVistaQuadButton::OnClick, this, &TDLG_Termin_Import::reject);
    // Presses in any column other than the take column toggle nothing.
    connect(StringGrid_Import, &QTableWidget::cellPressed, this, [this](int row, int col) {
        if (col == ColTake)
            ToggleTake(row);
    });
    // Space toggles the box of the current row.
    AddWindowAction(StringGrid_Import, u"Action_Toggle"_s, {QKeySequence(Qt::Key_Space)}, Qt::WidgetShortcut,
                    [this] { ToggleTake(StringGrid_Import->currentRow()); });

    // Shows the candidates' Take flags as the preview brought them; ShowCounts then states them
    // once before any change.
    FillGrid();
    ShowCounts();
}

void TDLG_Termin_Import::FillGrid()
{
    TNoxDsgStringGrid *grid = StringGrid_Import;
    // One row per candidate plus the header row 0; candidate i goes to row i + 1.
    grid->SetRowCount(int(FPreview.Candidates.size()) + 1);
    for (int i = 0; i < FPreview.Candidates.size(); ++i) {
        const TImportCandidate &candidate = FPreview.Candidates.at(i);
        const int row = i + 1;
        // A blocked candidate shows no tick even if its Take flag is set.
        grid->SetCells(ColTake, row, candidate.CanTake && candidate.Take ? Tick : QString());
        grid->SetCells(ColDatum, row, DateText(candidate.Datum));
        // What the file says when nothing could be stored of it.
        grid->SetCells(ColAnlass, row, candidate.Anlass.isEmpty() ? candidate.Original.simplified() : candidate.Anlass);
        grid->SetCells(ColArt, row, candidate.Einmal ? u"einmalig"_s : u"jährlich"_s);
        // The reason counts only for blocked candidates; empty parts are removed before joining,
        // so a reason "A" and a note "B" show "A; B", and a note alone shows just the note.
        QStringList hints{candidate.CanTake ? QString() : candidate.Reason, candidate.Note};
        hints.removeAll(QString());
        grid->SetCells(ColHinweis, row, hints.join(u"; "_s));
        grid->SetCells(ColBlocked, row, candidate.CanTake ? QString() : u"nicht möglich"_s);
    }
    // Puts the current row on the first candidate, so Space acts on it straight away.
    grid->SetRow(1);
}

void TDLG_Termin_Import::ToggleTake(int index)
{
    // A negative index, such as currentRow() with no current row, or one past the list does
    // nothing.
    if (index < 0 || index >= FPreview.Candidates.size())
        return;
    TImportCandidate &candidate = FPreview.Candidates[index];
    // Blocked candidates cannot be ticked by click or Space.
    if (!candidate.CanTake)
        return;
    candidate.Take = !candidate.Take;
    StringGrid_Import->SetCells(ColTake, index + 1, candidate.Take ? Tick : QString());
    ShowCounts();
}

void TDLG_Termin_Import::SetAllTake(bool take)
{
    for (int i = 0; i < FPreview.Candidates.size(); ++i) {
        TImportCandidate &candidate = FPreview.Candidates[i];
        // "Alle" ticks only takeable candidates; blocked ones keep their flag and stay unticked in
        // the grid.
        if (!candidate.CanTake)
            continue;
        candidate.Take = take;
        StringGrid_Import->SetCells(ColTake, i + 1, take ? Tick : QString());
    }
    ShowCounts();
}

void TDLG_Termin_Import::ShowCounts()
{
    const int taken = FPreview.TakeCount();
    const qsizetype total = FPreview.Candidates.size();
    // Example: 1 of 5 taken with 4 skipped gives "1 von 5 Einträgen wird übernommen, 4
    // übersprungen."; the verb follows the taken count and the noun the total. The skip count
    // comes from the preview, not from total minus taken.
    QString text = u"%1 von %2 %3 übernommen, %4 übersprungen."_s.arg(taken)
                       .arg(Counted(total, u"Eintrag"_s, u"Einträgen"_s))
                       .arg(taken == 1 ? u"wird"_s : u"werden"_s)
                       .arg(FPreview.SkipCount());
    // Entries without a date never became candidates; they are only mentioned here, worded by the
    // file format.
    if (FPreview.WithoutDate > 0) {
        text += FPreview.Format == TImportFormat::VCard
            ? u" %1 ohne Geburtstag nicht aufgeführt."_s.arg(
                  Counted(FPreview.WithoutDate, u"Kontakt"_s, u"Kontakte"_s))
            : u" %1 ohne Datum nicht aufgeführt."_s.arg(
                  Counted(FPreview.WithoutDate, u"Eintrag"_s, u"Einträge"_s));
    }
    Label_Counts->setText(text);
}

void TDLG_Termin_Import::SaveImport()
{
    // A failed write changed nothing; the list stays for another try or Cancel.
    if (Guarded([this] {
            const TBusyCursor busy;
            // FResult is set only when the write returns; Result() is read after exec has returned
            // Accepted.
            FResult = WriteTerminImport(Db(), FPreview);
        }))
        accept();
}

int ImportTermineFromFile(TSQLiteDatabase &db, QWidget *owner)
{
    TOpenFileRequest request;
    request.Title = u"Termine importieren"_s;
    request.Filter = ImportFilter;
    request.Folder = StartFolder();
    const QStringList files = PromptOpenFiles(owner, request);
    // Cancelling the file prompt imports nothing and returns 0.
    if (files.isEmpty())
        return 0;
    // Only the first chosen file is imported.
    const QString fileName = files.constFirst();
    TImportPreview preview;
    // A failed read has already been reported, so the caller just gets 0.
    if (!ReportFailure([&] { preview = PreviewTerminImport(db, fileName); }))
        return 0;
    if (preview.Candidates.isEmpty()) {
        ShowMessageBox(u"In der Datei \"%1\" wurden keine Termine gefunden.\nEs wurde nichts importiert."_s.arg(
                           Shown(fileName)),
                       TMsgDlgType::Information, SoundInformation, TMsgButtons::OK);
        return 0;
    }
    TDLG_Termin_Import dialog(db, std::move(preview), owner);
    // Cancelling the dialog writes nothing and returns 0.
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    const TImportResult &result = dialog.Result();
    // Example: Taken 1 and Skipped 2 give "... wurde 1 Termin übernommen und 2 übersprungen."
    ShowMessageBox(u"Aus der Datei \"%1\" %2 %3 übernommen und %4 übersprungen."_s.arg(Shown(fileName))
                       .arg(result.Taken == 1 ? u"wurde"_s : u"wurden"_s)
                       .arg(Counted(result.Taken, u"Termin"_s, u"Termine"_s))
                       .arg(result.Skipped),
                   TMsgDlgType::Information, SoundInformation, TMsgButtons::OK);
    // Returns the number of appointments taken; every early exit above returns 0.
    return result.Taken;
}

void ExportTermineToFile(TSQLiteDatabase &db, QWidget *owner)
{
    bool empty = true;
    // Loads the whole list only to see whether it is empty; a load failure stops before any file
    // prompt.
    if (!ReportFailure([&] { empty = LoadTermineList(db).isEmpty(); }))
        return;
    if (empty) {
        ShowMessageBox(u"Es sind keine Termine zum Exportieren vorhanden."_s, TMsgDlgType::Information,
                       SoundInformation, TMsgButtons::OK);
        return;
    }
    TSaveFileRequest request;
    request.Title = u"Termine exportieren"_s;
    request.Filters = QStringList{u"Kalender (*.ics)"_s};
    request.Folder = StartFolder();
    request.FileName = u"Termine.ics"_s;
    const std::optional<TSaveFileAnswer> answer = PromptSaveFile(owner, request);
    // A cancelled prompt and an empty path both end the export without a message.
    if (!answer || answer->Path.isEmpty())
        return;
    QString path = answer->Path;
    // The suffix check ignores case, so "Termine.ICS" is kept, while "Termine.txt" becomes
    // "Termine.txt.ics".
    if (QFileInfo(path).suffix().compare(u"ics"_s, Qt::CaseInsensitive) != 0)
        path += u".ics"_s;
    // Checked on the final path, after the suffix was added, so the question names the file that
    // will be written.
    if (QFileInfo::exists(path)
        && ShowMessageBox(u"Die Datei \"%1\" existiert bereits! Überschreiben?"_s.arg(Shown(path)),
                          TMsgDlgType::Confirmation, SoundWarning, TMsgButtons::YesNo)
               != TModalResult::Yes)
        return;
    TExportResult result;
    if (!ReportFailure([&] { result = ExportTermineIcs(db, path); }))
        return;
    // Counted's words include the verb, so number and verb agree: "1 Termin wurde" or "3 Termine
    // wurden".
    QString text = u"%1 in die Datei \"%2\" exportiert."_s.arg(Counted(result.Written, u"Termin wurde"_s,
                                                                        u"Termine wurden"_s),
                                                               Shown(path));
    if (result.Skipped > 0)
        text += u"\n%1 ohne gültiges Datum nicht exportiert."_s.arg(
            Counted(result.Skipped, u"Termin wurde"_s, u"Termine wurden"_s));
    // The message names LastCalendarYear as the limit beyond which the export counted appointments
    // as TooLate.
    if (result.TooLate > 0)
        text += u"\n%1 nach dem Jahr %2 nicht exportiert: Kalenderprogramme lesen sie nicht."_s.arg(
            Counted(result.TooLate, u"Termin wurde"_s, u"Termine wurden"_s)).arg(LastCalendarYear);
    ShowMessageBox(text, TMsgDlgType::Information, SoundInformation, TMsgButtons::OK);
}
