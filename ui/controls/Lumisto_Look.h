#pragma once

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

class QWidget;
class TVistaQuadButton;

/// The one look of the program's windows: the slate background with white
/// Arial text, the grey of frames and lines, the blue of a shape under the
/// mouse, and the controls every window builds the same way.
namespace Look {

constexpr QRgb WindowBack = 0x6A767D;    // (106, 118, 125)
constexpr QRgb FrameGrey = 0x9FA9AF;     // (159, 169, 175)
constexpr QRgb HoverBlue = 0x8FC3E9;     // (143, 195, 233)
constexpr QRgb ShapeHover = 0xDCEAF5;    // (220, 234, 245)
constexpr QRgb ShapeOutline = 0x4A6272;  // (74, 98, 114)

/// Arial (Liberation Sans on Linux) of `pixels` pixels em height.
QFont ArialPx(int pixels, bool bold = false);

/// The window background filled in the slate colour, its text white.
void SetWindowColors(QWidget *window);
/// The window colours and Arial of fontPixels as the window's font.
void SetWindowLook(QWidget *window, int fontPixels);
/// Fixed client size, the window colours and Arial of fontPixels.
void ApplyWindowLook(QWidget *window, const QSize &clientSize, int fontPixels);

/// Places a top-level window in the middle of its screen.
void CentreOnScreen(QWidget *window);

/// A built-in picture (":/JPG/<name>"); null when it is missing.
QPixmap BuiltInPicture(const QString &name);

/// The picture button "Button_Help" at place on dialog: a click opens the
/// help at the page of context.
TVistaQuadButton *AddHelpButton(QWidget *dialog, const QRect &place, int context);

} // namespace Look
