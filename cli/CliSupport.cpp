#include "CliSupport.h"

#include <QTextStream>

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

bool ParseCommand(QCommandLineParser &parser, const QString &command, const QStringList &arguments)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(QStringList{QStringLiteral("lumisto-cli ") + command} + arguments)) {
        PrintError(QStringLiteral("lumisto-cli %1: %2").arg(command, parser.errorText()));
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        PrintError(QStringLiteral("lumisto-cli %1: Unerwartetes Argument \"%2\".")
                       .arg(command, parser.positionalArguments().constFirst()));
        return false;
    }
    return true;
}

std::optional<int> IntOption(const QCommandLineParser &parser, const QString &name, int min, int max)
{
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < min || value > max) {
        PrintError(QStringLiteral("Ungültiger Wert für --%1: \"%2\" (erlaubt: %3 bis %4).")
                       .arg(name, parser.value(name))
                       .arg(min)
                       .arg(max));
        return std::nullopt;
    }
    return value;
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
