#pragma once

#include "Platform_Threads.h"

#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "TThumbItem.h"
#include "ThumbnailPicture.h"

class QDragMoveEvent;
class QDropEvent;
class TThumbsProgress;

/// Tile size steps of the thumbnail browser.
enum TThumbsSize { ts80, ts90, ts100, ts110, ts120, ts130, ts140, ts150, ts160, tsDefault };

/// Tile shape: tall, wide or square.
enum TThumbsOrientation { toPortrait, toLandscape, toRactangle };

/// Whether a tile drags itself when pressed and moved.
enum TThumbsDragMode { dmManual, dmAutomatic };

/// What an entry added with AddThumbObject carries besides its file.
struct TItemData
{
    QString ID;
    QString Name;
    QString Datei;        ///< full path
    QString Beschreibung; ///< description
};

/// Scrolling panel that shows a list of files as a grid of thumbnail tiles,
/// with selection, keys, double click, a popup menu per tile and dragging of
/// tiles. It knows nothing about archives; it reports what the user does
/// through its signals.
///
/// The tiles appear at once; their pictures are made on all cores (from the
/// desktop's shared thumbnail cache where it has them) and painted as they
/// come, so the window stays responsive. ThumbsLoaded() tells when the last
/// picture of a build has arrived.
class TNoxFilesThumbs : public QScrollArea
{
    Q_OBJECT

public:
    /// At most this many tiles are built; further entries stay in the list.
    static constexpr int MaxThumbs = 1000;

    explicit TNoxFilesThumbs(QWidget *parent = nullptr);
    ~TNoxFilesThumbs() override;

    TThumbsSize ThumbsSize() const { return FThumbsSize; }
    void SetThumbsSize(TThumbsSize size);
    TThumbsOrientation ThumbsOrientation() const { return FThumbsOrientation; }
    void SetThumbsOrientation(TThumbsOrientation orientation);
    int DefaultWidth() const { return FDefaultWidth; }
    void SetDefaultWidth(int width);
    int DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(int height);
    /// The tile size the current step and orientation give.
    QSize ThumbSize() const { return QSize(FThumbWidth, FThumbHeight); }

    int ThumbIndex() const { return FThumbIndex; }
    QString ThumbFile() const { return FThumbFile; }
    TThumbsDragMode ThumbsDragMode() const { return FThumbsDragMode; }
    void SetThumbsDragMode(TThumbsDragMode mode);
    bool PreViewSelf() const { return FPreViewSelf; }
    void SetPreViewSelf(bool value) { FPreViewSelf = value; }
    /// What opens a file on a double click or Return when PreViewSelf is set
    /// (the desktop's program for it, handed in by the window).
    void SetFileOpener(std::function<void(const QString &file)> opener) { FFileOpener = std::move(opener); }
    /// What reads the pictures of the tiles.
    void SetPictureDecoder(TPictureDecoder decode) { FPictureDecoder = std::move(decode); }
    bool ShowOnlyIcons() const { return FShowOnlyIcons; }
    void SetShowOnlyIcons(bool value) { FShowOnlyIcons = value; }
    bool ShowProgress() const { return FShowProgress; }
    void SetShowProgress(bool value) { FShowProgress = value; }
    bool FlatStyle() const { return FFlatStyle; }
    void SetFlatStyle(bool flat);
    /// Read and write the desktop's thumbnail cache (on by default).
    bool UseThumbnailCache() const { return FUseThumbnailCache; }
    void SetUseThumbnailCache(bool value) { FUseThumbnailCache = value; }

    /// The popup menu every tile opens; PopupItem() is the tile it opened on.
    QMenu *ItemPopupMenu() const { return FItemPopupMenu; }
    void SetItemPopupMenu(QMenu *menu) { FItemPopupMenu = menu; }
    TThumbItem *PopupItem() const { return FPopupItem; }

    /// Files dragged from the desktop's file manager onto the browser are
    /// reported by FilesDropped (off by default).
    void SetAcceptFileDrops(bool accept);

    /// Appends a file with its data; rebuilds the tiles when doUpdate.
    TItemData *AddThumbObject(const QString &aID, const QString &aName, const QString &aDatei,
                              const QString &aBeschreibung, bool doUpdate);
    /// The data of an entry; null outside the list or for an entry without.
    TItemData *GetThumbObject(int index) const;
    int GetThumbsCount() const { return int(FThumbsList.size()); }
    /// Replaces the list by these files and rebuilds the tiles.
    void SetThumbsFilesList(const QStringList &items);
    /// Fills items with the browser's file paths in order.
    void GetThumbsFilesList(QStringList &items) const;
    /// Removes an entry and its tile; then no tile is selected and the rest
    /// close the gap.
    void DeleteThumbObject(int index);
    /// Removes every entry and tile (not while tiles are being built).
    void ClearThumbs();
    /// Rebuilds all tiles from the list.
    void CreateThumbsItems();
    /// Lays the tiles out again in the grid.
    void ArrangeThumbs();
    /// The hint lines of an entry.
    QStringList CreateThumbHint(int index) const;

    /// The tiles built (at most MaxThumbs), index = list index.
    int ThumbItemCount() const { return int(FThumbsItems.size()); }
    TThumbItem *ThumbItem(int index) const;
    /// True while pictures of the last build are still being made.
    bool ThumbsLoading() const { return FPending > 0; }

    /// Grid place of tile `index` for tiles of `tile` size in a browser of
    /// `browserWidth`: the first at (10, 10), 6 pixels apart, a new row when
    /// the next tile would reach beyond the width less 20.
    static QPoint GridPlace(int index, const QSize &tile, int browserWidth);

signals:
    void OnSelected(QObject *sender);
    void OnPressDelete(int index);
    void OnPressReturn(int index);
    void AfterCreateItems();
    void ItemClick(TThumbItem *sender);
    void ItemDblClick(TThumbItem *sender);
    void ItemDragOver(TThumbItem *sender, QDragMoveEvent *event);
    void ItemDragDrop(TThumbItem *sender, QDropEvent *event);
    /// Every picture of the last build has arrived.
    void ThumbsLoaded();
    /// Existing files dropped from outside (see SetAcceptFileDrops).
    void FilesDropped(const QStringList &files);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void UpdateTileSize();
    void RemoveAllTiles();
    void CancelLoading();
    void PlaceTiles();
    void StartPictures(const std::vector<int> &indexes);
    void PictureArrived(quint64 generation, const QPointer<TThumbItem> &tile, const TThumbPicture &picture);
    void ItemPressed(TThumbItem *tile);
    void ItemDoubleClicked(TThumbItem *tile);
    void ItemContextMenu(TThumbItem *tile, const QPoint &globalPos);
    void SelectIndex(int index);
    void Deselect();
    void OpenPreview(const QString &file) const;
    QString ItemFile(int index) const;
    QString ItemName(int index) const;
    QStringList LocalFiles(const QDropEvent *event) const;

    TThumbsSize FThumbsSize = ts100;
    int FThumbWidth = 100;
    int FThumbHeight = 151;
    int FDefaultWidth = 100;
    int FDefaultHeight = 151;
    TThumbsOrientation FThumbsOrientation = toPortrait;
    QStringList FThumbsList;
    std::vector<std::unique_ptr<TItemData>> FItemData; // parallel to FThumbsList
    std::vector<TThumbItem *> FThumbsItems;             // children of the contents
    int FThumbIndex = -1;
    QString FThumbFile;
    TThumbsDragMode FThumbsDragMode = dmManual;
    bool FPreViewSelf = true;
    std::function<void(const QString &file)> FFileOpener;
    TPictureDecoder FPictureDecoder;
    bool FShowOnlyIcons = false;
    bool FThumbsCreated = false;
    bool FShowProgress = true;
    bool FFlatStyle = false;
    bool FUseThumbnailCache = true;
    bool FAcceptFileDrops = false;
    QWidget *FContents;
    QWidget *FShapeSpace;
    TThumbsProgress *FProgress = nullptr;
    QPointer<QMenu> FItemPopupMenu;
    QPointer<TThumbItem> FPopupItem;

    quint64 FGeneration = 0;
    int FPending = 0;
    int FLoadTotal = 0;
    std::shared_ptr<std::atomic<bool>> FCancel;
    TStartedPool FPool{QThread::idealThreadCount()}; // last: waits for its jobs before the rest goes
};
