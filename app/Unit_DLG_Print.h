#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPrinter;
class QTimer;
class TVistaQuadButton;

/// The printer selection before every print: the system's printers, the
/// printer's own settings, print or cancel.
class TDLG_Print : public QDialog
{
    Q_OBJECT
public:
    /// printerIndex preselects a printer (the first when out of range);
    /// printer is set up by the "Einstellungen" button for this run.
    TDLG_Print(int printerIndex, QPrinter &printer, QWidget *parent = nullptr);

    /// The printer chosen: the list's index, -1 when there is none.
    int PrinterIndex() const { return FPrinterIndex; }

private:
    void Timer1Timer();
    void Button_SetupClick();
    void Button_PrintClick();

    QPrinter &FPrinter;
    int FPrinterIndex;
    QLabel *Label_Info;
    QComboBox *ComboBox_Printer;
    TVistaQuadButton *Button_Help;
    TVistaQuadButton *Button_Setup;
    TVistaQuadButton *Button_Print;
    TVistaQuadButton *Button_Cancel;
    QTimer *Timer1;
};
