#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QRgb>
#include <QString>

class QWidget;
class TVistaQuadButton;

/// The look the program's small windows share: the slate background, white
/// Arial text, the program's cursors and built-in pictures.
namespace DialogLook {

constexpr QRgb WindowBack = 0x6A767D;    // (106, 118, 125)
constexpr QRgb FrameGrey = 0x9FA9AF;     // (159, 169, 175)
constexpr QRgb HoverBlue = 0x8FC3E9;     // (143, 195, 233)
constexpr QRgb ShapeOutline = 0x4A6272;  // (74, 98, 114)

/// Arial (Liberation Sans on Linux) of `pixels` pixels em height.
QFont ArialPx(int pixels, bool bold = false);

/// Fixed client size, background colour, white text in Arial of fontPixels.
void ApplyWindowLook(QWidget *window, const QSize &clientSize, int fontPixels);

/// Places a top-level window in the middle of its screen.
void CentreOnScreen(QWidget *window);

/// A built-in picture (":/JPG/<name>"); null when it is missing.
QPixmap BuiltInPicture(const QString &name);

/// The picture button "Button_Help" at place on dialog: a click opens the
/// help at the page of context.
TVistaQuadButton *AddHelpButton(QWidget *dialog, const QRect &place, int context);

} // namespace DialogLook
