// Writes the seed corpora of the fuzz targets from files the program itself
// writes: settings files, a database with a row in every table, exported
// pictures, and the stored texts of colours, dates and lists.
//
//   fuzz_make_seeds CORPUS_FOLDER

#include "FuzzSupport.h"

#include "Output_Formats.h"
#include "Unit_Codepage.h"
#include "Unit_DbFunc.h"
#include "Unit_DbValues.h"
#include "Unit_Presets.h"
#include "Unit_Settings.h"
#include "Unit_StoreArchive.h"
#include "Unit_StoreCover.h"
#include "Unit_StoreProjekte.h"
#include "Unit_StoreTermine.h"
#include "Unit_StoreVorlagen.h"
#include "Unit_TerminExport.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>

namespace {
QString Corpus;

void Seed(const QString &target, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(Corpus + u'/' + target);
    QFile file(Corpus + u'/' + target + u'/' + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        FuzzFail(__FILE__, __LINE__, "seed", file.fileName());
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void SettingsSeeds()
{
    TSystemInfo system;
    system.ScreenSize = QSize(1920, 1080);
    system.PrinterCount = 1;
    system.DefaultPrinterIndex = 0;
    for (const int preset : {0, 3, 7}) {
        const QString path = FuzzFolder() + QStringLiteral("/Lumisto%1.ini").arg(preset);
        TDesignData design;
        TProgramOptions options;
        TWindowPlacement placement;
        LoadSettings(path, design, options, placement, system);
        if (preset > 0) {
            ApplyPreset(design, preset);
            // Preset 7 carries a text longer than the reader takes.
            design.CalendarText = preset == 7 ? QStringLiteral("Grüße aus Köln – 2027 ").repeated(100)
                                              : QStringLiteral("Grüße aus Köln – 2027");
            placement.Maximized = preset == 7;
        }
        SaveSettings(path, design, options, placement);
        Seed(QStringLiteral("fuzz_settings"), QStringLiteral("Lumisto%1.ini").arg(preset), FileBytes(path));
    }
}

void DatabaseSeeds()
{
    const QString empty = FuzzFolder() + QStringLiteral("/Leer.dbs");
    OpenProgramDatabase(empty);
    Seed(QStringLiteral("fuzz_database"), QStringLiteral("Leer.dbs"), FileBytes(empty));

    const QString path = FuzzFolder() + QStringLiteral("/Kalender.dbs");
    {
        const std::unique_ptr<TSQLiteDatabase> db = OpenProgramDatabase(path);
        TDesignData design;
        ApplyPreset(design, 2);
        design.CalendarText = QStringLiteral("Frühling");
        SaveVorlage(*db, QString(), QStringLiteral("Blaue Vorlage"), design);

        TProjektData projekt;
        projekt.Name = QStringLiteral("Familie 2027");
        projekt.Datei[0] = QStringLiteral("/home/anna/Bilder/Januar.jpg");
        projekt.Titel[0] = QStringLiteral("Schnee im Januar");
        projekt.Titel[11] = QStringLiteral("Weihnachten");
        SaveProjekt(*db, projekt);

        TCoverRecord cover;
        cover.Titel = QStringLiteral("Unser Jahr");
        cover.Untertitel = QStringLiteral("2027");
        cover.FontName = QStringLiteral("Arial");
        cover.FontColor = RGBColor(200, 20, 20);
        cover.Layout = 3;
        QString coverID;
        SaveCover(*db, coverID, QStringLiteral("Titel Familie"), cover);

        for (const auto &[datum, anlass, einmal] :
             {std::tuple{"14.02.2027", "Valentinstag", false}, std::tuple{"03.10.2027", "Oma Geburtstag", true}}) {
            TTerminData termin;
            termin.Datum = QString::fromLatin1(datum);
            termin.Anlass = QString::fromUtf8(anlass);
            termin.Einmal = einmal;
            termin.Aktiv = true;
            termin.Farbe = DefaultTerminColor;
            SaveTermin(*db, termin);
        }

        QString archivID;
        SaveArchivName(*db, archivID, QStringLiteral("Urlaub Ostsee"));
        SaveArchivPictures(*db, QStringLiteral("Urlaub Ostsee"),
                           {QStringLiteral("/home/anna/Bilder/Strand.jpg"), QStringLiteral("/home/anna/Bilder/Düne.png")},
                           archivID);
    }
    Seed(QStringLiteral("fuzz_database"), QStringLiteral("Kalender.dbs"), FileBytes(path));

    // The appointments as the program exports them; the first byte chooses .ics (0) or .vcf (1).
    const QString ics = FuzzFolder() + QStringLiteral("/Termine.ics");
    {
        const std::unique_ptr<TSQLiteDatabase> db = OpenProgramDatabase(path);
        ExportTermineIcs(*db, ics);
    }
    Seed(QStringLiteral("fuzz_import"), QStringLiteral("Termine.ics"), QByteArray(1, 0) + FileBytes(ics));
    // Address books come from other programs: a birthday as they write it.
    Seed(QStringLiteral("fuzz_import"), QStringLiteral("Kontakte.vcf"),
         QByteArray(1, 1)
             + QByteArrayLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna Müller\r\nN:Müller;Anna;;;\r\n"
                                 "BDAY:1961-03-10\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:4.0\r\n"
                                 "FN:Jörg\r\nBDAY:--0704\r\nEND:VCARD\r\n"));

    // The export's round trip starts from the program's own file and from
    // the shapes that once broke the readers.
    const QString roundTrip = QStringLiteral("fuzz_termine_export");
    Seed(roundTrip, QStringLiteral("Termine.ics"), QByteArray(1, 0) + FileBytes(ics));
    Seed(roundTrip, QStringLiteral("Verschachtelt.ics"),
         QByteArray(1, 0) + "BEGIN:VCALENDAR\r\n" + QByteArray("BEGIN:X\r\n").repeated(40)
             + QByteArray("END:X\r\n").repeated(40) + "END:VCALENDAR\r\n");
    Seed(roundTrip, QStringLiteral("Zeitzone.ics"),
         QByteArray(1, 0)
             + QByteArrayLiteral("BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nTZID:Takt\r\nBEGIN:STANDARD\r\n"
                                 "DTSTART:16010101T000000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0100\r\n"
                                 "RRULE:FREQ=MINUTELY\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\nBEGIN:VEVENT\r\n"
                                 "DTSTART;TZID=Takt:20270101T120000\r\nSUMMARY:Takt\r\nRRULE:FREQ=YEARLY\r\n"
                                 "END:VEVENT\r\nEND:VCALENDAR\r\n"));
    Seed(roundTrip, QStringLiteral("Windows.ics"),
         QByteArray(1, 0)
             + QByteArrayLiteral("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:Geburtstag J\xFCrgen M\r\n \xFCller\r\n"
                                 "DTSTART;VALUE=DATE:19800701\r\nRRULE:FREQ=YEARLY;INTERVAL=0\r\nEND:VEVENT\r\n"
                                 "BEGIN:VEVENT\r\nSUMMARY:Stra\xDF" "enfest\rDTSTART;VALUE=DATE:29991231\r\n"
                                 "END:VEVENT\r\nEND:VCALENDAR\r\n"));
}

void PictureSeeds()
{
    TProgramOptions options;
    // The first byte of a picture seed chooses the extension (0 jpg, 2 png, 3 bmp), the scale,
    // the fit box and (0x80) the row reader of huge PNGs.
    const struct
    {
        TExportFormat Format;
        char Choice;
        const char *Name;
    } formats[] = {{TExportFormat::Jpg, 0, "vorlage.jpg"},
                   {TExportFormat::Jpg, 0x08 | 0x20, "vorlage-halb.jpg"},
                   {TExportFormat::Png, 2, "vorlage.png"},
                   {TExportFormat::Png, char(2 | 0x80), "vorlage-zeilen.png"},
                   {TExportFormat::Bmp, 3, "vorlage.bmp"}};
    int preset = 1;
    for (const auto &format : formats) {
        const QImage tile = PresetTile(preset++, QSize(48, 36), options).convertToFormat(QImage::Format_RGB32);
        Seed(QStringLiteral("fuzz_picture"), QString::fromLatin1(format.Name),
             QByteArray(1, format.Choice) + EncodeImage(tile, format.Format));
    }
}

void ValueSeeds()
{
    const auto word = [](quint32 value) {
        QByteArray bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((value >> shift) & 0xFF));
        return bytes;
    };
    const QDate date(2027, 2, 14);
    const QList<QPair<QString, QByteArray>> seeds = {
        {QStringLiteral("farbe-name"), word(0xFFFFFF) + ColorToString(RGBColor(255, 255, 255)).toUtf8()},
        {QStringLiteral("farbe-hex"), word(DefaultTerminColor) + ColorToString(DefaultTerminColor).toUtf8()},
        {QStringLiteral("datum-sql"), word(12345) + DateToSql(date).toUtf8()},
        {QStringLiteral("datum-text"), word(54321) + DateToText(date).toUtf8()},
        {QStringLiteral("liste"), word(12) + JoinLineList({QStringLiteral("Januar.jpg"), QString(), QStringLiteral("Mär z.png")}).toUtf8()},
        {QStringLiteral("cp1252"), word(7) + ToWindows1252(QStringLiteral("Grüße € „Köln“ – Straße"))},
        {QStringLiteral("zahl"), word(0x80000000) + QByteArray("-2147483648")},
        {QStringLiteral("sql"), word(1) + SqlQuote(QStringLiteral("Oma's Geburtstag")).toUtf8()},
    };
    for (const auto &[name, bytes] : seeds)
        Seed(QStringLiteral("fuzz_values"), name, bytes);
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds CORPUS_FOLDER\n");
        return 1;
    }
    FuzzStartApplication();
    const TFuzzMessages messages;
    Corpus = QString::fromLocal8Bit(argv[1]);
    SettingsSeeds();
    DatabaseSeeds();
    PictureSeeds();
    ValueSeeds();
    return 0;
}
