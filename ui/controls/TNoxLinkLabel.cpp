/*
 * Shows a trimmed mail or web address as plain text in the link colour and underlines it while
 * hovered by changing the label's font. A left release inside the label emits OnClick and then
 * opens the URL that TargetUrl builds, through the desktop services.
 */
#include "TNoxLinkLabel.h"

#include "NoxColorTables.h"
#include "NoxDraw.h"

#include <QDesktopServices>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

TNoxLinkLabel::TNoxLinkLabel(QWidget *parent)
    : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // Plain text: an address must never be read as markup.
    setTextFormat(Qt::PlainText);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, NoxDraw::Rgb(NoxColorTables::LinkColor));
    setPalette(pal);
}

TNoxLinkLabel::TNoxLinkLabel(TLinkKind kind, const QString &address, QWidget *parent)
    : TNoxLinkLabel(parent)
{
    SetLink(kind, address);
}

void TNoxLinkLabel::SetLink(TLinkKind kind, const QString &address)
{
    FKind = kind;
    // The address is trimmed before it is shown or opened, and adjustSize fits the label to the
    // new text.
    FAddress = address.trimmed();
    setText(FAddress);
    adjustSize();
}

QUrl TNoxLinkLabel::TargetUrl() const
{
    if (FAddress.isEmpty())
        return {};
    if (FKind == lkMail) {
        QUrl url;
        url.setScheme(u"mailto"_s);
        // A leading "mailto:" in any letter case is dropped (7 characters), so the scheme is not
        // doubled.
        url.setPath(FAddress.startsWith(u"mailto:"_s, Qt::CaseInsensitive) ? FAddress.mid(7) : FAddress);
        return url;
    }
    return QUrl::fromUserInput(FAddress);
}

bool TNoxLinkLabel::OpenLink() const
{
    const QUrl url = TargetUrl();
    // An empty address gives an empty URL, so nothing is opened and false is returned. Otherwise
    // the result of openUrl is passed on.
    if (!url.isValid() || url.isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

void TNoxLinkLabel::SetUnderline(bool on)
{
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

void TNoxLinkLabel::enterEvent(QEnterEvent *event)
{
    SetUnderline(true);
    QLabel::enterEvent(event);
}

void TNoxLinkLabel::leaveEvent(QEvent *event)
{
    SetUnderline(false);
    QLabel::leaveEvent(event);
}

void TNoxLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the label does nothing, and OnClick is sent before the link is opened.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit OnClick();
        OpenLink();
    }
    QLabel::mouseReleaseEvent(event);
}
