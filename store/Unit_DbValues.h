#pragma once

#include "Unit_Var.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

/// How values are written into statement text and read back from results.

/// The text as an SQL string literal: single quotes doubled, nothing else
/// escaped.
QString SqlQuote(const QString &value);

/// The statement's lines, each followed by CR LF (the last included).
QString JoinStatement(const QStringList &lines);

/// The default colour of an appointment (red 11, green 53, blue 200).
inline const QString DefaultTerminColorText = QStringLiteral("$00C8350B");
constexpr TColor DefaultTerminColor = RGBColor(11, 53, 200);

/// A colour's name ("clWhite") when it has one, else "$" and eight upper-case
/// hexadecimal digits.
QString ColorToString(TColor color);

/// A colour name in any case, a decimal number or "$" hex digits; nothing
/// when the text is none of these.
std::optional<TColor> TryStringToColor(const QString &text);

/// As TryStringToColor; raises ELumistoError for unreadable text.
TColor StringToColor(const QString &text);

/// Flags: written 1 or 0, true exactly when the stored text is "1".
inline QString FlagToSql(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
inline bool FieldToFlag(const QString &text) { return text == QLatin1String("1"); }

/// The stored integer, or the fallback when the text is not an integer.
int FieldToInt(const QString &text, int fallback);

/// Dates are stored as "yyyy-mm-dd"; anything else is no date.
QString DateToSql(const QDate &date);
QDate SqlToDate(const QString &text);

/// The program's short date "dd.MM.yyyy" (day, month and year separated by
/// dots); anything else is no date.
QString DateToText(const QDate &date);
QDate TextToDate(const QString &text);

/// Line lists: every line followed by CR LF; a line break inside an entry
/// is written as a blank. Reading splits at CR LF, a lone
/// CR or a lone LF; a final line break opens no further line.
QString JoinLineList(const QStringList &lines);
QStringList SplitLineList(const QString &text);

/// Exactly twelve entries, January to December: missing entries are empty,
/// surplus ones dropped.
QStringList TwelveEntries(const QStringList &entries);
/// Exactly count entries likewise.
QStringList CountedEntries(const QStringList &entries, int count);
