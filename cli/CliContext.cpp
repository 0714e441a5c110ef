#include "CliContext.h"

#include "CliSupport.h"
#include "FileChecks.h"
#include "LumistoError.h"
#include "Platform_FileError.h"
#include "Platform_IniFile.h"
#include "Unit_DbFunc.h"
#include "Unit_Settings.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

void TCliContext::AddOptions(QCommandLineParser &parser)
{
    parser.addOptions({
        {u"settings"_s, u"Einstellungsdatei, die statt der eigenen Lumisto.ini gelesen wird; sie muss vorhanden sein"_s,
         u"DATEI"_s},
        {u"database"_s, u"Datenbank, die statt der eigenen Kalender.dbs gelesen wird; sie muss vorhanden sein"_s,
         u"DATEI"_s},
    });
}

std::unique_ptr<TCliContext> TCliContext::Open(const QCommandLineParser &parser)
{
    auto context = std::make_unique<TCliContext>();
    const bool settingsNamed = parser.isSet(u"settings"_s);
    context->FSettingsFile = settingsNamed ? parser.value(u"settings"_s) : DefaultSettingsFile();
    if (settingsNamed)
        CheckNamedInputFile(context->FSettingsFile, u"Die Einstellungsdatei"_s);
    // A FIFO or device would block the reader or never end.
    else if (IsSpecialFile(context->FSettingsFile))
        throw ELumistoError(u"Die Einstellungsdatei \"%1\" ist keine gewöhnliche Datei und wird nicht gelesen."_s
                                .arg(QDir::toNativeSeparators(context->FSettingsFile)));
    if (const QString tooLarge = TIniFile::TooLargeMessage(context->FSettingsFile); !tooLarge.isEmpty())
        throw ELumistoError(tooLarge);
    context->FDatabaseNamed = parser.isSet(u"database"_s);
    context->FDatabaseFile = context->FDatabaseNamed ? parser.value(u"database"_s) : DefaultDatabaseFile();
    // A command that creates data may make the named database; Database() decides.
    if (context->FDatabaseNamed && QFileInfo::exists(context->FDatabaseFile))
        CheckNamedInputFile(context->FDatabaseFile, u"Die Datenbank"_s);
    TWindowPlacement placement;
    // The command line knows no printers: no question about a missing one.
    LoadSettings(context->FSettingsFile, context->Design, context->Options, placement, TSystemInfo{});
    return context;
}

TSQLiteDatabase &TCliContext::Database(bool forWriting)
{
    if (FDatabase && (FDatabaseWritable || !forWriting))
        return *FDatabase;
    FDatabase.reset();
    const QString name = QDir::toNativeSeparators(FDatabaseFile);
    if (!DatabaseExists()) {
        if (!forWriting)
            throw ELumistoError(u"Die Datenbank \"%1\" existiert nicht."_s.arg(name));
        // The folders of a file the user named are the user's to make.
        const QString folder = QFileInfo(FDatabaseFile).absolutePath();
        if (FDatabaseNamed && !QFileInfo(folder).isDir())
            throw ELumistoError(u"Die Datenbank \"%1\" kann nicht angelegt werden: %2."_s.arg(
                name, FileErrorReason(FDatabaseFile, TFileAction::Write)));
    }
    FDatabase = forWriting ? OpenProgramDatabase(FDatabaseFile) : OpenProgramDatabaseForReading(FDatabaseFile);
    FDatabaseWritable = forWriting;
    return *FDatabase;
}

bool TCliContext::DatabaseExists() const
{
    return QFileInfo::exists(FDatabaseFile);
}

TAppointmentList TCliContext::TLazyAppointments::LoadMonthAppointments(int month, int year) const
{
    if (!FSource) {
        if (!FCli.FDatabaseNamed && !FCli.DatabaseExists())
            return TAppointmentList();
        FSource = std::make_unique<TDatabaseAppointmentSource>(FCli.Database());
    }
    return FSource->LoadMonthAppointments(month, year);
}

TRenderContext TCliContext::Render()
{
    if (!FAppointments)
        FAppointments = std::make_unique<TLazyAppointments>(*this);
    // Appointments switched off: nothing on the page comes from the database.
    return TRenderContext{Design, Options, Design.ShowTermine ? FAppointments.get() : nullptr};
}
