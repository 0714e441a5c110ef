#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

/// Exit statuses of lumisto-cli.
enum TExitStatus { ExitOk = 0, ExitUsage = 1, ExitFailure = 2 };

/// Writes a German message to standard error.
void PrintError(const QString &message);

/// Parses the command's arguments; prints the parser's error and returns
/// false on wrong usage.
bool ParseCommand(QCommandLineParser &parser, const QString &command, const QStringList &arguments);

/// The integer value of an option within [min, max], or nothing after a
/// message naming the option.
std::optional<int> IntOption(const QCommandLineParser &parser, const QString &name, int min, int max);

/// For an option that may be left out: nothing after a message when its value
/// is wrong, otherwise the value if it was given.
std::optional<std::optional<int>> OptionalIntOption(const QCommandLineParser &parser, const QString &name,
                                                    int min, int max);

/// Names the command's usage on standard error.
int UsageError(const QString &message);
