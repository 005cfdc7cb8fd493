// Reduces a picture to a palette of at most 256 colours and one palette index per pixel: an adaptive
// palette matched through 6-bit colour cells, fixed palettes (colour cube with grey ramp, sixteen
// colours, grey ramps, black and white) or a palette given beforehand, with error diffusion or ordered
// dithering.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/streaming/VoStreamable.h"
#include "formats/common/VoRgbaRaster.h"

class VoImage;

class VoColorTable : public VoStreamable {
public:
    VoString ClassName() const override { return "VoColorTable"; }

    enum Kind : uint8_t {
        kColour = 0,
        kGrey256 = 1,
        kSixteenColours = 2,
        kSixteenGreys = 3,
        kBlackWhite = 4
    };
    enum Method : uint8_t { kFixed = 0, kAdaptive = 1, kGiven = 2 };

    // The index buffer (owned by the table, replaced by the next call; row stride = width), or null when
    // the picture is empty or the adaptive method cannot get its tables. count is clamped to 2..256;
    // afterwards the palette holds at least count entries and every index names one of them.
    const uint8_t* Quantize(const VoImage& image, uint8_t kind, uint8_t method, bool ordered,
                            int16_t strength, int16_t count);
    const uint8_t* Quantize(const VoRgbaRaster& image, uint8_t kind, uint8_t method, bool ordered,
                            int16_t strength, int16_t count);

    // Entries in the order blue, green, red, spare.
    const std::vector<VoBgra>& Palette() const { return palette_; }
    std::vector<VoBgra>& Palette() { return palette_; }
    // Entries in use after the adaptive method; the palette size after the others.
    int32_t ColourCount() const { return colourCount_; }

private:
    using Errors = std::array<std::vector<int16_t>, 3>;

    int BuildAdaptivePalette(const VoRgbaRaster& image, int32_t count, bool reserveBlack);
    int PrepareGivenPalette(int32_t count);
    bool PrepareCellTables(int32_t count);
    void AddColour(uint8_t red, uint8_t green, uint8_t blue, int32_t index);
    int32_t NearestIndex(uint8_t red, uint8_t green, uint8_t blue);
    int32_t FindExactColour(uint8_t red, uint8_t green, uint8_t blue);
    bool BuildOffsetDistances();

    bool AllocateExactIndex();
    void RebuildExactIndex();
    void AddExactColour(uint8_t red, uint8_t green, uint8_t blue, int32_t index);
    int32_t LookupExactColour(uint8_t red, uint8_t green, uint8_t blue) const;
    void FreeExactIndex();

    void EnsureEntries(int32_t count);
    template <typename Choose>
    void Diffuse(const VoRgbaRaster& image, int16_t strength, Choose choose);
    void DiffuseLuminance(const VoRgbaRaster& image, int16_t strength, bool blackWhite, int32_t count);
    void OrderedColour(const VoRgbaRaster& image, int16_t strength, int32_t count);
    void OrderedFixed(const VoRgbaRaster& image);
    void QuantizeColour(const VoRgbaRaster& image, uint8_t method, bool ordered, int16_t strength,
                        int32_t count);

    std::vector<VoBgra> palette_;
    int32_t colourCount_ = 0;
    std::vector<uint8_t> cellDistance_;
    std::vector<uint8_t> cellNearest_;
    std::vector<uint8_t> offsetDistance_;
    int32_t lastIndex_ = 0;
    int32_t reach_ = 0;
    int16_t exactState_ = 1;
    int16_t exactLive_ = 0;
    std::array<int32_t, 64> level_{};
    std::array<int32_t, 64> square_{};
    struct ExactIndex {
        std::vector<uint16_t> redPresent;
        std::vector<uint16_t> pairBlock;
        std::vector<uint16_t> blocks;
        int32_t nextBlock = 0;
    };
    std::unique_ptr<ExactIndex> exact_;  // absent until first needed
    std::vector<uint8_t> indexBuffer_;
    int32_t width_ = 0;
};
