#pragma once

#include <QLabel>
#include <QUrl>

/// Mail or web address shown as a link: light blue, hand cursor, underlined
/// while the mouse is over it. A click hands the address to the desktop's
/// default handler (mail program or browser).
class TNoxLinkLabel : public QLabel
{
    Q_OBJECT

public:
    enum TLinkKind { lkMail, lkWeb };
    Q_ENUM(TLinkKind)

    explicit TNoxLinkLabel(QWidget *parent = nullptr);
    TNoxLinkLabel(TLinkKind kind, const QString &address, QWidget *parent = nullptr);

    TLinkKind LinkKind() const { return FKind; }
    QString Address() const { return FAddress; }
    /// Shows the address as the label's text.
    void SetLink(TLinkKind kind, const QString &address);
    /// What a click opens: "mailto:" + address, or the web address.
    QUrl TargetUrl() const;
    /// Opens the target as a click does; false when there is nothing to open.
    bool OpenLink() const;

signals:
    void OnClick();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void SetUnderline(bool on);

    TLinkKind FKind = lkWeb;
    QString FAddress;
};
