#pragma once

#include "TNoxImageList.h"

#include <QPointer>
#include <QWidget>

/// Frame around a group of controls, with an optional image and a caption that
/// interrupts the frame. Frame and caption take a second colour while the
/// keyboard focus is inside the group.
class TNoxDsgGroupBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(QColor BorderFocusColor READ BorderFocusColor WRITE SetBorderFocusColor)

public:
    enum TBorderStyle { bsNone, bsSingle, bsDouble };
    Q_ENUM(TBorderStyle)
    enum TCaptionPosition { cpTopLeft, cpTopRight, cpTopCenter, cpBottomLeft, cpBottomRight, cpBottomCenter };
    Q_ENUM(TCaptionPosition)

    explicit TNoxDsgGroupBox(QWidget *parent = nullptr);
    ~TNoxDsgGroupBox() override;

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &caption);
    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor &color);
    QColor BorderFocusColor() const { return FBorderFocusColor; }
    void SetBorderFocusColor(const QColor &color);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);
    TCaptionPosition CaptionPosition() const { return FCaptionPosition; }
    void SetCaptionPosition(TCaptionPosition position);
    TNoxImageList *Images() const { return FImages; }
    void SetImages(TNoxImageList *images);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool RoundEdges() const { return FRoundEdges; }
    void SetRoundEdges(bool value);
    /// 3-D look: wider client margins; a double frame becomes an etched one.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    bool Focused() const { return FFocused; }

    /// Where image and caption sit.
    QRect CaptionRect() const;
    /// The rectangle the frame is drawn along.
    QRect FrameRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FocusChanged(QWidget *now);
    void UpdateClientArea();
    bool HasCaptionOrImage() const;
    QImage CurrentImage() const;

    QString FCaption;
    bool FTransparent = false;
    QColor FBorderColor;
    QColor FBorderFocusColor;
    bool FFocused = false;
    int FImageIndex = -1;
    QPointer<TNoxImageList> FImages;
    TBorderStyle FBorderStyle = bsSingle;
    TCaptionPosition FCaptionPosition = cpTopLeft;
    bool FRoundEdges = false;
    bool FCtl3D = false;
    QMetaObject::Connection FFocusConnection;
};
