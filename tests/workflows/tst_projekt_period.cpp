// The year dialog's calendar period: chosen by the user, kept by projects.
#include "DialogRecorders.h"
#include "TNoxToolBar.h"
#include "Unit_DLG_Projekt.h"
#include "Unit_Settings.h"
#include "Unit_SQLiteDatabase.h"
#include "Unit_StoreProjekte.h"
#include "WorkflowTestSupport.h"
#include "Workflow_PeriodBar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int MainWindowYear = 2027;

/// The first-start design and options with the main window on year.
TStartDesign StartOn(const QString &missingSettings, int year)
{
    TStartDesign start(missingSettings);
    start.Options.CurrentYear = year;
    return start;
}

/// A year dialog of its own database, opened with the main window on year.
struct TYearDialog
{
    TWorkflowFixture Files;
    TStartDesign Start;
    TDLG_Projekt Dialog;

    explicit TYearDialog(int year = MainWindowYear)
        : Start(StartOn(Files.Dir.filePath(QStringLiteral("keine.ini")), year)), Dialog(*Files.Db, Start.Design, Start.Options)
    {
    }
    bool Show()
    {
        Dialog.show();
        return QTest::qWaitForWindowExposed(&Dialog);
    }
};

/// Types a number into a spin box as a user does and confirms it with Enter.
void TypeNumber(QSpinBox *box, int value)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Return);
}

/// The month and year of every tile, and the place of every tile's picture.
/// (once their previews are drawn).
void VerifyTiles(TDLG_Projekt &dialog, int firstMonth, int firstYear, int months)
{
    QVERIFY(WaitForPreviews(dialog));
    QCOMPARE(dialog.TileCount(), months);
    for (int page = 1; page <= months; ++page) {
        const int serial = firstYear * 12 + firstMonth - 1 + page - 1;
        QCOMPARE(TilePage(dialog, page).Month, serial % 12 + 1);
        QCOMPARE(TilePage(dialog, page).Year, serial / 12);
        TTileImage *image = TileImage(&dialog, page);
        QVERIFY(image);
        QCOMPARE(image->geometry(), QRect(16 + 206 * (page - 1), 16, 200, 283));
        QCOMPARE(TileButton(&dialog, page)->geometry(), QRect(194 + 206 * (page - 1), 306, 22, 22));
        QCOMPARE(image->Picture().size(), QSize(200, 283));
    }
    // The scroll range reaches past the last tile, and no button of an
    // earlier tile is left over.
    QCOMPARE(Named<QWidget>(&dialog, u"Shape_Dummy"_s)->x(), 16 + 206 * months);
    QWidget *tiles = Named<QScrollArea>(&dialog, u"ScrollBox_Projekt"_s)->widget();
    QVERIFY(tiles->width() >= 16 + 206 * months);
    QCOMPARE(tiles->findChildren<TVistaQuadButton *>().size(), months);
}

} // namespace

class TestProjektPeriod : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheMainWindowsYear()
    {
        TYearDialog year;
        TDLG_Projekt &dialog = year.Dialog;
        auto *month = dialog.findChild<QComboBox *>(u"ComboBox_StartMonth"_s);
        auto *startYear = dialog.findChild<QSpinBox *>(u"SpinBox_StartYear"_s);
        auto *length = dialog.findChild<QSpinBox *>(u"SpinBox_Months"_s);
        QVERIFY(month && startYear && length);
        QCOMPARE(month->currentText(), u"Januar"_s);
        QCOMPARE(startYear->value(), MainWindowYear);
        QCOMPARE(length->value(), 12);
        QCOMPARE(length->minimum(), 12);
        QCOMPARE(length->maximum(), 18);
        // In reach: on the tool bar, shown with the dialog.
        QVERIFY(Named<TNoxToolBar>(&dialog, u"NoxToolBar_Menu"_s)->isAncestorOf(month));
        VerifyTiles(dialog, 1, MainWindowYear, 12);
        QCOMPARE(Named<QLabel>(&dialog, u"Label_Status"_s)->text(),
                 u" Kalenderjahr 2027   |   Klicken Sie auf die Kalender, um eigene Bilder einzufügen..."_s);
    }

    void eighteenTiles()
    {
        TYearDialog year;
        QVERIFY(year.Show());
        TDLG_Projekt &dialog = year.Dialog;
        QVERIFY(WaitForPreviews(dialog));
        const QImage january2027 = TileImage(&dialog, 1)->Picture();
        TypeNumber(dialog.findChild<QSpinBox *>(u"SpinBox_Months"_s), 18);
        VerifyTiles(dialog, 1, MainWindowYear, 18);
        QCOMPARE(Named<QLabel>(&dialog, u"Label_Status"_s)->text(),
                 u" Kalender Januar 2027 – Juni 2028   |   Klicken Sie auf die Kalender, um eigene Bilder einzufügen..."_s);
        // January of the next year is a sheet of its own, not the first one again.
        QVERIFY(TileImage(&dialog, 13)->Picture() != january2027);
        QCOMPARE(TileImage(&dialog, 1)->Picture(), january2027);
        QCOMPARE(dialog.Pages().size(), 18);
        // The last tile can be scrolled into view.
        auto *box = Named<QScrollArea>(&dialog, u"ScrollBox_Projekt"_s);
        QScrollBar *bar = box->horizontalScrollBar();
        bar->setValue(bar->maximum());
        const QRect last = TileImage(&dialog, 18)->geometry();
        QVERIFY(last.right() - bar->value() <= box->viewport()->width());
    }

    // Moving the start keeps every month's photo and caption with its month.
    void changingTheStartMonthWithPhotosPlaced()
    {
        TYearDialog year;
        TDialogRecorder dialogs;
        QVERIFY(year.Show());
        TDLG_Projekt &dialog = year.Dialog;
        const QString autumn = year.Files.Photo(u"herbst.jpg"_s, QColor(200, 120, 20));
        const QString winter = year.Files.Photo(u"winter.jpg"_s, QColor(30, 60, 220));
        const QString spring = year.Files.Photo(u"fruehling.jpg"_s, QColor(40, 200, 60));
        const QList<std::pair<int, QString>> placed{{9, autumn}, {12, winter}, {3, spring}};
        for (const auto &[month, photo] : placed) {
            dialogs.OpenAnswers << QStringList{photo};
            QTest::mouseClick(TileImage(&dialog, month), Qt::LeftButton);
            TileEdit(&dialog, month)->setFocus();
            QTest::keyClicks(TileEdit(&dialog, month), u"Monat %1"_s.arg(month));
            TileButton(&dialog, month)->Click();
        }
        const QImage septemberBefore = TileImage(&dialog, 9)->Picture();

        auto *month = dialog.findChild<QComboBox *>(u"ComboBox_StartMonth"_s);
        month->setFocus();
        QTest::keyClick(month, Qt::Key_S); // "September", the first month beginning with S
        QCOMPARE(month->currentText(), u"September"_s);
        VerifyTiles(dialog, 9, MainWindowYear, 12);
        QCOMPARE(dialog.Period(), *TCalendarPeriod::Make(9, MainWindowYear, 12));
        QCOMPARE(Named<QLabel>(&dialog, u"Label_Status"_s)->text(),
                 u" Kalender September 2027 – August 2028   |   Klicken Sie auf die Kalender, um eigene Bilder einzufügen..."_s);
        // September and December stay with their photos and captions; March
        // 2027 left the period, and March 2028 is a month without a photo.
        QCOMPARE(TilePage(dialog, 1).FileName, autumn);
        QCOMPARE(TileEdit(&dialog, 1)->text(), u"Monat 9"_s);
        QCOMPARE(TileImage(&dialog, 1)->Picture(), septemberBefore);
        QCOMPARE(TilePage(dialog, 4).FileName, winter);
        QCOMPARE(TilePage(dialog, 4).Text, u"Monat 12"_s);
        QCOMPARE(TilePage(dialog, 7).FileName, QString());
        QCOMPARE(TilePage(dialog, 7).Text, QString());
        for (int page = 1; page <= 12; ++page)
            QVERIFY(TilePage(dialog, page).FileName != spring);

        // Back to January: September and December are still there, March is empty.
        QTest::keyClick(month, Qt::Key_Home); // "Januar"
        VerifyTiles(dialog, 1, MainWindowYear, 12);
        QCOMPARE(TilePage(dialog, 9).FileName, autumn);
        QCOMPARE(TilePage(dialog, 12).FileName, winter);
        QCOMPARE(TilePage(dialog, 3).FileName, QString());
    }

    // A project remembers its period, also after the program was restarted
    // on another year.
    void projectReopensOnItsPeriod()
    {
        TWorkflowFixture t;
        TDialogRecorder dialogs;
        const QString photo = t.Photo(u"neujahr.jpg"_s);
        {
            const TStartDesign start = StartOn(t.Dir.filePath(u"keine.ini"_s), MainWindowYear);
            TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
            dialog.findChild<QComboBox *>(u"ComboBox_StartMonth"_s)->setCurrentIndex(6); // Juli
            TypeNumber(dialog.findChild<QSpinBox *>(u"SpinBox_Months"_s), 18);
            VerifyTiles(dialog, 7, 2027, 18);
            dialogs.OpenAnswers << QStringList{photo};
            QTest::mouseClick(TileImage(&dialog, 7), Qt::LeftButton); // January 2028
            TileEdit(&dialog, 18)->setText(u"Ende"_s);
            QVERIFY(dialog.SaveProjekt(QString(), u"Projekt 18"_s));
        }
        const QString id = LoadProjektList(*t.Db, TProjektMode::PM_CALENDAR).first().ID;
        const TStartDesign restarted = StartOn(t.Dir.filePath(u"keine.ini"_s), 2031);
        TDLG_Projekt dialog(*t.Db, restarted.Design, restarted.Options);
        VerifyTiles(dialog, 1, 2031, 12);
        QVERIFY(dialog.LoadProjekt(id));
        VerifyTiles(dialog, 7, 2027, 18);
        QCOMPARE(dialog.findChild<QSpinBox *>(u"SpinBox_Months"_s)->value(), 18);
        QCOMPARE(dialog.findChild<QComboBox *>(u"ComboBox_StartMonth"_s)->currentText(), u"Juli"_s);
        QCOMPARE(TilePage(dialog, 7).FileName, photo);
        QCOMPARE(TileImage(&dialog, 7)->toolTip(), u"neujahr.jpg"_s);
        QCOMPARE(TileEdit(&dialog, 18)->text(), u"Ende"_s);
        QCOMPARE(TilePage(dialog, 1).FileName, QString());
    }

    // A row as the earlier program wrote it: twelve lines, no period.
    void oldProjectOpensOnTheMainWindowsYear()
    {
        TWorkflowFixture t;
        const QString photo = t.Photo(u"jan.jpg"_s);
        TProjektData old;
        old.Name = u"Alt"_s;
        old.Datei[0] = photo;
        old.Titel[11] = u"Silvester"_s;
        QVERIFY(SaveProjekt(*t.Db, old));
        QVERIFY(!old.Period);

        const TStartDesign start = StartOn(t.Dir.filePath(u"keine.ini"_s), 2030);
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        dialog.findChild<QComboBox *>(u"ComboBox_StartMonth"_s)->setCurrentIndex(8);
        TypeNumber(dialog.findChild<QSpinBox *>(u"SpinBox_Months"_s), 14);
        VerifyTiles(dialog, 9, 2030, 14);
        QVERIFY(dialog.LoadProjekt(old.Projekt_ID));
        VerifyTiles(dialog, 1, 2030, 12);
        QCOMPARE(TilePage(dialog, 1).FileName, photo);
        QCOMPARE(TilePage(dialog, 12).Text, u"Silvester"_s);
        QCOMPARE(Named<QLabel>(&dialog, u"Label_Status"_s)->text().section(u"   |"_s, 0, 0), u" Kalenderjahr 2030"_s);
    }
};

QTEST_MAIN(TestProjektPeriod)
#include "tst_projekt_period.moc"
