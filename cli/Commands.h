#pragma once

#include <QStringList>

// One function per command; arguments without the program and command name.
// Each returns the process exit status.
int RunHolidays(const QStringList &arguments);
int RunRender(const QStringList &arguments);
int RunYear(const QStringList &arguments);
int RunTitle(const QStringList &arguments);
int RunPrint(const QStringList &arguments);
int RunTermine(const QStringList &arguments);
int RunSuggest(const QStringList &arguments);
