#include "Cli_SheetOptions.h"

#include "CliContext.h"
#include "CliSupport.h"
#include "FileChecks.h"
#include "LumistoError.h"
#include "Unit_Presets.h"


using namespace Qt::StringLiterals;

void TSheetJob::AddOptions(QCommandLineParser &parser)
{
    parser.addOptions({
        {u"month"_s, u"Monat 1..12"_s, u"M"_s},
        {u"year"_s, u"Jahr"_s, u"Y"_s},
        {u"photo"_s, u"Foto"_s, u"F"_s},
        {u"caption"_s, u"Bildtext"_s, u"T"_s},
        {u"preset"_s, u"Design 1..10"_s, u"N"_s},
        {u"margin"_s, u"Seitenrand in cm"_s, u"CM"_s},
        {u"region"_s, u"Region 0..17 oder Code"_s, u"R"_s},
    });
}

std::optional<TSheetJob> TSheetJob::FromOptions(const QCommandLineParser &parser, const QString &command)
{
    for (const QString &required : {u"month"_s, u"year"_s})
        if (!parser.isSet(required)) {
            PrintError(u"lumisto-cli %1: --%2 fehlt."_s.arg(command, required));
            return std::nullopt;
        }
    const auto month = IntOption(parser, u"month"_s, 1, 12);
    const auto year = IntOption(parser, u"year"_s, 1, 9999);
    const auto preset = OptionalIntOption(parser, u"preset"_s, 1, PresetCount);
    const auto margin = OptionalIntOption(parser, u"margin"_s, 0, 5);
    const auto region = OptionalRegionOption(parser);
    if (!month || !year || !preset || !margin || !region)
        return std::nullopt;
    TSheetJob job;
    job.Month = *month;
    job.Year = *year;
    job.Preset = *preset;
    job.Margin = *margin;
    job.Region = *region;
    if (parser.isSet(u"photo"_s))
        job.Photo = parser.value(u"photo"_s);
    if (parser.isSet(u"caption"_s))
        job.Caption = parser.value(u"caption"_s);
    return job;
}

void TSheetJob::ApplyTo(TCliContext &cli, QString &photo, QString &caption) const
{
    if (Preset)
        ApplyPreset(cli.Design, *Preset);
    if (Margin)
        cli.Options.PageMargin = *Margin;
    if (Region)
        cli.Options.HolidayRegion = *Region;
    if (Photo && !Photo->isEmpty() && !IsRegularFile(*Photo))
        throw ELumistoError(u"Das Foto \"%1\" wurde nicht gefunden."_s.arg(*Photo));
    photo = Photo.value_or(cli.Options.PictureFile);
    caption = Caption.value_or(cli.Design.CalendarText);
}
