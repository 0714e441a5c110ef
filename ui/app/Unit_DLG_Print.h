#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class TVistaQuadButton;

/// The printer selection before every print: the system's printers, the
/// printer's own settings, print or cancel.
class TDLG_Print : public QDialog
{
    Q_OBJECT
public:
    /// The printer object of a queue, which the "Einstellungen" button sets up.
    using TPrinterProvider = std::function<QPrinter &(const QString &name)>;

    /// printerIndex preselects a printer (the first when out of range).
    TDLG_Print(int printerIndex, TPrinterProvider printer, QWidget *parent = nullptr);

    /// The printer chosen: the list's index, -1 when there is none.
    int PrinterIndex() const { return FPrinterIndex; }

private:
    /// Enables "Einstellungen" while a printer is chosen.
    void UpdateActions();
    void Button_SetupClick();
    void Button_PrintClick();

    TPrinterProvider FPrinter;
    int FPrinterIndex;
    QLabel *Label_Info;
    QComboBox *ComboBox_Printer;
    TVistaQuadButton *Button_Help;
    TVistaQuadButton *Button_Setup;
    TVistaQuadButton *Button_Print;
    TVistaQuadButton *Button_Cancel;
};
