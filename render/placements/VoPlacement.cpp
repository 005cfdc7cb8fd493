/*
 * Copies, streams and rescales placements and keeps the list's selection. WriteTo and ReadFrom are
 * a pair: transform, settings flag, settings block and selection follow in one fixed order, so a
 * change to one needs the same change in the other. The list member wraps these records in a named
 * block and keeps them up to the 16-bit index limit when reading.
 */
#include "render/placements/VoPlacement.h"

#include "core/streaming/VoStream.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "render/placements/VoSubplacement.h"

namespace {
const char* const kAuxDataKey = "AuxData";
}

VoPlacement::VoPlacement(const VoPlacement& other) : transform(other.transform), Selected(other.Selected) {
    if (other.auxData) other.auxData->Clone(auxData);
}

VoPlacement& VoPlacement::operator=(const VoPlacement& other) {
    if (this == &other) return *this;
    transform = other.transform;
    if (other.auxData) other.auxData->Clone(auxData);
    return *this;
}

void VoPlacement::WriteTo(VoStream& stream) const {
    stream.NewLine();
    stream.WriteOpen(nullptr, '{');
    stream.Indent(1);
    stream.NewLine();
    transform.WriteMembers(stream);
    if (auxData) {
        stream.WriteBool(true);
        vo_members::OpenBlock(stream, kAuxDataKey);
        vo_members::WriteElement(stream, *auxData);
        vo_members::CloseBlock(stream);
    } else {
        stream.WriteBool(false, "AuxiliaryData");
    }
    stream.WriteBool(Selected, "Selected");
    stream.Indent(-1);
    stream.NewLine();
    stream.WriteClose('}');
}

void VoPlacement::ReadFrom(VoStream& stream) {
    if (!stream.ReadOpen()) return;
    transform.ReadMembers(stream);
    transform.Update();
    const float version = stream.GetVersion();
    // Up to version 1.1 there is no flag and the settings block is read unasked; Selected is
    // present only above 1.0. So 1.1 data yields a block and a Selected value, while 1.0 data
    // yields a block and leaves Selected false.
    const bool hasAux = version > 1.1f ? stream.ReadBool() : true;
    if (hasAux) {
        // The block's name is consumed without being checked. If the block holds several readable
        // elements, the last one is kept.
        stream.ReadString();
        if (stream.ReadOpen())
            while (vo_members::BlockGoesOn(stream))
                if (VoSmartPtr<VoAuxiliaryData> e = vo_members::ReadElementOf<VoAuxiliaryData>(stream))
                    auxData = e;
    }
    Selected = version > 1.0f ? stream.ReadBool() : false;
    // Anything left before the closing brace is skipped; the end of the data ends the block too.
    while (vo_members::BlockGoesOn(stream))
        stream.ReadString();
}

VoPlacements::~VoPlacements() {
    while (!empty())
        pop_back();
}

namespace {
void SetSelected(VoPlacement& p, bool on) {
    p.Selected = on;
}
}  // namespace

int16_t VoPlacements::SelectedIndex() {
    return FirstSelectedIndex(
        *this, [](const VoPlacement& p) { return p.Selected; }, SetSelected);
}

void VoPlacements::SelectOnly(int32_t index) {
    SelectOnlyIndex(*this, index, SetSelected);
}

VoPlacement* VoPlacements::SelectedPlacement() {
    // SelectedIndex gives 0 for an empty list too, so that case must be caught before indexing.
    if (empty()) return nullptr;
    return &(*this)[SelectedIndex()];
}

void VoPlacements::RescaleAll(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode,
                              bool uniformSize) {
    for (VoPlacement& p : *this) {
        p.transform.Rescale(newSize, oldSize, mode, uniformSize);
        if (!p.auxData) continue;
        p.auxData->Rescale(newSize, oldSize, mode);
        // Data that also positions something of its own has that sub-transform rescaled as well,
        // with uniformSize, which the data's own Rescale does not receive.
        if (auto* sub = dynamic_cast<VoSubplacement*>(p.auxData.Get()))
            sub->GetSubTransform().Rescale(newSize, oldSize, mode, uniformSize);
    }
}

VoPlacementsMember::VoPlacementsMember(VoSleekStreaming* owner, const char* name)
    : VoStreamingMember(owner, name, FourCC("StLi")) {}

void VoPlacementsMember::Write(VoStream& stream) {
    if (list_.empty() && !AlwaysWrite()) return;
    vo_members::OpenBlock(stream, Name());
    for (const VoPlacement& p : list_) {
        stream.NewLine();
        stream.WriteString("VoPlacement", nullptr, true);
        p.WriteTo(stream);
    }
    vo_members::CloseBlock(stream);
}

void VoPlacementsMember::Read(VoStream& stream) {
    if (!stream.ReadOpen()) return;
    // Cleared only once a block has opened, so a failed open leaves the existing list as it was.
    list_.clear();
    while (vo_members::BlockGoesOn(stream)) {
        if (stream.ReadString().empty()) continue;
        VoPlacement p;
        p.ReadFrom(stream);
        // Records past the limit are still parsed, which keeps the stream in step until the block
        // closes.
        if (list_.size() < VoPlacements::kMaxPlacements) list_.push_back(std::move(p));
    }
}
