#pragma once

#include "Unit_Var.h"

#include <QSize>
#include <QString>

/// The main window's bounds as kept in the settings file: the restored
/// bounds, and whether the window is maximised over them.
struct TWindowPlacement
{
    int Left = 0;
    int Top = 0;
    int Width = 650;
    int Height = 600;
    bool Maximized = false;
};

/// What the defaults of the settings file depend on.
struct TSystemInfo
{
    QSize ScreenSize;          ///< the primary screen
    int PrinterCount = -1;     ///< -1: not known (no printer check, as on the command line)
    int DefaultPrinterIndex = -1;
};

/// The primary screen when there is one; printers not known.
TSystemInfo CurrentSystemInfo();

/// Reads the settings file into the design record, the options and the
/// placement. A missing file, section or key gives its first-start default;
/// out-of-range numbers, unreadable numbers and colours take their defaults,
/// picture paths whose files are gone are cleared. With PrinterCount 0 the
/// no-printer message is shown.
void LoadSettings(const QString &fileName, TDesignData &design, TProgramOptions &options,
                  TWindowPlacement &placement, const TSystemInfo &system = CurrentSystemInfo());

/// The sheet's photo the settings file names when its file is gone (which
/// LoadSettings clears), so the window can say so; empty otherwise.
QString VanishedPictureFile(const QString &fileName);

/// Writes every key. Other sections of the file stay as they were. A file
/// that cannot be written is reported in an error box and left unchanged;
/// the result says whether it was written.
bool SaveSettings(const QString &fileName, const TDesignData &design,
                  const TProgramOptions &options, const TWindowPlacement &placement);

/// The information box that no printer is installed (at start and in the print dialog).
void ShowNoPrinterMessage();
