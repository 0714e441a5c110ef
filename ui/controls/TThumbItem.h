#pragma once

#include "ThumbnailPicture.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

class QDrag;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QObject;

/// MIME type of a tile being dragged: its file path as UTF-8. Drop targets
/// of the program take the tile itself as the drag source (ThumbFile); other
/// programs get the file as a URI list.
inline constexpr char ThumbItemMimeType[] = "application/x-nox-lumisto-thumbitem";

/// One tile of the thumbnail browser: a small picture of a file (or its
/// file-type icon) above its name, in three looks (normal, mouse over,
/// selected). Tag() is its index in the browser.
class TThumbItem : public QWidget
{
    Q_OBJECT

public:
    explicit TThumbItem(QWidget *parent = nullptr);

    /// Stores file, name and picture and repaints. A null picture leaves the
    /// tile without one.
    void CreateThumbItem(const QString &thumbFile, const QString &thumbName, const QImage &thumbBitmap);
    /// The picture of a file-type icon: drawn centred, its corner colour transparent.
    void SetThumbIcon(const QImage &icon);

    QString ThumbFile() const { return FThumbFile; }
    QString ThumbName() const { return FThumbName; }
    QImage ThumbPic() const { return FThumbPic; }
    bool IsIcon() const { return FIsIcon; }

    bool Selected() const { return FSelected; }
    void SetSelected(bool selected);
    bool Enter() const { return FEnter; }
    /// The mouse has left the tile (also when no leave event came, as
    /// while a popup menu held the mouse).
    void MouseLeft();
    bool FlatStyle() const { return FFlatStyle; }
    void SetFlatStyle(bool flat);
    /// Automatic: the tile starts a drag of itself when the left button is
    /// pressed and moved.
    bool AutoDrag() const { return FAutoDrag; }
    void SetAutoDrag(bool automatic) { FAutoDrag = automatic; }

    /// The drag a moved press starts: the file as the tile's own kind and as
    /// a link for file managers, shown with the program's copy cursor.
    QDrag *CreateDrag();

    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    /// The name as drawn in a band of that width: cut with "..." when it is
    /// too wide; `fromLeft` tells that it is drawn from the left edge.
    static QString ShortenedName(const QString &name, const QFontMetrics &metrics, int bandWidth, bool *fromLeft);
    /// The name shown: the tile name, or the file name without folder.
    QString ShownName() const;

signals:
    void OnMouseEnter(TThumbItem *item);
    void OnMouseLeave(TThumbItem *item);
    void Pressed(TThumbItem *item);
    void DoubleClicked(TThumbItem *item);
    void ContextMenuRequested(TThumbItem *item, const QPoint &globalPos);
    void DragOver(TThumbItem *item, QDragMoveEvent *event);
    void DragDrop(TThumbItem *item, QDropEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void StartDrag();

    QString FThumbFile;
    QString FThumbName;
    QImage FThumbPic;
    bool FIsIcon = false;
    bool FEnter = false;
    bool FSelected = false;
    bool FFlatStyle = false;
    bool FAutoDrag = false;
    int FTag = -1;
    QPoint FPressPos;
    bool FPressed = false;
};

/// The file a drag carries: a tile's ThumbFile when the source is a tile,
/// else the first local file of a URI list (a file manager's drag); empty
/// for anything else.
QString DraggedFile(const QMimeData *mime, const QObject *source);
