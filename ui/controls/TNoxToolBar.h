#pragma once

#include "TEventChange.h"
#include "TMenuColors.h"

#include <QToolBar>
#include <memory>

class TNoxMenuDesigner;
class TNoxToolBarStyle;

/// Tool bar drawn in the colours of a menu designer: a resting button is
/// invisible against the bar, a hot or pressed one shows a gradient face.
class TNoxToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit TNoxToolBar(QWidget *parent = nullptr);
    ~TNoxToolBar() override;

    TNoxMenuDesigner *MenuDesigner() const { return FEventChange ? FEventChange->Designer() : nullptr; }
    /// Links the bar to a designer (its colours are taken at once); null unlinks it.
    void SetMenuDesigner(TNoxMenuDesigner *designer);
    const TMenuColors &MenuColors() const { return FMenuColors; }
    void SetMenuColors(const TMenuColors &colors);
    bool ShowTopLine() const { return FShowTopLine; }
    void SetShowTopLine(bool value);
    bool ShowBottomLine() const { return FShowBottomLine; }
    void SetShowBottomLine(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;

private:
    void Recolor();

    bool FShowTopLine = false;
    bool FShowBottomLine = true;
    TMenuColors FMenuColors;
    std::unique_ptr<TEventChange> FEventChange;
    TNoxToolBarStyle *FStyle;
};
