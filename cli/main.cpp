#include "CliSupport.h"
#include "Commands.h"
#include "LumistoError.h"
#include "Platform_Threads.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <array>
#include <cstdio>
#include <exception>
#include <new>

namespace {
struct TCommand
{
    const char *Name;
    int (*Run)(const QStringList &arguments);
};

constexpr std::array<TCommand, 8> Commands = {{
    {"holidays", RunHolidays},
    {"render", RunRender},
    {"year", RunYear},
    {"title", RunTitle},
    {"print", RunPrint},
    {"termine", RunTermine},
    {"check", RunCheck},
    {"suggest", RunSuggest},
}};

const char *const NoMemoryText = "Zu wenig Arbeitsspeicher.";
const QString NoMemory = QString::fromUtf8(NoMemoryText);

// Qt's own notes (English, about the platform) are not for the user of this
// tool; its messages are the German ones of the program.
void QuietQtNotes(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (IsThreadStartFailure(message))
        EndWithoutThreads(NoMemoryText);
    if (type == QtCriticalMsg || type == QtFatalMsg || qEnvironmentVariableIsSet("LUMISTO_QT_DEBUG"))
        fprintf(stderr, "%s\n", qPrintable(message));
}
// Every failure ends with a German message and status 2, never an abort:
// commands catch their own errors; this catches what libraries raise beyond them.
int RunGuarded(const TCommand &command, const QStringList &arguments)
{
    try {
        return command.Run(arguments);
    } catch (const TCliDone &done) {
        return done.Status;
    } catch (const ELumistoError &error) {
        PrintError(error.Message());
    } catch (const std::bad_alloc &) {
        PrintError(NoMemory);
    } catch (const std::exception &error) {
        PrintError(QStringLiteral("Unerwarteter Fehler: %1").arg(QString::fromLocal8Bit(error.what())));
    }
    return ExitFailure;
}
} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(QuietQtNotes);
    // Text needs a font system; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("lumisto-cli"));

    QGuiApplication::setApplicationVersion(QStringLiteral(LUMISTO_VERSION));
    InstallGermanParserTexts();
    if (!StartPoolThreads())
        EndWithoutThreads(NoMemoryText);

    // A name in another encoding (a Latin-1 "Bär.jpg" from an old disk) has
    // no text form: it would read as a missing file or write under another name.
    for (int i = 1; i < argc; ++i)
        if (QFile::encodeName(QFile::decodeName(argv[i])) != QByteArray(argv[i])) {
            PrintError(QStringLiteral("Das Argument \"%1\" ist kein gültiger UTF-8-Text. Dateinamen mit solchen "
                                      "Zeichen kann Nox Lumisto nicht verwenden; bitte die Datei umbenennen.")
                           .arg(QFile::decodeName(argv[i])));
            return ExitFailure;
        }
    QStringList arguments = QGuiApplication::arguments();
    arguments.removeFirst();
    QTextStream out(stdout);
    if (arguments.isEmpty()) {
        PrintError(ProgramHelp());
        return ExitUsage;
    }
    const QString command = arguments.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out << ProgramHelp();
        return ExitOk;
    }
    if (command == QLatin1String("--version")) {
        out << "lumisto-cli " << QGuiApplication::applicationVersion() << '\n';
        return ExitOk;
    }
    // "print --help", "termine --help": the jobs, before any job is chosen.
    if ((command == QLatin1String("print") || command == QLatin1String("termine")) && !arguments.isEmpty()
        && (arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h"))) {
        out << CommandHelp(command);
        return ExitOk;
    }
    for (const TCommand &entry : Commands)
        if (command == QLatin1String(entry.Name))
            return RunGuarded(entry, arguments);
    PrintError(QStringLiteral("Unbekannter Befehl \"%1\".\n\n").arg(command) + ProgramHelp());
    return ExitUsage;
}
