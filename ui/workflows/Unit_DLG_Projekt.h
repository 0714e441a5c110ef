#pragma once

#include "CalendarPeriod.h"
#include "Output_YearPages.h"
#include "RenderContext.h"
#include "TDesignDocument.h"
#include "Unit_DatabaseAppointmentSource.h"
#include "Unit_StoreArchive.h"
#include "Unit_Var.h"
#include "Workflow_YearJob.h"

#include <QDialog>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;

class QScrollArea;
class QToolButton;
class TArchivChoice;
class TNoxFilesThumbs;
class TNoxPopupMenu;
class TNoxProgressBar;
class TNoxToolBar;
class TPeriodBar;
class TPhotoSuggestMenu;
class TSQLiteDatabase;
class TVistaQuadButton;

/// The picture of a month tile: shows the rendered sheet, opens a picture
/// on a click and takes dropped thumbnails and files.
class TTileImage : public QWidget
{
    Q_OBJECT

public:
    explicit TTileImage(QWidget *parent = nullptr);
    void SetPicture(const QImage &picture);
    QImage Picture() const { return FPicture; }
    /// Until its picture comes: an empty page naming the month.
    void SetPlaceholder(const QString &month);
    bool IsPlaceholder() const { return !FPlaceholder.isEmpty(); }

signals:
    void Clicked();
    void Entered();
    void Left();
    /// Asks whether a drag may drop here.
    void DragOverAsked(QObject *source, const QMimeData *mime, bool *accept);
    void Dropped(QObject *source, const QMimeData *mime);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QImage FPicture;
    QString FPlaceholder;
};

/// One month tile of the year dialog: the month sheet's preview with a
/// hover frame, the caption edit and its button. Renders through the
/// dialog's context.
class TPhotoObject : public QObject
{
    Q_OBJECT

public:
    /// The controls are made on `control` with the picture's top left at
    /// (x, y); the preview is rendered by UpdatePreview or handed in by
    /// ShowPreview.
    TPhotoObject(QWidget *control, int x, int y, const QString &fileName, int year, int month,
                 const QImage &buttonBitmap, const QString &text, const TRenderContext *context);
    ~TPhotoObject() override;

    QString FileName() const { return FFileName; }
    /// A picture drawn for the previous photo is no longer this tile's.
    void SetFileName(const QString &fileName)
    {
        FFileName = fileName;
        ++FGeneration;
    }
    int Year() const { return FYear; }
    int Month() const { return FMonth; }
    QString Text() const { return FText; }
    /// Also puts the text into the caption edit.
    void SetText(const QString &text);
    /// Places the controls with the picture's top left at (x, y).
    void MoveTo(int x, int y);
    /// Numbers the controls ("Image_3") after the tile's place in the calendar.
    void SetNumber(int number);
    TYearPage Page() const { return {FFileName, FMonth, FYear, FText}; }
    /// The caption's name in messages: "Bildtext März".
    QString CaptionField() const;

    /// Renders the month and shows it; false after a message when the sheet
    /// could not be drawn (the tile then shows an empty page).
    bool UpdatePreview();
    /// Shows a preview rendered elsewhere (null: an empty page) and sets the hint.
    void ShowPreview(const QImage &preview);
    /// Shows the placeholder until the preview drawn elsewhere comes; returns
    /// the number that preview has to bring along.
    quint64 AwaitPreview();
    /// The preview drawn elsewhere, shown unless the tile changed since it was
    /// asked for (generation is what AwaitPreview returned); false when dropped.
    bool TakePreview(quint64 generation, const QImage &preview);

    /// Whether a drag may be dropped: a thumbnail of the program, or a
    /// picture file from the file manager.
    bool DragOver(QObject *source, const QMimeData *mime) const;
    /// A drop: the dragged file becomes the tile's photo when it exists.
    void DragDrop(QObject *source, const QMimeData *mime);
    void ImageClick();
    void ButtonClick();

    TTileImage *Image() const { return FImage; }
    QLineEdit *Edit() const { return FEdit; }
    TVistaQuadButton *Button() const { return FButton; }

private:
    void EditChange(const QString &text);
    void SetFrameColor(QRgb colour);

    QWidget *FShape;
    TTileImage *FImage;
    QLineEdit *FEdit;
    TVistaQuadButton *FButton;
    /// Counts the tile's changes, so a preview drawn for an earlier state is dropped.
    quint64 FGeneration = 0;

    QString FFileName;
    int FYear;
    int FMonth;
    QString FText;
    const TRenderContext *FContext;
};

/// The year calendar assistant ("Jahreskalender erstellen"): a month tile
/// for each month of the calendar's period (12 to 18 months from any month;
/// at first January to December of the main window's year) in the current
/// design, each with its own
/// photo and caption, the picture archives as a strip to drag from, project
/// opening and saving, and the year export and print as a job the dialog
/// watches (and the user may cancel) while the window keeps running.
class TDLG_Projekt : public QDialog
{
    Q_OBJECT

public:
    TDLG_Projekt(TSQLiteDatabase &db, const TDesignData &design, const TProgramOptions &options,
                 QWidget *owner = nullptr);
    /// The year of the main window's design as it stands when the dialog opens.
    TDLG_Projekt(TSQLiteDatabase &db, const TDesignDocument &document, const TProgramOptions &options,
                 QWidget *owner = nullptr)
        : TDLG_Projekt(db, document.Data(), options, owner)
    {
    }
    ~TDLG_Projekt() override;

    /// The printer choice before the year is printed (the program's print
    /// dialog): the printer's name, nothing when cancelled. May raise
    /// ELumistoError. Without one, the options' printer is used unasked.
    using TPrinterChoice = std::function<std::optional<QString>(QWidget *parent)>;
    void SetPrinterDialog(TPrinterChoice dialog) { FPrinterDialog = std::move(dialog); }

    /// Tile of page 1..TileCount() (page m is month m of a January calendar),
    /// for the dialog's menus that fill tiles.
    TPhotoObject *FotoObject(int page) const { return FFotoObject.at(size_t(page - 1)).get(); }
    int TileCount() const { return int(FFotoObject.size()); }
    bool ProgressAction() const { return FProgressAction; }
    /// The year of the calendar's first month.
    int Year() const { return FPeriod.FirstYear(); }
    TCalendarPeriod Period() const { return FPeriod; }
    /// Shows the tiles of period; each month that stays in it keeps its
    /// photo and caption, only months new to it are rendered.
    void SetPeriod(const TCalendarPeriod &period);
    /// The running export or print, null when idle.
    TYearJob *Job() const { return FJob.get(); }
    /// Whether tile previews are still being drawn; PreviewsDone follows.
    bool PreviewsPending() const { return FPendingPreviews > 0; }

    QString SelectedArchivID() const;
    QString SelectedArchivName() const;
    /// The photos of the archive the strip shows.
    QStringList ArchivFiles() const;
    bool LoadProjekt(const QString &projektID);
    /// Puts the file names and captions into the tiles in page order.
    void ApplyProjekt(const QStringList &files, const QStringList &captions);
    bool SaveProjekt(const QString &projektID, const QString &projektName);
    /// The tiles as pages, in the period's order.
    QList<TYearPage> Pages() const;

signals:
    /// Every tile asked for has its preview (or its error was shown).
    void PreviewsDone();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void CreateFotoObjects();
    void FreeFotoObjects();
    void StartProgress(const QString &statusText);
    void StopProgress();
    /// Enables the commands (menu items, tool buttons and keys) for the state.
    void UpdateActions();
    void LoadArchiv();
    void TB_Projekt_OpenClick();
    void TB_Projekt_SaveClick();
    void TB_HelpClick();
    void TB_CloseClick();
    void PM_Export_PDFClick();
    /// The PDF for the print shop: the save dialog opens on that file type.
    void PM_Export_PrintShopClick();
    /// The check before printing: marks the tiles with findings and lists them.
    void PM_Export_CheckClick();
    void PM_Export_JPGClick();
    void PM_Export_PrintClick();
    void ComboBox_ArchiveChange();
    void MakeActions();
    void ExportPdf(int filterIndex);
    void StartJob(TYearJobKind kind, const QString &target,
                  const std::optional<TPrintShopOptions> &printShop = std::nullopt);
    void JobFinished(TYearJobResult result, const QString &error);
    void ScrollTiles(int delta);
    void PopupExportMenu();
    void BuildLayout();
    void ArrangeTiles();
    /// Queues the previews of the tiles given (all when empty); each shows
    /// its placeholder until its picture comes.
    void RenderTiles(const QList<int> &only = {});
    /// One queued preview came: shown if its tile is still there and
    /// unchanged; the errors of the previews are shown once all came.
    void PreviewArrived(const QPointer<TPhotoObject> &tile, quint64 generation, const QImage &preview,
                        const QString &error);
    /// Shows the tiles of period, keeping the tiles of months that stay;
    /// returns the pages of new tiles, not yet rendered.
    QList<int> PlaceTiles(const TCalendarPeriod &period);
    void DropTile(std::unique_ptr<TPhotoObject> tile);
    bool AskToQuit() const;

    TNoxToolBar *NoxToolBar_Menu;
    TPeriodBar *Panel_Period;
    QAction *TB_Projekt_Open;
    QAction *TB_Projekt_Save;
    QAction *TB_Export;
    QAction *TB_Suggest;
    TPhotoSuggestMenu *PopupMenu_Suggest;
    QAction *TB_Help;
    QAction *TB_Close;
    /// The tiles scrolled by key: to the left and to the right.
    QAction *Action_TilesLeft;
    QAction *Action_TilesRight;
    QScrollArea *ScrollBox_Projekt;
    QWidget *Shape_Dummy;
    QWidget *Panel_Archiv;
    TNoxFilesThumbs *ScrollBox_Archiv;
    QWidget *Panel_Archiv_Menu;
    QComboBox *ComboBox_Archive;
    QWidget *Panel_Status;
    QLabel *Label_Status;
    TNoxProgressBar *Progress_Status;
    TVistaQuadButton *Button_Cancel;
    TNoxPopupMenu *PopupMenu_Export;
    QAction *PM_Export_Check;
    QAction *PM_Export_PDF;
    QAction *PM_Export_PrintShop;
    QAction *PM_Export_JPG;
    QAction *PM_Export_Print;

    TSQLiteDatabase &FDb;
    const TDesignData FDesign;
    const TProgramOptions FOptions;
    TDatabaseAppointmentSource FAppointments;
    const TRenderContext FContext;
    TCalendarPeriod FPeriod;
    std::vector<std::unique_ptr<TPhotoObject>> FFotoObject;
    std::unique_ptr<TArchivChoice> FArchivChoice;
    TPrinterChoice FPrinterDialog;
    bool FProgressAction = false;
    bool FChangeLocked = false;
    bool FClosing = false;
    std::unique_ptr<TYearJob> FJob;
    QImage FButtonGlyph;
    int FPendingPreviews = 0;
    QStringList FPreviewErrors;
    /// Emptied first when the dialog goes: no preview arrives at a dialog being torn down.
    std::unique_ptr<TTilePreviewQueue> FPreviews;
};
