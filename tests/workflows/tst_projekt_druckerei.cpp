/*
 * Drives the year dialog through its check before printing and its export of a PDF for the print
 * shop, with recorders answering the message boxes and file dialogs that would otherwise be modal.
 * The first test places one photo too small for its month, triggers the check, and expects a
 * visible mark with a tooltip on that tile alone. It then replaces the photos and expects the mark
 * to vanish. The second test picks the crop-mark filter in the save dialog, waits for the export
 * job, and inspects the PDF's page count and boxes.
 */
#include "DialogRecorders.h"
#include "Output_Export.h"
#include "TestRecorders.h"
#include "Unit_DLG_Projekt.h"
#include "Unit_SQLiteDatabase.h"
#include "Unit_StoreProjekte.h"
#include "Workflow_PrintCheck.h"
#include "WorkflowTestSupport.h"
#include "../output/OutputTestSupport.h"
#include "../output/PdfInspect.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Looks only at direct children of the month's tile, so it returns null once the dialog has
// removed the mark rather than merely hiding it.
QLabel *CheckMark(const TDLG_Projekt &dialog, int month)
{
    return TileImage(&dialog, month)->findChild<QLabel *>(QLatin1String(CheckMarkName), Qt::FindDirectChildrenOnly);
}

} // namespace

/// The year dialog's check before printing and its PDF for the print shop.
class tst_projekt_druckerei : public QObject
{
    Q_OBJECT

private slots:
    void checkMarksTheTilesWithFindings()
    {
        TWorkflowFixture t;
        TMessageRecorder messages;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        const QString good = t.Photo(u"gut.jpg"_s, QColor(40, 120, 200), QSize(1400, 1050));
        const QString small = t.Photo(u"klein.jpg"_s, QColor(200, 120, 40), QSize(640, 480));
        // Every month gets the large photo except index 3, which is April (month 4), so April is
        // the only month the check should flag.
        QStringList files(12, good);
        files[3] = small;
        dialog.ApplyProjekt(files, QStringList(12, QString()));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        Trigger(&dialog, u"PM_Export_Check"_s);
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts.first().contains(u"April: Foto hat nur "_s), qPrintable(messages.Texts.first()));
        for (int month = 1; month <= 12; ++month) {
            QLabel *mark = CheckMark(dialog, month);
            // A month counts as marked only if its label exists and is visible; the comparison
            // demands this for April and for no other month.
            QCOMPARE(mark != nullptr && mark->isVisible(), month == 4);
        }
        QVERIFY(CheckMark(dialog, 4)->toolTip().startsWith(u"April: Foto hat nur "_s));
        dialog.grab().save(t.Dir.filePath(u"marken.png"_s));

        // Mended: the next check finds nothing and the mark goes.
        dialog.ApplyProjekt(QStringList(12, good), QStringList(12, QString()));
        Trigger(&dialog, u"PM_Export_Check"_s);
        QCOMPARE(messages.Texts.size(), 2);
        // CheckReport with no findings is the text the check shows when nothing is wrong.
        QCOMPARE(messages.Texts.last(), CheckReport({}));
        QVERIFY(!CheckMark(dialog, 4));
    }

    void printShopPdfFromTheExportMenu()
    {
        TWorkflowFixture t;
        // Answers No to the question asked after the PDF is written, so the test ends without
        // opening anything further.
        TMessageRecorder messages(TModalResult::No);
        TDialogRecorder dialogs;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        const QString photo = t.Photo(u"foto.jpg"_s, QColor(40, 120, 200), QSize(1400, 1050));
        dialog.ApplyProjekt(QStringList(12, photo), QStringList(12, QString()));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        const QString pdf = t.Dir.filePath(u"druckerei"_s);
        // The user keeps the file type the dialog opens on, then picks the one with crop marks.
        dialogs.SaveAnswers << TSaveFileAnswer{pdf, 2};
        Trigger(&dialog, u"PM_Export_PrintShop"_s);
        QCOMPARE(dialogs.SaveRequests.size(), 1);
        const TSaveFileRequest &request = dialogs.SaveRequests.first();
        QCOMPARE(request.Filters.value(request.FilterIndex), u"PDF für die Druckerei (*.pdf)"_s);
        QCOMPARE(request.Filters.value(2), u"PDF für die Druckerei mit Schnittmarken (*.pdf)"_s);
        QVERIFY(WaitForJob(dialog));
        QCOMPARE(messages.Texts, QStringList{PdfCreatedQuestion()});

        const TPdfInfo info = InspectPdf(pdf + u".pdf"_s);
        QVERIFY2(info.Valid, qPrintable(info.Error));
        QCOMPARE(info.Pages.size(), 12);
        const TPdfPageInfo &page = info.Pages.first();
        // PDF points per millimetre: 72 points per inch divided by 25.4 mm per inch, about 2.835.
        const double mm = 72.0 / 25.4;
        // The trim box starts 13 mm inside the media box and 3 mm inside the bleed box, checked to
        // within 0.01 points.
        QVERIFY(qAbs(page.TrimBox.at(0) - page.MediaBox.at(0) - 13 * mm) < 0.01);
        QVERIFY(qAbs(page.TrimBox.at(0) - page.BleedBox.at(0) - 3 * mm) < 0.01);
        // Page 12 is the last page, so its text must name December.
        QVERIFY(RunPdfTool(u"pdftotext"_s, {u"-f"_s, u"12"_s, u"-l"_s, u"12"_s, pdf + u".pdf"_s, u"-"_s})
                    .contains(u"Dezember"_s));
    }
};

QTEST_MAIN(tst_projekt_druckerei)
#include "tst_projekt_druckerei.moc"
