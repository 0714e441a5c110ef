// Faults a user's machine injects: a full disk while the settings file, the
// database and an export are written, the database's folder turning
// read-only, a picture vanishing between listing and loading, and a second
// program holding the database's write lock. Each is reported and loses
// nothing that was there before.

#include "FaultDisk.h"
#include "FileBytes.h"
#include "StoreTestSupport.h"
#include "TestRecorders.h"

#include "LumistoError.h"
#include "Output_Export.h"
#include "Output_Formats.h"
#include "Output_Print.h"
#include "Output_YearPages.h"
#include "Unit_DbFunc.h"
#include "Unit_Presets.h"
#include "Unit_Settings.h"
#include "Unit_StoreVorlagen.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The files of a folder other than the disk's filler.
QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

TDesignData Preset(int preset, const QString &text)
{
    TDesignData design;
    ApplyPreset(design, preset);
    design.CalendarText = text;
    return design;
}
} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void settingsFileOnFullDisk();
    void databaseOnFullDisk();
    void newDatabaseOnFullDisk();
    void exportOnFullDisk_data();
    void exportOnFullDisk();
    void smallFileOnFullDisk();
    void databaseFolderTurnsReadOnly();
    void pictureVanishesBeforeLoading();
    void writeLockHeldByAnotherProgram();
    void printerStoppedBeforeAndDuringPrint();

private:
    // Mounting a file system of its own needs root, as in the CI.
    bool NeedDisk(const TFaultDisk &disk);
};

void TestFaults::init()
{
    if (geteuid() != 0)
        QSKIP("mounting a small file system needs root (the CI runs as root)");
}

bool TestFaults::NeedDisk(const TFaultDisk &disk)
{
    if (!disk.Mounted())
        qWarning("could not mount a tmpfs at %s", qPrintable(disk.Path()));
    return disk.Mounted();
}

void TestFaults::settingsFileOnFullDisk()
{
    TFaultDisk disk(256);
    QVERIFY(NeedDisk(disk));
    const QString path = disk.FilePath(QStringLiteral("Lumisto.ini"));
    TProgramOptions options;
    TWindowPlacement placement;
    QVERIFY(SaveSettings(path, Preset(1, QStringLiteral("Erst")), options, placement));
    const QByteArray before = ReadAll(path);

    disk.Fill();
    TMessageRecorder messages;
    QVERIFY(!SaveSettings(path, Preset(4, QString(1500, u'ä')), options, placement));
    QCOMPARE(messages.Texts.size(), 1);
    QVERIFY2(messages.Texts.first().startsWith(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden!")),
             qPrintable(messages.Texts.first()));
    QVERIFY2(messages.Texts.first().contains(path), qPrintable(messages.Texts.first()));
    QCOMPARE(ReadAll(path), before);
    QCOMPARE(FilesIn(disk.Path()), QStringList{QStringLiteral("Lumisto.ini")});
}

void TestFaults::databaseOnFullDisk()
{
    TFaultDisk disk(512);
    QVERIFY(NeedDisk(disk));
    const QString path = disk.FilePath(QStringLiteral("Kalender.dbs"));
    const TDesignData first = Preset(2, QStringLiteral("Erste"));
    {
        const std::unique_ptr<TSQLiteDatabase> db = OpenProgramDatabase(path);
        QVERIFY(SaveVorlage(*db, QString(), QStringLiteral("Erste"), first));
    }
    const QByteArray before = ReadAll(path);

    disk.Fill();
    {
        const std::unique_ptr<TSQLiteDatabase> db = OpenProgramDatabase(path);
        QString raised;
        try {
            SaveVorlage(*db, QString(), QStringLiteral("Zweite"), Preset(5, QString(60000, u'x')));
        } catch (const ELumistoError &error) {
            raised = error.Message();
        }
        QVERIFY2(raised.startsWith(QStringLiteral("Die Datenbank \"%1\"").arg(path)) && raised.contains(QStringLiteral("voll")),
                 qPrintable(raised));
        QVERIFY(!db->IsTransactionOpen());
    }
    disk.Unfill();
    QCOMPARE(ReadAll(path), before);
    const std::unique_ptr<TSQLiteDatabase> db = OpenProgramDatabase(path);
    const QList<TVorlageData> list = LoadVorlagenList(*db);
    QCOMPARE(list.size(), 1);
    TDesignData loaded;
    QVERIFY(LoadVorlage(*db, list.first().Vorlage_ID, loaded));
    QVERIFY(loaded == first);
    // With space again the save goes through.
    QVERIFY(SaveVorlage(*db, QString(), QStringLiteral("Zweite"), Preset(5, QStringLiteral("Zweite"))));
    QCOMPARE(LoadVorlagenList(*db).size(), 2);
}

// The start's new database cannot be made: no empty file and no folder
// of it remain.
void TestFaults::newDatabaseOnFullDisk()
{
    TFaultDisk disk(256);
    QVERIFY(NeedDisk(disk));
    disk.Fill();
    const QStringList before = QDir(disk.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString &name : {QStringLiteral("Kalender.dbs"), QStringLiteral("Nox Lumisto/Daten/Kalender.dbs")}) {
        QString raised;
        try {
            OpenProgramDatabase(disk.FilePath(name));
        } catch (const ELumistoError &error) {
            raised = error.Message();
        }
        QVERIFY2(!raised.isEmpty(), qPrintable(name));
        QCOMPARE(QDir(disk.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }
}

void TestFaults::exportOnFullDisk_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("JPG") << int(TExportFormat::Jpg);
    QTest::newRow("BMP") << int(TExportFormat::Bmp);
    QTest::newRow("PNG") << int(TExportFormat::Png);
    QTest::newRow("PDF") << int(TExportFormat::Pdf);
}

void TestFaults::exportOnFullDisk()
{
    QFETCH(int, format);
    TFaultDisk disk(1024);
    QVERIFY(NeedDisk(disk));
    const QString path = disk.FilePath(QStringLiteral("Kalender_2027-2") + FormatExtension(TExportFormat(format)));
    WriteAll(path, QByteArrayLiteral("the export of last year"));

    const QImage raster = RenderPageRaster([](QPainter &canvas) {
        canvas.fillRect(QRect(100, 100, 2000, 3000), QColor(30, 90, 160));
        canvas.fillRect(QRect(300, 400, 800, 900), Qt::yellow);
    });
    disk.Fill();
    QString raised;
    try {
        WritePageFile(raster, path, TExportFormat(format), QStringLiteral("Februar"));
    } catch (const ELumistoError &error) {
        raised = error.Message();
    }
    QVERIFY2(raised.startsWith(QStringLiteral("Die Datei \"")), qPrintable(raised));
    QVERIFY2(raised.contains(path), qPrintable(raised));
    QCOMPARE(ReadAll(path), QByteArrayLiteral("the export of last year"));
    QCOMPARE(FilesIn(disk.Path()), QStringList{QFileInfo(path).fileName()});
}

// Less than a write buffer: the failure shows only when the file is closed.
void TestFaults::smallFileOnFullDisk()
{
    TFaultDisk disk(256);
    QVERIFY(NeedDisk(disk));
    const QString path = disk.FilePath(QStringLiteral("01-2027.jpg"));
    WriteAll(path, QByteArrayLiteral("January of last year"));
    disk.Fill();
    QString raised;
    try {
        WriteFileAtomically(path, QByteArray(3000, 'j'));
    } catch (const ELumistoError &error) {
        raised = error.Message();
    }
    QVERIFY2(raised.startsWith(QStringLiteral("Die Datei \"")) && raised.contains(path), qPrintable(raised));
    QCOMPARE(ReadAll(path), QByteArrayLiteral("January of last year"));
    QCOMPARE(FilesIn(disk.Path()), QStringList{QFileInfo(path).fileName()});
}

void TestFaults::databaseFolderTurnsReadOnly()
{
    TFaultDisk disk(1024);
    QVERIFY(NeedDisk(disk));
    const QString path = disk.FilePath(QStringLiteral("Kalender.dbs"));
    const QString settings = disk.FilePath(QStringLiteral("Lumisto.ini"));
    const TDesignData first = Preset(3, QStringLiteral("Erste"));
    TProgramOptions options;
    TWindowPlacement placement;
    {
        const std::unique_ptr<TSQLiteDatabase> db = OpenProgramDatabase(path);
        QVERIFY(SaveVorlage(*db, QString(), QStringLiteral("Erste"), first));
    }
    QVERIFY(SaveSettings(settings, first, options, placement));
    const QByteArray before = ReadAll(path);
    const QByteArray settingsBefore = ReadAll(settings);

    QVERIFY(disk.SetReadOnly(true));
    {
        // The program still starts and reads everything.
        const std::unique_ptr<TSQLiteDatabase> db = OpenProgramDatabase(path);
        const QList<TVorlageData> list = LoadVorlagenList(*db);
        QCOMPARE(list.size(), 1);
        QString raised;
        try {
            SaveVorlage(*db, list.first().Vorlage_ID, QString(), Preset(6, QStringLiteral("Anders")));
        } catch (const ELumistoError &error) {
            raised = error.Message();
        }
        QVERIFY2(raised.startsWith(QStringLiteral("Die Datenbank \"%1\"").arg(path))
                     && raised.contains(QStringLiteral("schreibgeschützt")),
                 qPrintable(raised));
        TDesignData loaded;
        QVERIFY(LoadVorlage(*db, list.first().Vorlage_ID, loaded));
        QVERIFY(loaded == first);
    }
    TMessageRecorder messages;
    QVERIFY(!SaveSettings(settings, Preset(6, QStringLiteral("Anders")), options, placement));
    QCOMPARE(messages.Texts.size(), 1);
    QVERIFY2(messages.Texts.first().contains(settings), qPrintable(messages.Texts.first()));
    QVERIFY(disk.SetReadOnly(false));
    QCOMPARE(ReadAll(path), before);
    QCOMPARE(ReadAll(settings), settingsBefore);
}

void TestFaults::pictureVanishesBeforeLoading()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(QColor(200, 40, 40));
    QList<TYearPage> pages;
    for (int month = 1; month <= 12; ++month) {
        const QString file = folder.filePath(QStringLiteral("foto%1.png").arg(month));
        QVERIFY(photo.save(file));
        pages.append({file, month, 2027, QString()});
    }
    TDesignData design = Preset(1, QString());
    TProgramOptions options;
    options.UseSamplePhoto = false;
    const TRenderContext context{design, options, nullptr};
    const QString pdf = folder.filePath(QStringLiteral("Lumisto_2027.pdf"));
    WriteAll(pdf, QByteArrayLiteral("last year's calendar"));

    // Listed, then gone: that month is drawn without its photo.
    QVERIFY(QFile::remove(pages.at(2).FileName));
    WriteYearPdf(pdf, context, pages, {});
    QVERIFY(ReadAll(pdf).startsWith("%PDF-"));

    // Listed, then emptied by another program: refused with the file named,
    // and the earlier calendar stays as it was.
    WriteAll(pdf, QByteArrayLiteral("last year's calendar"));
    WriteAll(pages.at(4).FileName, QByteArray());
    QString raised;
    try {
        WriteYearPdf(pdf, context, pages, {});
    } catch (const ELumistoError &error) {
        raised = error.Message();
    }
    QVERIFY2(raised.startsWith(QStringLiteral("Das Bild \"")), qPrintable(raised));
    QVERIFY2(raised.contains(pages.at(4).FileName), qPrintable(raised));
    QCOMPARE(ReadAll(pdf), QByteArrayLiteral("last year's calendar"));
}

void TestFaults::writeLockHeldByAnotherProgram()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Kalender.dbs"));
    const TDesignData first = Preset(2, QStringLiteral("Erste"));
    const std::unique_ptr<TSQLiteDatabase> db = OpenProgramDatabase(path);
    QVERIFY(SaveVorlage(*db, QString(), QStringLiteral("Erste"), first));

    RawConnection other(path);
    QCOMPARE(other.Exec("BEGIN IMMEDIATE"), 0);
    QString raised;
    try {
        SaveVorlage(*db, QString(), QStringLiteral("Zweite"), Preset(4, QStringLiteral("Zweite")));
    } catch (const ELumistoError &error) {
        raised = error.Message();
    }
    QVERIFY2(raised.startsWith(QStringLiteral("Die Datenbank \"%1\"").arg(path)) && raised.contains(QStringLiteral("gesperrt")),
             qPrintable(raised));
    QVERIFY(!db->IsTransactionOpen());
    QCOMPARE(LoadVorlagenList(*db).size(), 1);

    // Once the other program lets go, the same save goes through.
    QCOMPARE(other.Exec("ROLLBACK"), 0);
    QVERIFY(SaveVorlage(*db, QString(), QStringLiteral("Zweite"), Preset(4, QStringLiteral("Zweite"))));
    QCOMPARE(LoadVorlagenList(*db).size(), 2);
}

namespace {
bool Cups(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool ok = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
                    && process.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return ok;
}

/// A cups-pdf queue of the test's own, removed with its jobs at the end.
class TOwnQueue
{
public:
    TOwnQueue() : Name(QStringLiteral("LumistoFault%1").arg(QCoreApplication::applicationPid()))
    {
        Added = Cups(QStringLiteral("lpadmin"), {QStringLiteral("-p"), Name, QStringLiteral("-E"), QStringLiteral("-v"),
                                                 QStringLiteral("cups-pdf:/"), QStringLiteral("-m"),
                                                 QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"),
                                                 QStringLiteral("-o"), QStringLiteral("PageSize=A4")});
    }
    ~TOwnQueue()
    {
        Cups(QStringLiteral("cancel"), {QStringLiteral("-a"), Name});
        Cups(QStringLiteral("lpadmin"), {QStringLiteral("-x"), Name});
    }
    TOwnQueue(const TOwnQueue &) = delete;
    TOwnQueue &operator=(const TOwnQueue &) = delete;

    bool Stop() const { return Cups(QStringLiteral("cupsdisable"), {Name}); }
    bool Start() const { return Cups(QStringLiteral("cupsenable"), {Name}); }
    /// The jobs waiting in the queue.
    int Jobs() const
    {
        QString out;
        Cups(QStringLiteral("lpstat"), {QStringLiteral("-o"), Name}, &out);
        return int(out.split(u'\n', Qt::SkipEmptyParts).size());
    }

    const QString Name;
    bool Added = false;
};
} // namespace

// Stopped before: refused with its message and nothing sent. Stopped while
// the pages are made: reported, and the job waits in the queue.
void TestFaults::printerStoppedBeforeAndDuringPrint()
{
    if (qEnvironmentVariableIsEmpty("LUMISTO_TEST_PRINTER"))
        QSKIP("printing tests run through scripts/with-cups.sh");
    const TOwnQueue queue;
    QVERIFY(queue.Added);
    const auto paint = [](int, QImage &raster) { raster.fill(QColor(40, 120, 200)); };

    QVERIFY(queue.Start());
    const std::unique_ptr<QPrinter> printer = MakePrinter(queue.Name);
    QVERIFY(queue.Stop());
    QString raised;
    try {
        PrintPages(*printer, QStringLiteral("Lumisto 2027"), 2, paint);
    } catch (const ELumistoError &error) {
        raised = error.Message();
    }
    QCOMPARE(raised, QStringLiteral("Drucker \"%1\": Der Drucker ist angehalten. Bitte starten Sie ihn in der "
                                    "Druckerverwaltung und drucken Sie erneut.").arg(queue.Name));
    QCOMPARE(queue.Jobs(), 0);

    QVERIFY(queue.Start());
    raised.clear();
    try {
        PrintPages(*printer, QStringLiteral("Lumisto 2027"), 2, paint, [&queue](int page) {
            if (page == 2)
                queue.Stop();
        });
    } catch (const ELumistoError &error) {
        raised = error.Message();
    }
    QCOMPARE(raised, QStringLiteral("Drucker \"%1\": Der Drucker wurde während des Druckens angehalten. Der "
                                    "Auftrag \"Lumisto 2027\" wartet in der Druckerwarteschlange.").arg(queue.Name));
    QCOMPARE(queue.Jobs(), 1);
}

QTEST_MAIN(TestFaults)
#include "tst_Faults.moc"
