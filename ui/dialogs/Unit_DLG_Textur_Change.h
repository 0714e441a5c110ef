#pragma once

#include "TDialogShape.h"
#include "Unit_Var.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>

#include <memory>
#include <vector>

class TVistaQuadButton;

/// One tile of the texture chooser: a 100 x 100 picture of texture 1..15 with
/// a frame around it, both made on the parent control and deleted with the
/// tile. The frame of the texture in use is always blue; the others show a
/// grey frame only under the mouse. A click on a tile that is not in use
/// emits OnClick.
class TTexturObject : public QObject
{
    Q_OBJECT

public:
    /// The picture's top left corner at (X, Y) of AControl.
    TTexturObject(QWidget *AControl, int X, int Y, int ATexturIndex, bool AActiveIndex);
    ~TTexturObject() override;
    TTexturObject(const TTexturObject &) = delete;
    TTexturObject &operator=(const TTexturObject &) = delete;

    int TexturIndex() const { return FTexturIndex; }
    bool ActiveIndex() const { return FActiveIndex; }
    QLabel *Image() const { return FImage; }
    TDialogShape *Shape() const { return FShape; }

signals:
    void OnClick(TTexturObject *sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadPicture();

    QPointer<TDialogShape> FShape;
    QPointer<QLabel> FImage;
    int FTexturIndex;
    bool FActiveIndex;
    bool FDown = false;
};

/// The texture chooser "Hintergrundmuster wählen": the fifteen built-in
/// textures as tiles, three rows of five, the one in use framed. A click on
/// another tile stores its number in the design record's TexturIndex and
/// closes with Accepted; "Abbrechen" or Esc closes with Rejected and changes
/// nothing. The background mode is left as it is.
class TDLG_Textur_Change : public QDialog
{
    Q_OBJECT

public:
    /// design must outlive the dialog; only its TexturIndex is written.
    explicit TDLG_Textur_Change(TDesignData &design, QWidget *parent = nullptr);
    ~TDLG_Textur_Change() override;

    /// The texture number in the design record (the one picked after Accepted).
    int TexturIndex() const { return FDesign.TexturIndex; }
    /// Tile 1..15; nullptr outside.
    TTexturObject *Tile(int number) const;

private:
    void TexturClick(TTexturObject *sender);

    TDesignData &FDesign;
    std::vector<std::unique_ptr<TTexturObject>> FTexturObject;
    TVistaQuadButton *Button_Help;
    TVistaQuadButton *Button_Cancel;
};
