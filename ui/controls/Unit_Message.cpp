#include "Unit_Message.h"

#include "Lumisto_Look.h"
#include "TNoxProgressBar.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize ClientSize(400, 200);
constexpr int FontPixels = 13;

// The about box's darkened landscape, its band of peaks, carries white text
// better than the splash picture, whose icon would sit under the texts.
QPixmap BackgroundPicture()
{
    const QPixmap banner = Look::BuiltInPicture(u"BANNER"_s);
    if (banner.isNull())
        return banner;
    return banner.copy(QRect(QPoint(0, 60), ClientSize));
}

QLabel *CentredLabel(QWidget *parent, const QString &name, const QRect &place, bool bold)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Look::ArialPx(FontPixels, bold));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TForm_Message::TForm_Message(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(u"Form_Message"_s);
    Look::ApplyWindowLook(this, ClientSize, FontPixels);

    Image_Splash = new QLabel(this);
    Image_Splash->setObjectName(u"Image_Splash"_s);
    Image_Splash->setGeometry(QRect(QPoint(0, 0), ClientSize));
    Image_Splash->setPixmap(BackgroundPicture());

    Label_Message = CentredLabel(this, u"Label_Message"_s, QRect(30, 36, 340, 21), true);
    Label_Status = CentredLabel(this, u"Label_Status"_s, QRect(30, 92, 340, 21), false);

    Progress_Status = new TNoxProgressBar(this);
    Progress_Status->setObjectName(u"Progress_Status"_s);
    Progress_Status->setGeometry(30, 127, 340, 18);
    Progress_Status->SetFrame(true);
    Progress_Status->SetRange(0, 100);
    Progress_Status->SetPosition(0);

    Look::CentreOnScreen(this);
}

void TForm_Message::SetMessage(const QString &AMessage)
{
    Label_Message->setText(AMessage);
}

void TForm_Message::SetStatus(const QString &AStatus)
{
    Label_Status->setText(AStatus);
}

void TForm_Message::SetProgressMinMax(int AMin, int AMax)
{
    Progress_Status->SetRange(AMin, AMax);
}

void TForm_Message::SetProgressPosition(int APosition)
{
    Progress_Status->SetPosition(APosition);
}

void TForm_Message::Refresh()
{
    repaint();
    // Lets the window system map and flush the window; user input waits
    // until the work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TForm_Message::Message() const
{
    return Label_Message->text();
}

QString TForm_Message::Status() const
{
    return Label_Status->text();
}

void TForm_Message::closeEvent(QCloseEvent *event)
{
    // Neither the user (Alt+F4) nor a stray close() ends it: the work it
    // reports is still running. Its owner deletes it when the work is done.
    event->ignore();
}
