// The twenty ready-made flare types: numbers and colour ramps over the record's defaults.
#include <initializer_list>

#include "effects/flare/VoEffectFlare.h"
#include "render/noise/VoNoiseGenerator.h"

namespace {

// One number of a type. The key is looked up among the record's members by its streaming name, so
// it must match the name given in the record's declaration. The value is a float even for the
// integer Seed, which SetNumber converts.
struct Setting {
    const char* key;
    float value;
};

// Positions run on the 0 to 100 scale of the default ramp, and rgb is 0xRRGGBB without alpha,
// since each stop is made opaque when it is added.
struct Stop {
    float pos;
    uint32_t rgb;
};

// A ramp of a type: 'C' copies the edited record's, 'D' is the default ramp, 'S' the stops given.
struct RampSpec {
    // Only 'C' and 'S' are acted on. 'D' needs no work because the new record already has default
    // ramps from its constructor, and an unknown letter would end the same way.
    char kind;
    std::initializer_list<Stop> stops = {};
};

// Ramps without stops of their own, shared by the rows below.
constexpr RampSpec kC{'C'}, kD{'D'};

// The initializer lists only point at their elements. Written as nested braces in a static table,
// those elements live as long as the table; a row filled from a temporary list would be left
// pointing at dead storage.
struct FlareTypeSpec {
    int32_t id;
    std::initializer_list<Setting> numbers;
    // StreakColors, RayColors, GlowColors, RingColors, Colors.
    RampSpec ramps[5];
};

// Each row holds only what differs from a default record. Type 8, for example, sets four numbers
// and a four-stop glow ramp, and every other number and ramp stays as constructed. Types 1 to 5
// and 9 keep all the edited colours, while the rest use only default or listed ramps. A new row
// needs its own id and its five ramps in the order of FlareTypeSpec.
const FlareTypeSpec kFlareTypes[] = {
    {flare::kType1.id,
     {{"NumStreaks", 2},
      {"StreakWidth", 35},
      {"StreakDistance", 65},
      {"StreakStartAngle", 60},
      {"GlowSize", 55},
      {"GlowFeather", 100},
      {"RingRadius", 0},
      {"Opacity", 0}},
     {kC, kC, kC, kC, kC}},
    {flare::kType2.id,
     {{"NumStreaks", 20},
      {"StreakDistance", 55},
      {"StreakStartAngle", 7},
      {"GlowSize", 55},
      {"GlowFeather", 75},
      {"RingRadius", 60}},
     {kC, kC, kC, kC, kC}},
    {flare::kType3.id, {{"RingRadius", 0}, {"Opacity", 0}}, {kC, kC, kC, kC, kC}},
    {flare::kType4.id,
     {{"NumStreaks", 2},
      {"StreakWidth", 30},
      {"StreakDistance", 65},
      {"StreakStartAngle", 50},
      {"NumRays", 75},
      {"RaySoftness", 1},
      {"GlowSize", 65},
      {"Opacity", 0}},
     {kC, kC, kC, kC, kC}},
    {flare::kType5.id,
     {{"NumStreaks", 6},
      {"NumRays", 70},
      {"RayDistance", 25},
      {"RaySizeChange", 0},
      {"RayOffsetChange", 100},
      {"RaySoftness", 1},
      {"GlowSize", 65},
      {"RingRadius", 0},
      {"Opacity", 0}},
     {kC, kC, kC, kC, kC}},
    {flare::kType6.id,
     {{"NumStreaks", 4.16f},
      {"StreakDistance", 62.5f},
      {"StreakStartAngle", 11.45f},
      {"RayDistance", 17},
      {"RaySizeChange", 22},
      {"RayDistanceChange", 22},
      {"RayOffsetChange", 37},
      {"GlowSize", 66},
      {"GlowFeather", 80},
      {"RingRadius", 0},
      {"Opacity", 0}},
     {{'S', {{0, 0xFFFFFF}, {85, 0x008CEB}, {100, 0x0C111D}}},
      kD,
      {'S', {{0, 0xFFFFFF}, {15, 0xF4F4F4}, {45, 0x008CF2}, {100, 0x012A56}}},
      kD,
      {'S', {{0, 0xFFFFFF}, {85, 0x008CEB}, {100, 0x0C111D}}}}},
    {flare::kType7.id,
     {{"NumStreaks", 0},
      {"StreakDistance", 62.5f},
      {"StreakStartAngle", 11.45f},
      {"GlowSize", 16},
      {"RingRadius", 0},
      {"Opacity", 0}},
     {kD, kD, {'S', {{0, 0xFFFFFF}, {18, 0xFBFBFB}, {32, 0x9EF6F9}, {100, 0x0057B8}}}, kD, kD}},
    {flare::kType8.id,
     {{"NumStreaks", 0}, {"GlowSize", 21}, {"RingRadius", 0}, {"Opacity", 0}},
     {kD, kD, {'S', {{0, 0xFFFFFF}, {28, 0xFBFBFB}, {54, 0x9EF6F9}, {100, 0x0057B8}}}, kD, kD}},
    {flare::kType9.id,
     {{"NumStreaks", 0}, {"NumRays", 0}, {"GlowSize", 0}, {"RingRadius", 0}, {"Opacity", 0}},
     {kC, kC, kC, kC, kC}},
    {flare::kType10.id,
     {{"NumStreaks", 0}, {"GlowSize", 21}, {"RingRadius", 0}, {"Opacity", 0}},
     {kD,
      kD,
      {'S', {{0, 0xFFFFFF}, {25, 0xF6F6F4}, {54, 0xFFFF64}, {71, 0xFFA107}, {100, 0xF98AFF}}},
      kD,
      kD}},
    {flare::kType11.id,
     {{"NumStreaks", 8},
      {"StreakDistance", 35},
      {"StreakStartAngle", 7},
      {"RayWidth", 5},
      {"GlowSize", 67},
      {"GlowFeather", 100},
      {"RingRadius", 0},
      {"Radius", 46},
      {"Frequency", 43},
      {"Opacity", 78},
      {"Seed", 6}},
     {{'S', {{75, 0x93CADF}, {100, 0x385B95}}},
      kD,
      {'S', {{0, 0xFFFFFF}, {75, 0xAFD3E8}, {100, 0x233F49}}},
      kD,
      {'S', {{0, 0xFFFFFF}, {75, 0x70B6E2}, {100, 0x366DAC}}}}},
    {flare::kType12.id,
     {{"NumStreaks", 6},
      {"StreakDistance", 47},
      {"RayDistance", 17},
      {"RaySizeChange", 22},
      {"RayDistanceChange", 22},
      {"RayOffsetChange", 37},
      {"GlowSize", 41},
      {"GlowFeather", 91},
      {"RingRadius", 0},
      {"Opacity", 0}},
     {{'S', {{20, 0xFBFBFB}, {30, 0xFB0CD6}, {40, 0x4242F4}, {50, 0xFBF4F4}, {100, 0xFBF9FB}}},
      kD,
      {'S', {{0, 0xFFFFFF}, {39, 0xF4F4F4}, {70, 0x008CF2}, {100, 0x012A56}}},
      kD,
      kD}},
    {flare::kType13.id,
     {{"NumStreaks", 0},
      {"GlowSize", 55},
      {"RingRadius", 0},
      {"Radius", 77},
      {"Frequency", 90},
      {"Opacity", 100},
      {"Twirl", 100},
      {"Seed", 6},
      {"FlareSoftness", 6}},
     {kD,
      kD,
      {'S', {{0, 0xFFFFFF}, {73, 0xF8FDFF}, {100, 0xF4F9FB}}},
      kD,
      {'S', {{0, 0xFFFFFF}, {75, 0x0180D4}, {100, 0x0F0A57}}}}},
    {flare::kType14.id,
     {{"NumStreaks", 0},
      {"GlowSize", 27},
      {"RingRadius", 0},
      {"Radius", 77},
      {"Frequency", 90},
      {"Opacity", 100},
      {"Twirl", 100},
      {"Seed", 7},
      {"FlareSoftness", 8}},
     {kD,
      kD,
      {'S', {{0, 0xFFFFFF}, {73, 0xF8FDFF}, {100, 0xF4F9FB}}},
      kD,
      {'S', {{0, 0xFFFFFF}, {75, 0x0180D4}, {100, 0x0F0A57}}}}},
    {flare::kType15.id,
     {{"NumStreaks", 10},
      {"StreakStartAngle", 62},
      {"GlowSize", 65},
      {"GlowFeather", 73},
      {"RingRadius", 0},
      {"Opacity", 0}},
     {{'S', {{75, 0xE4A818}, {100, 0xB6491F}}},
      kD,
      {'S', {{0, 0xFFFFFF}, {75, 0xFBFBDD}, {100, 0xD88C1F}}},
      kD,
      kD}},
    {flare::kType16.id,
     {{"NumStreaks", 10},
      {"StreakStartAngle", 48},
      {"GlowSize", 57},
      {"GlowFeather", 64},
      {"RingRadius", 0},
      {"Opacity", 0}},
     {{'S', {{75, 0x3BC1E8}, {100, 0x014B66}}},
      kD,
      {'S', {{0, 0xFFFFFF}, {77, 0xC3EDF0}, {100, 0x015472}}},
      kD,
      kD}},
    {flare::kType17.id,
     {{"NumStreaks", 0}, {"GlowSize", 37}, {"GlowFeather", 100}, {"RingRadius", 0}, {"Opacity", 0}},
     {kD, kD, {'S', {{0, 0xFFFFFF}, {18, 0xF4F4F4}, {42, 0xEFDDA5}, {100, 0xD1A354}}}, kD, kD}},
    {flare::kType18.id,
     {{"NumStreaks", 0},
      {"GlowSize", 55},
      {"RingRadius", 41},
      {"RingSize", 38},
      {"RingSoftness", 27},
      {"RingOpacity", 77},
      {"Radius", 38},
      {"Frequency", 42},
      {"Opacity", 68},
      {"Twirl", 38}},
     {kD,
      kD,
      {'S', {{0, 0xFFFFFF}, {75, 0xFF93E2}, {100, 0xC31183}}},
      {'S', {{0, 0x59AAC8}, {37, 0x54BFFB}, {100, 0x03266D}}},
      {'S', {{0, 0xFFFFFF}, {75, 0x9CDDE9}, {100, 0x0F75C1}}}}},
    {flare::kType19.id,
     {{"NumStreaks", 2},
      {"StreakDistance", 72},
      {"StreakStartAngle", 29},
      {"GlowSize", 55},
      {"RingRadius", 41},
      {"RingSize", 38},
      {"RingSoftness", 16},
      {"Radius", 17},
      {"Frequency", 42},
      {"Opacity", 43},
      {"Twirl", 38}},
     {{'S', {{0, 0x1156B6}, {34, 0x1ACADD}, {100, 0xFBF9F9}}},
      kD,
      {'S', {{0, 0xFFFFFF}, {75, 0x24CCDB}, {100, 0x0F6EC3}}},
      {'S', {{0, 0xFFFFFF}, {75, 0xCDE8E9}, {100, 0xB1E4E8}}},
      {'S', {{0, 0xFFFFFF}, {75, 0x9CDDE9}, {100, 0x0F75C1}}}}},
    {flare::kType20.id,
     {{"NumStreaks", 0},
      {"GlowSize", 55},
      {"RingRadius", 0},
      {"Radius", 77},
      {"Frequency", 90},
      {"Randomize", 60},
      {"Twirl", 100},
      {"Seed", 7},
      {"FlareSoftness", 18}},
     {kD,
      kD,
      {'S', {{0, 0xFFFFFF}, {73, 0xF8FDFF}, {100, 0xF4F9FB}}},
      kD,
      {'S', {{0, 0xFFFFFF}, {100, 0xFBFBFB}}}}},
};

void SetNumber(VoFlareData& record, const char* key, float value) {
    VoStreamingMember* m = record.FindMember(key);
    if (auto* number = dynamic_cast<VoMemberTemplate<float>*>(m))
        number->Set(value);
    else if (auto* seed = dynamic_cast<VoInt32Member*>(m))
        seed->Set(static_cast<int32_t>(value));
}

}  // namespace

// Builds the type in a separate record and then hands it over whole, so numbers from an earlier
// type cannot linger; only ramps marked 'C' carry something across. An id that is not in the table
// still goes through, and applies a plain default record.
void VoEffectFlare::ApplyFlareType(int32_t flareTypeId) {
    // Advances on every call, whatever the type and even if nothing is selected, so that the
    // random draws of type 3 differ from one application to the next.
    FlareApplyCounter += 1.0f;
    VoFlareData fresh;
    for (const FlareTypeSpec& type : kFlareTypes) {
        // The loop does not stop at a match, so ids must be unique: two rows with one id would
        // both apply, the later over the earlier.
        if (type.id != flareTypeId) continue;
        for (const Setting& s : type.numbers)
            SetNumber(fresh, s.key, s.value);
        // Type 3 has no streak count or start angle in its row; both are drawn here. If the
        // counter was 4, it is now 5: the count uses lattice point 5, the angle point 6, and the
        // counter ends at 7, so the next call begins at 8 and meets neither point again. A draw of
        // 0.5 would give 11 streaks or an angle of 50.
        if (type.id == flare::kType3.id) {
            // Read once before the increments below, which is why the angle uses n + 1 and not the
            // counter.
            const uint32_t n = static_cast<uint32_t>(FlareApplyCounter);
            fresh.NumStreaks.Set(6.0f + 10.0f * RandomLatticeValue(n, 0));
            FlareApplyCounter += 1.0f;
            fresh.StreakStartAngle.Set(100.0f * RandomLatticeValue(n + 1, 0));
            FlareApplyCounter += 1.0f;
        }
        // Both arrays must follow the ramp order of FlareTypeSpec, with the body's Colors last,
        // because index i pairs the spec, the target and the source.
        VoColorPosListMember* mine[5] = {&fresh.StreakColors, &fresh.RayColors, &fresh.GlowColors,
                                         &fresh.RingColors, &fresh.Colors};
        // The working copy is the source for 'C', so it has to be read before it is overwritten at
        // the end.
        const VoColorPosListMember* edited[5] = {&EditFlareData.StreakColors, &EditFlareData.RayColors,
                                                 &EditFlareData.GlowColors, &EditFlareData.RingColors,
                                                 &EditFlareData.Colors};
        for (int i = 0; i < 5; ++i) {
            const RampSpec& spec = type.ramps[i];
            if (spec.kind == 'C') {
                // Takes the ramp whole, its sampled table included.
                mine[i]->Assign(*edited[i]);
            } else if (spec.kind == 'S') {
                // The new record's ramp already holds the three default stops. Without clearing,
                // the two streak stops of type 11, at 75 and 100, would follow those at 0, 75 and
                // 100 and make five.
                mine[i]->Get().clear();
                for (const Stop& stop : spec.stops)
                    mine[i]->Get().push_back(VoColorPos(VoFlareData::OpaqueColour(stop.rgb), stop.pos));
            }
        }
    }
    // In mask mode the result goes to the one shared record, and no ellipse is touched.
    if (UIType.Get() == kMaskMode) {
        SharedFlareData = fresh;
        return;
    }
    // With no record selected there is nothing to receive the type, so the template and the
    // working copy stay as they were.
    VoFlareData* selected = SelectedRecord();
    if (!selected) return;
    // Dereferenced unchecked, relying on the selection that just gave a record.
    const VoEllipse2d& shape = *Ellipses.Get().GetSelected();
    TemplateEllipse = shape;
    // The template gets its own clone of the record, taken before the type is written into it. It
    // therefore keeps the ellipse's settings from before this call, and later changes to the
    // selected record do not reach it. Moving the clone below the assignment would store the new
    // type instead.
    VoSmartPtr<VoAuxiliaryData> before;
    selected->Clone(before);
    TemplateEllipse.AuxData.Set(before);
    *selected = fresh;
    // The working copy follows the record before the controls are refreshed, so both already hold
    // the new type by then.
    EditFlareData = *selected;
    RefreshControls();
}
