/*
 * Builds the period bar, a row with a month list, a year spin box and a month-count spin box, kept
 * in step with FPeriod. SetPeriod writes a period into the controls with their signals blocked.
 * ControlsChanged turns the three values into a period and emits PeriodChanged only when it
 * differs from the stored one. The constructor calls SetPeriod before connecting the signals, so
 * filling the controls at start announces nothing.
 */
#include "Workflow_PeriodBar.h"

#include "DrawListItem.h"
#include "Unit_Var.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

TPeriodBar::TPeriodBar(const TCalendarPeriod &period, QWidget *parent)
    : QWidget(parent), ComboBox_StartMonth(new QComboBox(this)), SpinBox_StartYear(new QSpinBox(this)),
      SpinBox_Months(new QSpinBox(this)), FPeriod(period)
{
    setObjectName(QStringLiteral("Panel_Period"));
    ComboBox_StartMonth->setObjectName(QStringLiteral("ComboBox_StartMonth"));
    // The month's index is its number minus one, which SetPeriod and ControlsChanged both rely on.
    ComboBox_StartMonth->addItems(MonthNames);
    ComboBox_StartMonth->setMaxVisibleItems(12);
    ComboBox_StartMonth->setToolTip(QStringLiteral("Erster Monat des Kalenders"));
    SetListItemPainter(ComboBox_StartMonth);
    SpinBox_StartYear->setObjectName(QStringLiteral("SpinBox_StartYear"));
    SpinBox_StartYear->setRange(1, 9999);
    SpinBox_StartYear->setKeyboardTracking(false);
    SpinBox_StartYear->setToolTip(QStringLiteral("Jahr des ersten Monats"));
    SpinBox_Months->setObjectName(QStringLiteral("SpinBox_Months"));
    // The range comes from TCalendarPeriod's limits, while the tool tip spells out 12 to 18 as
    // fixed text.
    SpinBox_Months->setRange(TCalendarPeriod::MinMonths, TCalendarPeriod::MaxMonths);
    SpinBox_Months->setKeyboardTracking(false);
    SpinBox_Months->setSuffix(QStringLiteral(" Monate"));
    SpinBox_Months->setToolTip(QStringLiteral("Anzahl der Monate (12 bis 18)"));
    for (QWidget *control : {static_cast<QWidget *>(ComboBox_StartMonth), static_cast<QWidget *>(SpinBox_StartYear),
                             static_cast<QWidget *>(SpinBox_Months)})
        control->setStyleSheet(QStringLiteral("background: white; color: black;"));

    auto *label = new QLabel(QStringLiteral("Kalender ab"), this);
    label->setBuddy(ComboBox_StartMonth);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(6);
    layout->addWidget(label);
    layout->addWidget(ComboBox_StartMonth);
    layout->addWidget(SpinBox_StartYear);
    layout->addSpacing(6);
    layout->addWidget(SpinBox_Months);

    SetPeriod(period);
    connect(ComboBox_StartMonth, &QComboBox::currentIndexChanged, this, &TPeriodBar::ControlsChanged);
    connect(SpinBox_StartYear, &QSpinBox::valueChanged, this, &TPeriodBar::ControlsChanged);
    connect(SpinBox_Months, &QSpinBox::valueChanged, this, &TPeriodBar::ControlsChanged);
}

void TPeriodBar::SetPeriod(const TCalendarPeriod &period)
{
    FPeriod = period;
    // The blockers release at the end of the function, after all three controls are set, so none
    // of the three settings reaches ControlsChanged.
    const QSignalBlocker month(ComboBox_StartMonth);
    const QSignalBlocker year(SpinBox_StartYear);
    const QSignalBlocker months(SpinBox_Months);
    // E.g. first month 3 selects index 2.
    ComboBox_StartMonth->setCurrentIndex(period.FirstMonth() - 1);
    SpinBox_StartYear->setValue(period.FirstYear());
    SpinBox_Months->setValue(period.Months());
}

void TPeriodBar::ControlsChanged()
{
    // The controls' ranges admit only valid periods.
    const std::optional<TCalendarPeriod> period = TCalendarPeriod::Make(
        ComboBox_StartMonth->currentIndex() + 1, SpinBox_StartYear->value(), SpinBox_Months->value());
    // An unchanged period, such as a year confirmed without editing, emits nothing; a failed Make
    // is ignored as well.
    if (!period || *period == FPeriod)
        return;
    // Stored before emitting, so a receiver calling Period() already sees the new value.
    FPeriod = *period;
    emit PeriodChanged(FPeriod);
}
