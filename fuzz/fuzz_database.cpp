// A whole database file: the start-up's open and schema upgrade, then every
// store's read of everything it lists. No crash; a refused file gets the
// German start-up message and, when it is no database, stays byte for byte.

#include "FuzzSupport.h"

#include "LumistoError.h"
#include "Unit_DatabaseAppointmentSource.h"
#include "Unit_DbFunc.h"
#include "Unit_StoreArchive.h"
#include "Unit_StoreCover.h"
#include "Unit_StoreProjekte.h"
#include "Unit_StoreTermine.h"
#include "Unit_StoreVorlagen.h"

#include <QFile>

namespace {
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs one store read; a raised database error must say something.
template <typename Read>
void Reading(const Read &read)
{
    try {
        read();
    } catch (const ELumistoError &error) {
        FUZZ_CHECK(!error.Message().isEmpty(), QStringLiteral("a database error without text"));
    }
}

void ReadEverything(TSQLiteDatabase &db)
{
    Reading([&db] {
        for (const TVorlageData &entry : LoadVorlagenList(db)) {
            TDesignData design;
            Reading([&] { LoadVorlage(db, entry.Vorlage_ID, design); });
        }
    });
    for (const TProjektMode mode : {TProjektMode::PM_CALENDAR, TProjektMode::PM_COVER}) {
        Reading([&db, mode] {
            for (const TProjektListEntry &entry : LoadProjektList(db, mode)) {
                if (mode == TProjektMode::PM_CALENDAR) {
                    TProjektData projekt;
                    Reading([&] {
                        if (LoadProjekt(db, entry.ID, projekt)) {
                            FUZZ_CHECK(projekt.Datei.size() == 12, QString::number(projekt.Datei.size()));
                            FUZZ_CHECK(projekt.Titel.size() == 12, QString::number(projekt.Titel.size()));
                        }
                    });
                } else {
                    Reading([&] {
                        if (const std::optional<TCoverRead> cover = LoadCover(db, entry.ID)) {
                            FUZZ_CHECK(cover->Cover.FontSize >= 0 && cover->Cover.FontSize <= 2,
                                       QString::number(cover->Cover.FontSize));
                            FUZZ_CHECK(!cover->LayoutValid || (cover->Cover.Layout >= 1 && cover->Cover.Layout <= 4),
                                       QString::number(cover->Cover.Layout));
                        }
                    });
                }
            }
        });
    }
    Reading([&db] {
        for (const TTerminData &entry : LoadTermineList(db)) {
            TTerminData termin;
            Reading([&] { LoadTermin(db, entry.Termin_ID, termin); });
        }
    });
    Reading([&db] {
        for (const TArchivData &entry : LoadArchivList(db)) {
            QStringList pictures;
            Reading([&] { LoadArchivPictures(db, pictures, entry.Archiv_ID); });
            Reading([&] { LoadArchivName(db, entry.Archiv_ID); });
        }
    });
    const TDatabaseAppointmentSource appointments(db);
    for (const int month : {1, 2, 12})
        Reading([&] {
            const TAppointmentList list = appointments.LoadMonthAppointments(month, 2027);
            FUZZ_CHECK(list.size() <= 5, QString::number(list.size()));
        });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TFuzzMessages messages;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = FuzzWriteFile(QStringLiteral("Kalender.dbs"), bytes);
    QFile::remove(path + QStringLiteral("-journal"));
    // What the engine takes for a database: its header, or an empty file.
    const bool database = bytes.isEmpty() || bytes.startsWith(QByteArrayLiteral("SQLite format 3\0"));
    try {
        const std::unique_ptr<TSQLiteDatabase> db = OpenProgramDatabase(path);
        ReadEverything(*db);
    } catch (const ELumistoError &error) {
        FUZZ_CHECK(IsGermanMessage(error.Message()), error.Message());
    }
    if (!database)
        FUZZ_CHECK(FileBytes(path) == bytes, QStringLiteral("a file that is no database was changed"));
    return 0;
}
