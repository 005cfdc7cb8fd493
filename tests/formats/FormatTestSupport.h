// Helpers of the format tests: an ImageMagick bridge that skips cleanly when the tool is missing, and a
// seeded mutator for the hostile-input runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "formats/common/VoRgbaRaster.h"
#include "support/Mutator.h"

namespace formats_test {

inline constexpr VoBgra kWhite{255, 255, 255, 255};
inline constexpr VoBgra kBlack{0, 0, 0, 255};

// A raster pixel from its red, green and blue (it stores blue first).
inline VoBgra Rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return VoBgra{b, g, r, a};
}

// Whether ImageMagick's convert can be run.
bool HaveConvert();

// A fresh temporary folder for one test, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Runs convert with the arguments (each quoted); answers whether it succeeded.
bool RunConvert(const std::vector<std::string>& args);

std::vector<uint8_t> ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// The pixels convert reports for a file, as an RGBA raster (frame 0), or an empty raster on failure.
VoRgbaRaster ConvertToRaster(const std::filesystem::path& file);
// Writes a raster as an 8-bit RGBA PNG-free raw file that convert can read: WIDTHxHEIGHT rgba:path.
void WriteRawRgba(const std::filesystem::path& path, const VoRgbaRaster& raster);

// The largest difference of one channel between two rasters of one size (alpha included when asked);
// 256 when the sizes differ.
int MaxDifference(const VoRgbaRaster& a, const VoRgbaRaster& b, bool withAlpha);

// A small picture with colour, gradients and (optionally) partial alpha.
VoRgbaRaster TestPicture(int32_t width, int32_t height, bool alpha);

// Mutants of a valid file (shared with the other test executables).
using test_support::Mutator;

}  // namespace formats_test
