#pragma once

#include <QWidget>

/// 15 x 15 gradient box with a cross or hook mark and a caption. With
/// RadioCheck it acts as a radio button: all radio-style boxes of one window
/// form a single group.
class TVistaQuadCheckBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(bool RadioCheck READ RadioCheck WRITE SetRadioCheck)

public:
    enum TStyle { sBLUE, sGRAY, sFLATBLUE, sFLATGRAY, sWin10 };
    Q_ENUM(TStyle)
    enum TCheckSymbol { sCross, sHook };
    Q_ENUM(TCheckSymbol)

    explicit TVistaQuadCheckBox(QWidget *parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &caption);
    TStyle Style() const { return FStyle; }
    void SetStyle(TStyle style);
    /// The look every window of the program gives its check boxes: gray, no
    /// highlight, square box, cross mark.
    void SetProgramLook();
    bool HighLight() const { return FHighLight; }
    void SetHighLight(bool value);
    TCheckSymbol CheckSymbol() const { return FCheckSymbol; }
    void SetCheckSymbol(TCheckSymbol symbol);
    bool Checked() const { return FChecked; }
    /// Sets the state from code: no OnChangeCheck, no OnClick.
    void SetChecked(bool value);
    bool RadioCheck() const { return FRadioCheck; }
    void SetRadioCheck(bool value);
    bool RoundEdge() const { return FRoundEdge; }
    void SetRoundEdge(bool value);
    bool Autosize() const { return FAutosize; }
    void SetAutosize(bool value);

    /// Checks this box and unchecks every other radio-style box of the window.
    void SetRadioChecked();
    /// Clicks the box as the mouse or Space would; a disabled box does nothing.
    void Click();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(15, 15); }

signals:
    void OnChangeCheck(TVistaQuadCheckBox *sender, bool checked);
    void OnClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void AdjustSize();
    void SetCheckedNotify(bool value);

    QString FCaption;
    TStyle FStyle = sBLUE;
    bool FRoundEdge = false;
    bool FHighLight = false;
    TCheckSymbol FCheckSymbol = sCross;
    bool FEnter = false;
    bool FFocused = false;
    bool FChecked = false;
    bool FRadioCheck = false;
    bool FDowned = false;
    bool FAutosize = true;
};
