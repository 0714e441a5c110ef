#include "CliSupport.h"
#include "Commands.h"
#include "LumistoError.h"

#include <QGuiApplication>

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

constexpr std::array<TCommand, 6> Commands = {{
    {"holidays", RunHolidays},
    {"render", RunRender},
    {"year", RunYear},
    {"title", RunTitle},
    {"print", RunPrint},
    {"termine", RunTermine},
}};

const char *const Usage =
    "Aufruf: lumisto-cli BEFEHL [OPTIONEN]\n"
    "Befehle:\n"
    "  holidays --year Y [--region R]\n"
    "  render --month M --year Y [--photo F] [--caption T] [--photo-scale S] [--preset N]\n"
    "         [--margin CM] [--region R] -o AUSGABE [--dump-layout JSON]\n"
    "  year --year Y (--project NAME | --photos F1 .. F12 [--captions T1 .. T12])\n"
    "       (-o AUSGABE.pdf | --jpg-dir VERZEICHNIS)\n"
    "  title (--cover NAME | [--title T] [--subtitle T] [--credit T] [--font F] [--color C]\n"
    "        [--size 0..2] [--layout 1..4] [--picture1 F] [--picture2 F]) -o AUSGABE\n"
    "  print (month ... | year ... | title ...) [--printer NAME]\n";

// Qt's own notes (English, about the platform) are not for the user of this
// tool; its messages are the German ones of the program.
void QuietQtNotes(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg || qEnvironmentVariableIsSet("LUMISTO_QT_DEBUG"))
        fprintf(stderr, "%s\n", qPrintable(message));
}
// Every failure ends with a German message and status 2, never an abort:
// commands catch their own errors; this catches what libraries raise beyond them.
int RunGuarded(const TCommand &command, const QStringList &arguments)
{
    try {
        return command.Run(arguments);
    } catch (const ELumistoError &error) {
        PrintError(error.Message());
    } catch (const std::bad_alloc &) {
        PrintError(QStringLiteral("Nicht genügend Arbeitsspeicher."));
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

    QStringList arguments = QGuiApplication::arguments();
    arguments.removeFirst();
    if (arguments.isEmpty()) {
        PrintError(QString::fromUtf8(Usage));
        return ExitUsage;
    }
    const QString command = arguments.takeFirst();
    for (const TCommand &entry : Commands)
        if (command == QLatin1String(entry.Name))
            return RunGuarded(entry, arguments);
    PrintError(QStringLiteral("Unbekannter Befehl \"%1\".\n").arg(command) + QString::fromUtf8(Usage));
    return ExitUsage;
}
