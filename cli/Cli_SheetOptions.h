#pragma once

#include <QCommandLineParser>
#include <QString>

#include <optional>

class TCliContext;

/// One month sheet as render and print month take it: --month --year
/// [--photo F] [--caption T] [--preset N] [--margin CM] [--region R].
struct TSheetJob
{
    int Month = 1;
    int Year = 2000;
    std::optional<QString> Photo;
    std::optional<QString> Caption;
    std::optional<int> Preset;
    std::optional<int> Margin;
    std::optional<int> Region;

    /// Adds the sheet's options to the parser.
    static void AddOptions(QCommandLineParser &parser);

    /// The sheet of the parsed options; nothing after a message naming the
    /// wrong or missing option (wrong usage).
    static std::optional<TSheetJob> FromOptions(const QCommandLineParser &parser, const QString &command);

    /// Applies preset, margin and region to the design and options of the
    /// context. Without --photo the sheet shows what the program shows: the
    /// last photo, else the sample; without --caption the design's caption.
    /// Raises ELumistoError when the photo named by --photo does not exist.
    void ApplyTo(TCliContext &cli, QString &photo, QString &caption) const;
};
