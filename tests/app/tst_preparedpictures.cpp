/*
 * Checks that a TPreparedPictures store, handed to drawing through TRenderContext, changes how
 * often a photo is decoded but never what is drawn. Each test writes a JPEG into a temporary
 * folder and draws a month sheet without the store as a reference. It then draws with the store
 * and reads Decodes() to count how often the photo was decoded. Repeat draws of an unchanged file
 * must cost no decode and give pixel-identical sheets, even with feathered edges. A rewritten file
 * or a changed page margin must each cost one more decode.
 */
#include "RenderContext.h"
#include "Unit_MonthSheet.h"
#include "Unit_Presets.h"
#include "Unit_PreparedPictures.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
QString WritePicture(const QString &path, QColor color, QSize size)
{
    // The left third is painted dark green, so the picture is not one flat colour and any cropping
    // or feathering shows up in the sheet.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QPainter(&image).fillRect(0, 0, size.width() / 3, size.height(), Qt::darkGreen);
    image.save(path, "JPG", 90);
    return path;
}

QImage Sheet(const TRenderContext &context, const QString &photo)
{
    QImage page(PageWidth, PageHeight, QImage::Format_RGB32);
    QPainter painter(&page);
    // Month, year and text are fixed, so two calls can differ only through the context and the
    // photo.
    DrawMonthSheet(painter, context, photo, 3, 2027, u"Text"_s, 0);
    return page;
}
} // namespace

class tst_preparedpictures : public QObject
{
    Q_OBJECT

private slots:
    void keptPictureDrawsTheSameSheet_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<bool>("smooth");
        QTest::newRow("Standard") << 1 << false;
        QTest::newRow("Dream, feathered") << 7 << true;
        QTest::newRow("Exot, feathered") << 5 << true;
    }
    void keptPictureDrawsTheSameSheet()
    {
        QFETCH(int, preset);
        QFETCH(bool, smooth);
        QTemporaryDir dir;
        const QString photo = WritePicture(dir.filePath(u"a.jpg"_s), QColor(200, 80, 30), QSize(1600, 1200));
        TDesignData design;
        ApplyPreset(design, preset);
        design.SmoothEdges = smooth;
        design.SmoothWidth = 100;
        TProgramOptions options;
        TPreparedPictures pictures;
        const TRenderContext plain{design, options};
        // Same design and options as plain, plus the store as the fourth member.
        const TRenderContext kept{design, options, nullptr, &pictures};
        const QImage fresh = Sheet(plain, photo);
        const QImage first = Sheet(kept, photo);
        // Taken after the first cached draw, so only a decode made during the second draw could
        // change it.
        const int decodes = pictures.Decodes();
        const QImage second = Sheet(kept, photo);
        QCOMPARE(pictures.Decodes(), decodes);
        // Feathering works on a copy: the second sheet is not feathered twice.
        QCOMPARE(first, fresh);
        QCOMPARE(second, fresh);
    }

    void changedFileIsDecodedAgain()
    {
        QTemporaryDir dir;
        const QString photo = WritePicture(dir.filePath(u"a.jpg"_s), QColor(200, 80, 30), QSize(1600, 1200));
        TDesignData design;
        ApplyPreset(design, 1);
        TProgramOptions options;
        TPreparedPictures pictures;
        const TRenderContext kept{design, options, nullptr, &pictures};
        Sheet(kept, photo);
        const int decodes = pictures.Decodes();
        QFile::remove(photo);
        WritePicture(photo, QColor(20, 40, 220), QSize(1000, 1400));
        QFile file(photo);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The file time is set a minute ahead so the rewrite counts as a change even if it lands
        // in the same time step as the first write.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        file.close();
        const QImage changed = Sheet(kept, photo);
        QCOMPARE(pictures.Decodes(), decodes + 1);
        // The redrawn sheet must equal a draw without the store, so nothing of the old picture may
        // remain.
        QCOMPARE(changed, Sheet({design, options}, photo));
        // kept sees this change; a different margin must cost one more decode even though the file
        // is unchanged.
        options.PageMargin = 0;
        Sheet(kept, photo);
        QCOMPARE(pictures.Decodes(), decodes + 2);
    }
};

QTEST_MAIN(tst_preparedpictures)
#include "tst_preparedpictures.moc"
