#pragma once

#include <QColor>
#include <QObject>

/// Colour set of the designer string grid. A new set holds no colours; setting
/// Style loads one of the five built-in styles. Two-colour gradients are
/// numbered 1 (top) and 2 (bottom), the header's two bands 1..4.
class TListViewColors : public QObject
{
    Q_OBJECT

public:
    enum TDSGStyle { dsStandard, dsWindows7, dsFlat, dsWindows10, dsModern };
    Q_ENUM(TDSGStyle)

    enum TRole { HeaderColor1, HeaderColor2, HeaderColor3, HeaderColor4, BarColor1, BarColor2,
                 BarSelected1, BarSelected2, BarFocused1, BarFocused2, LineColor, LineFocused,
                 ModsColor1, ModsColor2, RoleCount };
    Q_ENUM(TRole)

    explicit TListViewColors(QObject *parent = nullptr);

    QColor Color(TRole role) const { return FColors[role]; }
    void SetColor(TRole role, const QColor &color);
    TDSGStyle Style() const { return FStyle; }
    /// Loads the colours of the style.
    void SetStyle(TDSGStyle style);

signals:
    void OnChangeColors();

private:
    QColor FColors[RoleCount];
    TDSGStyle FStyle = dsStandard;
};
