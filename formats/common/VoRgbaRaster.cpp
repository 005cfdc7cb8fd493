/*
 * Allocates the filled pixels, and makes a raster with any non-positive side an empty 0 x 0 one.
 */
#include "formats/common/VoRgbaRaster.h"

VoRgbaRaster::VoRgbaRaster(int32_t width, int32_t height, VoBgra fill)
    : width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}
