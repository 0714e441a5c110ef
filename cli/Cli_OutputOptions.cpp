#include "Cli_OutputOptions.h"

#include "CliContext.h"
#include "LumistoError.h"
#include "Unit_Fonts.h"
#include "Unit_StoreCover.h"
#include "Unit_StoreProjekte.h"

#include "CliSupport.h"

#include <QColor>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

/// "#RRGGBB", "$00BBGGRR" (the stored colour text) or a decimal colour value.
std::optional<TColor> ParseColor(const QString &text)
{
    bool ok = false;
    if (text.startsWith(u'#')) {
        const QColor color = QColor::fromString(text);
        if (color.isValid() && text.size() == 7)
            return RGBColor(color.red(), color.green(), color.blue());
        return std::nullopt;
    }
    const TColor value = text.startsWith(u'$') ? text.mid(1).toUInt(&ok, 16) : text.toUInt(&ok, 10);
    if (!ok || value > 0xFFFFFF)
        return std::nullopt;
    return value;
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
    // A value list ends early at the next option ("--..." or "-o").
    int given = 0;
    while (given < count && at + 1 + given < arguments.size()) {
        const QString &value = arguments.at(at + 1 + given);
        if (value.startsWith(u"--"_s) || value == u"-o"_s)
            break;
        ++given;
    }
    if (given < count) {
        PrintError(u"lumisto-cli %1: %2 braucht %3 Werte, angegeben sind %4."_s.arg(command, flag).arg(count).arg(given));
        return false;
    }
    values = arguments.mid(at + 1, count);
    arguments.remove(at, count + 1);
    return true;
}

bool PhotosExist(const QStringList &files)
{
    for (const QString &file : files) {
        if (!file.isEmpty() && !QFileInfo::exists(file)) {
            PrintError(u"Das Foto \"%1\" wurde nicht gefunden."_s.arg(file));
            return false;
        }
    }
    return true;
}

QList<TYearPage> YearPagesFromFiles(int year, const QStringList &photos, const QStringList &captions)
{
    QList<TYearPage> pages;
    for (int month = 1; month <= 12; ++month) {
        TYearPage page;
        page.Month = month;
        page.Year = year;
        page.FileName = photos.value(month - 1);
        page.Text = captions.value(month - 1);
        pages.append(page);
    }
    return pages;
}

QList<QCommandLineOption> TitlePageOptions()
{
    return {
        {u"title"_s, u"Titel"_s, u"T"_s},
        {u"subtitle"_s, u"Untertitel"_s, u"T"_s},
        {u"credit"_s, u"Fußzeile"_s, u"T"_s},
        {u"font"_s, u"Schriftart"_s, u"F"_s},
        {u"color"_s, u"Schriftfarbe (#RRGGBB oder $00BBGGRR)"_s, u"C"_s},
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
            PrintError(u"Ungültige Farbe \"%1\" (erlaubt: #RRGGBB oder $00BBGGRR)."_s.arg(parser.value(u"color"_s)));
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

int ParseYearJob(const QStringList &arguments, const QString &command, QCommandLineParser &parser,
                 QList<TYearPage> &pages)
{
    QStringList rest = arguments;
    QStringList photos;
    QStringList captions;
    if (!TakeListOption(rest, command, u"photos"_s, 12, photos)
        || !TakeListOption(rest, command, u"captions"_s, 12, captions))
        return ExitUsage;
    parser.addOptions({
        {u"year"_s, u"Jahr"_s, u"Y"_s},
        {u"project"_s, u"Projekt (Name oder ID)"_s, u"NAME"_s},
    });
    if (!ParseCommand(parser, command, rest))
        return ExitUsage;
    if (!parser.isSet(u"year"_s))
        return UsageError(u"lumisto-cli %1: --year fehlt."_s.arg(command));
    const auto year = IntOption(parser, u"year"_s, 1, 9999);
    if (!year)
        return ExitUsage;
    const bool project = parser.isSet(u"project"_s);
    if (project == !photos.isEmpty())
        return UsageError(u"lumisto-cli %1: genau eines von --project und --photos angeben."_s.arg(command));
    if (!captions.isEmpty() && photos.isEmpty())
        return UsageError(u"lumisto-cli %1: --captions nur zusammen mit --photos."_s.arg(command));
    if (!PhotosExist(photos))
        return ExitFailure;
    pages = YearPagesFromFiles(*year, photos, captions);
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

void ApplyStoredJob(const QCommandLineParser &parser, TCliContext &cli, QList<TYearPage> &pages)
{
    if (!parser.isSet(u"project"_s))
        return;
    const QString name = parser.value(u"project"_s);
    TProjektData projekt;
    if (!FindProjekt(cli.Database(), name, projekt))
        throw ELumistoError(u"Das Projekt \"%1\" wurde nicht gefunden."_s.arg(name));
    for (TYearPage &page : pages) {
        page.FileName = projekt.Datei.value(page.Month - 1);
        page.Text = projekt.Titel.value(page.Month - 1);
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
}
