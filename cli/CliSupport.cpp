#include "CliSupport.h"

#include "FileChecks.h"
#include "LumistoError.h"
#include "Platform_FileError.h"
#include "Unit_Holidays.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>
#include <QTranslator>

#include <array>

using namespace Qt::StringLiterals;

namespace {
/// German for the texts of Qt's option parser: its errors and the labels of
/// its help text.
class TGermanParserTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        static const QHash<QByteArray, QString> texts{
            {"Unknown option '%1'.", u"Unbekannte Option \"%1\"."_s},
            {"Unknown options: %1.", u"Unbekannte Optionen: %1."_s},
            {"Missing value after '%1'.", u"Nach \"%1\" fehlt der Wert."_s},
            {"Unexpected value after '%1'.", u"Unerwarteter Wert nach \"%1\"."_s},
            {"Displays help on commandline options.", u"Zeigt diese Hilfe."_s},
            {"Displays help including Qt specific options.", u"Zeigt diese Hilfe."_s},
            {"Displays version information.", u"Zeigt die Version."_s},
            {"Usage: %1", u"Aufruf: %1"_s},
            {"Options:", u"Optionen:"_s},
            {"Arguments:", u"Argumente:"_s},
            {"[options]", u"[Optionen]"_s},
        };
        if (qstrcmp(context, "QCommandLineParser") != 0)
            return QString();
        return texts.value(QByteArray(sourceText));
    }
};

struct TCommandHelp
{
    const char *Name;
    const char *Call;
    const char *Purpose;
    const char *Example;
};

// Every command with its call, what it does and an example a user can copy.
constexpr std::array<TCommandHelp, 8> Helps = {{
    {"holidays", "lumisto-cli holidays --year JAHR [--region REGION]",
     "Listet die Feiertage eines Jahres, eine Zeile je Tag: Datum, Tabulator, Name.\n"
     "Ohne --region gilt die Region der Einstellungen: ein Bundesland, ein Land Österreichs\n"
     "oder ein Kanton der Schweiz.",
     "lumisto-cli holidays --year 2027 --region 2"},
    {"render", "lumisto-cli render --month MONAT --year JAHR [Optionen] -o AUSGABE",
     "Zeichnet ein Monatsblatt und schreibt es als Bild (.png, .jpg, .jpeg, .bmp) oder als PDF-Datei,\n"
     "mit --print-shop als PDF für die Druckerei.",
     "lumisto-cli render --month 7 --year 2027 --photo urlaub.jpg --caption \"Am Meer\" -o juli.png"},
    {"year", "lumisto-cli year (--year JAHR | --start MONAT/JAHR) [--months N]\n"
             "                 (--project NAME | --photos F1 .. FN [--captions T1 .. TN] | --photos-from ORDNER)\n"
             "                 [--region REGION]\n"
             "                 (-o AUSGABE.pdf [--print-shop [--crop-marks]] | --jpg-dir ORDNER)",
     "Exportiert einen Kalender von 12 bis 18 Monaten, ab einem beliebigen Monat: die Monatsblätter als\n"
     "PDF-Datei oder als JPG-Dateien (\"MM-JJJJ.jpg\"). --year JAHR heißt --start 1/JAHR --months 12.\n"
     "Ein gespeichertes Projekt bringt seinen Zeitraum mit.\n"
     "Beschriftungen, die mit \"-\" beginnen, stehen nach \"--captions --\".",
     "lumisto-cli year --start 9/2027 --project \"Schuljahr\" -o schuljahr.pdf"},
    {"suggest", "lumisto-cli suggest (--year JAHR | --start MONAT/JAHR) [--months N] (ORDNER | --archive NAME)",
     "Schlägt für jeden Monat ein Foto vor, aus einem Ordner mit seinen Unterordnern oder aus einem\n"
     "Bildarchiv der Datenbank: am liebsten eines, das im selben Monat aufgenommen wurde (EXIF-Datum,\n"
     "jedes Jahr), scharf ist, das Fotofeld füllt und mit mindestens 150 dpi gedruckt wird; kein Foto\n"
     "doppelt. Gibt je Monat eine Zeile aus: Monat (zweistellig), Tabulator, Pfad. Monate ohne eigenes\n"
     "Foto nennt ein Hinweis auf der Fehlerausgabe.",
     "lumisto-cli suggest --year 2027 ~/Bilder/2026"},
    {"title", "lumisto-cli title (--cover NAME | [--title T] [--subtitle T] [--credit T] [--font F]\n"
              "                  [--color FARBE] [--size 0..2] [--layout 1..4] [--picture1 F] [--picture2 F]) -o AUSGABE",
     "Zeichnet die Titelseite eines Jahreskalenders, gespeichert (--cover) oder aus den Optionen.\n"
     "Farben: #RRGGBB, $00BBGGRR, eine Zahl oder ein Farbname wie clRed.",
     "lumisto-cli title --title \"Unser Jahr\" --color clNavy --layout 2 --picture1 titel.jpg -o titel.pdf"},
    {"check", "lumisto-cli check --year JAHR (--project NAME | --photos F1 .. F12 [--captions T1 .. T12]\n"
              "                  | --photos-from ORDNER)",
     "Prüft einen Jahreskalender vor dem Druck: Fotos, die fehlen, nicht lesbar sind oder unter 150 dpi\n"
     "gedruckt würden, Tageszahlen und Monatsnamen mit zu wenig Kontrast, gekürzte Bild- und Termintexte.\n"
     "Eine Zeile je Befund; Rückgabewert 0 ohne Befund, 3 mit Befunden.",
     "lumisto-cli check --year 2027 --project \"Familie\""},
    {"termine", "lumisto-cli termine (list | import DATEI [--dry-run] | export -o DATEI.ics) [--database DATEI]",
     "Listet die Termine der Datenbank, übernimmt Geburtstage und Termine aus einer Adress- oder\n"
     "Kalenderdatei (vCard, iCalendar) oder exportiert die Termine als iCalendar-Datei.\n"
     "Eine Datenbank, die es noch nicht gibt, legt nur import an.",
     "lumisto-cli termine import kontakte.vcf --dry-run"},
    {"print", "lumisto-cli print month|year|title [Optionen des Auftrags] [--printer NAME]",
     "Druckt ein Monatsblatt (month, Optionen wie render), einen Jahreskalender (year, wie year)\n"
     "oder eine Titelseite (title, wie title). \"lumisto-cli print month --help\" zeigt die Optionen.",
     "lumisto-cli print month --month 12 --year 2027 --printer KalenderPDF"},
}};

const TCommandHelp *HelpOf(const QString &command)
{
    for (const TCommandHelp &help : Helps)
        if (command == QLatin1String(help.Name))
            return &help;
    return nullptr;
}

// What each option means, for the help of every command that takes it.
const QHash<QString, QString> &OptionExplanations()
{
    static const QHash<QString, QString> texts{
        {u"month"_s, u"Monat des Blatts, 1 bis 12"_s},
        {u"year"_s, u"Jahr, 1 bis 9999"_s},
        {u"photo"_s, u"Foto des Blatts (JPG, PNG oder BMP); ohne: das zuletzt gewählte Foto oder das Beispielfoto"_s},
        {u"caption"_s, u"Bildtext unter dem Foto; ohne: der Bildtext des Designs"_s},
        {u"preset"_s, u"eines der zehn fertigen Designs, 1 bis 10; ohne: das Design der Einstellungen"_s},
        {u"margin"_s, u"Seitenrand in ganzen Zentimetern, 0 bis 5"_s},
        {u"region"_s, u"Region der Feiertage: 0 kein Bundesland, 1 bis 16 ein Bundesland, 17 alle, "
                      "oder ein Code aus der Liste unten"_s},
        {u"photo-scale"_s, u"Maßstab, in dem das Foto gelesen wird: 0 voll, 1 halb, 2 ein Viertel, 3 ein Achtel"_s},
        {u"output"_s, u"Ausgabedatei; das Format folgt der Endung: .png, .jpg, .jpeg, .bmp oder .pdf"_s},
        {u"dump-layout"_s, u"schreibt jede Zeichenoperation des Blatts als JSON in diese Datei"_s},
        {u"print-shop"_s, u"PDF für die Druckerei: A4 mit 3 mm Beschnitt, Text als Text mit eingebetteten Schriften, "
                          u"Fotos in eigener Auflösung; braucht -o DATEI.pdf"_s},
        {u"crop-marks"_s, u"Schnittmarken außerhalb des Beschnitts (mit --print-shop)"_s},
        {u"project"_s, u"gespeichertes Kalenderprojekt der Datenbank, Name oder Kennung"_s},
        {u"captions-file"_s, u"die Bildtexte aus einer Textdatei (UTF-8), eine Zeile je Monat"_s},
        {u"photos-from"_s, u"Ordner (mit Unterordnern), aus dem je Monat ein Foto vorgeschlagen wird"_s},
        {u"archive"_s, u"Bildarchiv der Datenbank, Name oder Kennung, aus dem die Fotos vorgeschlagen werden"_s},
        {u"jpg-dir"_s, u"Ordner für die JPG-Dateien, eine je Monat"_s},
        {u"start"_s, u"erster Monat des Kalenders, etwa 9/2027"_s},
        {u"months"_s, u"Anzahl der Monate, 12 bis 18; ohne: 12"_s},
        {u"cover"_s, u"gespeicherte Titelseite der Datenbank, Name oder Kennung"_s},
        {u"title"_s, u"Titel der Titelseite"_s},
        {u"subtitle"_s, u"Untertitel der Titelseite"_s},
        {u"credit"_s, u"Zeile mit dem eigenen Vermerk am Fuß der Titelseite"_s},
        {u"font"_s, u"Schriftart der Titelseite; nicht installiert: Arial"_s},
        {u"color"_s, u"Schriftfarbe: #RRGGBB, $00BBGGRR, eine Zahl oder ein Farbname wie clRed"_s},
        {u"size"_s, u"Schriftgröße: 0 klein, 1 mittel, 2 groß"_s},
        {u"layout"_s, u"Anordnung der Titelseite, 1 bis 4"_s},
        {u"picture1"_s, u"erstes Foto der Titelseite"_s},
        {u"picture2"_s, u"zweites Foto der Titelseite (Layouts mit zwei Fotos)"_s},
        {u"printer"_s, u"Name des Druckers; ohne: der Drucker der Einstellungen"_s},
        {u"settings"_s, u"Einstellungsdatei statt der eigenen Lumisto.ini; sie muss vorhanden sein"_s},
        {u"database"_s, u"Datenbank statt der eigenen Kalender.dbs; sie muss vorhanden sein, nur termine import legt sie an"_s},
        {u"dry-run"_s, u"zeigt nur, was übernommen würde; nichts wird gespeichert"_s},
        {u"o"_s, u"Ausgabedatei (.ics)"_s},
        {u"help"_s, u"zeigt diese Hilfe"_s},
    };
    return texts;
}

// The options of a year job that are taken before the parser sees the rest.
const QList<QPair<QString, QString>> &YearListOptions()
{
    static const QList<QPair<QString, QString>> options{
        {u"--photos F1 .. FN"_s, u"ein Foto je Monat, in der Folge der Monate; \"\" für einen Monat ohne Foto"_s},
        {u"--captions T1 .. TN"_s,
         u"ein Bildtext je Monat; stehen Texte, die mit \"-\" beginnen, darunter: --captions -- T1 .. TN"_s},
    };
    return options;
}

// Every region --region takes, by country: "  2     DE-BY  Bayern".
QString RegionList()
{
    QString text = u"\nRegionen für --region (Nummer oder Code):\n"_s;
    THolidayCountry country = THolidayCountry::Switzerland;
    for (int region = 0; region < HolidayRegionCount; ++region) {
        if (HolidayRegionCountry(region) != country) {
            country = HolidayRegionCountry(region);
            text += u"  "_s + HolidayCountryName(country) + u":\n"_s;
        }
        const QString number = region < GermanRegionCount ? QString::number(region) : QString();
        text += u"    "_s + number.leftJustified(4) + HolidayRegionCode(region).leftJustified(7)
                + HolidayRegionName(region) + u'\n';
    }
    return text;
}

// The parser's options, each with its explanation: "  -o, --output <OUT>  text".
QString OptionList(const QCommandLineParser &parser, bool yearJob)
{
    QList<QPair<QString, QString>> rows;
    if (yearJob)
        rows = YearListOptions();
    const QStringList lines = parser.helpText().split(u'\n');
    for (const QString &line : lines) {
        if (!line.startsWith(u"  -"_s))
            continue;
        const QString name = line.mid(2).section(u"  "_s, 0, 0).trimmed();
        // "-o, --output <OUT>": the long name explains it.
        QString longName = name.section(u'<', 0, 0).trimmed().section(u' ', -1);
        while (longName.startsWith(u'-'))
            longName.remove(0, 1);
        QString explanation = OptionExplanations().value(longName);
        if (yearJob && longName == u"output"_s)
            explanation = u"PDF-Datei des ganzen Kalenders (.pdf)"_s;
        rows.append({name, explanation});
    }
    qsizetype width = 0;
    for (const auto &row : std::as_const(rows))
        width = qMax(width, row.first.size());
    QString text = u"Optionen:\n"_s;
    for (const auto &row : std::as_const(rows))
        text += u"  "_s + row.first.leftJustified(width + 2) + row.second + u'\n';
    return text;
}
} // namespace

void PrintError(const QString &message)
{
    QTextStream err(stderr);
    err << message << Qt::endl;
}

int UsageError(const QString &message)
{
    PrintError(message);
    return ExitUsage;
}

void InstallGermanParserTexts()
{
    static TGermanParserTexts texts;
    QCoreApplication::installTranslator(&texts);
}

QString ProgramHelp()
{
    QString text = u"Aufruf: lumisto-cli BEFEHL [OPTIONEN]\n\n"
                   "Nox Lumisto ohne Fenster: Monatsblätter, Jahreskalender und Titelseiten zeichnen,\n"
                   "exportieren und drucken, Feiertage auflisten.\n\nBefehle:\n"_s;
    for (const TCommandHelp &help : Helps)
        text += u"  "_s + QString::fromUtf8(help.Call) + u'\n';
    text += u"\nAllgemeine Optionen:\n"
            "  --settings DATEI   Einstellungsdatei statt der eigenen Lumisto.ini\n"
            "  --database DATEI   Datenbank statt der eigenen Kalender.dbs\n"
            "  -h, --help         Hilfe; \"lumisto-cli BEFEHL --help\" erklärt die Optionen eines Befehls\n"
            "  --version          Version des Programms\n\n"
            "Rückgabewert: 0 Erfolg, 1 falscher Aufruf, 2 Fehler.\n"_s;
    return text;
}

QString CommandHelp(const QString &command)
{
    const TCommandHelp *help = HelpOf(command);
    if (!help)
        return ProgramHelp();
    return u"Aufruf: "_s + QString::fromUtf8(help->Call) + u"\n\n"_s + QString::fromUtf8(help->Purpose)
           + u"\n\nBeispiel:\n  "_s + QString::fromUtf8(help->Example) + u'\n';
}

QString CommandHelp(const QString &command, const QCommandLineParser &parser)
{
    const QString text = CommandHelp(command);
    const qsizetype example = text.indexOf(u"\nBeispiel:"_s);
    const bool yearJob = command == u"year"_s || parser.helpText().contains(u"--project"_s);
    const QString regions = parser.helpText().contains(u"--region"_s) ? RegionList() : QString();
    return text.left(example) + u'\n' + OptionList(parser, yearJob) + regions + text.mid(example);
}

bool ParseCommand(QCommandLineParser &parser, const QString &command, const QStringList &arguments,
                  int maxPositional)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({{u"h"_s, u"help"_s}, u"Zeigt diese Hilfe."_s});
    const QString hint = u"\nDie Optionen zeigt \"lumisto-cli %1 --help\"."_s.arg(command);
    const bool parsed = parser.parse(QStringList{u"lumisto-cli "_s + command} + arguments);
    // Asking for help is never wrong usage, whatever else was typed.
    if ((parsed && parser.isSet(u"help"_s))
        || (!parsed && (arguments.contains(u"--help"_s) || arguments.contains(u"-h"_s)))) {
        QTextStream(stdout) << CommandHelp(command, parser);
        throw TCliDone{ExitOk};
    }
    if (!parsed) {
        QString error = parser.errorText();
        // The option as it was typed, with its dashes.
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.size() == 1) {
            QString typed = u"--"_s + unknown.first();
            for (const QString &argument : arguments)
                if (argument == u'-' + unknown.first() || argument == u"--"_s + unknown.first()
                    || argument.startsWith(u"--"_s + unknown.first() + u'='))
                    typed = argument.section(u'=', 0, 0);
            error = u"Unbekannte Option \"%1\"."_s.arg(typed);
        }
        PrintError(u"lumisto-cli %1: %2"_s.arg(command, error) + hint);
        return false;
    }
    if (parser.positionalArguments().size() > maxPositional) {
        PrintError(u"lumisto-cli %1: Unerwartetes Argument \"%2\"."_s.arg(
                       command, parser.positionalArguments().at(maxPositional))
                   + hint);
        return false;
    }
    // A value that is given twice would silently lose one of them.
    const QStringList names = parser.optionNames();
    for (const QString &name : names) {
        const QStringList values = parser.values(name);
        if (values.size() > 1) {
            PrintError(u"lumisto-cli %1: Die Option \"%2%3\" ist mehrfach angegeben (\"%4\"); sie nimmt nur einen Wert."_s
                           .arg(command, name.size() == 1 ? u"-"_s : u"--"_s, name, values.join(u"\", \""_s)));
            return false;
        }
    }
    // Also where a command ends up not reading them.
    if (names.contains(u"settings"_s))
        CheckNamedInputFile(parser.value(u"settings"_s), u"Die Einstellungsdatei"_s);
    if (names.contains(u"database"_s))
        CheckNamedInputFile(parser.value(u"database"_s), u"Die Datenbank"_s);
    return true;
}

void CheckNamedInputFile(const QString &path, const QString &kind)
{
    const QFileInfo info(path);
    // A FIFO or device would block the reader or never end.
    if (info.exists() && !info.isDir() && IsSpecialFile(path))
        throw ELumistoError(u"%1 \"%2\" ist keine gewöhnliche Datei und wird nicht gelesen."_s.arg(
            kind, QDir::toNativeSeparators(path)));
    if (info.isFile() && info.isReadable())
        return;
    throw ELumistoError(u"%1 \"%2\" kann nicht gelesen werden: %3."_s.arg(
        kind, QDir::toNativeSeparators(path), FileErrorReason(path, TFileAction::Read)));
}

std::optional<int> IntOption(const QCommandLineParser &parser, const QString &name, int min, int max)
{
    return IntValue(name, parser.value(name), min, max);
}

std::optional<int> IntValue(const QString &name, const QString &text, int min, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max) {
        PrintError(QStringLiteral("Ungültiger Wert für --%1: \"%2\" (erlaubt: %3 bis %4).")
                       .arg(name, text)
                       .arg(min)
                       .arg(max));
        return std::nullopt;
    }
    return value;
}

std::optional<std::optional<int>> OptionalRegionOption(const QCommandLineParser &parser)
{
    std::optional<int> given;
    if (parser.isSet(u"region"_s)) {
        const QString value = parser.value(u"region"_s).trimmed();
        bool number = false;
        const int region = value.toInt(&number);
        if (number && region >= 0 && region < GermanRegionCount)
            given = region;
        else if (!number && HolidayRegionOfCode(value) >= 0)
            given = HolidayRegionOfCode(value);
        else {
            PrintError(u"Unbekannte Region für --region: \"%1\". Erlaubt sind die Nummern 0 bis 17 und die Codes "
                       "DE-BW bis DE-TH, AT-1 bis AT-9 und CH-AG bis CH-ZH; \"lumisto-cli holidays --help\" "
                       "listet sie."_s.arg(parser.value(u"region"_s)));
            return std::nullopt;
        }
    }
    return given;
}

std::optional<std::optional<int>> OptionalIntOption(const QCommandLineParser &parser, const QString &name,
                                                    int min, int max)
{
    if (!parser.isSet(name))
        return std::optional<int>();
    const std::optional<int> value = IntOption(parser, name, min, max);
    if (!value)
        return std::nullopt;
    return value;
}
