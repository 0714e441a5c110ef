// The appointment export's round trip: what an import took from any bytes,
// exported as a calendar file and imported into an empty database, gives
// the same rows. Seeds hold the shapes that once broke the readers: deep
// nesting, time zones changing every minute, huge lines, other encodings.

#include "FuzzTermine.h"

#include "Unit_DbFunc.h"
#include "Unit_StoreTermine.h"
#include "Unit_TerminExport.h"
#include "Unit_TerminImport.h"

#include <QTimeZone>

namespace {
const QTimeZone &Berlin()
{
    static const QTimeZone zone("Europe/Berlin");
    return zone;
}

// The file's appointments, as an import into an empty database stores them:
// one line per row with everything the export carries.
QStringList ImportedRows(const TImportPreview &preview)
{
    TSQLiteDatabase db(QStringLiteral(":memory:"));
    FUZZ_CHECK(CreateTables(db), QStringLiteral("tables"));
    TImportPreview marked = preview;
    MarkDuplicates(db, marked);
    WriteTerminImport(db, marked);
    QStringList rows;
    for (const TTerminData &listed : LoadTermineList(db)) {
        TTerminData termin;
        FUZZ_CHECK(LoadTermin(db, listed.Termin_ID, termin), listed.Termin_ID);
        rows.append(QStringList{termin.Datum, termin.Anlass, QString::number(termin.Einmal),
                                QString::number(termin.Aktiv), QString::number(termin.Farbe)}
                        .join(u'|'));
    }
    rows.sort();
    return rows;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TFuzzMessages messages;
    TFuzzInput input(data, size);
    const std::optional<TImportPreview> read = FuzzReadTerminFile(input);
    if (!read)
        return 0;
    const TImportPreview &first = *read;
    const QStringList rows = ImportedRows(first);

    // The rows written to a calendar file and read from it again.
    TSQLiteDatabase db(QStringLiteral(":memory:"));
    FUZZ_CHECK(CreateTables(db), QStringLiteral("tables"));
    WriteTerminImport(db, first);
    const QString exported = FuzzWriteFile(QStringLiteral("Export.ics"), QByteArray());
    const TExportResult result = ExportTermineIcs(db, exported);
    FUZZ_CHECK(result.Skipped == 0 && result.TooLate == 0, QString::number(result.Skipped + result.TooLate));
    FUZZ_CHECK(ImportedRows(ReadTerminFile(exported, Berlin())) == rows, rows.join(u'\n'));
    return 0;
}
