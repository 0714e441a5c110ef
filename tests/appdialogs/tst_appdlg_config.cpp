/*
 * Tests the settings dialog TDLG_Config, which edits five switches, a holiday region and a page
 * margin spread over TDesignData and TProgramOptions. TConfigValues gathers these seven values so
 * that test rows can hold them as one value. Split spreads them onto the two records, Read
 * collects them back from the dialog's getters, and operator== with toString let QCOMPARE compare
 * and print them. TConfigFixture builds, shows and waits for the dialog, then drives it as a user
 * would, with clicks and arrow keys. The tests check that getters keep the handed-in values until
 * OK, that OK and Enter accept and store, that cancel keeps everything, and that ApplyTo touches
 * only the dialog's own fields.
 */
#include "AppDialogTestSupport.h"
#include "DialogRecorders.h"
#include "TestChild.h"
#include "TVistaQuadButton.h"
#include "TVistaQuadCheckBox.h"
#include "Unit_DLG_Config.h"
#include "Unit_Holidays.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The values the dialog edits, in one record for tables.
struct TConfigValues
{
    bool holidays = true;
    // 17 selects the Alle Bundesländer entry, which fill_data shows as the first-start default.
    int region = 17;
    bool termine = true;
    // Has no field in either record; the fixture passes it straight to the dialog's constructor.
    bool ages = false;
    // Centimetres; the list offers 1 to 3, and marginOutsideTheList checks that other values are
    // kept as they are.
    int margin = 2;
    bool ownColors = true;
    bool samplePhoto = true;
};

// Writes six of the seven values; ages is skipped because it has no field in either record.
void Split(const TConfigValues &v, TDesignData &design, TProgramOptions &options)
{
    design.ShowHolidays = v.holidays;
    options.HolidayRegion = v.region;
    design.ShowTermine = v.termine;
    options.PageMargin = v.margin;
    options.OwnColorDialog = v.ownColors;
    options.UseSamplePhoto = v.samplePhoto;
}

TConfigValues Read(const TDLG_Config &dialog)
{
    // Builds the record in member order, so the getter order here must match the field order of
    // TConfigValues.
    return {dialog.ShowHolidays(), dialog.HolidayRegion(), dialog.ShowTermine(), dialog.ShowAges(),
            dialog.PageMargin(),   dialog.OwnColorDialog(), dialog.UseSamplePhoto()};
}

bool operator==(const TConfigValues &a, const TConfigValues &b)
{
    return a.holidays == b.holidays && a.region == b.region && a.termine == b.termine && a.ages == b.ages
        && a.margin == b.margin && a.ownColors == b.ownColors && a.samplePhoto == b.samplePhoto;
}

// QtTest calls this overload to print mismatching values and frees the result with delete[], hence
// the qstrdup copy.
char *toString(const TConfigValues &v)
{
    return qstrdup(QStringLiteral("holidays %1 region %2 termine %3 ages %4 margin %5 ownColors %6 sample %7")
                       .arg(v.holidays)
                       .arg(v.region)
                       .arg(v.termine)
                       .arg(v.ages)
                       .arg(v.margin)
                       .arg(v.ownColors)
                       .arg(v.samplePhoto)
                       .toUtf8()
                       .constData());
}

// The order matches the wanted list in TConfigFixture::Set, which pairs names and values by index.
const QStringList CheckBoxNames = {u"CheckBox_Holidays"_s, u"CheckBox_Termine"_s, u"CheckBox_Alter"_s,
                                   u"CheckBox_SeparatColors"_s, u"CheckBox_ShowDemoPicture"_s};

// The dialog with its controls, shown and ready for clicks.
struct TConfigFixture
{
    explicit TConfigFixture(const TConfigValues &values)
    {
        Split(values, design, options);
        // ages has no place in the two records, so it goes in as its own argument.
        dialog = std::make_unique<TDLG_Config>(design, options, values.ages);
        dialog->show();
        // Kept so each test can QVERIFY it before relying on clicks reaching the window.
        exposed = QTest::qWaitForWindowExposed(dialog.get());
    }
    TVistaQuadCheckBox *Check(const QString &name) const
    {
        return Child<TVistaQuadCheckBox>(dialog.get(), name);
    }
    QComboBox *Combo(const QString &name) const { return Child<QComboBox>(dialog.get(), name); }
    QWidget *Button(const QString &name) const { return Child<TVistaQuadButton>(dialog.get(), name); }
    // Picks an entry as a user does: focus the box, then arrow keys.
    void Choose(const QString &name, int index) const
    {
        QComboBox *combo = Combo(name);
        combo->setFocus();
        // Home goes to the top of the list, then each Down moves one entry. Per
        // okStoresEveryChange_data the arrows pass over the disabled headings, so index counts
        // regions rather than list rows.
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
    }
    // Clicks every box whose state should differ from `values`.
    void Set(const TConfigValues &values) const
    {
        const QList<bool> wanted = {values.holidays, values.termine, values.ages, values.ownColors,
                                    values.samplePhoto};
        for (int i = 0; i < CheckBoxNames.size(); ++i)
            if (Check(CheckBoxNames.at(i))->Checked() != wanted.at(i))
                QTest::mouseClick(Check(CheckBoxNames.at(i)), Qt::LeftButton, {}, QPoint(7, 7));
        Choose(u"ComboBox_Region"_s, values.region);
        // The margin list starts at 1,0 cm, so margin 3 is index 2.
        Choose(u"ComboBox_Space"_s, values.margin - 1);
    }

    TDesignData design;
    TProgramOptions options;
    std::unique_ptr<TDLG_Config> dialog;
    bool exposed = false;
};

} // namespace

Q_DECLARE_METATYPE(TConfigValues)

class TestConfig : public QObject
{
    Q_OBJECT

private slots:
    void regionList();
    void fill_data();
    void fill();
    void okStoresEveryChange_data();
    void okStoresEveryChange();
    void okByEnter();
    void marginOutsideTheList_data();
    void marginOutsideTheList();
    void cancelKeepsEverything_data();
    void cancelKeepsEverything();
    void help();
    void look();
};

void TestConfig::regionList()
{
    TConfigFixture f(TConfigValues{});
    const QStringList expected = {
        u"Kein Bundesland"_s, u"Baden-Württemberg"_s, u"Bayern"_s, u"Berlin"_s, u"Brandenburg"_s, u"Bremen"_s,
        u"Hamburg"_s, u"Hessen"_s, u"Mecklenburg-Vorpommern"_s, u"Niedersachsen"_s, u"Nordrhein-Westfalen"_s,
        u"Rheinland-Pfalz"_s, u"Saarland"_s, u"Sachsen"_s, u"Sachsen-Anhalt"_s, u"Schleswig-Holstein"_s,
        u"Thüringen"_s, u"Alle Bundesländer"_s,
        // Headings, then the countries' regions.
        u"Österreich"_s, u"Burgenland"_s, u"Kärnten"_s, u"Niederösterreich"_s, u"Oberösterreich"_s,
        u"Salzburg"_s, u"Steiermark"_s, u"Tirol"_s, u"Vorarlberg"_s, u"Wien"_s,
        u"Schweiz"_s, u"Aargau"_s, u"Appenzell Ausserrhoden"_s, u"Appenzell Innerrhoden"_s, u"Basel-Landschaft"_s,
        u"Basel-Stadt"_s, u"Bern"_s, u"Freiburg"_s, u"Genf"_s, u"Glarus"_s, u"Graubünden"_s, u"Jura"_s,
        u"Luzern"_s, u"Neuenburg"_s, u"Nidwalden"_s, u"Obwalden"_s, u"Schaffhausen"_s, u"Schwyz"_s,
        u"Solothurn"_s, u"St. Gallen"_s, u"Tessin"_s, u"Thurgau"_s, u"Uri"_s, u"Waadt"_s, u"Wallis"_s,
        u"Zug"_s, u"Zürich"_s};
    const QStringList headings = {u"Österreich"_s, u"Schweiz"_s};
    QComboBox *regions = f.Combo(u"ComboBox_Region"_s);
    QStringList items;
    int region = 0;
    for (int i = 0; i < regions->count(); ++i) {
        items << regions->itemText(i);
        const bool heading = headings.contains(regions->itemText(i));
        // A heading cannot be chosen; every other entry names its region.
        QCOMPARE(bool(regions->model()->flags(regions->model()->index(i, 0)) & Qt::ItemIsEnabled), !heading);
        if (!heading) {
            // Region numbers run on over selectable entries only: the Österreich heading is row
            // 18, so Burgenland in row 19 takes 18.
            QCOMPARE(regions->itemData(i).toInt(), region);
            QCOMPARE(regions->itemText(i), HolidayRegionName(region));
            ++region;
        }
    }
    QCOMPARE(items, expected);
    // The German entries keep the places the settings file numbers.
    for (int i = 0; i < 18; ++i)
        QCOMPARE(regions->itemData(i).toInt(), i);
    regions->setCurrentIndex(regions->findText(u"Wien"_s));
    regions->showPopup();
    // The popup lives in its own window, so that window is captured rather than the dialog.
    SaveScreenshot(regions->view()->window(), u"config-regions"_s);
    regions->hidePopup();
    QComboBox *space = f.Combo(u"ComboBox_Space"_s);
    // Only three margins are offered, 1,0 to 3,0 cm, written with a decimal comma.
    QCOMPARE(space->count(), 3);
    QCOMPARE(space->itemText(0), u"1,0"_s);
    QCOMPARE(space->itemText(2), u"3,0"_s);
}

void TestConfig::fill_data()
{
    QTest::addColumn<TConfigValues>("values");
    QTest::addColumn<QString>("regionText");
    QTest::addColumn<QString>("marginText");
    QTest::newRow("first start") << TConfigValues{} << u"Alle Bundesländer"_s << u"2,0"_s;
    QTest::newRow("everything off, Bavaria, 1 cm")
        << TConfigValues{false, 2, false, false, 1, false, false} << u"Bayern"_s << u"1,0"_s;
    QTest::newRow("ages on, no state, 3 cm")
        << TConfigValues{true, 0, true, true, 3, true, false} << u"Kein Bundesland"_s << u"3,0"_s;
    // HolidayRegionOfCode turns a region code into its number, so rows need not count list
    // positions past the German block.
    QTest::newRow("Wien") << TConfigValues{true, HolidayRegionOfCode(u"AT-9"_s), true, false, 2, true, true}
                          << u"Wien"_s << u"2,0"_s;
    QTest::newRow("Zürich") << TConfigValues{true, HolidayRegionOfCode(u"CH-ZH"_s), true, false, 2, true, true}
                            << u"Zürich"_s << u"2,0"_s;
}

void TestConfig::fill()
{
    QFETCH(TConfigValues, values);
    QFETCH(QString, regionText);
    QFETCH(QString, marginText);
    TConfigFixture f(values);
    QVERIFY(f.exposed);
    QCOMPARE(f.Check(u"CheckBox_Holidays"_s)->Checked(), values.holidays);
    QCOMPARE(f.Check(u"CheckBox_Termine"_s)->Checked(), values.termine);
    QCOMPARE(f.Check(u"CheckBox_Alter"_s)->Checked(), values.ages);
    QCOMPARE(f.Check(u"CheckBox_SeparatColors"_s)->Checked(), values.ownColors);
    QCOMPARE(f.Check(u"CheckBox_ShowDemoPicture"_s)->Checked(), values.samplePhoto);
    QCOMPARE(f.Combo(u"ComboBox_Region"_s)->currentText(), regionText);
    QCOMPARE(f.Combo(u"ComboBox_Space"_s)->currentText(), marginText);
    // Before OK the getters give back what was handed in.
    QCOMPARE(Read(*f.dialog), values);
}

void TestConfig::okStoresEveryChange_data()
{
    QTest::addColumn<TConfigValues>("before");
    QTest::addColumn<TConfigValues>("after");
    QTest::newRow("everything changed")
        << TConfigValues{} << TConfigValues{false, 9, false, true, 3, false, false};
    QTest::newRow("everything changed back")
        << TConfigValues{false, 9, false, true, 3, false, false} << TConfigValues{};
    QTest::newRow("only the margin: 2.0 to 3.0")
        << TConfigValues{} << TConfigValues{true, 17, true, false, 3, true, true};
    QTest::newRow("only the ages") << TConfigValues{} << TConfigValues{true, 17, true, true, 2, true, true};
    QTest::newRow("nothing changed") << TConfigValues{} << TConfigValues{};
    // The arrow keys pass over the country headings: one step per region.
    QTest::newRow("Burgenland, first after a heading")
        << TConfigValues{} << TConfigValues{true, HolidayRegionOfCode(u"AT-1"_s), true, false, 2, true, true};
    QTest::newRow("Luzern") << TConfigValues{}
                            << TConfigValues{true, HolidayRegionOfCode(u"CH-LU"_s), true, false, 2, true, true};
    // Choose still presses Home first, so the Down presses depend only on the target region, not
    // on starting at Wien.
    QTest::newRow("Aargau, first Kanton")
        << TConfigValues{true, HolidayRegionOfCode(u"AT-9"_s), true, false, 2, true, true}
        << TConfigValues{true, HolidayRegionOfCode(u"CH-AG"_s), true, false, 2, true, true};
    QTest::newRow("from Wien back to Sachsen")
        << TConfigValues{true, HolidayRegionOfCode(u"AT-9"_s), true, false, 2, true, true}
        << TConfigValues{true, 13, true, false, 2, true, true};
}

void TestConfig::okStoresEveryChange()
{
    QFETCH(TConfigValues, before);
    QFETCH(TConfigValues, after);
    TConfigFixture f(before);
    QVERIFY(f.exposed);
    // Changes the dialog's controls only; the getters must not follow until OK.
    f.Set(after);
    // Nothing is written before OK.
    QCOMPARE(Read(*f.dialog), before);
    QTest::mouseClick(f.Button(u"Button_OK"_s), Qt::LeftButton);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(Read(*f.dialog), after);
    // After OK the visible entry names the stored region, checked through HolidayRegionName.
    QCOMPARE(f.Combo(u"ComboBox_Region"_s)->currentText(), HolidayRegionName(after.region));

    // ApplyTo writes exactly the six values and leaves the rest of both records.
    TDesignData design = f.design;
    // ColorHead and the two option fields below are outside the dialog's values, so they must
    // survive ApplyTo.
    design.ColorHead = RGBColor(1, 2, 3);
    TProgramOptions options = f.options;
    options.PictureFile = u"/tmp/foto.jpg"_s;
    options.PrinterIndex = 4;
    f.dialog->ApplyTo(design, options);
    // The fixture built f.design the same way, default plus Split, so these records differ from
    // the dialog's only where a value changed or in ColorHead.
    TDesignData expectedDesign;
    TProgramOptions expectedOptions;
    Split(after, expectedDesign, expectedOptions);
    expectedDesign.ColorHead = RGBColor(1, 2, 3);
    QVERIFY(design == expectedDesign);
    QCOMPARE(options.HolidayRegion, expectedOptions.HolidayRegion);
    QCOMPARE(options.PageMargin, expectedOptions.PageMargin);
    QCOMPARE(options.OwnColorDialog, expectedOptions.OwnColorDialog);
    QCOMPARE(options.UseSamplePhoto, expectedOptions.UseSamplePhoto);
    QCOMPARE(options.PictureFile, u"/tmp/foto.jpg"_s);
    QCOMPARE(options.PrinterIndex, 4);
}

void TestConfig::okByEnter()
{
    TConfigFixture f(TConfigValues{});
    QVERIFY(f.exposed);
    QTest::mouseClick(f.Check(u"CheckBox_Holidays"_s), Qt::LeftButton, {}, QPoint(7, 7));
    // Return accepts like OK and takes the holiday change with it.
    QTest::keyClick(f.dialog.get(), Qt::Key_Return);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    QVERIFY(!f.dialog->ShowHolidays());
}

void TestConfig::marginOutsideTheList_data()
{
    QTest::addColumn<int>("margin");
    QTest::newRow("0 cm") << 0;
    QTest::newRow("4 cm") << 4;
    QTest::newRow("5 cm") << 5;
}

void TestConfig::marginOutsideTheList()
{
    QFETCH(int, margin);
    TConfigValues values;
    values.margin = margin;
    TConfigFixture f(values);
    QVERIFY(f.exposed);
    // A margin not in the list leaves the box with no current entry.
    QCOMPARE(f.Combo(u"ComboBox_Space"_s)->currentIndex(), -1);
    // A real edit is made so the test shows that OK still takes changes next to the untouched
    // margin.
    QTest::mouseClick(f.Check(u"CheckBox_Termine"_s), Qt::LeftButton, {}, QPoint(7, 7));
    QTest::mouseClick(f.Button(u"Button_OK"_s), Qt::LeftButton);
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    // The margin the user did not touch stays; the change made is taken.
    QCOMPARE(f.dialog->PageMargin(), margin);
    QVERIFY(!f.dialog->ShowTermine());
}

void TestConfig::cancelKeepsEverything_data()
{
    AddCancelRows();
}

void TestConfig::cancelKeepsEverything()
{
    QFETCH(bool, byKey);
    const TConfigValues before;
    TConfigFixture f(before);
    QVERIFY(f.exposed);
    // Every value is changed, so any one leaking through the cancel would show.
    f.Set(TConfigValues{false, 3, false, true, 1, false, false});
    QVERIFY(CancelDialog(f.dialog.get(), byKey));
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(Read(*f.dialog), before);
    TDesignData design = f.design;
    TProgramOptions options = f.options;
    // Even after a cancel, ApplyTo must write back only the values the dialog started with.
    f.dialog->ApplyTo(design, options);
    QVERIFY(design == f.design);
    // 2 and 17 are the TConfigValues defaults the fixture started from.
    QCOMPARE(options.PageMargin, 2);
    QCOMPARE(options.HolidayRegion, 17);
}

void TestConfig::help()
{
    // Created before the dialog so it collects the help context numbers the dialog requests.
    TDialogRecorder recorder;
    TConfigFixture f(TConfigValues{});
    QVERIFY(f.exposed);
    QTest::mouseClick(f.Button(u"Button_Help"_s), Qt::LeftButton);
    QCOMPARE(recorder.HelpContexts, QList<int>{1012});
    // Asking for help leaves the dialog open.
    QVERIFY(f.dialog->isVisible());
}

void TestConfig::look()
{
    TConfigFixture f(TConfigValues{});
    QVERIFY(f.exposed);
    QCOMPARE(f.dialog->windowTitle(), u"Einstellungen"_s);
    QCOMPARE(f.dialog->size(), QSize(321, 297));
    const QList<QPair<QString, QString>> captions = {
        {u"CheckBox_Holidays"_s, u"Feiertage im Kalender einfügen"_s},
        {u"CheckBox_Termine"_s, u"Eigene Termine im Kalender anzeigen"_s},
        {u"CheckBox_Alter"_s, u"Alter anzeigen"_s},
        {u"CheckBox_SeparatColors"_s, u"Eigenen Dialog für die Farbwahl verwenden"_s},
        {u"CheckBox_ShowDemoPicture"_s, u"Bei fehlendem Bild Beispielfoto einfügen"_s}};
    for (const auto &[name, caption] : captions)
        QCOMPARE(f.Check(name)->Caption(), caption);
    for (const auto &[name, text] : QList<QPair<QString, QString>>{
             {u"Label_Region"_s, u"Bundesland:"_s}, {u"Label_Space"_s, u"Seitenränder:"_s}, {u"Label_Space2"_s, u"cm"_s}})
    {
        const QLabel *label = f.dialog->findChild<QLabel *>(name);
        QCOMPARE(label->text(), text);
        // All three labels draw white text.
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
    auto *ok = f.dialog->findChild<TVistaQuadButton *>(u"Button_OK"_s);
    QCOMPARE(ok->Caption(), u"OK"_s);
    QCOMPARE(ok->toolTip(), u"Einstellungen übernehmen"_s);
    QCOMPARE(f.dialog->findChild<TVistaQuadButton *>(u"Button_Cancel"_s)->Caption(), u"Abbrechen"_s);
    // No control may spill out of the fixed-size window or overlap a sibling, and every label must
    // fit its text.
    VERIFY_NO_PROBLEMS(LayoutProblems(f.dialog.get()));
    // The pointer is put at one fixed point, so the screenshot does not depend on where it was
    // before.
    QTest::mouseMove(f.dialog.get(), QPoint(300, 5));
    SaveScreenshot(f.dialog.get(), u"config"_s);
}

QTEST_MAIN(TestConfig)
#include "tst_appdlg_config.moc"
