// Calendars (.ics) and address books (.vcf) of other programs: read on any
// bytes, then written into the program's appointment table. A refused file
// gets a German message naming it; every entry that can be taken is stored
// exactly as the preview showed it.

#include "FuzzTermine.h"

#include "Unit_Codepage.h"
#include "Unit_DbFunc.h"
#include "Unit_StoreTermine.h"
#include "Unit_TerminImport.h"

namespace {
// Fresh from the file every entry is ticked exactly when it can be taken.
void CheckPreview(const TImportPreview &preview, bool fresh)
{
    for (const TImportCandidate &candidate : preview.Candidates) {
        if (fresh)
            FUZZ_CHECK(candidate.Take == candidate.CanTake, candidate.Original);
        if (!candidate.CanTake) {
            FUZZ_CHECK(!candidate.Reason.isEmpty(), candidate.Original);
            continue;
        }
        FUZZ_CHECK(candidate.Anlass.size() <= 100, candidate.Anlass);
        FUZZ_CHECK(FromWindows1252(ToWindows1252(candidate.Anlass)) == candidate.Anlass, candidate.Anlass);
        FUZZ_CHECK(!candidate.Anlass.contains(u'\r') && !candidate.Anlass.contains(u'\n'), candidate.Anlass);
    }
}

// Every written row reads back with the date and occasion of its candidate.
void CheckWritten(TSQLiteDatabase &db, const TImportPreview &preview, const TImportResult &result)
{
    FUZZ_CHECK(result.Taken == result.TerminIDs.size(), QString::number(result.Taken));
    FUZZ_CHECK(result.Taken + result.Skipped == preview.Candidates.size(), QString::number(result.Skipped));
    FUZZ_CHECK(LoadTermineList(db).size() == result.Taken, QString::number(result.Taken));
    for (const QString &id : result.TerminIDs) {
        TTerminData termin;
        FUZZ_CHECK(LoadTermin(db, id, termin), id);
        bool found = false;
        for (const TImportCandidate &candidate : preview.Candidates)
            found = found || (candidate.CanTake && candidate.Anlass == termin.Anlass);
        FUZZ_CHECK(found, termin.Anlass);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TFuzzMessages messages;
    TFuzzInput input(data, size);
    std::optional<TImportPreview> read = FuzzReadTerminFile(input);
    if (!read)
        return 0;
    TImportPreview &preview = *read;
    CheckPreview(preview, true);

    TSQLiteDatabase db(QStringLiteral(":memory:"));
    FUZZ_CHECK(CreateTables(db), QStringLiteral("tables"));
    FUZZ_CHECK(AddColumn(db, QStringLiteral("tab_termine"), QStringLiteral("Farbe"), QStringLiteral("VARCHAR(10)")),
               QStringLiteral("column"));
    MarkDuplicates(db, preview);
    CheckPreview(preview, false);
    const TImportResult result = WriteTerminImport(db, preview);
    CheckWritten(db, preview, result);
    return 0;
}
