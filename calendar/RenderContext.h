#pragma once

#include "Unit_Var.h"

class TAppointmentSource;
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
};
