/*
 * Gives the program's windows their common look: pixel-sized Arial, the slate background with
 * white text, a fixed size, centring, built-in pictures and a standard help button. Each window
 * helper builds on the one before it: ApplyWindowLook calls SetWindowLook, which calls
 * SetWindowColors.
 */
#include "Lumisto_Look.h"

#include "Platform_Dialogs.h"
#include "Resources_Icons.h"
#include "TVistaQuadButton.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace Look {

QFont ArialPx(int pixels, bool bold)
{
    QFont font(u"Arial"_s);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void SetWindowColors(QWidget *window)
{
    // Without auto-fill, the palette's Window colour isn't painted behind a child widget.
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, QColor(WindowBack));
    pal.setColor(QPalette::WindowText, Qt::white);
    window->setPalette(pal);
}

void SetWindowLook(QWidget *window, int fontPixels)
{
    SetWindowColors(window);
    window->setFont(ArialPx(fontPixels));
}

void ApplyWindowLook(QWidget *window, const QSize &clientSize, int fontPixels)
{
    window->setFixedSize(clientSize);
    SetWindowLook(window, fontPixels);
}

void CentreOnScreen(QWidget *window)
{
    // A window not yet shown may have no screen; then the primary screen is used, and with no
    // screen at all the window stays where it is.
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

QPixmap BuiltInPicture(const QString &name)
{
    return QPixmap(u":/JPG/"_s + name);
}

TVistaQuadButton *AddHelpButton(QWidget *dialog, const QRect &place, int context)
{
    auto *button = new TVistaQuadButton(dialog);
    button->SetProgramLook();
    button->setObjectName(u"Button_Help"_s);
    button->SetCaption(QString());
    button->SetPicIdle(OwnIcon(u"lumisto-help"_s).pixmap(16, 16).toImage());
    button->setGeometry(place);
    button->setToolTip(u"Hilfe"_s);
    // dialog is also the connection's context, so the connection ends with the dialog.
    QObject::connect(button, &TVistaQuadButton::OnClick, dialog, [dialog, context] { ShowHelp(dialog, context); });
    return button;
}

} // namespace Look
