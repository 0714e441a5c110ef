#pragma once

#include <QStringList>

// One function per command; arguments without the program and command name.
// Each returns the process exit status.
int RunHolidays(const QStringList &arguments);
int RunRender(const QStringList &arguments);
