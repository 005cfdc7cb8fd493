/*
 * Lets the format tests check a codec against ImageMagick by running its command-line tools
 * through the shell and exchanging headerless RGBA files with them. A raster goes out through
 * WriteRawRgba, RunConvert turns it into the format under test, and ConvertToRaster brings a
 * picture file back as pixels. MaxDifference then reduces two rasters to one number that a test
 * can hold against a tolerance. Failures come back as false or an empty raster, not as exceptions.
 */
#include "FormatTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace formats_test {

bool HaveConvert() {
    // The static runs the shell probe once per process; later calls reuse its answer.
    static const bool have = std::system("command -v convert >/dev/null 2>&1") == 0;
    return have;
}

TempDir::TempDir() {
    // mkdtemp replaces the six X's in place, so the template has to be a writable string, which
    // then holds the real folder name.
    std::string tmpl = (std::filesystem::temp_directory_path() / "vo-formats-XXXXXX").string();
    path_ = mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
    // With an error code remove_all reports a failed deletion there instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

bool RunConvert(const std::vector<std::string>& args) {
    std::ostringstream cmd;
    cmd << "convert";
    // The arguments are the tests' own (paths of a fresh temporary folder); quoting keeps each one word.
    for (const auto& a : args)
        cmd << " '" << a << "'";
    cmd << " 2>/dev/null";
    return std::system(cmd.str().c_str()) == 0;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

VoRgbaRaster ConvertToRaster(const std::filesystem::path& file) {
    const auto raw = file.string() + ".rgba";
    const auto size = file.string() + ".size";
    // Only one frame may reach the raw file, or its length would not match one width and height. A
    // name that already ends in "]" keeps its own frame choice.
    const std::string frame = file.string().ends_with("]") ? file.string() : file.string() + "[0]";
    if (!RunConvert({frame, "-depth", "8", "rgba:" + raw})) return {};
    std::ostringstream cmd;
    cmd << "identify -format '%w %h' '" << frame << "' > '" << size << "' 2>/dev/null";
    if (std::system(cmd.str().c_str()) != 0) return {};
    std::ifstream sizes(size);
    int32_t w = 0, h = 0;
    sizes >> w >> h;
    const auto bytes = ReadFile(raw);
    // Raw RGBA carries no dimensions, so the length must agree with what identify printed: 21x9
    // needs 756 bytes. An unreadable size leaves a zero and is refused here too.
    if (w <= 0 || h <= 0 || bytes.size() != static_cast<size_t>(w) * h * 4) return {};
    VoRgbaRaster out(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t* p = bytes.data() + (static_cast<size_t>(y) * w + x) * 4;
            out.Set(x, y, VoBgra{p[2], p[1], p[0], p[3]});
        }
    return out;
}

void WriteRawRgba(const std::filesystem::path& path, const VoRgbaRaster& raster) {
    std::vector<uint8_t> bytes;
    for (int32_t y = 0; y < raster.Height(); ++y)
        for (int32_t x = 0; x < raster.Width(); ++x) {
            const VoBgra p = raster.Get(x, y);
            bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        }
    WriteFile(path, bytes);
}

int MaxDifference(const VoRgbaRaster& a, const VoRgbaRaster& b, bool withAlpha) {
    // 256 is one above the largest channel difference, so mismatched sizes fail any tolerance up
    // to 255.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return 256;
    int worst = 0;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x) {
            const VoBgra p = a.Get(x, y), q = b.Get(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                              withAlpha ? std::abs(p.a - q.a) : 0});
        }
    return worst;
}

VoRgbaRaster TestPicture(int32_t width, int32_t height, bool alpha) {
    VoRgbaRaster out(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // The divisor is at least 1, so a one-pixel-wide picture does not divide by zero. At
            // width 21, x = 1 gives 12 and x = 20 gives 255.
            const uint8_t r = static_cast<uint8_t>(x * 255 / std::max(width - 1, 1));
            const uint8_t g = static_cast<uint8_t>(y * 255 / std::max(height - 1, 1));
            const uint8_t b = static_cast<uint8_t>((x * 7 + y * 13) & 0xFF);
            // Alpha cycles through 255, 195, 135 and 75 along x + y, so it never reaches 0.
            const uint8_t a = alpha ? static_cast<uint8_t>(255 - ((x + y) % 4) * 60) : 255;
            out.Set(x, y, VoBgra{b, g, r, a});
        }
    return out;
}

}  // namespace formats_test
