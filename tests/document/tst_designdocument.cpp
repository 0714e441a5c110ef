#include "TDesignDocument.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

using TEdits = std::function<void(TDesignDocument &)>;
Q_DECLARE_METATYPE(TEdits)

class tst_designdocument : public QObject
{
    Q_OBJECT

private slots:
    // However many fields a batch sets, and however deep batches nest, the
    // views hear of it once, after the last edit.
    void oneBatchIsOneChange_data()
    {
        QTest::addColumn<TEdits>("edits");
        QTest::addColumn<int>("changes");
        QTest::newRow("two fields in one edit") << TEdits([](TDesignDocument &document) {
            document.Edit([](TDesignData &design) {
                design.ShowFrame = true;
                design.CalendarText = u"See"_s;
            });
        }) << 1;
        QTest::newRow("two edits, two changes") << TEdits([](TDesignDocument &document) {
            document.Edit([](TDesignData &design) { design.ShowFrame = true; });
            document.Edit([](TDesignData &design) { design.CalendarText = u"See"_s; });
        }) << 2;
        QTest::newRow("whole record") << TEdits([](TDesignDocument &document) {
            TDesignData design = document.Data();
            design.ShowFrame = true;
            design.CalendarText = u"See"_s;
            document.Set(design);
        }) << 1;
        QTest::newRow("nested edits") << TEdits([](TDesignDocument &document) {
            document.Edit([&](TDesignData &design) {
                design.ShowFrame = true;
                document.Edit([](TDesignData &inner) { inner.CalendarText = u"See"_s; });
            });
        }) << 1;
        QTest::newRow("edits in a batch") << TEdits([](TDesignDocument &document) {
            const TDesignDocument::TBatch batch(document);
            document.Edit([](TDesignData &design) { design.ShowFrame = true; });
            TDesignData design = document.Data();
            design.CalendarText = u"See"_s;
            document.Set(design);
        }) << 1;
    }
    void oneBatchIsOneChange()
    {
        QFETCH(TEdits, edits);
        QFETCH(int, changes);
        TDesignDocument document;
        QList<TDesignData> seen;
        connect(&document, &TDesignDocument::changed, this, [&] { seen.append(document.Data()); });
        edits(document);
        QCOMPARE(seen.size(), changes);
        // The last change shows every edit.
        QVERIFY(seen.last().ShowFrame);
        QCOMPARE(seen.last().CalendarText, u"See"_s);
    }

    // Nothing is said while a batch is open: a view never sees half a preset.
    void nothingIsSaidInsideABatch()
    {
        TDesignDocument document;
        QSignalSpy changes(&document, &TDesignDocument::changed);
        {
            TDesignDocument::TBatch batch(document);
            batch.Data().ShowFrame = true;
            document.Edit([](TDesignData &design) { design.BackMode = 2; });
            QCOMPARE(changes.size(), 0);
        }
        QCOMPARE(changes.size(), 1);
        QVERIFY(document.Data().ShowFrame);
        QCOMPARE(document.Data().BackMode, 2);
    }
};

QTEST_GUILESS_MAIN(tst_designdocument)
#include "tst_designdocument.moc"
