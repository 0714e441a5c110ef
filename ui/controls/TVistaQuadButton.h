#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

class QMouseEvent;
class QShortcut;

/// Push button with a two-band gradient face, an optional glyph and a one- or
/// two-line caption ("#" splits it). Enter in its window clicks it when it is
/// the default button, Escape when it is the cancel button.
class TVistaQuadButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Downed READ Downed WRITE SetDowned)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_PROPERTY(bool ShowFrame READ ShowFrame WRITE SetShowFrame)
    Q_PROPERTY(bool RoundEdge READ RoundEdge WRITE SetRoundEdge)

public:
    enum TStyle { sBLUE, sGRAY, sSILVER, sFlatSky, sFlatBlue, sFlatGray, sWin10 };
    Q_ENUM(TStyle)

    explicit TVistaQuadButton(QWidget *parent = nullptr);
    ~TVistaQuadButton() override;

    TStyle Style() const { return FStyle; }
    void SetStyle(TStyle style);
    /// The look every window of the program gives its buttons: silver, framed, square corners.
    void SetProgramLook();
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &caption);
    bool Downed() const { return FDowned; }
    void SetDowned(bool downed);
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value);
    bool ShowFrame() const { return FShowFrame; }
    void SetShowFrame(bool value);
    bool RoundEdge() const { return FRoundEdge; }
    void SetRoundEdge(bool value);
    QImage PicIdle() const { return FPicIdle; }
    void SetPicIdle(const QImage &picture);
    bool Disabled() const { return !isEnabled(); }

    /// Clicks the button as the mouse or a key would; a disabled button does nothing.
    void Click();

    QSize sizeHint() const override { return QSize(100, 24); }

signals:
    void OnClick();
    void OnMouseEnter();
    void OnMouseLeave();
    void OnMouseDown(QMouseEvent *event);
    void OnMouseUp(QMouseEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdateDialogKeys();
    void DialogKey(Qt::Key key);
    void WatchWindow();
    void ApplyRoundShape();

    TStyle FStyle = sBLUE;
    QString FCaption;
    bool FDown = false;
    bool FEnter = false;
    bool FDowned = false;
    bool FCancel = false;
    bool FDefault = false;
    bool FFocused = false;
    QImage FPicIdle;
    bool FShowFrame = true;
    bool FRoundEdge = true;
    bool FRoundEdgeMode = true;
    QList<QShortcut *> FDialogKeys;
    QPointer<QWidget> FWatchedWindow;
};
