#pragma once

#include "Output_Export.h"

#include <QString>
#include <QStringList>

class QWidget;
struct TRenderContext;

/// What differs between the windows that export one page: the page itself
/// and the files it is drawn from.
struct TPageExport
{
    QString FileName;     ///< the save dialog's proposal, "Kalender_2025-3"
    QString PdfImageName; ///< the image of the one-page PDF, "Kalender"
    /// The files the page is drawn from besides the design's background
    /// picture (which always counts): never written over.
    QStringList Inputs;
    TPagePainter Paint; ///< the page at full scale, for the picture files and the PDF
    /// The page drawn anew for the print shop: text stays text, the
    /// background runs into the bleed.
    TPrintShopPainter PrintShopPaint;
};

/// Exports one page as the main window and the title dialog do: the save
/// dialog ("Speichern unter...", the picture files, the PDF and the PDF for
/// the print shop without and with crop marks), the refusal of an input as
/// the output, the overwrite question, the export under a busy cursor and
/// the offer to open a PDF. A failure is shown in German, naming the file;
/// the old file stays as it was.
void ExportPageAs(QWidget *parent, const TRenderContext &context, const TPageExport &page);
