#pragma once

class QPainter;
class QPicture;

/// Replays a page picture onto the painter 1:1: one unit of the recorded
/// page is one unit of the painter's current coordinates, whatever the
/// device's resolution (a 300-dpi page raster, a printer, a widget, the
/// layout recorder). QPicture::play on its own scales by the device's
/// logical dpi over the screen's, which blows a page up on a 300-dpi raster
/// and makes it depend on the screen elsewhere; this cancels that ratio.
/// The painter's state is left as it was. Raises ELumistoError when memory
/// is too short to replay the page.
void ReplayPage(QPainter &painter, const QPicture &page);
