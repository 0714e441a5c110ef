/*
 * Builds the start-up window: a frameless, always-on-top splash widget of 400 x 200 pixels with a
 * built-in picture and three fixed text labels over it, centred on the screen. ShowNow forces it
 * onto the screen before the event loop runs, by waiting briefly for exposure and then painting
 * synchronously.
 */
#include "Unit_Splash.h"

#include "Lumisto_Look.h"
#include "Unit_DLG_Info.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize ClientSize(400, 200);

QLabel *TextLabel(QWidget *parent, const QString &name, const QString &text, const QRect &place,
                  const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    // The label keeps this fixed rectangle and is not resized to its text.
    label->setGeometry(place);
    return label;
}

} // namespace

TForm_Splash::TForm_Splash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(u"Form_Splash"_s);
    Look::ApplyWindowLook(this, ClientSize, 13);

    auto *image = new QLabel(this);
    image->setObjectName(u"Image_Splash"_s);
    image->setGeometry(QRect(QPoint(0, 0), ClientSize));
    image->setPixmap(Look::BuiltInPicture(u"SPLASH"_s));

    // The picture leaves the right-hand side free for the name.
    TextLabel(this, u"Label_Name"_s, u"Nox Lumisto"_s, QRect(140, 62, 250, 36), Look::ArialPx(30, true));
    TextLabel(this, u"Label_Version"_s, u"Version "_s + ProgramVersionText(), QRect(142, 100, 250, 18),
              Look::ArialPx(13));
    TextLabel(this, u"Label_Notice"_s, MakerNoticeText(), QRect(142, 172, 250, 16), Look::ArialPx(11));

    Look::CentreOnScreen(this);
}

void TForm_Splash::ShowNow()
{
    show();
    raise();
    // The window system maps the window asynchronously; give it a moment,
    // never long, so a slow desktop only costs a later first paint.
    const QDeadlineTimer deadline(250);
    // Each pass handles events for at most 20 ms and leaves out user input, so clicks and keys
    // wait. The loop stops once the window is exposed, when it has no native handle, or after 250
    // ms.
    while (windowHandle() && !windowHandle()->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    // repaint paints at once instead of scheduling a paint, and the last call delivers what is
    // still queued.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
