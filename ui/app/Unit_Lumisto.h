#pragma once

#include "CalendarPeriod.h"
#include "Lumisto_Preview.h"
#include "Lumisto_Start.h"
#include "RenderContext.h"
#include "TDesignDocument.h"
#include "Unit_PreparedPictures.h"
#include "Unit_Var.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QTimer;
class QToolButton;
class TArchivPanel;
class TColorShape;
class TDatabaseAppointmentSource;
class TNoxMenuDesigner;
class TNoxPopupMenu;
class TNoxTabsControl;
class TNoxToolBar;
class TPresetTile;
class TSQLiteDatabase;
class TVistaQuadButton;
class TVistaQuadCheckBox;

/// The main window: tool bar, page preview and designer panel. Building it
/// prepares the folders, the database and the settings and renders the first
/// sheet; a failure there shows its error box and raises EFatalStop.
/// Destroying it writes the settings file.
class TForm_Lumisto : public QWidget
{
    Q_OBJECT
public:
    explicit TForm_Lumisto(const TStartPaths &paths, QWidget *parent = nullptr);
    ~TForm_Lumisto() override;

    /// Draws the current sheet into the page.
    void RenderPage();
    /// Mode 0 shows the page in the preview, mode 1 prints it.
    void ShowPage(int mode);
    void SetFitMode(TFitMode mode);
    /// Applies preset 1..10 (0: none) to the design in one edit, and puts the
    /// design's caption into the caption field.
    void ApplyDesign(int preset);
    /// Takes a whole design (a preset applied, a template) in one edit, fitted
    /// to what the panel can show; an unreadable background picture is
    /// reported once and dropped.
    void TakeDesign(TDesignData design);
    void SetBackMode(int mode);
    /// Asks for a new colour of the design's field; on OK stores it.
    void ChooseColor(TColor TDesignData::*field);

    void TB_SaveClick();
    void TB_PrintClick();

    /// The design the window shows; edits go through Document().
    const TDesignData &Design() const { return FDocument->Data(); }
    TDesignDocument &Document() { return *FDocument; }
    TProgramOptions &Options() { return FOptions; }
    TSQLiteDatabase &Database() { return *FDatabase; }
    TRenderContext RenderContext();
    /// The rendered page, 2480 x 3508.
    const QImage &Page() const { return FPage; }
    TFitMode FitMode() const { return FFitMode; }
    /// How often RenderPage ran.
    int RenderCount() const { return FRenderCount; }
    TPreparedPictures &PreparedPictures() { return FPictures; }
    /// The printer object of the named queue, kept for the run so the
    /// settings made in the print dialog reach the jobs. Raises ELumistoError.
    QPrinter &PrinterFor(const QString &name);
    /// The program's print dialog; on "Drucken" its printer becomes the
    /// options' printer and true is returned.
    bool ChoosePrinter(QWidget *parent);
    /// The layout that the archive panel is put into.
    QWidget *ArchivePanel() const { return FPanelArchiv; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Start-up steps.
    void PrepareFolders(const TStartPaths &paths);
    void OpenDatabase(const TStartPaths &paths);
    void LoadSettingsAndFillPanel();
    /// The window's keys: each command's action gets its keys, acting in the
    /// whole window, whatever control has the focus.
    void AssignKeys();
    void SaveSettings();

    // Building the window.
    void BuildToolBar();
    void BuildMenus();
    void BuildPreview();
    void BuildPanel();
    QWidget *BuildPropertyGroups();
    QWidget *BuildDesignTiles();
    TColorShape *AddColorShape(QWidget *parent, const QString &name, TColor TDesignData::*field, int x, int y);
    TVistaQuadCheckBox *AddCheckBox(QWidget *parent, const QString &name, const QString &caption, int x, int y);
    TVistaQuadButton *AddButton(QWidget *parent, const QString &name, const QString &caption, int x, int y, int w);

    /// The design was edited: the panel, the enabled states and the page follow.
    void DesignChanged();
    /// Brings the panel's controls in line with the design; the caption field
    /// only when the caption changed since shown.
    void ShowDesignInPanel(const TDesignData &shown);
    /// Enables the commands and buttons that depend on the pictures and the
    /// archive selection.
    void UpdateActions();
    /// Redraws; FRedrawOk tells whether the sheet was drawn. The error box
    /// is left out while FQuietRedraw is set.
    void Redraw();
    /// Puts a picture in through put (which redraws), previous being the one
    /// there before; a picture that cannot be drawn is not taken.
    void TakePicture(const std::function<void(const QString &)> &put, QString previous, const QString &file);
    void TakePhoto(const QString &file);
    void TakeBackPicture(const QString &file);
    /// After a sheet that could not be drawn: drops the photo or the
    /// background picture that stands in the way; true when the sheet was
    /// drawn without it.
    bool DropUnreadablePictures();
    /// A photo deleted or moved since it was chosen: named in a message and
    /// taken off the sheet.
    void DropMissingPhoto();
    void ReportMissingPhoto(const QString &missing);
    /// The width of the preview's vertical scroll bar while it shows, else 0.
    int VertScrollBarWidth() const;
    /// What the panel can show: a listed font, one of the four background modes.
    void FitToPanel(TDesignData &design) const;
    /// The font list's entry for name (as the list spells it), else "Arial".
    QString ListedFont(const QString &name) const;
    void DropMenu(QMenu *menu, QAction *button);
    void FillMonthAndYear();

    // Handlers.
    void TabsControl_DesignerChange();
    void ComboBox_MonthChange();
    void ComboBox_YearChange();
    void ComboBox_FontChange();
    void ComboBox_SmoothWidthChange();
    void Button_TextClick();
    void Button_BackPicture_ChangeClick();
    void Button_Textur_ChangeClick();
    void PM_PictureAlignClick(int tag);
    void PM_Picture_OpenClick();
    void PM_Picture_ClearClick();
    void TB_ConfigClick();
    void TB_HelpClick();
    void TB_InfoClick();

    // The dialogs of the templates, appointments, year calendar, title page
    // and picture archive.
    void ConnectWorkflows();
    void TB_TermineClick();
    void PM_Vorlage_SaveClick();
    void PM_Vorlage_OpenClick();
    void PM_Assistent_JahrClick();
    void PM_Assistent_TitelClick();
    void PM_Picture_ArchivClick();
    bool ArchiveSelected() const;
    void LoadArchives();

    TStartPaths FPaths;
    std::unique_ptr<TSQLiteDatabase> FDatabase;
    std::unique_ptr<TDatabaseAppointmentSource> FAppointments;
    std::unique_ptr<QPrinter> FPrinter;
    TDesignDocument *FDocument = nullptr;
    /// The design the panel was last brought in line with.
    TDesignData FShown;
    TProgramOptions FOptions;
    /// The period of the calendar last shown in the year dialog, for the
    /// title page's title; none until the year dialog was opened.
    std::optional<TCalendarPeriod> FCalendarPeriod;
    TPreparedPictures FPictures;
    QImage FPage;
    TFitMode FFitMode = fmWide;
    QPoint FLastDown{-1, -1};
    int FRenderCount = 0;
    bool FRedrawOk = true;
    bool FQuietRedraw = false;

    TNoxMenuDesigner *FMenuDesigner = nullptr;
    TNoxToolBar *NoxToolBar_Menu = nullptr;
    QAction *TB_Picture = nullptr;
    QAction *TB_Termine = nullptr;
    QAction *TB_Vorlagen = nullptr;
    QAction *TB_Save = nullptr;
    QAction *TB_Print = nullptr;
    QAction *TB_Assistent = nullptr;
    QAction *TB_Fit = nullptr;
    QAction *TB_Config = nullptr;
    QAction *TB_Help = nullptr;
    QAction *TB_Info = nullptr;
    QAction *TB_Close = nullptr;
    TNoxPopupMenu *PopupMenu_Picture = nullptr;
    TNoxPopupMenu *PopupMenu_Vorlagen = nullptr;
    TNoxPopupMenu *PopupMenu_Assistent = nullptr;
    TNoxPopupMenu *PopupMenu_Fit = nullptr;
    TNoxPopupMenu *PopupMenu_BackAlign = nullptr;
    QAction *PM_Picture_Open = nullptr;
    QAction *PM_Picture_Clear = nullptr;
    QAction *PM_Picture_Archiv = nullptr;
    QAction *PM_Vorlage_Save = nullptr;
    QAction *PM_Vorlage_Open = nullptr;
    QAction *PM_Assistent_Jahr = nullptr;
    QAction *PM_Assistent_Titel = nullptr;
    QAction *PM_Fit_Wide = nullptr;
    QAction *PM_Fit_High = nullptr;
    QAction *PM_Fit_None = nullptr;

    QScrollArea *ScrollBox_Preview = nullptr;
    QWidget *FPreviewArea = nullptr;
    TPreviewImage *Image_Preview = nullptr;
    QWidget *Shape_Dummy = nullptr;

    QWidget *Panel_Designer = nullptr;
    TArchivPanel *FArchivPanel = nullptr;
    TNoxTabsControl *TabsControl_Designer = nullptr;
    QScrollArea *ScrollBox_Property = nullptr;
    QScrollArea *ScrollBox_Designs = nullptr;
    QWidget *FPanelArchiv = nullptr;

    QComboBox *ComboBox_Month = nullptr;
    QComboBox *ComboBox_Year = nullptr;
    QComboBox *ComboBox_Font = nullptr;
    QComboBox *ComboBox_SmoothWidth = nullptr;
    QLineEdit *Edit_Text = nullptr;
    TVistaQuadCheckBox *CheckBox_Back = nullptr;
    TVistaQuadCheckBox *CheckBox_Grad = nullptr;
    TVistaQuadCheckBox *CheckBox_Textur = nullptr;
    TVistaQuadCheckBox *CheckBox_None = nullptr;
    TVistaQuadCheckBox *CheckBox_Head = nullptr;
    TVistaQuadCheckBox *CheckBox_DaysBack = nullptr;
    TVistaQuadCheckBox *CheckBox_Frame = nullptr;
    TVistaQuadCheckBox *CheckBox_Smooth = nullptr;
    TVistaQuadCheckBox *CheckBox_Horlin = nullptr;
    TVistaQuadCheckBox *CheckBox_Verlin = nullptr;
    TVistaQuadButton *Button_Textur_Change = nullptr;
    TVistaQuadButton *Button_BackPicture_Change = nullptr;
    TVistaQuadButton *Button_BackAlign = nullptr;
    TVistaQuadButton *Button_BackClear = nullptr;
    TVistaQuadButton *Button_Text = nullptr;
    QList<QPair<TColorShape *, TColor TDesignData::*>> FColorShapes;
    QList<TPresetTile *> FPresetTiles;
    bool FPresetTilesDrawn = false;
    QTimer *Timer_Settings = nullptr;
};
