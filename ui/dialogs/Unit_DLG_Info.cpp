/*
 * Builds the about box: a frameless dialog whose banner picture fills the whole 400 x 400 client
 * area, with plain-text labels, two link labels and one button laid over it at fixed pixel
 * positions. Small free functions return the fixed texts that the about box and the splash window
 * share. The helpers in the anonymous namespace give every label the object name, font and
 * placement it is asked for, and AddWrappedLabel builds on AddLabel.
 */
#include "Unit_DLG_Info.h"

#include "Lumisto_Look.h"
#include "TNoxLinkLabel.h"
#include "TVistaQuadButton.h"

#include <QLabel>

using namespace Qt::StringLiterals;

// These return constant strings; callers add their own prefixes, as the version line puts "Version
// " before this result.
QString ProgramVersionText()
{
    return u"1.5 (64-bit)"_s;
}

QString MakerNoticeText()
{
    return u"© 2026 Kestrova"_s;
}

QString MakerMailAddress()
{
    return u"lumisto@kestrova.example.com"_s;
}

QString MakerWebAddress()
{
    return u"https://kestrova.example.com"_s;
}

QString SupportedSystemsText()
{
    // This build runs on Linux desktops; naming Windows versions here would
    // tell the user something untrue.
    return u"Linux (Debian 12)"_s;
}

namespace {

constexpr QSize ClientSize(400, 400);
constexpr int TextPixels = 11;

QLabel *AddLabel(QWidget *parent, const QString &name, const QString &text, const QPoint &at, bool bold = false,
                 int pixels = TextPixels)
{
    // Plain text format makes the text show as typed, with no rich-text markup read from it.
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Look::ArialPx(pixels, bold));
    label->move(at);
    // adjustSize comes after the font is set, so the label's size fits the text in the font it is
    // drawn with.
    label->adjustSize();
    return label;
}

QLabel *AddWrappedLabel(QWidget *parent, const QString &name, const QString &text, const QRect &place)
{
    auto *label = AddLabel(parent, name, text, place.topLeft());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The fixed rectangle replaces the size AddLabel computed, so the text wraps at the
    // rectangle's width instead of running on one line.
    label->setGeometry(place);
    return label;
}

TNoxLinkLabel *AddLink(QWidget *parent, const QString &name, TNoxLinkLabel::TLinkKind kind, const QString &address,
                       const QPoint &at, const QString &hint)
{
    auto *link = new TNoxLinkLabel(parent);
    link->setObjectName(name);
    link->setFont(Look::ArialPx(TextPixels));
    link->SetLink(kind, address);
    link->move(at);
    link->setToolTip(hint);
    return link;
}

} // namespace

TDLG_Info::TDLG_Info(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(u"DLG_Info"_s);
    setWindowTitle(u"Information"_s);
    Look::ApplyWindowLook(this, ClientSize, TextPixels);

    // The banner is created first, so every later child stacks above it and stays visible.
    Image_Banner = new QLabel(this);
    Image_Banner->setObjectName(u"Image_Banner"_s);
    Image_Banner->setGeometry(QRect(QPoint(0, 0), ClientSize));
    Image_Banner->setPixmap(Look::BuiltInPicture(u"BANNER"_s));

    // Name and maker above the version line: the banner has no lettering of its own.
    AddLabel(this, u"Label_AppName"_s, u"Nox Lumisto"_s, QPoint(126, 90), true, 30);
    Label_AppVersion = AddLabel(this, u"Label_AppVersion"_s, u"Version "_s + ProgramVersionText(), QPoint(128, 132), true);

    Label_BS = AddLabel(this, u"Label_BS"_s, SupportedSystemsText(), QPoint(275, 132), true);
    Label_BS->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The two-corner form of QRect includes both points, so the box is 98 x 14 pixels; with right
    // alignment the text ends at x 372 whatever its length.
    Label_BS->setGeometry(QRect(QPoint(275, 132), QPoint(372, 145)));

    AddWrappedLabel(this, u"Label12"_s,
                    u"Die Eignung dieser Software für einen bestimmten Anwendungsfall oder eine bestimmte "
                    u"Hardware wird nicht garantiert."_s,
                    QRect(16, 195, 362, 34));
    AddWrappedLabel(this, u"Label3"_s,
                    u"Kestrova übernimmt keine Haftung für Schäden, die sich aus der Nutzung dieses Produkts "
                    u"ergeben. Dies gilt insbesondere für Daten- sowie Gewinn- verluste jeglicher Art und deren "
                    u"Folgeschäden."_s,
                    QRect(16, 235, 376, 50));

    AddLabel(this, u"Label4"_s, u"E-Mail:"_s, QPoint(16, 300));
    Label_Mail = AddLink(this, u"Label_Mail"_s, TNoxLinkLabel::lkMail, MakerMailAddress(), QPoint(53, 300),
                         u"Nachricht an Kestrova..."_s);
    AddLabel(this, u"Label5"_s, u"Internet:"_s, QPoint(16, 316));
    Label_Web = AddLink(this, u"Label_Web"_s, TNoxLinkLabel::lkWeb, MakerWebAddress(), QPoint(61, 316),
                        u"Kestrova-Online..."_s);

    Label_Notice = AddLabel(this, u"Label_Notice"_s, MakerNoticeText(), QPoint(129, 354));

    Button_OK = new TVistaQuadButton(this);
    Button_OK->SetProgramLook();
    Button_OK->setObjectName(u"Button_OK"_s);
    Button_OK->SetCaption(u"OK"_s);
    Button_OK->setGeometry(273, 306, 89, 24);
    Button_OK->SetDefault(true);
    Button_OK->SetCancel(true);
    connect(Button_OK, &TVistaQuadButton::OnClick, this, &QDialog::accept);

    // Centring comes last, after ApplyWindowLook has given the window its size.
    Look::CentreOnScreen(this);
}
