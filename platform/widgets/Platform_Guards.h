#pragma once

#include <QCursor>
#include <QGuiApplication>

/// Sets a window's change lock for a scope and gives it back its old value
/// however the scope ends, so nested fillings keep the outer lock.
class TChangeLock
{
public:
    explicit TChangeLock(bool &flag) : FFlag(flag), FOld(flag) { FFlag = true; }
    ~TChangeLock() { FFlag = FOld; }
    TChangeLock(const TChangeLock &) = delete;
    TChangeLock &operator=(const TChangeLock &) = delete;

private:
    bool &FFlag;
    bool FOld;
};

/// The hourglass for the length of a scope; the previous cursor comes back
/// also when the work fails.
class TBusyCursor
{
public:
    TBusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;
};
