#include "CliProcess.h"
#include "DialogRecorders.h"
#include "PdfTools.h"
#include "ModalDialogs.h"
#include "TestChild.h"
#include "TestRecorders.h"

#include "Output_Export.h"
#include "Output_Print.h"
#include "Output_Shell.h"
#include "Platform_IniFile.h"
#include "TTitelShape.h"
#include "TVistaQuadButton.h"
#include "Unit_DLG_Titel.h"
#include "Unit_DbFunc.h"
#include "Unit_DbValues.h"
#include "Unit_Presets.h"
#include "Unit_SQLiteDatabase.h"
#include "Unit_Settings.h"

#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int MainWindowYear = 2031;

/// A photo of one colour with a darker left half, so placement shows.
QString WritePhoto(const QString &path, const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), color.darker(200));
    painter.end();
    return image.save(path, nullptr, 95) ? path : QString();
}

/// Mean absolute difference per channel (0..255) of two images scaled to the
/// same small size.
double MeanDifference(const QImage &a, const QImage &b, const QSize &size)
{
    const auto small = [&size](const QImage &image) {
        const QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return scaled.convertToFormat(QImage::Format_RGB32);
    };
    const QImage x = small(a);
    const QImage y = small(b);
    qint64 sum = 0;
    for (int row = 0; row < size.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < size.width(); ++col)
            sum += qAbs(qRed(p[col]) - qRed(q[col])) + qAbs(qGreen(p[col]) - qGreen(q[col]))
                 + qAbs(qBlue(p[col]) - qBlue(q[col]));
    }
    return double(sum) / (3.0 * size.width() * size.height());
}

/// The average colour of a rectangle of the image.
QColor MeanColor(const QImage &image, const QRect &rect)
{
    qint64 r = 0, g = 0, b = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb px = image.pixel(x, y);
            r += qRed(px);
            g += qGreen(px);
            b += qBlue(px);
        }
    const qint64 n = qint64(rect.width()) * rect.height();
    return QColor(int(r / n), int(g / n), int(b / n));
}

/// The part of the image that is not white paper, at most 2 grey levels off.
QRect InkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = image.pixel(x, y);
            if (qRed(px) < 253 || qGreen(px) < 253 || qBlue(px) < 253)
                bounds |= QRect(x, y, 1, 1);
        }
    return bounds;
}

/// The first complete PDF cups-pdf writes for a job titled title that is
/// not among before; empty after the deadline.
QString WaitForNewCupsPdf(const QString &folder, const QString &title, const QStringList &before)
{
    QDeadlineTimer deadline(std::chrono::minutes(4));
    while (!deadline.hasExpired()) {
        QStringList files = QDir(folder).entryList({title + u"*.pdf"_s}, QDir::Files, QDir::Time);
        for (const QString &old : before)
            files.removeAll(old);
        if (!files.isEmpty()) {
            const QString path = QDir(folder).filePath(files.constFirst());
            QProcess check;
            check.start(u"qpdf"_s, {u"--check"_s, path});
            if (check.waitForFinished(60000) && check.exitCode() == 0)
                return path;
        }
        QThread::msleep(500);
    }
    return {};
}

QStringList SectionLines(const QString &iniPath, const QString &section)
{
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    bool inside = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'['))
            inside = trimmed == u'[' + section + u']';
        else if (inside && !trimmed.isEmpty())
            lines.append(trimmed);
    }
    return lines;
}

} // namespace

class tst_DlgTitel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir FDir;
    QString FSettings;
    QString FDatabasePath;
    std::unique_ptr<TSQLiteDatabase> FDatabase;
    TDesignData FDesign;
    TProgramOptions FOptions;
    QString FRed;
    QString FBlue;

    std::unique_ptr<TDLG_Titel> NewDialog()
    {
        auto dialog = std::make_unique<TDLG_Titel>(nullptr, FDesign, FOptions, *FDatabase, FSettings);
        return dialog;
    }

    static void Click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    /// Shows the dialog as the active window: its keys act there, as a user's do.
    static void ShowActive(QWidget *dialog)
    {
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
    }

    static QImage PreviewImage(TDLG_Titel &dialog)
    {
        return Child<QLabel>(&dialog, u"Image_Preview"_s)->pixmap().toImage();
    }

    /// The design the program's start reads from the settings file, and a
    /// cover of both photos saved from the dialog under name; the CLI's page
    /// of that cover.
    QImage PrepareCover(TDLG_Titel *&dialogOut, std::unique_ptr<TDLG_Titel> &holder, TDialogRecorder &dialogs,
                        int preset, int layout, const QString &name)
    {
        if (!ApplyPreset(FDesign, preset))
            return {};
        FDesign.ShowFrame = true;
        if (!SaveSettings(FSettings, FDesign, FOptions, TWindowPlacement()))
            return {};
        TWindowPlacement placement;
        LoadSettings(FSettings, FDesign, FOptions, placement, TSystemInfo());
        FOptions.CurrentYear = MainWindowYear;

        holder = NewDialog();
        dialogOut = holder.get();
        Child<QLineEdit>(holder.get(), u"Edit_Titel"_s)->setText(u"Unser Jahr 2031"_s);
        Child<QLineEdit>(holder.get(), u"Edit_Copyright"_s)->setText(u"Fotos: Familie"_s);
        Click(Child<QWidget>(holder.get(), u"Shape_Layout%1"_s.arg(layout)));
        dialogs.OpenAnswers << QStringList{FRed} << QStringList{FBlue};
        Click(Child<QWidget>(holder.get(), u"Button_Picture1_Open"_s));
        Click(Child<QWidget>(holder.get(), u"Button_Picture2_Open"_s));
        if (!holder->SaveCover(QString(), name))
            return {};
        const QString cli = FDir.filePath(name + u".png"_s);
        const TCliRun run = RunLumistoCli({u"title"_s, u"--cover"_s, name, u"-o"_s, cli, u"--settings"_s, FSettings,
                                           u"--database"_s, FDatabasePath},
                                          FDir.path());
        if (run.Status != 0)
            qWarning("lumisto-cli: %s", qPrintable(run.Err));
        return QImage(cli);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        FDatabasePath = FDir.filePath(u"Kalender.dbs"_s);
        FDatabase = OpenProgramDatabase(FDatabasePath);
        FRed = WritePhoto(FDir.filePath(u"rot.jpg"_s), QSize(800, 600), QColor(220, 30, 30));
        FBlue = WritePhoto(FDir.filePath(u"blau.jpg"_s), QSize(600, 800), QColor(30, 60, 220));
        QVERIFY(!FRed.isEmpty() && !FBlue.isEmpty());
    }

    void init()
    {
        FSettings = FDir.filePath(u"Lumisto.ini"_s);
        QFile::remove(FSettings);
        FDesign = TDesignData();
        QVERIFY(ApplyPreset(FDesign, 1));
        FOptions = TProgramOptions();
        FOptions.CurrentYear = MainWindowYear;
    }

    void firstOpeningTakesDefaultsWithTheMainWindowsYear()
    {
        TMessageRecorder messages;
        auto dialog = NewDialog();
        QCOMPARE(dialog->windowTitle(), u"Titelseite gestalten"_s);
        QCOMPARE(Child<QLineEdit>(dialog.get(), u"Edit_Titel"_s)->text(), u"Lumisto 2031"_s);
        QCOMPARE(Child<QLineEdit>(dialog.get(), u"Edit_Untertitel"_s)->text(), u"Gestaltet mit Nox Lumisto"_s);
        QCOMPARE(Child<QLineEdit>(dialog.get(), u"Edit_Copyright"_s)->text(), QString());
        QCOMPARE(Child<QComboBox>(dialog.get(), u"ComboBox_FontName"_s)->currentText(), u"Arial"_s);
        QCOMPARE(Child<QComboBox>(dialog.get(), u"ComboBox_FontSize"_s)->currentText(), u"150"_s);
        QCOMPARE(Child<TTitelShape>(dialog.get(), u"Shape_FontColor"_s)->BrushColor(), QColor(Qt::black));
        QCOMPARE(dialog->LayoutIndex(), 1);
        QVERIFY(dialog->Picture1().isEmpty() && dialog->Picture2().isEmpty());
        // The selected layout is framed, the others are not.
        QCOMPARE(Child<TTitelShape>(dialog.get(), u"Shape_Layout1"_s)->PenColor(), QColor(192, 118, 69));
        QCOMPARE(Child<TTitelShape>(dialog.get(), u"Shape_Layout2"_s)->PenColor(), QColor(106, 118, 125));
        // Empty slots show the placeholder, and nothing can be removed or swapped.
        QCOMPARE(Child<QLabel>(dialog.get(), u"Image_Picture1"_s)->pixmap().size(), QSize(100, 75));
        QVERIFY(!Child<QWidget>(dialog.get(), u"Button_Picture1_Delete"_s)->isEnabled());
        QVERIFY(!Child<QWidget>(dialog.get(), u"Button_Picture_Swap"_s)->isEnabled());
        QCOMPARE(PreviewImage(*dialog).size(), QSize(350, 495));
        QVERIFY(messages.Texts.isEmpty());
    }

    void settingsAreCheckedWhenRead_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("fontName");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("layout");
        QTest::newRow("font not installed") << u"FontName"_s << u"Keine Solche Schrift"_s << u"Arial"_s << 1 << 1;
        QTest::newRow("size 5") << u"FontSize"_s << u"5"_s << u"Arial"_s << 1 << 1;
        QTest::newRow("size -1") << u"FontSize"_s << u"-1"_s << u"Arial"_s << 1 << 1;
        QTest::newRow("size 2") << u"FontSize"_s << u"2"_s << u"Arial"_s << 2 << 1;
        QTest::newRow("layout 7") << u"Layout"_s << u"7"_s << u"Arial"_s << 1 << 1;
        QTest::newRow("layout 0") << u"Layout"_s << u"0"_s << u"Arial"_s << 1 << 1;
        QTest::newRow("layout 4") << u"Layout"_s << u"4"_s << u"Arial"_s << 1 << 4;
        QTest::newRow("layout text") << u"Layout"_s << u"drei"_s << u"Arial"_s << 1 << 1;
    }

    void settingsAreCheckedWhenRead()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, fontName);
        QFETCH(int, sizeIndex);
        QFETCH(int, layout);
        {
            TIniFile ini(FSettings);
            ini.WriteString(u"COVER"_s, u"Title"_s, u"Unser Jahr"_s);
            ini.WriteString(u"COVER"_s, key, value);
            QVERIFY(ini.UpdateFile());
        }
        auto dialog = NewDialog();
        QCOMPARE(Child<QLineEdit>(dialog.get(), u"Edit_Titel"_s)->text(), u"Unser Jahr"_s);
        QCOMPARE(Child<QComboBox>(dialog.get(), u"ComboBox_FontName"_s)->currentText(), fontName);
        QCOMPARE(Child<QComboBox>(dialog.get(), u"ComboBox_FontSize"_s)->currentIndex(), sizeIndex);
        QCOMPARE(dialog->LayoutIndex(), layout);
    }

    void everyCloseWritesTheSectionInOrder()
    {
        {
            TIniFile ini(FSettings);
            ini.WriteString(u"CONFIG"_s, u"Font"_s, u"Arial"_s);
            ini.WriteString(u"COVER"_s, u"Picture1"_s, FRed);
            ini.WriteString(u"COVER"_s, u"FontColor"_s, u"$000000FF"_s);
            QVERIFY(ini.UpdateFile());
        }
        TMessageRecorder messages;
        {
            auto dialog = NewDialog();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            QCOMPARE(dialog->Picture1(), FRed);
            QCOMPARE(Child<TTitelShape>(dialog.get(), u"Shape_FontColor"_s)->BrushColor(), QColor(255, 0, 0));
            auto *edit = Child<QLineEdit>(dialog.get(), u"Edit_Titel"_s);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, u"Mein Titel"_s);
            QTest::keyClick(edit, Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
        }
        QVERIFY(messages.Texts.isEmpty()); // closed without a question
        QCOMPARE(SectionLines(FSettings, u"COVER"_s),
                 (QStringList{u"Picture1="_s + FRed, u"FontColor=clRed"_s, // keys already there stay in place
                              u"Title=Mein Titel"_s, u"SubTitle=Gestaltet mit Nox Lumisto"_s, u"FontName=Arial"_s,
                              u"FontSize=1"_s, u"Picture2="_s, u"Layout=1"_s, u"Copyright="_s}));
        QCOMPARE(SectionLines(FSettings, u"CONFIG"_s), QStringList{u"Font=Arial"_s});
    }

    // The settings file keeps the title texts in its code page: a character
    // it lacks is replaced and said at closing; one without a near form keeps
    // the dialog open with a warning naming it.
    void titleTextsOutsideTheCodePage()
    {
        TMessageRecorder messages;
        {
            auto dialog = NewDialog();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            auto *title = Child<QLineEdit>(dialog.get(), u"Edit_Titel"_s);
            title->setText(u"Familie Łukasiewicz 🎄"_s);
            Child<QLineEdit>(dialog.get(), u"Edit_Copyright"_s)->setText(u"Fotos: Jiří"_s);
            QTest::keyClick(title, Qt::Key_Escape);
            QVERIFY(dialog->isVisible());
            QCOMPARE(messages.Texts.size(), 1);
            QVERIFY2(messages.Texts.first().contains(u"Titel: 🎄"_s), qPrintable(messages.Texts.first()));
            QCOMPARE(title->text(), u"Familie Łukasiewicz 🎄"_s);

            title->setText(u"Familie Łukasiewicz"_s);
            QTest::keyClick(title, Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
            QCOMPARE(messages.Texts.size(), 2);
            QVERIFY2(messages.Texts.last().contains(u"Titel: Ł → L"_s), qPrintable(messages.Texts.last()));
            QVERIFY2(messages.Texts.last().contains(u"Copyright: ř → r"_s), qPrintable(messages.Texts.last()));
            QCOMPARE(title->text(), u"Familie Lukasiewicz"_s);
        }
        const QStringList cover = SectionLines(FSettings, u"COVER"_s);
        QVERIFY(cover.contains(u"Title=Familie Lukasiewicz"_s));
        QVERIFY(cover.contains(u"Copyright=Fotos: Jirí"_s));
    }

    // Printing without a printer to name: a German error box, and the dialog goes on.
    void printerErrorIsShownAndTheDialogGoesOn()
    {
        TMessageRecorder messages;
        auto dialog = NewDialog();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        int asked = 0;
        // As the main window's choice does when the chosen printer is not there.
        dialog->SetPrinterDialog([&asked](QWidget *) -> QPrinter * {
            ++asked;
            static_cast<void>(PrinterNameForIndex(100000));
            return nullptr;
        });
        Child<QAction>(dialog.get(), u"TB_Print"_s)->trigger();
        QCOMPARE(asked, 1);
        QCOMPARE(messages.Texts, QStringList{u"Der gewählte Drucker ist nicht vorhanden."_s});
        QVERIFY(dialog->isVisible());
        QTest::keyClick(dialog.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(asked, 2);
        QCOMPARE(messages.Texts.size(), 2);
        QVERIFY(dialog->isVisible());
    }

    void unwritableSettingsFileIsReported()
    {
        QFile blocker(FDir.filePath(u"keinordner"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FSettings = FDir.filePath(u"keinordner/Lumisto.ini"_s);
        TMessageRecorder messages;
        NewDialog().reset();
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts.constFirst().contains(QDir::toNativeSeparators(FSettings)),
                 qPrintable(messages.Texts.constFirst()));
    }

    void unreadablePhotoIsNamedAndNotTaken()
    {
        const QString broken = FDir.filePath(u"kaputt.jpg"_s);
        {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\xFF\xD8\xFF\xE0 kein Bild");
        }
        TDialogRecorder dialogs;
        TMessageRecorder messages;
        auto dialog = NewDialog();
        dialogs.OpenAnswers.append(QStringList{FRed});
        Click(Child<QWidget>(dialog.get(), u"Button_Picture1_Open"_s));
        const QImage thumb = Child<QLabel>(dialog.get(), u"Image_Picture1"_s)->pixmap().toImage();
        dialogs.OpenAnswers.append(QStringList{broken});
        Click(Child<QWidget>(dialog.get(), u"Button_Picture1_Open"_s));
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts.constFirst().contains(u"kaputt.jpg"_s), qPrintable(messages.Texts.constFirst()));
        // The slot keeps its photo, and later changes draw without a message.
        QCOMPARE(dialog->Picture1(), FRed);
        QCOMPARE(Child<QLabel>(dialog.get(), u"Image_Picture1"_s)->pixmap().toImage(), thumb);
        Click(Child<QWidget>(dialog.get(), u"Button_Titel"_s));
        QCOMPARE(messages.Texts.size(), 1);
    }

    void textsRefreshByTheirButton_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("button");
        QTest::newRow("title") << u"Edit_Titel"_s << u"Button_Titel"_s;
        QTest::newRow("subtitle") << u"Edit_Untertitel"_s << u"Button_Untertitel"_s;
        QTest::newRow("credit line") << u"Edit_Copyright"_s << u"Button_Copyright"_s;
    }

    void textsRefreshByTheirButton()
    {
        QFETCH(QString, edit);
        QFETCH(QString, button);
        auto dialog = NewDialog();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QImage before = PreviewImage(*dialog);
        auto *field = Child<QLineEdit>(dialog.get(), edit);
        field->setFocus();
        QTest::keyClicks(field, u" WWWW"_s);
        QCOMPARE(PreviewImage(*dialog), before); // typing alone does not redraw
        Click(Child<QWidget>(dialog.get(), button));
        QVERIFY(MeanDifference(PreviewImage(*dialog), before, QSize(350, 495)) > 0.05);
    }

    void periodTitles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("firstMonth");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("year at the end") << u"Lumisto 2027"_s << 9
                                         << QStringList{u"Lumisto 2027/2028"_s, u"Lumisto 2027/28"_s};
        QTest::newRow("pair at the end") << u"Schuljahr 2027/28"_s << 9
                                         << QStringList{u"Schuljahr 2027/2028"_s, u"Schuljahr 2027/28"_s};
        QTest::newRow("no year") << u"Unsere Familie"_s << 9
                                 << QStringList{u"Unsere Familie 2027/2028"_s, u"Unsere Familie 2027/28"_s};
        QTest::newRow("empty") << QString() << 9 << QStringList{u"2027/2028"_s, u"2027/28"_s};
        QTest::newRow("within one year") << u"Lumisto 2027"_s << 1 << QStringList();
    }

    void periodTitles()
    {
        QFETCH(QString, title);
        QFETCH(int, firstMonth);
        QFETCH(QStringList, offered);
        QCOMPARE(PeriodTitles(title, *TCalendarPeriod::Make(firstMonth, 2027, 12)), offered);
    }

    // A calendar from September offers its two years for the title.
    void titleTakesTheCalendarsYears()
    {
        auto dialog = NewDialog();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto *button = Child<QToolButton>(dialog.get(), u"Button_TitelJahr"_s);
        QVERIFY(button->isHidden());
        dialog->SetCalendarPeriod(*TCalendarPeriod::Make(1, 2027, 12));
        QVERIFY(button->isHidden());
        dialog->SetCalendarPeriod(*TCalendarPeriod::Make(9, 2027, 12));
        QVERIFY(button->isVisible());
        auto *title = Child<QLineEdit>(dialog.get(), u"Edit_Titel"_s);
        QVERIFY(title->geometry().right() < button->geometry().left());
        title->setText(u"Familie 2027"_s);
        const QImage before = PreviewImage(*dialog);
        // The menu opens modally: choose its second entry once it shows.
        QTimer::singleShot(0, this, [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->actions().size(), 2);
            QCOMPARE(menu->actions().at(0)->text(), u"Familie 2027/2028"_s);
            menu->actions().at(1)->trigger();
            menu->close();
        });
        Click(button);
        QCOMPARE(title->text(), u"Familie 2027/28"_s);
        QCOMPARE(dialog->PageData().Title, u"Familie 2027/28"_s);
        QVERIFY(MeanDifference(PreviewImage(*dialog), before, QSize(350, 495)) > 0.05);
    }

    void fontAndSizeRedraw()
    {
        auto dialog = NewDialog();
        const QImage first = PreviewImage(*dialog);
        Child<QComboBox>(dialog.get(), u"ComboBox_FontSize"_s)->setCurrentIndex(2);
        const QImage larger = PreviewImage(*dialog);
        QVERIFY(MeanDifference(larger, first, QSize(350, 495)) > 0.05);
        auto *fonts = Child<QComboBox>(dialog.get(), u"ComboBox_FontName"_s);
        fonts->setCurrentIndex(fonts->findText(u"Courier New"_s));
        QVERIFY(MeanDifference(PreviewImage(*dialog), larger, QSize(350, 495)) > 0.05);
        QCOMPARE(dialog->PageData().FontName, u"Courier New"_s);
        QCOMPARE(dialog->PageData().SizeIndex, 2);
    }

    void keysOfTheWindow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("saveDialogs");
        QTest::addColumn<QList<int>>("help");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Ctrl+E exports") << int(Qt::Key_E) << int(Qt::ControlModifier) << 1 << QList<int>() << false;
        QTest::newRow("Ctrl+Shift+E exports") << int(Qt::Key_E) << int(Qt::ControlModifier | Qt::ShiftModifier) << 1
                                              << QList<int>() << false;
        QTest::newRow("F1 help") << int(Qt::Key_F1) << 0 << 0 << QList<int>{1007} << false;
        QTest::newRow("Shift+F1 help") << int(Qt::Key_F1) << int(Qt::ShiftModifier) << 0 << QList<int>{1007} << false;
        QTest::newRow("Escape closes") << int(Qt::Key_Escape) << 0 << 0 << QList<int>() << true;
        QTest::newRow("Ctrl+Escape nothing") << int(Qt::Key_Escape) << int(Qt::ControlModifier) << 0 << QList<int>()
                                             << false;
        QTest::newRow("Ctrl+F1 nothing") << int(Qt::Key_F1) << int(Qt::ControlModifier) << 0 << QList<int>() << false;
    }

    void keysOfTheWindow()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, saveDialogs);
        QFETCH(QList<int>, help);
        QFETCH(bool, closed);
        TDialogRecorder dialogs;
        auto dialog = NewDialog();
        ShowActive(dialog.get());
        // Keys reach the window first, even from inside an edit.
        auto *edit = Child<QLineEdit>(dialog.get(), u"Edit_Untertitel"_s);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(dialogs.SaveRequests.size(), saveDialogs);
        QCOMPARE(dialogs.HelpContexts, help);
        QCOMPARE(!dialog->isVisible(), closed);
    }

    void exportOffersTheMainWindowsYear()
    {
        TDialogRecorder dialogs;
        auto dialog = NewDialog();
        // A year typed into the title does not name the file.
        Child<QLineEdit>(dialog.get(), u"Edit_Titel"_s)->setText(u"Kalender 1999"_s);
        dialog->findChild<QAction *>(u"TB_Export"_s)->trigger();
        QCOMPARE(dialogs.SaveRequests.size(), 1);
        const TSaveFileRequest &request = dialogs.SaveRequests.constFirst();
        QCOMPARE(request.FileName, u"Titelseite_2031"_s);
        QCOMPARE(request.Title, u"Speichern unter..."_s);
        QCOMPARE(request.Filters, (QStringList{u"JPG-Bild (*.jpg)"_s, u"BMP-Bild (*.bmp)"_s, u"PNG-Bild (*.png)"_s,
                                               u"PDF-Dokument (*.pdf)"_s, u"PDF für die Druckerei (*.pdf)"_s,
                                               u"PDF für die Druckerei mit Schnittmarken (*.pdf)"_s}));
        QCOMPARE(request.FilterIndex, 0);
    }

    void exportAsksTheWindowsQuestions_data()
    {
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QList<TModalResult>>("answers");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("opened");
        using R = TModalResult;
        QTest::newRow("new PDF, opened") << 3 << false << QList<R>{R::Yes} << true << true;
        QTest::newRow("new PDF, not opened") << 3 << false << QList<R>{R::No} << true << false;
        QTest::newRow("existing PDF, kept") << 3 << true << QList<R>{R::No} << false << false;
        QTest::newRow("existing PDF, replaced") << 3 << true << QList<R>{R::Yes, R::No} << true << false;
        QTest::newRow("existing PNG, replaced") << 2 << true << QList<R>{R::Yes} << true << false;
        QTest::newRow("new JPG") << 0 << false << QList<R>() << true << false;
    }

    void exportAsksTheWindowsQuestions()
    {
        QFETCH(int, filterIndex);
        QFETCH(bool, exists);
        QFETCH(QList<TModalResult>, answers);
        QFETCH(bool, written);
        QFETCH(bool, opened);
        const QString extensions[] = {u".jpg"_s, u".bmp"_s, u".png"_s, u".pdf"_s};
        const QString tag = QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_');
        const QString chosen = FDir.filePath(u"frage-"_s + tag);
        const QString path = chosen + extensions[filterIndex];
        QFile::remove(path);
        if (exists) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("alt");
        }
        TDialogRecorder dialogs;
        TMessageRecorder messages;
        messages.Answers = answers;
        QStringList shell;
        const TShellOpenHandler previous = SetShellOpenHandler([&](const QString &file, TShellVerb verb) {
            shell.append((verb == TShellVerb::Open ? u"open "_s : u"explore "_s) + file);
        });
        auto dialog = NewDialog();
        dialogs.SaveAnswers.append(TSaveFileAnswer{chosen, filterIndex});
        ShowActive(dialog.get());
        QTest::keyClick(dialog.get(), Qt::Key_E, Qt::ControlModifier);
        SetShellOpenHandler(previous);

        QStringList expected;
        if (exists)
            expected.append(OverwriteQuestion(path));
        if (written && filterIndex == 3)
            expected.append(PdfCreatedQuestion());
        QCOMPARE(messages.Texts, expected);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll() != "alt", written);
        QCOMPARE(shell, opened ? QStringList{u"open "_s + path} : QStringList());
    }

    // The title page saved over one of its own photos would destroy it.
    void exportNeverReplacesItsOwnPhoto()
    {
        TDialogRecorder dialogs;
        TMessageRecorder messages(TModalResult::Yes);
        auto dialog = NewDialog();
        dialogs.OpenAnswers.append(QStringList{FRed});
        Click(Child<QWidget>(dialog.get(), u"Button_Picture1_Open"_s));
        QFile photo(FRed);
        QVERIFY(photo.open(QIODevice::ReadOnly));
        const QByteArray before = photo.readAll();
        photo.close();
        dialogs.SaveAnswers.append(TSaveFileAnswer{FRed, 0});
        ShowActive(dialog.get());
        QTest::keyClick(dialog.get(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts.first().contains(u"ist zugleich eine Eingabe"_s), qPrintable(messages.Texts.first()));
        QVERIFY(photo.open(QIODevice::ReadOnly));
        QCOMPARE(photo.readAll(), before);
    }

    // The calendar's background picture is drawn on the title page too: saved over, it would be lost.
    void exportNeverReplacesTheBackgroundPicture()
    {
        const QString back = WritePhoto(FDir.filePath(u"hintergrund.jpg"_s), QSize(300, 200), QColor(30, 160, 60));
        QVERIFY(!back.isEmpty());
        FDesign.BackPicture = back;
        TDialogRecorder dialogs;
        TMessageRecorder messages(TModalResult::Yes);
        auto dialog = NewDialog();
        QFile picture(back);
        QVERIFY(picture.open(QIODevice::ReadOnly));
        const QByteArray before = picture.readAll();
        picture.close();
        dialogs.SaveAnswers.append(TSaveFileAnswer{back, 0});
        dialog->findChild<QAction *>(u"TB_Export"_s)->trigger();
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts.first().contains(u"ist zugleich eine Eingabe"_s), qPrintable(messages.Texts.first()));
        QVERIFY2(messages.Texts.first().contains(QDir::toNativeSeparators(back)), qPrintable(messages.Texts.first()));
        QVERIFY(picture.open(QIODevice::ReadOnly));
        QCOMPARE(picture.readAll(), before);
    }

    void swapWithOnePhoto()
    {
        TDialogRecorder dialogs;
        TMessageRecorder messages;
        auto dialog = NewDialog();
        dialogs.OpenAnswers.append(QStringList{FRed});
        Click(Child<QWidget>(dialog.get(), u"Button_Picture1_Open"_s));
        QCOMPARE(dialogs.OpenRequests.size(), 1);
        QCOMPARE(dialogs.OpenRequests.constFirst().Title, u"Bild einfügen..."_s);
        QVERIFY(dialogs.OpenRequests.constFirst().Filter.startsWith(u"JPG-Bilder (*.jpg *.jpeg);;BMP-Bilder (*.bmp);;"_s));
        QCOMPARE(dialog->Picture1(), FRed);
        QVERIFY(Child<QWidget>(dialog.get(), u"Button_Picture1_Delete"_s)->isEnabled());
        QVERIFY(!Child<QWidget>(dialog.get(), u"Button_Picture2_Delete"_s)->isEnabled());
        QVERIFY(Child<QWidget>(dialog.get(), u"Button_Picture_Swap"_s)->isEnabled());
        const QImage placeholder = Child<QLabel>(dialog.get(), u"Image_Picture2"_s)->pixmap().toImage();

        Click(Child<QWidget>(dialog.get(), u"Button_Picture_Swap"_s));
        QVERIFY(dialog->Picture1().isEmpty());
        QCOMPARE(dialog->Picture2(), FRed);
        // The thumbnails moved with the photo: slot 1 shows the placeholder.
        const QImage thumb2 = Child<QLabel>(dialog.get(), u"Image_Picture2"_s)->pixmap().toImage();
        QCOMPARE(thumb2.size(), QSize(100, 75));
        QVERIFY(MeanColor(thumb2, QRect(60, 20, 30, 30)).red() > 180);
        QCOMPARE(Child<QLabel>(dialog.get(), u"Image_Picture1"_s)->pixmap().toImage(), placeholder);
        QVERIFY(!Child<QWidget>(dialog.get(), u"Button_Picture1_Delete"_s)->isEnabled());
        QVERIFY(Child<QWidget>(dialog.get(), u"Button_Picture2_Delete"_s)->isEnabled());
        QVERIFY(Child<QWidget>(dialog.get(), u"Button_Picture_Swap"_s)->isEnabled());

        Click(Child<QWidget>(dialog.get(), u"Button_Picture2_Delete"_s));
        QVERIFY(dialog->Picture2().isEmpty());
        QVERIFY(!Child<QWidget>(dialog.get(), u"Button_Picture_Swap"_s)->isEnabled());
        QVERIFY(messages.Texts.isEmpty());
    }

    // A photo deleted while the user was in another window shows as missing
    // once the dialog is in front again; its path stays.
    void aVanishedPhotoShowsWhenTheWindowIsBack()
    {
        TDialogRecorder dialogs;
        TMessageRecorder messages;
        const QString photo = FDir.filePath(u"verschwindet.jpg"_s);
        QFile::remove(photo);
        QVERIFY(QFile::copy(FRed, photo));
        auto dialog = NewDialog();
        auto *thumb = Child<QLabel>(dialog.get(), u"Image_Picture1"_s);
        const QImage placeholder = thumb->pixmap().toImage();
        dialogs.OpenAnswers.append(QStringList{photo});
        Click(Child<QWidget>(dialog.get(), u"Button_Picture1_Open"_s));
        ShowActive(dialog.get());
        const QImage withPhoto = PreviewImage(*dialog);
        QVERIFY(thumb->pixmap().toImage() != placeholder);

        QWidget elsewhere;
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(QFile::remove(photo));
        QVERIFY(thumb->pixmap().toImage() != placeholder);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QCOMPARE(thumb->pixmap().toImage(), placeholder);
        QVERIFY(MeanDifference(PreviewImage(*dialog), withPhoto, QSize(350, 495)) > 0.05);
        QCOMPARE(dialog->Picture1(), photo);
        QVERIFY(messages.Texts.isEmpty());
    }

    void aPictureShapeOpensItsSlot()
    {
        TDialogRecorder dialogs;
        auto dialog = NewDialog();
        dialogs.OpenAnswers.append(QStringList{FBlue});
        Click(Child<QWidget>(dialog.get(), u"Shape_Picture2"_s));
        QCOMPARE(dialog->Picture2(), FBlue);
        QVERIFY(dialog->Picture1().isEmpty());
        // Cancelled: the slot keeps its photo.
        Click(Child<QWidget>(dialog.get(), u"Shape_Picture2"_s));
        QCOMPARE(dialog->Picture2(), FBlue);
    }

    void layoutClicks()
    {
        auto dialog = NewDialog();
        auto *preview = Child<QLabel>(dialog.get(), u"Image_Preview"_s);
        const qint64 first = preview->pixmap().cacheKey();
        Click(Child<QWidget>(dialog.get(), u"Shape_Layout1"_s));
        QCOMPARE(preview->pixmap().cacheKey(), first); // the selected layout: no re-render
        Click(Child<QWidget>(dialog.get(), u"Shape_Layout3"_s));
        QCOMPARE(dialog->LayoutIndex(), 3);
        QVERIFY(preview->pixmap().cacheKey() != first);
        QCOMPARE(Child<TTitelShape>(dialog.get(), u"Shape_Layout3"_s)->PenColor(), QColor(192, 118, 69));
        QCOMPARE(Child<TTitelShape>(dialog.get(), u"Shape_Layout1"_s)->PenColor(), QColor(106, 118, 125));
    }

    void fontColorChooser_data()
    {
        QTest::addColumn<bool>("ownDialog");
        QTest::newRow("own chooser") << true;
        QTest::newRow("system dialog") << false;
    }

    void fontColorChooser()
    {
        QFETCH(bool, ownDialog);
        FOptions.OwnColorDialog = ownDialog;
        TDialogRecorder dialogs;
        dialogs.ColorAnswers.append(QColor(10, 200, 30));
        auto dialog = NewDialog();
        QList<QColor> systemRequests;
        dialog->SetSystemColorDialog([&](QWidget *, const QColor &initial) {
            systemRequests.append(initial);
            return std::optional<QColor>(QColor(10, 200, 30));
        });
        Click(Child<QWidget>(dialog.get(), u"Shape_FontColor"_s));
        QCOMPARE(dialogs.ColorRequests.size(), ownDialog ? 1 : 0);
        QCOMPARE(systemRequests.size(), ownDialog ? 0 : 1);
        QCOMPARE(Child<TTitelShape>(dialog.get(), u"Shape_FontColor"_s)->BrushColor(), QColor(10, 200, 30));
        QCOMPARE(dialog->PageData().FontColor, RGBColor(10, 200, 30));
    }

    void coverSavedAndReopened()
    {
        TDialogRecorder dialogs;
        TMessageRecorder messages;
        QString id;
        {
            auto dialog = NewDialog();
            Child<QLineEdit>(dialog.get(), u"Edit_Titel"_s)->setText(u"Familie 2031"_s);
            Child<QLineEdit>(dialog.get(), u"Edit_Copyright"_s)->setText(u"© Oma & Opa"_s);
            Child<QComboBox>(dialog.get(), u"ComboBox_FontSize"_s)->setCurrentIndex(2);
            Click(Child<QWidget>(dialog.get(), u"Shape_Layout3"_s));
            dialogs.OpenAnswers.append(QStringList{FBlue});
            Click(Child<QWidget>(dialog.get(), u"Button_Picture2_Open"_s));
            // The save dialog in cover mode, under a new name.
            bool asked = false;
            WhenDialogShows<QDialog>([&](QDialog *save) {
                asked = save->windowTitle() == u"Projekt speichern"_s;
                save->findChild<QLineEdit *>(u"Edit_Name"_s)->setText(u"Familie"_s);
                auto *button = save->findChild<TVistaQuadButton *>(u"Button_Save"_s);
                QVERIFY(button->isEnabled());
                Click(button);
            });
            dialog->findChild<QAction *>(u"TB_Projekt_Save"_s)->trigger();
            QVERIFY(asked);
            const TSQLiteTable rows = FDatabase->GetTable(u"SELECT * FROM tab_cover WHERE Name='Familie'"_s);
            QCOMPARE(rows.Count(), 1);
            id = rows.FieldByName(u"Cover_ID"_s);
            QVERIFY(id.startsWith(u"CV"_s));
            QCOMPARE(rows.FieldByName(u"FontSize"_s), u"2"_s);
            QCOMPARE(rows.FieldByName(u"Layout"_s), u"3"_s);
            QCOMPARE(rows.FieldByName(u"Picture1"_s), QString());
        }
        QFile::remove(FSettings);
        auto reopened = NewDialog();
        QCOMPARE(reopened->LayoutIndex(), 1);
        const qint64 before = PreviewImage(*reopened).cacheKey();
        WhenDialogShows<QDialog>([&](QDialog *open) {
            auto *list = open->findChild<QListWidget *>(u"ListBox_Projekte"_s);
            const QList<QListWidgetItem *> found = list->findItems(u"Familie"_s, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            list->setCurrentItem(found.constFirst());
            QTest::keyClick(list, Qt::Key_Return);
        });
        ShowActive(reopened.get());
        QTest::keyClick(Child<QLineEdit>(reopened.get(), u"Edit_Titel"_s), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(Child<QComboBox>(reopened.get(), u"ComboBox_FontSize"_s)->currentText(), u"200"_s);
        QCOMPARE(reopened->LayoutIndex(), 3);
        QCOMPARE(Child<TTitelShape>(reopened.get(), u"Shape_Layout3"_s)->PenColor(), QColor(192, 118, 69));
        QCOMPARE(Child<QLineEdit>(reopened.get(), u"Edit_Titel"_s)->text(), u"Familie 2031"_s);
        QCOMPARE(Child<QLineEdit>(reopened.get(), u"Edit_Copyright"_s)->text(), u"© Oma & Opa"_s);
        QVERIFY(reopened->Picture1().isEmpty());
        QCOMPARE(reopened->Picture2(), FBlue);
        QVERIFY(PreviewImage(*reopened).cacheKey() != before);

        // Overwriting keeps the name and the identifier.
        Child<QLineEdit>(reopened.get(), u"Edit_Titel"_s)->setText(u"Geändert"_s);
        QVERIFY(reopened->SaveCover(id, QString()));
        const TSQLiteTable after = FDatabase->GetTable(u"SELECT * FROM tab_cover WHERE Cover_ID="_s + SqlQuote(id));
        QCOMPARE(after.Count(), 1);
        QCOMPARE(after.FieldByName(u"Name"_s), u"Familie"_s);
        QCOMPARE(after.FieldByName(u"Titel"_s), u"Geändert"_s);
        QVERIFY(messages.Texts.isEmpty());
        // A missing row changes nothing.
        QVERIFY(!reopened->LoadCover(u"CV99999999"_s));
        QCOMPARE(Child<QLineEdit>(reopened.get(), u"Edit_Titel"_s)->text(), u"Geändert"_s);
    }

    void coverRowOutOfRange_data()
    {
        QTest::addColumn<QString>("fontName");
        QTest::addColumn<QString>("fontSize");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("expectedFont");
        QTest::addColumn<int>("expectedSize");
        QTest::addColumn<int>("expectedLayout");
        QTest::newRow("layout 7 keeps the layout") << u"Arial"_s << u"0"_s << u"7"_s << u"Arial"_s << 0 << 2;
        QTest::newRow("layout 0 keeps the layout") << u"Arial"_s << u"2"_s << u"0"_s << u"Arial"_s << 2 << 2;
        QTest::newRow("size 5 reads as 150") << u"Arial"_s << u"5"_s << u"4"_s << u"Arial"_s << 1 << 4;
        QTest::newRow("size text reads as 150") << u"Arial"_s << u"groß"_s << u"1"_s << u"Arial"_s << 1 << 1;
        QTest::newRow("unknown font keeps the font") << u"Gibt Es Nicht"_s << u"0"_s << u"3"_s
                                                     << u"Times New Roman"_s << 0 << 3;
    }

    void coverRowOutOfRange()
    {
        QFETCH(QString, fontName);
        QFETCH(QString, fontSize);
        QFETCH(QString, layout);
        QFETCH(QString, expectedFont);
        QFETCH(int, expectedSize);
        QFETCH(int, expectedLayout);
        const QString id = GetNewID(*FDatabase, u"CV"_s, u"tab_cover"_s, u"Cover_ID"_s);
        FDatabase->ExecSQL(u"INSERT INTO tab_cover (Cover_ID,Name,Titel,Untertitel,FontName,FontColor,FontSize,"
                           "Picture1,Picture2,Copyright,Layout) VALUES (%1,'Hand','Von Hand','Unter',%2,'clBlue',"
                           "%3,'','','Zeile',%4)"_s
                               .arg(SqlQuote(id), SqlQuote(fontName), SqlQuote(fontSize), SqlQuote(layout)));
        auto dialog = NewDialog();
        auto *fonts = Child<QComboBox>(dialog.get(), u"ComboBox_FontName"_s);
        fonts->setCurrentIndex(fonts->findText(u"Times New Roman"_s));
        Click(Child<QWidget>(dialog.get(), u"Shape_Layout2"_s));
        QVERIFY(dialog->LoadCover(id));
        QCOMPARE(fonts->currentText(), expectedFont);
        QCOMPARE(Child<QComboBox>(dialog.get(), u"ComboBox_FontSize"_s)->currentIndex(), expectedSize);
        QCOMPARE(dialog->LayoutIndex(), expectedLayout);
        // Every other column is applied all the same.
        QCOMPARE(Child<QLineEdit>(dialog.get(), u"Edit_Titel"_s)->text(), u"Von Hand"_s);
        QCOMPARE(Child<QLineEdit>(dialog.get(), u"Edit_Copyright"_s)->text(), u"Zeile"_s);
        QCOMPARE(Child<TTitelShape>(dialog.get(), u"Shape_FontColor"_s)->BrushColor(), QColor(0, 0, 255));
    }

    void previewAndExportMatchTheCommandLine_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("filterIndex");
        QTest::newRow("layout 1, PNG") << 1 << 1 << u"png"_s << 2;
        QTest::newRow("layout 2, JPG, gradient") << 2 << 4 << u"jpg"_s << 0;
        QTest::newRow("layout 3, PNG, texture") << 3 << 7 << u"png"_s << 2;
        QTest::newRow("layout 4, BMP") << 4 << 2 << u"bmp"_s << 1;
    }

    void previewAndExportMatchTheCommandLine()
    {
        QFETCH(int, layout);
        QFETCH(int, preset);
        QFETCH(QString, extension);
        QFETCH(int, filterIndex);
        TDialogRecorder dialogs;
        TMessageRecorder messages(TModalResult::Yes);
        TDLG_Titel *dialog = nullptr;
        std::unique_ptr<TDLG_Titel> holder;
        const QImage fromCli = PrepareCover(dialog, holder, dialogs, preset, layout, u"Vergleich %1"_s.arg(layout));
        QCOMPARE(fromCli.size(), QSize(2480, 3508));

        const QString exported = FDir.filePath(u"dialog-%1"_s.arg(layout));
        dialogs.SaveAnswers.append(TSaveFileAnswer{exported, filterIndex});
        dialog->findChild<QAction *>(u"TB_Export"_s)->trigger();
        const QImage fromDialog(exported + u'.' + extension);
        QCOMPARE(fromDialog.size(), QSize(2480, 3508));
        const double exportDiff = MeanDifference(fromDialog, fromCli, QSize(310, 438));
        QVERIFY2(exportDiff < 2.0, qPrintable(QString::number(exportDiff)));
        // The preview shows the same page (its photos decoded at half size).
        const double previewDiff = MeanDifference(PreviewImage(*dialog), fromCli, QSize(350, 495));
        QVERIFY2(previewDiff < 2.0, qPrintable(QString::number(previewDiff)));
        // And it is not just any page: the red photo is where the layout puts it.
        const QRect box = TitlePageBoxes(layout, 2 * PixelsPerCm).Photo1;
        const QRect probe(box.left() + box.width() * 3 / 4 - 50, box.top() + 100, 100, 100);
        QVERIFY(MeanColor(fromDialog, probe).red() > 150 && MeanColor(fromDialog, probe).blue() < 100);
        QVERIFY(messages.Texts.isEmpty());
    }

    // The title page for the print shop, with crop marks: a larger sheet around the bleed.
    void exportForThePrintShopWithCropMarks()
    {
        TDialogRecorder dialogs;
        TMessageRecorder messages(TModalResult::No);
        std::unique_ptr<TDLG_Titel> dialog = NewDialog();
        Child<QLineEdit>(dialog.get(), u"Edit_Titel"_s)->setText(u"Unser Jahr"_s);
        const QString exported = FDir.filePath(u"titel-druckerei"_s);
        dialogs.SaveAnswers.append(TSaveFileAnswer{exported, 5});
        dialog->findChild<QAction *>(u"TB_Export"_s)->trigger();
        QCOMPARE(dialogs.SaveRequests.first().Filters.value(5), u"PDF für die Druckerei mit Schnittmarken (*.pdf)"_s);
        QCOMPARE(messages.Texts, QStringList{PdfCreatedQuestion()});
        const QString path = exported + u".pdf"_s;
        const QList<double> trim = PdfPageBox(path, u"TrimBox"_s);
        const QList<double> bleed = PdfPageBox(path, u"BleedBox"_s);
        const QList<double> media = PdfPageBox(path, u"MediaBox"_s);
        QCOMPARE(trim.size(), 4);
        const double mm = 72 / 25.4;
        QVERIFY(qAbs(trim.at(0) - bleed.at(0) - 3 * mm) < 0.02);
        QVERIFY(qAbs(trim.at(0) - media.at(0) - 13 * mm) < 0.02);
        QVERIFY(RunPdfTool(u"pdftotext"_s, {path, u"-"_s}).contains(u"Unser Jahr"_s));
    }

    void printedPageMatchesTheCommandLine()
    {
        const QString queue = qEnvironmentVariable("LUMISTO_TEST_PRINTER", u"KalenderPDF"_s);
        const QString folder = qEnvironmentVariable("LUMISTO_CUPS_PDF_DIR", QDir::homePath() + u"/PDF"_s);
        if (QPrinterInfo::printerInfo(queue).isNull()) {
            // The printing tests must not pass by skipping where a queue was promised.
            if (qEnvironmentVariableIsSet("LUMISTO_TEST_PRINTER"))
                QFAIL(qPrintable(u"scripts/with-cups.sh ran the tests, but there is no queue "_s + queue));
            QSKIP("No CUPS queue; run the tests through scripts/with-cups.sh.");
        }

        TDialogRecorder dialogs;
        TMessageRecorder messages;
        TDLG_Titel *dialog = nullptr;
        std::unique_ptr<TDLG_Titel> holder;
        // A gradient to the page's edges shows where the printer put the page.
        const QImage fromCli = PrepareCover(dialog, holder, dialogs, 4, 3, u"Druck"_s);
        QCOMPARE(fromCli.size(), QSize(2480, 3508));

        const std::unique_ptr<QPrinter> printer = MakePrinter(queue);
        int asked = 0;
        dialog->SetPrinterDialog([&](QWidget *) {
            ++asked;
            return asked == 1 ? nullptr : printer.get(); // the first time the user cancels
        });
        const QStringList before = QDir(folder).entryList({u"Titelseite*.pdf"_s}, QDir::Files);
        ShowActive(dialog);
        QTest::keyClick(dialog, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(asked, 1);
        QTest::keyClick(dialog, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(asked, 2);
        QVERIFY(messages.Texts.isEmpty());

        const QString pdf = WaitForNewCupsPdf(folder, u"Titelseite"_s, before);
        QVERIFY2(!pdf.isEmpty(), qPrintable(u"no PDF from cups-pdf in "_s + folder));
        const QString png = FDir.filePath(u"gedruckt"_s);
        QProcess raster;
        raster.start(u"pdftoppm"_s, {u"-r"_s, u"40"_s, u"-png"_s, u"-singlefile"_s, pdf, png});
        QVERIFY(raster.waitForFinished(120000) && raster.exitCode() == 0);
        QFile::remove(pdf);
        const QImage printed(png + u".png"_s);
        QVERIFY(!printed.isNull());
        // One job of one page: the page stretched over the printable area.
        const QRect ink = InkBounds(printed);
        QVERIFY(ink.width() > printed.width() * 8 / 10 && ink.height() > printed.height() * 8 / 10);
        const double diff = MeanDifference(printed.copy(ink), fromCli, QSize(ink.width() - 2, ink.height() - 2));
        QVERIFY2(diff < 5.0, qPrintable(QString::number(diff)));
    }

    // A photo whose path the database cannot keep is refused with a message;
    // saved in a cover it would come back with "?" in its path.
    void photoPathTheDatabaseCannotKeepIsRefused()
    {
        const QString polish = WritePhoto(FDir.filePath(u"Łódź.jpg"_s), QSize(800, 600), QColor(30, 30, 220));
        TDialogRecorder dialogs;
        TMessageRecorder messages;
        auto dialog = NewDialog();
        dialogs.OpenAnswers.append(QStringList{FRed});
        Click(Child<QWidget>(dialog.get(), u"Button_Picture1_Open"_s));
        dialogs.OpenAnswers.append(QStringList{polish});
        Click(Child<QWidget>(dialog.get(), u"Button_Picture1_Open"_s));
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts.constFirst().contains(QDir::toNativeSeparators(polish)),
                 qPrintable(messages.Texts.constFirst()));
        QCOMPARE(dialog->Picture1(), FRed);
    }
};

QTEST_MAIN(tst_DlgTitel)
#include "tst_DlgTitel.moc"
