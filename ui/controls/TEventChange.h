#pragma once

#include <QPointer>
#include <functional>

class TNoxMenuDesigner;

/// A control's link to a menu designer: the designer calls OnChange whenever
/// its colours change. Each linked control owns one; destroying it unlinks it.
class TEventChange
{
public:
    explicit TEventChange(std::function<void(TNoxMenuDesigner *)> onChange);
    ~TEventChange();
    TEventChange(const TEventChange &) = delete;
    TEventChange &operator=(const TEventChange &) = delete;

    /// Registers with `designer` (leaving any other) and takes its colours at once.
    void Attach(TNoxMenuDesigner *designer);
    void Detach();
    TNoxMenuDesigner *Designer() const;

    std::function<void(TNoxMenuDesigner *)> OnChange;

private:
    QPointer<TNoxMenuDesigner> FDesigner;
};
