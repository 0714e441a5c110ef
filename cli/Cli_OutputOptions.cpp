#include "Cli_OutputOptions.h"

#include "CliContext.h"
#include "FileChecks.h"
#include "LumistoError.h"
#include "Platform_FileError.h"
#include "Unit_DbValues.h"
#include "Unit_Fonts.h"
#include "Unit_MonthSheet.h"
#include "Unit_StoreCover.h"
#include "Unit_StoreProjekte.h"

#include "CliSupport.h"

#include <QColor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QTextStream>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

/// What a page shows where its photo is missing (the renderer's rule).
QString MissingPhotoShows(const TCliContext &cli)
{
    return cli.Options.UseSamplePhoto ? u"das Musterfoto"_s : u"kein Foto"_s;
}

/// "#RRGGBB", or a colour in any form the program stores: a name such as
/// "clRed", "$00BBGGRR" or a decimal colour value.
std::optional<TColor> ParseColor(const QString &text)
{
    if (text.startsWith(u'#')) {
        const QColor color = QColor::fromString(text);
        if (color.isValid() && text.size() == 7)
            return RGBColor(color.red(), color.green(), color.blue());
        return std::nullopt;
    }
    // The desktop's system colours and the special values are no colours to draw with.
    const std::optional<TColor> value = TryStringToColor(text.trimmed());
    if (!value || *value > 0xFFFFFF)
        return std::nullopt;
    return value;
}

/// The count captions of a text file (UTF-8), one line each; nothing after
/// a message naming the file when it cannot be read or has another count.
std::optional<QStringList> ReadCaptionsFile(const QString &path, int count)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        PrintError(FileErrorMessage(path, TFileAction::Read, file.errorString()));
        return std::nullopt;
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(QRegularExpression(u"\\r\\n|\\r|\\n"_s));
    // The line break after the last caption ends a line; it begins none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() != count) {
        PrintError(u"Die Datei \"%1\" hat %2 Zeilen; sie braucht %3, einen Bildtext je Monat."_s
                       .arg(QDir::toNativeSeparators(path))
                       .arg(lines.size())
                       .arg(count == 12 ? u"zwölf"_s : QString::number(count)));
        return std::nullopt;
    }
    return lines;
}

} // namespace

bool TakeListOption(QStringList &arguments, const QString &command, const QString &name, int count,
                    QStringList &values)
{
    const QString flag = u"--"_s + name;
    const qsizetype at = arguments.indexOf(flag);
    if (at < 0)
        return true;
    if (arguments.indexOf(flag, at + 1) >= 0) {
        PrintError(u"lumisto-cli %1: %2 ist mehrfach angegeben."_s.arg(command, flag));
        return false;
    }
    // After "--" the next count values are taken as they are, also those
    // beginning with "-"; otherwise the list ends early at the next option.
    const bool verbatim = arguments.value(at + 1) == u"--"_s;
    const qsizetype first = at + 1 + (verbatim ? 1 : 0);
    // Without "--" every value up to the next option counts, so that too
    // many are named as plainly as too few.
    int given = 0;
    while ((!verbatim || given < count) && first + given < arguments.size()) {
        const QString &value = arguments.at(first + given);
        if (!verbatim && (value.startsWith(u"--"_s) || value == u"-o"_s))
            break;
        ++given;
    }
    if (given != count) {
        const QString next = first + given < arguments.size() ? arguments.at(first + given) : QString();
        PrintError(u"lumisto-cli %1: %2 braucht %3 Werte, angegeben sind %4."_s.arg(command, flag).arg(count).arg(given)
                   + (next.startsWith(u"--"_s) ? u" Werte, die mit \"-\" beginnen, stehen nach \"%1 --\"."_s.arg(flag)
                                            : QString()));
        return false;
    }
    values = arguments.mid(first, count);
    arguments.remove(at, first - at + count);
    return true;
}

bool PhotosExist(const QStringList &files)
{
    for (const QString &file : files) {
        if (!file.isEmpty() && !IsRegularFile(file)) {
            PrintError(u"Das Foto \"%1\" wurde nicht gefunden."_s.arg(file));
            return false;
        }
    }
    return true;
}

QList<QCommandLineOption> TitlePageOptions()
{
    return {
        {u"title"_s, u"Titel"_s, u"T"_s},
        {u"subtitle"_s, u"Untertitel"_s, u"T"_s},
        {u"credit"_s, u"Fußzeile"_s, u"T"_s},
        {u"font"_s, u"Schriftart"_s, u"F"_s},
        {u"color"_s, u"Schriftfarbe (#RRGGBB, $00BBGGRR, Zahl oder Farbname wie clRed)"_s, u"C"_s},
        {u"size"_s, u"Schriftgröße 0..2"_s, u"0..2"_s},
        {u"layout"_s, u"Layout 1..4"_s, u"1..4"_s},
        {u"picture1"_s, u"Foto 1"_s, u"F"_s},
        {u"picture2"_s, u"Foto 2"_s, u"F"_s},
    };
}

std::optional<TTitlePageData> TitlePageFromOptions(const QCommandLineParser &parser)
{
    TTitlePageData page;
    page.Title = u"Lumisto %1"_s.arg(QDate::currentDate().year());
    page.SubTitle = u"Gestaltet mit Nox Lumisto"_s;
    if (parser.isSet(u"title"_s))
        page.Title = parser.value(u"title"_s);
    if (parser.isSet(u"subtitle"_s))
        page.SubTitle = parser.value(u"subtitle"_s);
    page.Credit = parser.value(u"credit"_s);
    if (parser.isSet(u"font"_s)) {
        page.FontName = InstalledFontOrArial(parser.value(u"font"_s));
        if (page.FontName != parser.value(u"font"_s))
            PrintError(u"Die Schriftart \"%1\" ist nicht installiert; es wird \"Arial\" verwendet."_s
                           .arg(parser.value(u"font"_s)));
    }
    if (parser.isSet(u"color"_s)) {
        const auto color = ParseColor(parser.value(u"color"_s));
        if (!color) {
            PrintError(u"Ungültige Farbe \"%1\" (erlaubt: #RRGGBB, $00BBGGRR, eine Zahl oder ein Farbname wie clRed)."_s
                           .arg(parser.value(u"color"_s)));
            return std::nullopt;
        }
        page.FontColor = *color;
    }
    if (parser.isSet(u"size"_s)) {
        const auto size = IntOption(parser, u"size"_s, 0, 2);
        if (!size)
            return std::nullopt;
        page.SizeIndex = *size;
    }
    if (parser.isSet(u"layout"_s)) {
        const auto layout = IntOption(parser, u"layout"_s, 1, 4);
        if (!layout)
            return std::nullopt;
        page.Layout = *layout;
    }
    page.Picture1 = parser.value(u"picture1"_s);
    page.Picture2 = parser.value(u"picture2"_s);
    return page;
}

TPageProgress TerminalProgress(int pageCount)
{
    if (!isatty(STDERR_FILENO))
        return {};
    return [pageCount](int page) {
        QTextStream err(stderr);
        err << u"\rSeite %1 von %2 "_s.arg(page).arg(pageCount);
        if (page == pageCount)
            err << u'\n';
        err.flush();
    };
}

namespace {

/// The value of "--name V" or "--name=V" in arguments the parser has not
/// seen yet; nothing when the option is absent.
std::optional<QString> RawOptionValue(const QStringList &arguments, const QString &name)
{
    const QString flag = u"--"_s + name;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == flag)
            return arguments.value(i + 1);
        if (arguments.at(i).startsWith(flag + u'='))
            return arguments.at(i).mid(flag.size() + 1);
    }
    return std::nullopt;
}

/// "M/YYYY" of --start; nothing after a message.
std::optional<std::pair<int, int>> StartOption(const QCommandLineParser &parser, const QString &command)
{
    const QString text = parser.value(u"start"_s);
    const QRegularExpressionMatch match = QRegularExpression(u"^(\\d{1,2})/(\\d{1,4})$"_s).match(text);
    if (!match.hasMatch()) {
        PrintError(u"lumisto-cli %1: Ungültiger Wert für --start: \"%2\" (erwartet MONAT/JAHR, etwa 9/2027)."_s.arg(
            command, text));
        return std::nullopt;
    }
    const auto month = IntValue(u"start"_s + u" (Monat)"_s, match.captured(1), 1, 12);
    const auto year = month ? IntValue(u"start"_s + u" (Jahr)"_s, match.captured(2), 1, 9999) : std::nullopt;
    if (!year)
        return std::nullopt;
    return std::pair{*month, *year};
}

} // namespace

int PeriodOption(const QCommandLineParser &parser, const QString &command, int months,
                 std::optional<TCalendarPeriod> &period)
{
    period.reset();
    if (parser.isSet(u"year"_s) && parser.isSet(u"start"_s))
        return UsageError(u"lumisto-cli %1: --year und --start schließen sich aus."_s.arg(command));
    if (parser.isSet(u"start"_s)) {
        const auto start = StartOption(parser, command);
        if (!start)
            return ExitUsage;
        period = TCalendarPeriod::Make(start->first, start->second, months);
    } else if (parser.isSet(u"year"_s)) {
        const auto year = IntOption(parser, u"year"_s, 1, 9999);
        if (!year)
            return ExitUsage;
        period = TCalendarPeriod::Make(1, *year, months);
    }
    return ExitOk;
}

int ParseYearJob(const QStringList &arguments, const QString &command, QCommandLineParser &parser,
                 QList<TYearPage> &pages, bool photosMayBeMissing)
{
    QStringList rest = arguments;
    // The length decides how many photos and captions follow, so it is
    // checked before they are taken.
    int months = TCalendarPeriod::MinMonths;
    if (const std::optional<QString> asked = RawOptionValue(rest, u"months"_s)) {
        const auto value = IntValue(u"months"_s, *asked, TCalendarPeriod::MinMonths, TCalendarPeriod::MaxMonths);
        if (!value)
            return ExitUsage;
        months = *value;
    }
    QStringList photos;
    QStringList captions;
    if (!TakeListOption(rest, command, u"photos"_s, months, photos)
        || !TakeListOption(rest, command, u"captions"_s, months, captions))
        return ExitUsage;
    parser.addOptions({
        {u"year"_s, u"Jahr"_s, u"Y"_s},
        {u"start"_s, u"erster Monat"_s, u"M/YYYY"_s},
        {u"months"_s, u"Anzahl der Monate"_s, u"N"_s},
        {u"project"_s, u"Projekt (Name oder ID)"_s, u"NAME"_s},
        {u"captions-file"_s, u"die Bildtexte, eine Zeile je Monat"_s, u"DATEI"_s},
        {u"photos-from"_s, u"Fotos aus diesem Ordner vorschlagen lassen"_s, u"ORDNER"_s},
        {u"region"_s, u"Region 0..17 oder Code"_s, u"R"_s},
    });
    if (!ParseCommand(parser, command, rest) || !OptionalRegionOption(parser))
        return ExitUsage;
    if (parser.isSet(u"captions-file"_s)) {
        if (!captions.isEmpty())
            return UsageError(u"lumisto-cli %1: --captions und --captions-file schließen sich aus."_s.arg(command));
        const std::optional<QStringList> lines = ReadCaptionsFile(parser.value(u"captions-file"_s), months);
        if (!lines)
            return ExitFailure;
        captions = *lines;
    }
    const bool project = parser.isSet(u"project"_s);
    std::optional<TCalendarPeriod> period;
    if (const int status = PeriodOption(parser, command, months, period); status != ExitOk)
        return status;
    if (!period && !project)
        return UsageError(u"lumisto-cli %1: --year oder --start fehlt."_s.arg(command));
    if (!period && parser.isSet(u"months"_s))
        return UsageError(u"lumisto-cli %1: --months nur zusammen mit --start oder --year."_s.arg(command));
    const int sources = int(project) + int(!photos.isEmpty()) + int(parser.isSet(u"photos-from"_s));
    if (sources != 1)
        return UsageError(
            u"lumisto-cli %1: genau eines von --project, --photos und --photos-from angeben."_s.arg(command));
    if (!captions.isEmpty() && photos.isEmpty())
        return UsageError(u"lumisto-cli %1: Bildtexte nur zusammen mit --photos."_s.arg(command));
    if (!photosMayBeMissing && !PhotosExist(photos))
        return ExitFailure;
    pages = period ? PeriodPages(*period, photos, captions) : QList<TYearPage>();
    return ExitOk;
}

int ParseTitleJob(const QStringList &arguments, const QString &command, QCommandLineParser &parser,
                  TTitlePageData &page)
{
    parser.addOptions(TitlePageOptions());
    parser.addOption({u"cover"_s, u"Titelseite aus der Datenbank (Name oder ID)"_s, u"NAME"_s});
    if (!ParseCommand(parser, command, arguments))
        return ExitUsage;
    if (parser.isSet(u"cover"_s)) {
        for (const QCommandLineOption &option : TitlePageOptions())
            if (parser.isSet(option.names().constFirst()))
                return UsageError(u"lumisto-cli %1: --cover schließt --%2 aus."_s.arg(command, option.names().constFirst()));
        return ExitOk; // read from the database by ApplyStoredJob
    }
    const auto fromOptions = TitlePageFromOptions(parser);
    if (!fromOptions)
        return ExitUsage;
    if (!PhotosExist({fromOptions->Picture1, fromOptions->Picture2}))
        return ExitFailure;
    page = *fromOptions;
    return ExitOk;
}

QList<TCalendarMonth> PageMonths(const QList<TYearPage> &pages)
{
    QList<TCalendarMonth> months;
    for (const TYearPage &page : pages)
        months.append({page.Month, page.Year});
    return months;
}

QSize SuggestionPhotoBox(const TCliContext &cli)
{
    return TMonthGeometry::ForMargin(cli.Options.PageMargin).PhotoBox.size();
}

void ApplyStoredJob(const QCommandLineParser &parser, TCliContext &cli, QList<TYearPage> &pages)
{
    // Checked with a message by ParseYearJob.
    if (const auto region = OptionalRegionOption(parser); region && *region)
        cli.Options.HolidayRegion = **region;
    if (parser.isSet(u"photos-from"_s)) {
        const QList<TSuggestedPhoto> suggestions =
            SuggestFromFolder(parser.value(u"photos-from"_s), PageMonths(pages), SuggestionPhotoBox(cli));
        for (qsizetype i = 0; i < pages.size(); ++i)
            pages[i].FileName = suggestions.at(i).FileName;
        return;
    }
    if (!parser.isSet(u"project"_s))
        return;
    const QString name = parser.value(u"project"_s);
    TProjektData projekt;
    if (!FindProjekt(cli.Database(), name, projekt))
        throw ELumistoError(u"Das Projekt \"%1\" wurde nicht gefunden."_s.arg(name));
    // A project that keeps its period brings it; one from before periods
    // were kept takes the period asked for, else the program's year.
    TCalendarPeriod period = TCalendarPeriod::WholeYear(cli.Options.CurrentYear);
    if (!pages.isEmpty())
        period = *TCalendarPeriod::Make(pages.first().Month, pages.first().Year, int(pages.size()));
    if (projekt.Period) {
        if (!pages.isEmpty() && period != *projekt.Period)
            throw ELumistoError(u"Das Projekt \"%1\" ist ein Kalender %2, nicht %3; ohne --start, --year und "
                                u"--months gilt sein Zeitraum."_s.arg(name, projekt.Period->Text(), period.Text()));
        period = *projekt.Period;
    }
    pages = PeriodPages(period, projekt.Datei, projekt.Titel);
    for (const TYearPage &page : std::as_const(pages)) {
        // The page is drawn as the program draws it; the user learns why.
        if (!page.FileName.isEmpty() && !IsRegularFile(page.FileName))
            PrintError(u"Hinweis: Das Foto \"%1\" für %2 %3 wurde nicht gefunden; die Seite zeigt %4."_s
                           .arg(QDir::toNativeSeparators(page.FileName), MonthName(page.Month))
                           .arg(page.Year)
                           .arg(MissingPhotoShows(cli)));
    }
}

void ApplyStoredJob(const QCommandLineParser &parser, TCliContext &cli, TTitlePageData &page)
{
    if (!parser.isSet(u"cover"_s))
        return;
    const QString name = parser.value(u"cover"_s);
    const std::optional<TCoverRead> read = FindCover(cli.Database(), name);
    if (!read)
        throw ELumistoError(u"Die Titelseite \"%1\" wurde nicht gefunden."_s.arg(name));
    const TCoverRecord &cover = read->Cover;
    page.Title = cover.Titel;
    page.SubTitle = cover.Untertitel;
    page.Credit = cover.Copyright;
    // As the title page dialog: a face that is not installed leaves "Arial".
    page.FontName = InstalledFontOrArial(cover.FontName);
    page.FontColor = cover.FontColor;
    if (!read->FontColorValid)
        PrintError(u"Die Titelseite \"%1\" der Datenbank \"%2\" hat keine gültige Schriftfarbe (\"%3\"); "
                   "sie wird schwarz gezeichnet."_s
                       .arg(name, QDir::toNativeSeparators(cli.DatabaseFile()), read->FontColorText));
    page.SizeIndex = cover.FontSize;
    if (read->LayoutValid)
        page.Layout = cover.Layout;
    page.Picture1 = cover.Picture1;
    page.Picture2 = cover.Picture2;
    const QStringList pictures{page.Picture1, page.Layout >= 3 ? page.Picture2 : QString()};
    for (qsizetype i = 0; i < pictures.size(); ++i)
        if (!pictures.at(i).isEmpty() && !IsRegularFile(pictures.at(i)))
            PrintError(u"Hinweis: Das Foto %1 der Titelseite \"%2\" wurde nicht gefunden."_s.arg(i + 1).arg(
                QDir::toNativeSeparators(pictures.at(i))));
}

QStringList ContextInputs(const TCliContext &cli)
{
    return {cli.SettingsFile(), cli.DatabaseFile(), cli.Design.BackPicture};
}


QList<QCommandLineOption> PrintShopOptions()
{
    return {{u"print-shop"_s, u"PDF für die Druckerei"_s}, {u"crop-marks"_s, u"Schnittmarken"_s}};
}

bool PrintShopFromOptions(const QCommandLineParser &parser, const QString &command, const QString &output,
                          std::optional<TPrintShopOptions> &printShop)
{
    printShop.reset();
    const bool cropMarks = parser.isSet(u"crop-marks"_s);
    if (!parser.isSet(u"print-shop"_s)) {
        if (cropMarks)
            return UsageError(u"lumisto-cli %1: --crop-marks nur zusammen mit --print-shop."_s.arg(command)), false;
        return true;
    }
    if (!output.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        return UsageError(u"lumisto-cli %1: --print-shop braucht -o mit einer Datei mit der Endung .pdf."_s.arg(command)),
               false;
    printShop = TPrintShopOptions{cropMarks};
    return true;
}
