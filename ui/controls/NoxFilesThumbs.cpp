/*
 * Shows files as a scrolling grid of tiles, each with a picture preview or a file-type icon. The
 * files live in FThumbsList, with an optional FItemData entry at the same index. CreateThumbsItems
 * rebuilds one TThumbItem per file, lays them out with PlaceTiles and hands picture files to a
 * worker pool. Workers decode off the GUI thread and queue each result to PictureArrived, which
 * drops stale results by the generation number that CancelLoading raises. Tile signals drive
 * selection, preview and the outgoing signals; keys, file drops and resizing are handled on the
 * scroll area.
 */
#include "NoxFilesThumbs.h"

#include "Platform_Message.h"
#include "TThumbItem.h"
#include "TThumbsProgress.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QCursor>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QThread>
#include <QUrl>

namespace {

// One size step: the tile width and its height for portrait and landscape tiles; toRactangle uses
// the width as the height.
struct TSizeStep
{
    int Width, Portrait, Landscape;
};

// ts80 .. ts160
constexpr TSizeStep SizeSteps[] = {{80, 123, 67},   {90, 137, 74},   {100, 151, 81},
                                   {110, 164, 88},  {120, 178, 95},  {130, 192, 102},
                                   {140, 206, 109}, {150, 220, 116}, {160, 234, 123}};

// Gap between tiles in both directions; GridMargin is the blank border left of and above the first
// tile.
constexpr int TileGap = 6;
constexpr int GridMargin = 10;
constexpr int MinDefaultSize = 80;

// The picture of a tile leaves room for the frame and the name band.
QSize PictureBox(int tileWidth, int tileHeight) { return QSize(tileWidth - 10, tileHeight - 26); }

// The desktop's 32 x 32 icon for the file's type, on a white square whose
// corner colour the tile treats as transparent.
QImage FileTypeIcon(const QString &path, const QStyle *style)
{
    // Falls back from the type's theme icon to its generic theme icon, then to the style's plain
    // file icon.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(path);
    QIcon icon = QIcon::fromTheme(mime.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(mime.genericIconName());
    if (icon.isNull())
        icon = style->standardIcon(QStyle::SP_FileIcon);
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    icon.paint(&painter, image.rect());
    return image;
}
} // namespace

TNoxFilesThumbs::TNoxFilesThumbs(QWidget *parent)
    : QScrollArea(parent), FContents(new QWidget), FShapeSpace(new QWidget(FContents)),
      FCancel(std::make_shared<std::atomic<bool>>(false))
{
    resize(400, 300);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    // Not widget-resizable: PlaceTiles sizes FContents itself to fit every row.
    setWidgetResizable(false);
    FContents->setObjectName(QStringLiteral("ThumbsContents"));
    FContents->setAutoFillBackground(false);
    FShapeSpace->setObjectName(QStringLiteral("ShapeSpace"));
    // FShapeSpace is a spacer that PlaceTiles moves below the last row; its bottom fixes the
    // content height and so the scroll range.
    FShapeSpace->setGeometry(GridMargin, GridMargin, 50, 4);
    setWidget(FContents);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    viewport()->setAutoFillBackground(true);
}

TNoxFilesThumbs::~TNoxFilesThumbs()
{
    // Cancelling first lets tasks still queued or running return early; waiting keeps any task
    // from running on after the widget is gone.
    CancelLoading();
    FPool.WaitForDone();
}

void TNoxFilesThumbs::UpdateTileSize()
{
    // tsDefault takes the default width and height; any other size indexes SizeSteps. E.g. the
    // step {100, 151, 81} gives 100 x 151 for portrait, 100 x 81 for landscape and 100 x 100 for
    // toRactangle.
    if (FThumbsSize == tsDefault) {
        FThumbWidth = FDefaultWidth;
        FThumbHeight = FDefaultHeight;
        return;
    }
    const TSizeStep &step = SizeSteps[FThumbsSize];
    FThumbWidth = step.Width;
    switch (FThumbsOrientation) {
    case toPortrait: FThumbHeight = step.Portrait; break;
    case toLandscape: FThumbHeight = step.Landscape; break;
    case toRactangle: FThumbHeight = step.Width; break;
    }
}

void TNoxFilesThumbs::SetThumbsSize(TThumbsSize size)
{
    FThumbsSize = size;
    UpdateTileSize();
    // Size and orientation rebuild every tile and restart picture loading; the default width and
    // height only recompute the size for the next build.
    CreateThumbsItems();
}

void TNoxFilesThumbs::SetThumbsOrientation(TThumbsOrientation orientation)
{
    FThumbsOrientation = orientation;
    UpdateTileSize();
    CreateThumbsItems();
}

void TNoxFilesThumbs::SetDefaultWidth(int width)
{
    FDefaultWidth = qMax(width, MinDefaultSize);
    UpdateTileSize();
}

void TNoxFilesThumbs::SetDefaultHeight(int height)
{
    FDefaultHeight = qMax(height, MinDefaultSize);
    UpdateTileSize();
}

void TNoxFilesThumbs::SetThumbsDragMode(TThumbsDragMode mode)
{
    FThumbsDragMode = mode;
    for (TThumbItem *tile : FThumbsItems)
        tile->SetAutoDrag(mode == dmAutomatic);
}

void TNoxFilesThumbs::SetFlatStyle(bool flat)
{
    FFlatStyle = flat;
    for (TThumbItem *tile : FThumbsItems)
        tile->SetFlatStyle(flat);
    if (FProgress)
        FProgress->SetFlatStyle(flat);
}

void TNoxFilesThumbs::SetAcceptFileDrops(bool accept)
{
    FAcceptFileDrops = accept;
    // A scroll area gets its drag events through its viewport.
    viewport()->setAcceptDrops(accept);
}

TItemData *TNoxFilesThumbs::AddThumbObject(const QString &aID, const QString &aName, const QString &aDatei,
                                           const QString &aBeschreibung, bool doUpdate)
{
    // FThumbsList and FItemData stay index-parallel: each added file appends to both.
    auto itemData = std::make_unique<TItemData>(TItemData{aID, aName, aDatei, aBeschreibung});
    TItemData *result = itemData.get();
    FThumbsList.append(aDatei);
    FItemData.push_back(std::move(itemData));
    if (doUpdate)
        CreateThumbsItems();
    return result;
}

TItemData *TNoxFilesThumbs::GetThumbObject(int index) const
{
    if (index < 0 || index >= int(FItemData.size()))
        return nullptr;
    return FItemData[size_t(index)].get();
}

void TNoxFilesThumbs::SetThumbsFilesList(const QStringList &items)
{
    ClearThumbs();
    FThumbsList = items;
    FItemData.clear();
    // Null entries keep both lists the same length. For them ItemFile falls back to FThumbsList,
    // the tile gets no name and its hint is the path alone.
    FItemData.resize(size_t(items.size()));
    CreateThumbsItems();
}

void TNoxFilesThumbs::GetThumbsFilesList(QStringList &items) const
{
    items = FThumbsList;
}

TThumbItem *TNoxFilesThumbs::ThumbItem(int index) const
{
    if (index < 0 || index >= int(FThumbsItems.size()))
        return nullptr;
    return FThumbsItems[size_t(index)];
}

void TNoxFilesThumbs::DeleteThumbObject(int index)
{
    // An index past the tiles (a file beyond MaxThumbs) removes only the data and list entries.
    if (index >= 0 && index < FThumbsList.size()) {
        if (index < int(FThumbsItems.size())) {
            TThumbItem *tile = FThumbsItems[size_t(index)];
            FThumbsItems.erase(FThumbsItems.begin() + index);
            // Later: the delete may come from the tile's own event.
            tile->hide();
            tile->deleteLater();
        }
        FItemData.erase(FItemData.begin() + index);
        FThumbsList.removeAt(index);
        // Renumbering keeps each tile's Tag equal to its index, which selection and key handling
        // rely on.
        for (size_t i = 0; i < FThumbsItems.size(); ++i)
            FThumbsItems[i]->SetTag(int(i));
    }
    Deselect();
    FThumbIndex = -1;
    FThumbFile.clear();
    if (FThumbsItems.empty())
        PlaceTiles(); // no tiles: only the scroll range shrinks
    else
        ArrangeThumbs();
}

void TNoxFilesThumbs::ClearThumbs()
{
    // FThumbsCreated is set while CreateThumbsItems runs, so a clear can't cut into a rebuild.
    if (FThumbsCreated || FThumbsItems.empty())
        return;
    RemoveAllTiles();
    FItemData.clear();
    FThumbsList.clear();
    FThumbIndex = -1;
    FThumbFile.clear();
    PlaceTiles();
    viewport()->update();
    emit OnSelected(nullptr);
    emit AfterCreateItems();
}

void TNoxFilesThumbs::RemoveAllTiles()
{
    // Loading is cancelled first, so results still in flight are ignored instead of reaching tiles
    // that are being deleted.
    CancelLoading();
    for (TThumbItem *tile : FThumbsItems) {
        tile->hide();
        tile->deleteLater();
    }
    FThumbsItems.clear();
    FPopupItem.clear();
}

void TNoxFilesThumbs::CancelLoading()
{
    // The old flag is shared with every task started so far and tells them to stop; a fresh flag
    // is made so that tasks started later don't begin cancelled.
    FCancel->store(true);
    FPool.Clear();
    FCancel = std::make_shared<std::atomic<bool>>(false);
    // Results already posted to the event queue carry the old generation and are dropped by
    // PictureArrived; FPending restarts because their count no longer applies.
    ++FGeneration;
    FPending = 0;
    FLoadTotal = 0;
    if (FProgress) {
        FProgress->deleteLater();
        FProgress = nullptr;
    }
}

QString TNoxFilesThumbs::ItemFile(int index) const
{
    const TItemData *itemData = GetThumbObject(index);
    return itemData ? itemData->Datei : FThumbsList.value(index);
}

QString TNoxFilesThumbs::ItemName(int index) const
{
    const TItemData *itemData = GetThumbObject(index);
    return itemData ? itemData->Name : QString();
}

QStringList TNoxFilesThumbs::CreateThumbHint(int index) const
{
    const TItemData *itemData = GetThumbObject(index);
    // Without item data the hint is the bare path; with it, an empty name, file or description
    // line is left out.
    if (!itemData)
        return {FThumbsList.value(index)};
    QStringList lines;
    for (const QString &line : {itemData->Name, itemData->Datei, itemData->Beschreibung})
        if (!line.isEmpty())
            lines.append(line);
    return lines;
}

void TNoxFilesThumbs::CreateThumbsItems()
{
    // FThumbsCreated keeps ClearThumbs and ArrangeThumbs out until the rebuild ends.
    FThumbsCreated = true;
    FThumbIndex = -1;
    FThumbFile.clear();
    RemoveAllTiles();
    emit OnSelected(nullptr);
    verticalScrollBar()->setValue(0);

    int count = int(FThumbsList.size());
    // Files beyond MaxThumbs stay in the lists but get no tile.
    if (count > MaxThumbs) {
        count = MaxThumbs;
        ShowMessageBox(QStringLiteral("Es können nicht alle Dateien angezeigt werden,\r\n"
                                      "da die max. Zahl für Vorschaubilder erreicht wurde!"),
                       TMsgDlgType::Information, -1, TMsgButtons::OK);
    }
    // Tiles take drops only when someone listens; else drops reach the browser.
    const bool dropsOnTiles = isSignalConnected(QMetaMethod::fromSignal(&TNoxFilesThumbs::ItemDragDrop));
    std::vector<int> pictures;
    FThumbsItems.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QString file = ItemFile(i);
        auto *tile = new TThumbItem(FContents);
        tile->resize(FThumbWidth, FThumbHeight);
        tile->SetTag(i);
        tile->setToolTip(CreateThumbHint(i).join(QLatin1Char('\n')));
        tile->SetFlatStyle(FFlatStyle);
        tile->SetAutoDrag(FThumbsDragMode == dmAutomatic);
        tile->setAcceptDrops(dropsOnTiles);
        tile->CreateThumbItem(file, ItemName(i), QImage());
        connect(tile, &TThumbItem::Pressed, this, &TNoxFilesThumbs::ItemPressed);
        connect(tile, &TThumbItem::DoubleClicked, this, &TNoxFilesThumbs::ItemDoubleClicked);
        connect(tile, &TThumbItem::ContextMenuRequested, this, &TNoxFilesThumbs::ItemContextMenu);
        connect(tile, &TThumbItem::DragOver, this, &TNoxFilesThumbs::ItemDragOver);
        connect(tile, &TThumbItem::DragDrop, this, &TNoxFilesThumbs::ItemDragDrop);
        FThumbsItems.push_back(tile);
        const QFileInfo info(file);
        // A path that isn't an existing regular file keeps its empty tile and loads nothing.
        if (!info.isFile())
            continue;
        // Non-pictures, or every file when FShowOnlyIcons is set, get their icon at once; picture
        // indexes are collected in tile order.
        if (FShowOnlyIcons || !IsThumbPictureFile(file))
            tile->SetThumbIcon(FileTypeIcon(file, style()));
        else
            pictures.push_back(i);
    }
    PlaceTiles();
    for (TThumbItem *tile : FThumbsItems)
        tile->show();
    StartPictures(pictures);
    FThumbsCreated = false;
    emit AfterCreateItems();
    // With no pictures to load, FPending is 0 here, so ThumbsLoaded follows AfterCreateItems at
    // once; otherwise PictureArrived emits it.
    if (FPending == 0)
        emit ThumbsLoaded();
}

void TNoxFilesThumbs::StartPictures(const std::vector<int> &indexes)
{
    FPending = int(indexes.size());
    // FPending counts the results still due; FLoadTotal holds the whole batch for the progress
    // text.
    FLoadTotal = FPending;
    if (FPending == 0)
        return;
    if (FShowProgress) {
        FProgress = new TThumbsProgress(viewport());
        FProgress->SetFlatStyle(FFlatStyle);
        FProgress->SetRange(0, FLoadTotal);
        FProgress->SetStatusText(QStringLiteral("0 von %1 Dateien").arg(FLoadTotal));
        FProgress->move((viewport()->width() - FProgress->width()) / 2,
                        (viewport()->height() - FProgress->height()) / 2);
        FProgress->show();
        FProgress->raise();
    }
    // Everything the task reads is copied into its lambda; it uses this only to post the result
    // back.
    const quint64 generation = FGeneration;
    const QSize box = PictureBox(FThumbWidth, FThumbHeight);
    const bool useCache = FUseThumbnailCache;
    // In display order: the tiles at the top get their pictures first.
    for (const int index : indexes) {
        // The QPointer turns null if the tile is deleted before the picture arrives.
        QPointer<TThumbItem> tile(FThumbsItems[size_t(index)]);
        const QString path = ItemFile(index);
        FPool.Start([this, cancel = FCancel, generation, tile, path, box, useCache, decode = FPictureDecoder]() {
            // Checked before and after decoding: a cancelled load skips the work and posts
            // nothing.
            if (cancel->load())
                return;
            const TThumbPicture picture = MakeThumbPicture(path, box, useCache, decode);
            if (cancel->load())
                return;
            // Queued to the widget's thread, where PictureArrived can touch the tiles.
            QMetaObject::invokeMethod(
                this, [this, generation, tile, picture]() { PictureArrived(generation, tile, picture); },
                Qt::QueuedConnection);
        });
    }
}

void TNoxFilesThumbs::PictureArrived(quint64 generation, const QPointer<TThumbItem> &tile,
                                     const TThumbPicture &picture)
{
    // A result from before the last cancel is dropped without touching FPending, which
    // CancelLoading reset.
    if (generation != FGeneration)
        return;
    // A deleted tile still counts down FPending, so the batch can finish.
    if (tile) {
        // Picture replaces the tile's image and Icon swaps in the file-type icon; any other kind
        // leaves the tile as it is.
        if (picture.Kind == TThumbKind::Picture)
            tile->CreateThumbItem(tile->ThumbFile(), tile->ThumbName(), picture.Picture);
        else if (picture.Kind == TThumbKind::Icon)
            tile->SetThumbIcon(FileTypeIcon(tile->ThumbFile(), style()));
    }
    --FPending;
    if (FProgress) {
        // E.g. a batch of 10 with 7 still pending shows 3 von 10 Dateien.
        const int done = FLoadTotal - FPending;
        FProgress->SetPosition(done);
        FProgress->SetStatusText(QStringLiteral("%1 von %2 Dateien").arg(done).arg(FLoadTotal));
    }
    if (FPending == 0) {
        if (FProgress) {
            FProgress->deleteLater();
            FProgress = nullptr;
        }
        emit ThumbsLoaded();
    }
}

// Where tile number index would go at browserWidth, by the same wrapping rule as PlaceTiles but
// without moving anything. A tile wraps when the next one plus a gap would pass browserWidth - 20.
// Tiles 100 wide in a width of 400 sit at x = 10, 116 and 222, and the fourth starts a new row,
// since 328 + 106 = 434 > 380.
QPoint TNoxFilesThumbs::GridPlace(int index, const QSize &tile, int browserWidth)
{
    int x = GridMargin;
    int y = GridMargin;
    for (int i = 0; i < index; ++i) {
        const int nextX = x + tile.width() + TileGap;
        if (nextX + tile.width() + TileGap > browserWidth - 20) {
            x = GridMargin;
            y += tile.height() + TileGap;
        } else {
            x = nextX;
        }
    }
    return QPoint(x, y);
}

void TNoxFilesThumbs::PlaceTiles()
{
    int x = GridMargin;
    int y = GridMargin;
    // Starting at GridMargin - TileGap puts the spacer at GridMargin when there are no tiles.
    int bottom = GridMargin - TileGap;
    for (TThumbItem *tile : FThumbsItems) {
        tile->move(x, y);
        bottom = y + tile->height();
        const int nextX = x + tile->width() + TileGap;
        if (nextX + tile->width() + TileGap > width() - 20) {
            x = GridMargin;
            y = bottom + TileGap;
        } else {
            x = nextX;
        }
    }
    FShapeSpace->move(GridMargin, bottom + TileGap);
    // The contents are as wide as the viewport and end at the spacer's bottom, which sets the
    // vertical scroll range.
    FContents->resize(viewport()->width(), FShapeSpace->y() + FShapeSpace->height());
}

void TNoxFilesThumbs::ArrangeThumbs()
{
    if (FThumbsCreated || FThumbsItems.empty())
        return;
    verticalScrollBar()->setValue(0);
    PlaceTiles();
}

void TNoxFilesThumbs::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, so the viewport has its new size before the tiles and the
    // progress bar are placed.
    QScrollArea::resizeEvent(event);
    ArrangeThumbs();
    if (FProgress)
        FProgress->move((viewport()->width() - FProgress->width()) / 2,
                        (viewport()->height() - FProgress->height()) / 2);
}

void TNoxFilesThumbs::Deselect()
{
    if (TThumbItem *old = ThumbItem(FThumbIndex))
        old->SetSelected(false);
}

void TNoxFilesThumbs::SelectIndex(int index)
{
    Deselect();
    TThumbItem *tile = ThumbItem(index);
    // An invalid index leaves nothing selected: index -1 and an empty file.
    FThumbIndex = tile ? index : -1;
    FThumbFile = tile ? tile->ThumbFile() : QString();
    if (tile)
        tile->SetSelected(true);
}

void TNoxFilesThumbs::OpenPreview(const QString &file) const
{
    if (FPreViewSelf && FFileOpener && QFileInfo::exists(file))
        FFileOpener(file);
}

void TNoxFilesThumbs::ItemPressed(TThumbItem *tile)
{
    if (focusPolicy() != Qt::NoFocus && isEnabled())
        setFocus(Qt::MouseFocusReason);
    SelectIndex(tile->Tag());
    emit OnSelected(tile);
    emit ItemClick(tile);
}

void TNoxFilesThumbs::ItemDoubleClicked(TThumbItem *tile)
{
    FThumbIndex = tile->Tag();
    FThumbFile = tile->ThumbFile();
    OpenPreview(FThumbFile);
    emit OnSelected(tile);
    emit ItemDblClick(tile);
}

void TNoxFilesThumbs::ItemContextMenu(TThumbItem *tile, const QPoint &globalPos)
{
    if (!FItemPopupMenu)
        return;
    FPopupItem = tile;
    // The menu holds the mouse, so the tile hears of no leave: once the menu
    // is gone, a tile the mouse is no longer over loses its hover look.
    connect(FItemPopupMenu, &QMenu::aboutToHide, tile, [tile] {
        if (!tile->rect().contains(tile->mapFromGlobal(QCursor::pos())))
            tile->MouseLeft();
    }, Qt::SingleShotConnection);
    FItemPopupMenu->popup(globalPos);
}

void TNoxFilesThumbs::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *bar = verticalScrollBar();
    const int view = viewport()->height();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete: {
        // Ctrl+Del and the like belong to the window's menus.
        if (event->key() == Qt::Key_Delete && (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            QScrollArea::keyPressEvent(event);
            return;
        }
        // With nothing selected, Return, Enter and Delete do nothing but are still accepted.
        TThumbItem *tile = ThumbItem(FThumbIndex);
        if (!tile)
            break;
        FThumbFile = tile->ThumbFile();
        if (event->key() == Qt::Key_Delete) {
            emit OnPressDelete(FThumbIndex);
        } else {
            OpenPreview(FThumbFile);
            emit OnPressReturn(FThumbIndex);
        }
        break;
    }
    case Qt::Key_Left:
        // With nothing selected (-1), Left does nothing; Right goes to tile 0 whenever there is
        // one, since -1 < count - 1.
        if (FThumbIndex > 0 && FThumbIndex - 1 < ThumbItemCount()) {
            SelectIndex(FThumbIndex - 1);
            const TThumbItem *tile = ThumbItem(FThumbIndex);
            // Scrolls just enough to bring the new tile's top into view, 4 pixels clear.
            if (tile->y() < bar->value())
                bar->setValue(tile->y() - 4);
            emit OnSelected(this);
        }
        break;
    case Qt::Key_Right:
        if (FThumbIndex < ThumbItemCount() - 1) {
            SelectIndex(FThumbIndex + 1);
            const TThumbItem *tile = ThumbItem(FThumbIndex);
            if (tile->y() + tile->height() > bar->value() + view)
                bar->setValue(tile->y() + tile->height() - view + 4);
            emit OnSelected(this);
        }
        break;
    // Up and Down scroll 30 pixels and the page keys scroll by the widget's height; the scroll bar
    // clamps each value to its range.
    case Qt::Key_Up: bar->setValue(bar->value() - 30); break;
    case Qt::Key_Down: bar->setValue(bar->value() + 30); break;
    case Qt::Key_PageUp: bar->setValue(bar->value() - height()); break;
    case Qt::Key_PageDown: bar->setValue(bar->value() + height()); break;
    case Qt::Key_Home: bar->setValue(0); break;
    case Qt::Key_End: bar->setValue(bar->maximum()); break;
    default: QScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

QStringList TNoxFilesThumbs::LocalFiles(const QDropEvent *event) const
{
    QStringList files;
    // Tiles of this program are not files from outside.
    if (qobject_cast<const TThumbItem *>(event->source()) || !event->mimeData()->hasUrls())
        return files;
    // Only local paths to existing regular files count; folders and remote URLs are skipped.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files.append(url.toLocalFile());
    return files;
}

void TNoxFilesThumbs::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering is judged like a move, so a drag is accepted from its first event.
    dragMoveEvent(event);
}

void TNoxFilesThumbs::dragMoveEvent(QDragMoveEvent *event)
{
    if (FAcceptFileDrops && !LocalFiles(event).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TNoxFilesThumbs::dropEvent(QDropEvent *event)
{
    // The files are checked again at drop time, and a drop with no usable file is refused.
    const QStringList files = FAcceptFileDrops ? LocalFiles(event) : QStringList();
    if (files.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit FilesDropped(files);
}
