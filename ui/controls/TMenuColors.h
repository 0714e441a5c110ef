#pragma once

#include <QColor>

/// The 28 colours shared by the popup menus and tool bars of one window.
/// Gradients are numbered from the top: bands 1 to 2 above the middle, 3 to 4 below.
class TMenuColors
{
public:
    enum TRole {
        GutterColor, LineColor, ItemBackColor, ItemFontColor, ItemHintColor, ItemFontDisabled,
        ItemHoverColor1, ItemHoverColor2, ItemHoverColor3, ItemHoverColor4, ItemHoverFrame,
        ItemDownColor1, ItemDownColor2, ItemDownColor3, ItemDownColor4, ItemDownFrame,
        MenuBackColor, MenuFontColor, MenuHoverFontColor, MenuFrameColor, MenuHoverColor1,
        MenuHoverColor2, MenuHoverFrame, ToolBarBackColor, ToolBarFrame, CheckedFrame,
        CheckedColor, CheckedArrow, RoleCount
    };

    /// All colours black until a scheme is loaded.
    TMenuColors() = default;

    QColor Color(TRole role) const { return QColor(FColors[role]); }
    void SetColor(TRole role, const QColor &color) { FColors[role] = color.rgb() & 0xFFFFFF; }
    /// Copies the colours first..last (inclusive, in field order) from `source`.
    void CopyRange(const TMenuColors &source, TRole first, TRole last);
    bool operator==(const TMenuColors &other) const;

private:
    QRgb FColors[RoleCount] = {};
};
