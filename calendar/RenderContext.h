#pragma once

#include "Unit_Var.h"

class TAppointmentSource;
class TPhotoPlacement;
class TPreparedPictures;

/// What a renderer reads besides its arguments: the design record, the
/// program options and where the appointments come from. Handed in by the
/// caller; renderers never read globals, settings or the database themselves.
struct TRenderContext
{
    const TDesignData &Design;
    const TProgramOptions &Options;
    const TAppointmentSource *Appointments = nullptr;
    /// Pictures kept decoded between renderings (the main window's); none: decode each time.
    TPreparedPictures *Pictures = nullptr;
    /// Page pixels the background reaches beyond every page edge: the bleed
    /// a print shop trims away. 0 paints the page only.
    int Bleed = 0;
    /// Takes over photos drawn unchanged (see TPhotoPlacement); none: the
    /// renderer draws the fitted pixels.
    TPhotoPlacement *PhotoPlacement = nullptr;
};
