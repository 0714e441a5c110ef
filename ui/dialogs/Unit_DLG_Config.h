#pragma once

#include "Unit_Var.h"

#include <QDialog>

class QComboBox;
class QLabel;
class TNoxDsgGroupBox;
class TVistaQuadButton;
class TVistaQuadCheckBox;

/// The settings dialog "Einstellungen": the program options outside the
/// designer panel (holidays and their region: a German federal state, an
/// Austrian Land or a Swiss Kanton, own appointments and the
/// ages at birthdays, the page margin, the colour chooser, the sample photo).
///
/// It edits copies: the getters return what was handed in until the user
/// presses OK, then what the controls show. After an Accepted result the
/// caller calls ApplyTo (and stores ShowAges) and redraws the page.
class TDLG_Config : public QDialog
{
    Q_OBJECT

public:
    /// showAges: the "Alter anzeigen" option (setting `Alter` of `[CONFIG]`).
    TDLG_Config(const TDesignData &design, const TProgramOptions &options, bool showAges,
                QWidget *parent = nullptr);

    bool ShowHolidays() const { return FShowHolidays; }
    int HolidayRegion() const { return FHolidayRegion; }
    bool ShowTermine() const { return FShowTermine; }
    bool ShowAges() const { return FShowAges; }
    int PageMargin() const { return FPageMargin; }
    bool OwnColorDialog() const { return FOwnColorDialog; }
    bool UseSamplePhoto() const { return FUseSamplePhoto; }

    /// Writes the six values into the design record and the options.
    void ApplyTo(TDesignData &design, TProgramOptions &options) const;

private:
    void Button_OKClick();

    bool FShowHolidays;
    int FHolidayRegion;
    bool FShowTermine;
    bool FShowAges;
    int FPageMargin;
    bool FOwnColorDialog;
    bool FUseSamplePhoto;

    TNoxDsgGroupBox *GroupBox_Sheet;
    TNoxDsgGroupBox *GroupBox_Program;
    TVistaQuadCheckBox *CheckBox_Holidays;
    QLabel *Label_Region;
    QComboBox *ComboBox_Region;
    TVistaQuadCheckBox *CheckBox_Termine;
    TVistaQuadCheckBox *CheckBox_Alter;
    QLabel *Label_Space;
    QComboBox *ComboBox_Space;
    QLabel *Label_Space2;
    TVistaQuadCheckBox *CheckBox_SeparatColors;
    TVistaQuadCheckBox *CheckBox_ShowDemoPicture;
    TVistaQuadButton *Button_Help;
    TVistaQuadButton *Button_OK;
    TVistaQuadButton *Button_Cancel;
};
