#pragma once

#include "TCalendarForm.h"
#include "TNoxHoverWidget.h"
#include "TNoxDsgMaskEdit.h"

#include <QPointer>

/// The small button at the right end of the date picker.
class TNoxPickerButton : public TNoxHoverWidget
{
    Q_OBJECT

public:
    enum TPickerSymbol { psyNone, psyPoints, psyArrow };
    enum TButtonStyle { bsStandard, bsFlat };

    explicit TNoxPickerButton(QWidget *parent);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &caption) { FCaption = caption; update(); }
    TPickerSymbol Symbol() const { return FSymbol; }
    void SetSymbol(TPickerSymbol symbol) { FSymbol = symbol; update(); }
    TButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TButtonStyle style) { FButtonStyle = style; update(); }
    /// The control that gets the focus on a click.
    QWidget *FocusControl() const { return FFocusControl; }
    void SetFocusControl(QWidget *control) { FFocusControl = control; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void BeforeClick() override;

private:
    QString FCaption = QStringLiteral("...");
    TPickerSymbol FSymbol = psyPoints;
    TButtonStyle FButtonStyle = bsStandard;
    QWidget *FFocusControl = nullptr;
};

/// A date field "dd.mm.yyyy" with a button (or F4) that drops down a month
/// calendar below the field, or above it near the screen's bottom. A day or
/// the today link writes its date into the field; the text is the only value.
class TNoxDatePickerEdit : public TNoxDsgMaskEdit
{
    Q_OBJECT

public:
    enum TCalenderAlign { caLEFT, caRIGHT };
    using TPickerEditStyle = TCalendarForm::TPickerEditStyle;

    explicit TNoxDatePickerEdit(QWidget *parent = nullptr);
    ~TNoxDatePickerEdit() override;

    TNoxPickerButton *Button() const { return FButton; }
    TCalenderAlign CalenderAlign() const { return FCalenderAlign; }
    void SetCalenderAlign(TCalenderAlign align) { FCalenderAlign = align; }
    TPickerEditStyle PickerEditStyle() const { return FPickerEditStyle; }
    void SetPickerEditStyle(TPickerEditStyle style);

    /// The holidays the drop-down's calendar marks.
    void SetHolidayNames(THolidayNames names) { FHolidayNames = std::move(names); }

    /// Opens the drop-down on the field's date, or on today when the text is
    /// no date.
    void ShowCalendar();
    /// Frees the drop-down if it is open.
    void HideCalendar();
    /// The open drop-down, or none.
    TCalendarForm *CalendarForm() const { return FCalendarForm; }
    /// Where the drop-down opens for the field's place on its screen.
    QRect DropDownGeometry() const;

signals:
    /// After every click on the button.
    void OnClickBtn();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void ButtonClick();
    void CalendarDeactivate(const QPoint &globalPos);
    void DayClick(QObject *sender, const QString &date);
    void TodayClick();

    TNoxPickerButton *FButton;
    QPointer<TCalendarForm> FCalendarForm;
    TCalenderAlign FCalenderAlign = caRIGHT;
    TPickerEditStyle FPickerEditStyle = TCalendarForm::pesStandard;
    bool FCloseClick = false;
    bool FAutoSelect = true;
    THolidayNames FHolidayNames;
};
