#pragma once

#include "CalendarPeriod.h"
#include "Output_PrintShop.h"
#include "Output_YearPages.h"
#include "Unit_PhotoSuggest.h"
#include "Unit_TitlePage.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QStringList>

#include <optional>

class TCliContext;

/// Takes "--name V1 .. Vcount" out of the arguments (values may be empty;
/// the list ends at "--..." or "-o"; after "--name --" the next count values
/// are taken whatever they are). Absent: values stays empty. False after a
/// message when another number of values follows or the option is given
/// twice.
bool TakeListOption(QStringList &arguments, const QString &command, const QString &name, int count,
                    QStringList &values);

/// False after a message naming the first file that does not exist or is
/// no regular file (a folder, FIFO or device); empty names stand for "no
/// photo" and pass.
bool PhotosExist(const QStringList &files);

/// The options of a title page without --cover, and the page they describe;
/// unset fields take the title page dialog's defaults. Nothing after a
/// message when a value is out of range.
QList<QCommandLineOption> TitlePageOptions();
std::optional<TTitlePageData> TitlePageFromOptions(const QCommandLineParser &parser);

/// Prints "Seite n von count" on standard error when it is a terminal.
TPageProgress TerminalProgress(int pageCount);

/// The calendar's period of "--year Y" or "--start M/YYYY", months long;
/// none when neither is given. ExitOk, or the exit status after a message.
int PeriodOption(const QCommandLineParser &parser, const QString &command, int months,
                 std::optional<TCalendarPeriod> &period);

/// Parses a calendar job "(--year Y | --start M/YYYY) [--months N]
/// (--project X | --photos F1..FN [--captions T1..TN]) [--region R]" with
/// the caller's further options already added to parser; with --project the
/// period may be left out. ExitOk with the period's pages (none when the
/// project is to bring its period), or the exit status after a message.
/// A photo that is missing stops the job unless photosMayBeMissing (the
/// check before printing reports it instead).
int ParseYearJob(const QStringList &arguments, const QString &command, QCommandLineParser &parser,
                 QList<TYearPage> &pages, bool photosMayBeMissing = false);

/// Fills the pages from the project of --project (in the project's period,
/// else in the pages' period, else in the program's year) or with the photos
/// suggested from the folder of --photos-from, or the page from the cover of
/// --cover, read from the database; nothing without those options. A year
/// job's --region replaces the region of the settings.
/// A stored photo that is missing is drawn as the program draws it (the
/// sample photo or none) and named in a note on standard error.
/// Raises ELumistoError when the database has no such entry.
void ApplyStoredJob(const QCommandLineParser &parser, TCliContext &cli, QList<TYearPage> &pages);
void ApplyStoredJob(const QCommandLineParser &parser, TCliContext &cli, TTitlePageData &page);

/// The calendar months of the pages, in their order.
QList<TCalendarMonth> PageMonths(const QList<TYearPage> &pages);

/// The photo box of a month sheet with the settings' page margin: what a
/// suggested photo has to fill.
QSize SuggestionPhotoBox(const TCliContext &cli);

/// The files every job reads besides its photos: the settings file, the
/// database and the design's background picture.
QStringList ContextInputs(const TCliContext &cli);


/// Parses a title page job "(--cover X | title options)" likewise.
int ParseTitleJob(const QStringList &arguments, const QString &command, QCommandLineParser &parser,
                  TTitlePageData &page);

/// --print-shop and --crop-marks, for the commands that write a PDF.
QList<QCommandLineOption> PrintShopOptions();

/// Whether the parsed options ask for the print-shop PDF. False after a
/// message (wrong usage) when --crop-marks comes without --print-shop or
/// the output is no .pdf file.
bool PrintShopFromOptions(const QCommandLineParser &parser, const QString &command, const QString &output,
                          std::optional<TPrintShopOptions> &printShop);
