#pragma once

#include "CalendarPeriod.h"

#include <QWidget>

class QComboBox;
class QSpinBox;

/// The period of the year dialog's calendar in reach: first month, first
/// year and the number of months. PeriodChanged follows the user's changes
/// only; a year typed in counts once it is confirmed (Enter or leaving the
/// field), not at every digit.
class TPeriodBar : public QWidget
{
    Q_OBJECT

public:
    explicit TPeriodBar(const TCalendarPeriod &period, QWidget *parent = nullptr);

    TCalendarPeriod Period() const { return FPeriod; }
    /// Shows period without announcing it.
    void SetPeriod(const TCalendarPeriod &period);

    QComboBox *ComboBox_StartMonth;
    QSpinBox *SpinBox_StartYear;
    QSpinBox *SpinBox_Months;

signals:
    void PeriodChanged(const TCalendarPeriod &period);

private:
    void ControlsChanged();

    TCalendarPeriod FPeriod;
};
