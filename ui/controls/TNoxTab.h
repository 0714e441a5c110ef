#pragma once

#include "TNoxTabColors.h"

#include <QImage>
#include <QWidget>

/// One owner-drawn tab of the tab strip. The active tab is two pixels taller
/// and open towards its page.
class TNoxTab : public QWidget
{
    Q_OBJECT

public:
    /// sTopToBottom: tabs stand on the strip's bottom edge; sBottomToTop: they hang from its top.
    enum TStyle { sTopToBottom, sBottomToTop };
    Q_ENUM(TStyle)

    explicit TNoxTab(QWidget *parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &caption);
    TStyle Style() const { return FStyle; }
    void SetStyle(TStyle style);
    int TabHeight() const { return FTabHeight; }
    void SetTabHeight(int height);
    bool Active() const { return FActive; }
    /// Active: TabHeight + 2 high and in front; inactive: TabHeight high and at the back.
    void SetActive(bool active);
    bool ActiveBold() const { return FActiveBold; }
    void SetActiveBold(bool value);
    QImage Symbol() const { return FSymbol; }
    void SetSymbol(const QImage &symbol);
    TNoxTabColors *TabColors() const { return FTabColors; }

    /// Suppress repaints while several properties change.
    void BeginUpdate() { FUpdate = true; }
    void EndUpdate();

    /// Caption width in the tab's font (bold with ActiveBold) plus room for the symbol.
    int TabWidth() const;

signals:
    void Clicked(TNoxTab *tab);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Changed();
    QFont CaptionFont(bool bold) const;

    QString FCaption;
    TStyle FStyle = sTopToBottom;
    int FTabHeight = 20;
    bool FEnter = false;
    bool FActive = false;
    bool FActiveBold = false;
    QImage FSymbol;
    bool FUpdate = false;
    TNoxTabColors *FTabColors;
};
