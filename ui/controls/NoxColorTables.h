#pragma once

#include "TVistaQuadButton.h"
#include "TVistaQuadCheckBox.h"

#include <QRgb>

/// Every fixed colour of the styled controls, as #RRGGBB numbers.
namespace NoxColorTables {

enum class TFaceState { Normal, Hover, Pressed, Disabled };

/// Four gradient colours and the frame colour of a button face.
struct TFaceColors {
    QRgb C1, C2, C3, C4, F;
};

TFaceColors ButtonFace(TVistaQuadButton::TStyle style, TFaceState state);
QRgb ButtonFocusColor(TVistaQuadButton::TStyle style);
QRgb ButtonTextColor(TVistaQuadButton::TStyle style, bool enabled);

/// Top and bottom gradient colour and frame of the check box's box.
struct TBoxColors {
    QRgb T, B, F;
};

TBoxColors CheckBoxColors(TVistaQuadCheckBox::TStyle style, bool enabled, bool hover);
QRgb CheckBoxFocusColor(TVistaQuadCheckBox::TStyle style);
/// Second outline while hovered; 0 when the style has none.
bool CheckBoxHoverRing(TVistaQuadCheckBox::TStyle style, QRgb *color);
QRgb CheckBoxMarkColor(TVistaQuadCheckBox::TStyle style, bool enabled);
QRgb CheckBoxCaptionColor(TVistaQuadCheckBox::TStyle style, bool enabled);

/// The gradient progress bar.
constexpr QRgb ProgressFill1 = 0x99C4E6;  // (153, 196, 230)
constexpr QRgb ProgressFill2 = 0x5FA2D8;  // (95, 162, 216)
constexpr QRgb ProgressRest1 = 0xCACED0;  // (202, 206, 208)
constexpr QRgb ProgressRest2 = 0xEDEFEF;  // (237, 239, 239)
constexpr QRgb ProgressFrame = 0xBFC2C4;  // (191, 194, 196)

/// Shadow line of an etched 3-D frame.
constexpr QRgb EtchedShadow = 0xA0A0A0;

/// Link labels of the about box.
constexpr QRgb LinkColor = 0xBBE0F7;  // (187, 224, 247)

/// Tab strip defaults: inactive, active and hovered tab bands 1..4, outline.
constexpr QRgb TabDefaultColor[4] = {0xECF0F2, 0xD9E0E4, 0xCED7DC, 0xB2C0C9};
constexpr QRgb TabDefaultActive[4] = {0xEFF2F3, 0xDCE2E6, 0xD8DFE3, 0xE6EAED};
constexpr QRgb TabDefaultOver[4] = {0xDFEDF7, 0xBFDAEF, 0xAFD1EB, 0xCFE3F3};
constexpr QRgb TabDefaultLine = 0x8AA4B4;
constexpr QRgb TabStripColor = 0xEBE9E2;

/// Grid colour styles, in the order of TListViewColors::TDSGStyle.
struct TListViewStyleColors {
    QRgb Header[4];
    QRgb Bar[2];
    QRgb BarSelected[2];
    QRgb BarFocused[2];
    QRgb Line;
    QRgb LineFocused;
    QRgb Mods[2];
};
extern const TListViewStyleColors ListViewStyles[5];

/// Grid check-box columns.
constexpr QRgb GridCheckFill = 0xF8F8F8;
constexpr QRgb GridCheckFrame = 0x515151;
constexpr QRgb GridCheckCross = 0x0BA365;

/// Menu schemes: one row per TMenuColors role, one column per TNoxMenuDesigner::TMenuDesign.
extern const QRgb MenuSchemes[28][7];

/// A new tool bar's own background and frame (otherwise the blue scheme).
constexpr QRgb ToolBarStartBack = 0xBFDBFF;
constexpr QRgb ToolBarStartFrame = 0x6AAEDE;

} // namespace NoxColorTables
