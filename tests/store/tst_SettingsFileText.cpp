// The settings file as other programs and editors leave it: lines in two
// encodings, UTF-16, a file far too large. Each reads as written, and saving
// keeps what was read.

#include "FileBytes.h"
#include "TestRecorders.h"
#include "Unit_Settings.h"

#include "Platform_IniFile.h"

#include <QFile>
#include <QImage>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray Utf16(const QString &text, QStringConverter::Encoding encoding)
{
    return QStringEncoder(encoding, QStringEncoder::Flag::WriteBom)(text);
}

struct TLoaded
{
    TDesignData Design;
    TProgramOptions Options;
    TWindowPlacement Placement;
};

TLoaded Load(const QString &path)
{
    TSystemInfo system;
    system.PrinterCount = 1;
    TLoaded loaded;
    LoadSettings(path, loaded.Design, loaded.Options, loaded.Placement, system);
    return loaded;
}
} // namespace

class TestSettingsFileText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsAndKeepsWhatWasWritten_data();
    void readsAndKeepsWhatWasWritten();
    void tooLargeFileIsRefusedAndKept();

private:
    std::unique_ptr<QTemporaryDir> FDir;
    QString FPath;
    QString FPhoto;
};

void TestSettingsFileText::initTestCase()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FPath = FDir->filePath(u"Lumisto.ini"_s);
    FPhoto = FDir->filePath(u"Müller.jpg"_s);
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QVERIFY(photo.save(FPhoto, "JPEG"));
}

void TestSettingsFileText::readsAndKeepsWhatWasWritten_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("kept");
    const QByteArray photoLine = "\r\n[PICTURE]\r\nLast=" + FPhoto.toUtf8() + "\r\n";
    const QString text = u"[CONFIG]\r\nText=Grüße\r\n[PICTURE]\r\nLast=%1\r\n"_s.arg(FPhoto);
    // One byte of the code page in a note does not turn every other umlaut
    // into two characters, nor the photo's path into one that is not there.
    QTest::newRow("UTF-8 with a line of Windows-1252")
        << "[COVER]\r\nTitel=Stra\xDF" "enfest\r\n[CONFIG]\r\nText=Gr\xC3\xBC\xC3\x9F" "e" + photoLine
        << QByteArray("Titel=Stra\xDF" "enfest\r\n");
    QTest::newRow("Windows-1252 with a line of UTF-8")
        << "[CONFIG]\r\nText=Gr\xFC\xDF" "e" + photoLine << QByteArray("Last=" + FPhoto.toUtf8() + "\r\n");
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + text.toUtf8() << QByteArray("\xEF\xBB\xBF[CONFIG]\r\n");
    QTest::newRow("UTF-16 LE with its mark") << Utf16(text, QStringConverter::Utf16LE)
                                             << Utf16(u"[CONFIG]\r\n"_s, QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 BE with its mark") << Utf16(text, QStringConverter::Utf16BE)
                                             << Utf16(u"[CONFIG]\r\n"_s, QStringConverter::Utf16BE);
}

void TestSettingsFileText::readsAndKeepsWhatWasWritten()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, kept);
    WriteAll(FPath, file);
    const TLoaded loaded = Load(FPath);
    QCOMPARE(loaded.Design.CalendarText, u"Grüße"_s);
    QCOMPARE(loaded.Options.PictureFile, FPhoto);

    // Saved as the window does at its end, then read again: the same.
    QVERIFY(SaveSettings(FPath, loaded.Design, loaded.Options, loaded.Placement));
    const QByteArray written = ReadAll(FPath);
    QVERIFY2(written.contains(kept), written.toHex().constData());
    const TLoaded again = Load(FPath);
    QCOMPARE(again.Design.CalendarText, u"Grüße"_s);
    QCOMPARE(again.Options.PictureFile, FPhoto);
    QVERIFY(again.Design == loaded.Design);
}

// Read, it would take seconds and much memory before the window shows: it
// is named and left byte for byte, its settings taken as the first start's.
void TestSettingsFileText::tooLargeFileIsRefusedAndKept()
{
    const QByteArray big = "[CONFIG]\r\nRegion=3\r\n" + QByteArray(int(TIniFile::MaxFileSize), ';');
    WriteAll(FPath, big);
    TMessageRecorder messages;
    TLoaded loaded = Load(FPath);
    QCOMPARE(messages.Texts.size(), 1);
    QVERIFY2(messages.Texts.first().contains(u"\"%1\" ist zu groß"_s.arg(FPath)), qPrintable(messages.Texts.first()));
    QCOMPARE(loaded.Options.HolidayRegion, 17);

    loaded.Design.CalendarText = u"Neu"_s;
    QVERIFY(!SaveSettings(FPath, loaded.Design, loaded.Options, loaded.Placement));
    QCOMPARE(messages.Texts.size(), 2);
    QVERIFY(ReadAll(FPath) == big);
}

QTEST_MAIN(TestSettingsFileText)
#include "tst_SettingsFileText.moc"
