#pragma once

#include "CalendarPeriod.h"
#include "Platform_Dialogs.h"
#include "TDesignDocument.h"
#include "Unit_StoreCover.h"
#include "Unit_TitlePage.h"
#include "Unit_Var.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QPainter;
class QPrinter;
class QScrollArea;
class QTimer;
class TNoxDsgGroupBox;
class TNoxMenuDesigner;
class TNoxTabsControl;
class TNoxToolBar;
class TSQLiteDatabase;
class TTitelShape;
class TVistaQuadButton;

/// The title with the years of a period that reaches into a second year in
/// its two forms ("Lumisto 2027/2028", "Lumisto 2027/28"): a year or pair of
/// years at the end of the title is replaced, otherwise the years are added.
/// Empty for a period within one year.
QStringList PeriodTitles(const QString &title, const TCalendarPeriod &period);

/// The printer choice before a print: shows the print dialog and gives the
/// printer set up for the job (it stays the caller's), null when cancelled.
using TTitelPrinterDialog = std::function<QPrinter *(QWidget *parent)>;

/// "Titelseite gestalten": designs the title page of a year calendar with a
/// live preview, keeps named covers in the database, exports and prints the
/// page. Its last state is read from the settings file (section COVER) when
/// it is created and written back whenever it is destroyed.
///
/// The main window creates it with itself as parent, its design record, its
/// options (the current year names the exported file and the first title;
/// PageMargin and OwnColorDialog are read too), the open database and the
/// settings file, shows it with exec() and destroys it.
class TDLG_Titel : public QDialog
{
    Q_OBJECT

public:
    TDLG_Titel(QWidget *parent, const TDesignData &design, const TProgramOptions &options,
               TSQLiteDatabase &database, const QString &settingsFile);
    /// The title page of the main window's design, following its record.
    TDLG_Titel(QWidget *parent, const TDesignDocument &document, const TProgramOptions &options,
               TSQLiteDatabase &database, const QString &settingsFile)
        : TDLG_Titel(parent, document.Data(), options, database, settingsFile)
    {
    }
    ~TDLG_Titel() override;

    /// The printer choice of the print button (the program's print dialog).
    /// Without one, the desktop's print dialog is shown.
    void SetPrinterDialog(TTitelPrinterDialog dialog) { FPrinterDialog = std::move(dialog); }
    /// The system colour dialog used while OwnColorDialog is off (the own
    /// chooser is reached through PromptColor). Without one, Qt's dialog.
    void SetSystemColorDialog(TColorHandler dialog) { FSystemColorDialog = std::move(dialog); }

    /// The period of the calendar the title page is for. One that reaches
    /// into a second year is offered for the title by Button_TitelJahr.
    void SetCalendarPeriod(const TCalendarPeriod &period);

    /// The title page as the dialog shows it now.
    TTitlePageData PageData() const;
    /// The dialog's state as a cover row or the settings file hold it.
    TCoverRecord CoverState() const;
    const QString &Picture1() const { return FPicture1; }
    const QString &Picture2() const { return FPicture2; }
    int LayoutIndex() const { return FLayoutIndex; }

    /// Reads the cover of that identifier into the dialog; false, with the
    /// dialog unchanged, when there is no such row.
    bool LoadCover(const QString &coverID);
    /// Saves the dialog's state over the cover of that identifier, or as a
    /// new cover of that name when the identifier is empty.
    bool SaveCover(const QString &coverID, const QString &name);
    /// Renders the title page at full scale into the 2480 x 3508 raster.
    void RenderTitel(QPainter &canvas) const;

    /// Enables the delete and swap buttons by the photos chosen (every second).
    void Timer1Timer();

private:
    void BuildToolBar();
    void BuildPreview();
    void BuildDesigner();
    QWidget *BuildPropertyPanel();
    QWidget *BuildLayoutsPanel();
    bool eventFilter(QObject *watched, QEvent *event) override;

    void FormCreate();
    void FormDestroy();
    /// The title texts in the form the settings file and the database keep;
    /// false after the warning when one cannot be kept.
    bool TextsStorable();
    void done(int result) override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void TabsControl_DesignerChange();
    void Button_TitelClick();
    void ComboBox_FontNameChange();
    void ComboBox_FontSizeChange();
    void Shape_FontColorMouseUp();
    void Shape_Layout1MouseEnter(TTitelShape *shape);
    void Shape_Layout1MouseLeave(TTitelShape *shape);
    void Shape_Layout1MouseUp(TTitelShape *shape);
    void Shape_Picture1MouseUp(TTitelShape *shape);
    void Button_Picture_DeleteClick(int slot);
    void Button_Picture_SwapClick();
    void TB_Projekt_OpenClick();
    void TB_Projekt_SaveClick();
    void TB_ExportClick();
    void TB_PrintClick();
    void TB_HelpClick();
    void TB_CloseClick();

    /// Draws the preview; false after the error box.
    bool UpdatePreview();
    void UpdatePictureThumb(int slot);
    void ChoosePicture(int slot);
    void UpdateLayoutShapes();
    void ChooseFontColor();
    void LoadCoverSettings();
    void SaveCoverSettings();
    void ApplyCover(const TCoverRecord &cover, bool layoutValid);
    void SelectFont(const QString &name);
    void PrintTitel(QPrinter &printer);
    TRenderContext Context() const;

    const TDesignData &FDesign;
    const TProgramOptions &FOptions;
    TSQLiteDatabase &FDatabase;
    QString FSettingsFile;
    TTitelPrinterDialog FPrinterDialog;
    TColorHandler FSystemColorDialog;
    std::unique_ptr<QPrinter> FOwnPrinter;

    bool FChangeLocked = false;
    QString FPicture1;
    QString FPicture2;
    int FLayoutIndex = 1;
    // A period within one year offers nothing; SetCalendarPeriod gives the real one.
    TCalendarPeriod FCalendarPeriod = TCalendarPeriod::WholeYear(2000);

    TNoxMenuDesigner *NoxMenuDesigner1 = nullptr;
    TNoxToolBar *NoxToolBar_Menu = nullptr;
    QAction *TB_Projekt_Open = nullptr;
    QAction *TB_Projekt_Save = nullptr;
    QAction *TB_Export = nullptr;
    QAction *TB_Print = nullptr;
    QAction *TB_Help = nullptr;
    QAction *TB_Close = nullptr;
    QScrollArea *ScrollBox_Preview = nullptr;
    QLabel *Image_Preview = nullptr;
    QWidget *Panel_Designer = nullptr;
    TNoxTabsControl *TabsControl_Designer = nullptr;
    QWidget *Panel_Property = nullptr;
    QWidget *Panel_Layouts = nullptr;
    QLineEdit *Edit_Titel = nullptr;
    TVistaQuadButton *Button_Titel = nullptr;
    QToolButton *Button_TitelJahr = nullptr;
    QMenu *PopupMenu_TitelJahr = nullptr;
    QLineEdit *Edit_Untertitel = nullptr;
    TVistaQuadButton *Button_Untertitel = nullptr;
    QComboBox *ComboBox_FontName = nullptr;
    TTitelShape *Shape_FontColor = nullptr;
    QComboBox *ComboBox_FontSize = nullptr;
    TTitelShape *Shape_Picture1 = nullptr;
    TTitelShape *Shape_Picture2 = nullptr;
    QLabel *Image_Picture1 = nullptr;
    QLabel *Image_Picture2 = nullptr;
    TVistaQuadButton *Button_Picture1_Open = nullptr;
    TVistaQuadButton *Button_Picture1_Delete = nullptr;
    TVistaQuadButton *Button_Picture2_Open = nullptr;
    TVistaQuadButton *Button_Picture2_Delete = nullptr;
    TVistaQuadButton *Button_Picture_Swap = nullptr;
    QLineEdit *Edit_Copyright = nullptr;
    TVistaQuadButton *Button_Copyright = nullptr;
    TTitelShape *Shape_Layout[4] = {};
    QTimer *Timer1 = nullptr;
};
