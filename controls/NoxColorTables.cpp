#include "NoxColorTables.h"

namespace NoxColorTables {

namespace {

// Rows: normal, hover, pressed.
constexpr TFaceColors ButtonTable[7][3] = {
    // sBLUE
    {{0xDEEEFC, 0xC3DBF6, 0xB3D1F4, 0xCEE2F9, 0x6F9DD9},
     {0xFFFCD9, 0xFFE793, 0xFFD649, 0xFFE282, 0xEF9F26},
     {0xFDD5AA, 0xFAAD60, 0xF89837, 0xFACC7D, 0xE27200}},
    // sGRAY
    {{0xFCFCFC, 0xEBEBEB, 0xDCDCDC, 0xD0CECF, 0x707070},
     {0xEEF1F8, 0xE5ECF4, 0xCFE2E6, 0xC5D9E0, 0x3288A9},
     {0xCFE2E6, 0xC5D9E0, 0xB3CED7, 0xB9D5DB, 0x818181}},
    // sSILVER
    {{0xF0F2F4, 0xE7EAED, 0xDADEE2, 0xC8CFD5, 0x9AA7B2},
     {0xEBECEE, 0xD5DADD, 0xC0C7CF, 0xDADFE2, 0x959796},
     {0xBDC6CD, 0xA2AEB9, 0x8F9CA9, 0xBFC7CE, 0x7C8A96}},
    // sFlatSky
    {{0xC0DCF3, 0xC0DCF3, 0xC0DCF3, 0xC0DCF3, 0xC0DCF3},
     {0xDFE9F5, 0xDFE9F5, 0xDFE9F5, 0xDFE9F5, 0xDFE9F5},
     {0x91C9F7, 0x91C9F7, 0x91C9F7, 0x91C9F7, 0x91C9F7}},
    // sFlatBlue
    {{0x1663A7, 0x1663A7, 0x1663A7, 0x1663A7, 0x1663A7},
     {0x2A8AD4, 0x2A8AD4, 0x2A8AD4, 0x2A8AD4, 0x2A8AD4},
     {0x104C7E, 0x104C7E, 0x104C7E, 0x104C7E, 0x104C7E}},
    // sFlatGray
    {{0xC2C2C2, 0xC2C2C2, 0xC2C2C2, 0xC2C2C2, 0xC2C2C2},
     {0xE6E6E6, 0xE6E6E6, 0xE6E6E6, 0xE6E6E6, 0xE6E6E6},
     {0x9B9B9B, 0x9B9B9B, 0x9B9B9B, 0x9B9B9B, 0x9B9B9B}},
    // sWin10
    {{0xE1E1E1, 0xE1E1E1, 0xE1E1E1, 0xE1E1E1, 0xADADAD},
     {0xE5F1FB, 0xE5F1FB, 0xE5F1FB, 0xE5F1FB, 0x0078D7},
     {0xCCE4F7, 0xCCE4F7, 0xCCE4F7, 0xCCE4F7, 0x005499}},
};

constexpr QRgb ButtonFocus[7] = {0xE27200, 0x3685A4, 0x3685A4, 0x7EA2CE, 0x104C7E, 0x9B9B9B, 0x0078D7};
constexpr QRgb ButtonText[7] = {0x132C51, 0x000000, 0x000002, 0x000000, 0xFFFFFF, 0x000000, 0x000000};

constexpr QRgb CheckFocus[5] = {0xE27200, 0x3288A9, 0x9B9B9B, 0x104C7E, 0x0078D7};
constexpr QRgb CheckMark[5] = {0x132C51, 0x535C6D, 0xFFFFFF, 0x000000, 0x000000};

} // namespace

TFaceColors ButtonFace(TVistaQuadButton::TStyle style, TFaceState state)
{
    if (state == TFaceState::Disabled) {
        switch (style) {
        case TVistaQuadButton::sFlatSky:
        case TVistaQuadButton::sFlatBlue:
        case TVistaQuadButton::sFlatGray:
            return {0xC2C2C2, 0xC2C2C2, 0xC2C2C2, 0xC2C2C2, 0xC2C2C2};
        case TVistaQuadButton::sWin10:
            return {0xCCCCCC, 0xCCCCCC, 0xCCCCCC, 0xCCCCCC, 0xBFBFBF};
        default:
            return {0xD9D9D9, 0xC1C1C1, 0xC1C1C1, 0xD9D9D9, 0x818181};
        }
    }
    return ButtonTable[style][static_cast<int>(state)];
}

QRgb ButtonFocusColor(TVistaQuadButton::TStyle style) { return ButtonFocus[style]; }

QRgb ButtonTextColor(TVistaQuadButton::TStyle style, bool enabled)
{
    if (!enabled)
        return style == TVistaQuadButton::sWin10 ? 0x838383 : 0x808080;
    return ButtonText[style];
}

TBoxColors CheckBoxColors(TVistaQuadCheckBox::TStyle style, bool enabled, bool hover)
{
    if (!enabled) {
        switch (style) {
        case TVistaQuadCheckBox::sFLATBLUE:
        case TVistaQuadCheckBox::sFLATGRAY:
            return {0xC2C2C2, 0xC2C2C2, 0xC2C2C2};
        case TVistaQuadCheckBox::sWin10:
            return {0xCCCCCC, 0xCCCCCC, 0xBFBFBF};
        default:
            return {0xC1C1C1, 0xD9D9D9, 0x818181};
        }
    }
    TBoxColors c = hover ? TBoxColors{0x2A8AD4, 0xE6E6E6, 0x0078D7} : TBoxColors{0x1663A7, 0xC2C2C2, 0xADADAD};
    const QRgb x = hover ? 0xE5F1FB : 0xE1E1E1;
    switch (style) {
    case TVistaQuadCheckBox::sBLUE:
        c = {0xC3DBF6, 0xDEEEFC, 0x6F9DD9};
        break;
    case TVistaQuadCheckBox::sGRAY:
        c = {0xC5CACE, 0xECECEE, 0x707070};
        break;
    case TVistaQuadCheckBox::sFLATBLUE:
        c.B = c.F = c.T;
        break;
    case TVistaQuadCheckBox::sFLATGRAY:
        c.T = c.F = c.B;
        break;
    case TVistaQuadCheckBox::sWin10:
        c.T = c.B = x;
        break;
    }
    return c;
}

QRgb CheckBoxFocusColor(TVistaQuadCheckBox::TStyle style) { return CheckFocus[style]; }

bool CheckBoxHoverRing(TVistaQuadCheckBox::TStyle style, QRgb *color)
{
    if (style == TVistaQuadCheckBox::sBLUE)
        *color = 0xFF9900;
    else if (style == TVistaQuadCheckBox::sGRAY)
        *color = 0x61DAF9;
    else
        return false;
    return true;
}

QRgb CheckBoxMarkColor(TVistaQuadCheckBox::TStyle style, bool enabled)
{
    if (!enabled)
        return style == TVistaQuadCheckBox::sWin10 ? 0x818181 : 0x838383;
    return CheckMark[style];
}

QRgb CheckBoxCaptionColor(TVistaQuadCheckBox::TStyle style, bool enabled)
{
    if (!enabled)
        return style == TVistaQuadCheckBox::sWin10 ? 0x818181 : 0x838383;
    return 0x000000;
}

const TListViewStyleColors ListViewStyles[5] = {
    // dsStandard
    {{0xE8EBEC, 0xDADFE2, 0xD2D7DC, 0xC6CDD4}, {0xFFFFFF, 0xFFFFFF}, {0xDFE8F0, 0xC5D6E4},
     {0xCFE3F4, 0xAFD1EC}, 0x7B8B91, 0x4F5B60, {0xF0F0F0, 0xF0F0F0}},
    // dsWindows7
    {{0xE7EEF8, 0xCFDEF1, 0xCFDEF1, 0xE7EEF8}, {0xFFFFFF, 0xFFFFFF}, {0xDFE8F0, 0xC5D6E4},
     {0xCFE3F4, 0xAFD1EC}, 0x7B8B91, 0x4F5B60, {0xECF5FC, 0xECF5FC}},
    // dsFlat
    {{0xBDD3EC, 0xBDD3EC, 0xBDD2EC, 0xBDD3EC}, {0xFFFFFF, 0xFFFFFF}, {0xCCDAEA, 0xCCDAEA},
     {0x9BCBFF, 0x9BCBFF}, 0x7B8B91, 0x4F5B60, {0xECF5FC, 0xECF5FC}},
    // dsWindows10
    {{0xF0F0F0, 0xF0F0F0, 0xF0F0F0, 0xF0F0F0}, {0xFFFFFF, 0xFFFFFF}, {0xE1E1E1, 0xE1E1E1},
     {0xCCE6F7, 0xCCE6F7}, 0xD4D4D4, 0xADAEB0, {0xECF5FC, 0xECF5FC}},
    // dsModern
    {{0xF1F1F1, 0xF1F1F1, 0xF1F1F1, 0xF1F1F1}, {0xFFFFFF, 0xFFFFFF}, {0xDADADA, 0xDADADA},
     {0xCDE6F7, 0xCDE6F7}, 0xD4D4D4, 0xADAEB0, {0xECF5FC, 0xECF5FC}},
};

} // namespace NoxColorTables
