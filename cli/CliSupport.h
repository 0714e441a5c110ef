#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

/// Exit statuses of lumisto-cli.
enum TExitStatus { ExitOk = 0, ExitUsage = 1, ExitFailure = 2, ExitFindings = 3 };

/// Raised when a command has done all it was asked without running (its
/// help was shown); the process ends with Status.
struct TCliDone
{
    int Status = ExitOk;
};

/// Writes a German message to standard error.
void PrintError(const QString &message);

/// Makes the texts of Qt's option parser German ("Unbekannte Option ...").
/// Call once after the application object exists.
void InstallGermanParserTexts();

/// The usage of all commands, as "lumisto-cli --help" shows it.
QString ProgramHelp();

/// The help of one command: what it does, its call, every option
/// explained, an example. command is "render", "year", "print", ...
QString CommandHelp(const QString &command, const QCommandLineParser &parser);
QString CommandHelp(const QString &command);

/// Parses the command's arguments. Adds --help and -h: with them the
/// command's help goes to standard output and TCliDone is raised. Prints a
/// German message and returns false on wrong usage: an unknown option, a
/// missing value, a value without option, an option of one value given twice.
/// Raises ELumistoError when a file named by --settings or --database is no
/// readable file. A command that takes arguments without option allows up
/// to maxPositional of them.
bool ParseCommand(QCommandLineParser &parser, const QString &command, const QStringList &arguments,
                  int maxPositional = 0);

/// Raises ELumistoError naming the file and why when a file the user named
/// (kind: "Die Einstellungsdatei", "Die Datenbank") is no readable file:
/// silently taking defaults instead would draw what was not asked for.
void CheckNamedInputFile(const QString &path, const QString &kind);

/// The integer value of an option within [min, max], or nothing after a
/// message naming the option.
std::optional<int> IntOption(const QCommandLineParser &parser, const QString &name, int min, int max);
/// The same for a value taken from the arguments before the parser saw them.
std::optional<int> IntValue(const QString &name, const QString &text, int min, int max);

/// For an option that may be left out: nothing after a message when its value
/// is wrong, otherwise the value if it was given.
std::optional<std::optional<int>> OptionalIntOption(const QCommandLineParser &parser, const QString &name,
                                                    int min, int max);

/// The holiday region of --region: a number 0..17 (the German regions as the
/// settings file keeps them) or an ISO 3166-2 code (DE-BY, AT-9, CH-ZH).
/// Nothing after a German message when it is neither, otherwise the region if
/// the option was given.
std::optional<std::optional<int>> OptionalRegionOption(const QCommandLineParser &parser);

/// Names the command's usage on standard error.
int UsageError(const QString &message);
