#include "core/streaming/VoSleekStreaming.h"

#include "core/streaming/VoStream.h"

#include <algorithm>

namespace {
constexpr int kMaxTokensPerObject = 99999;
constexpr int kMembersPerLine = 6;

// Objects being copied: the members of the source that are still to be copied join the target.
struct CopyFrame {
    const VoSleekStreaming* source;
    VoSleekStreaming* target;
    size_t remaining;
};
thread_local std::vector<CopyFrame> gCopies;
}  // namespace

VoSleekStreaming::VoSleekStreaming(const VoSleekStreaming& other) : VoStreamable(other) {
    if (!other.members_.empty()) gCopies.push_back({&other, this, other.members_.size()});
}

// A copy whose class did not copy every member leaves its frame behind: it must not outlive either side.
VoSleekStreaming::~VoSleekStreaming() {
    if (gCopies.empty()) return;
    gCopies.erase(std::remove_if(gCopies.begin(), gCopies.end(),
                                 [this](const CopyFrame& f) { return f.source == this || f.target == this; }),
                  gCopies.end());
}

// ---- members

VoStreamingMember::VoStreamingMember(VoSleekStreaming* owner, const char* name, VoID tag)
    : name_(name ? name : ""), tag_(tag), owner_(owner) {
    if (owner_) owner_->AddMember(this);
}

VoStreamingMember::VoStreamingMember(const VoStreamingMember& other)
    : name_(other.name_), tag_(other.tag_), alwaysWrite_(other.alwaysWrite_) {
    if (!other.owner_) return;
    for (auto frame = gCopies.rbegin(); frame != gCopies.rend(); ++frame) {
        if (frame->source != other.owner_) continue;
        owner_ = frame->target;
        owner_->AddMember(this);
        if (--frame->remaining == 0) gCopies.erase(std::next(frame).base());
        return;
    }
}

VoStreamingMember& VoStreamingMember::operator=(const VoStreamingMember& other) {
    name_ = other.name_;
    tag_ = other.tag_;
    alwaysWrite_ = other.alwaysWrite_;
    return *this;
}

void VoStreamingMember::ParseToken(VoParser&, const VoString&) {}
void VoStreamingMember::Read(VoStream&) {}

bool VoStreamingMember::ReadsFromStream() const {
    switch (tag_) {
        case FourCC("ObLi"):
        case FourCC("NSLi"):
        case FourCC("ObPr"):
        case FourCC("NStr"):
        case FourCC("NObj"):
        case FourCC("StLi"):
            return true;
        default:
            return false;
    }
}

bool VoStreamingMember::IsBlockMember() const {
    switch (tag_) {
        case FourCC("ObLi"):
        case FourCC("NSLi"):
        case FourCC("NObj"):
        case FourCC("ObPr"):
        case FourCC("vtLi"):
        case FourCC("StLi"):
            return true;
        default:
            return false;
    }
}

template <class T, VoID KTag>
void VoSimpleMember<T, KTag>::Write(VoStream& stream) {
    if (value_ == default_ && !alwaysWrite_) return;
    if constexpr (KTag == FourCC("In32"))
        stream.WriteInt32(value_, name_.c_str(), true);
    else if constexpr (KTag == FourCC("UI32"))
        stream.WriteUInt32(value_, name_.c_str(), true);
    else
        stream.WriteID(value_, name_.c_str(), true);
}

template <class T, VoID KTag>
void VoSimpleMember<T, KTag>::ParseToken(VoParser&, const VoString& token) {
    if constexpr (KTag == FourCC("In32"))
        value_ = VoParser::TokenToInt32(token);
    else if constexpr (KTag == FourCC("UI32"))
        value_ = VoParser::TokenToUInt32(token);
    else
        value_ = VoParser::TokenToID(token);
}

template class VoSimpleMember<int32_t, FourCC("In32")>;
template class VoSimpleMember<uint32_t, FourCC("UI32")>;
template class VoSimpleMember<VoID, FourCC("VoID")>;

// ---- the object

bool VoSleekStreaming::FitsOnOneLine() const {
    if (members_.size() > 3) return false;
    for (const VoStreamingMember* m : members_)
        if (m->IsBlockMember()) return false;
    return true;
}

VoStreamingMember* VoSleekStreaming::FindMember(const VoString& name) const {
    for (VoStreamingMember* m : members_)
        if (m->Name() == name) return m;
    return nullptr;
}

void VoSleekStreaming::WriteTo(VoStream& stream) {
    const bool oneLine = FitsOnOneLine();
    if (!oneLine) stream.NewLine();
    stream.WriteOpen(nullptr, '{');
    stream.Indent(1);
    if (!oneLine) stream.NewLine();
    int n = 0;
    for (VoStreamingMember* m : members_) {
        if (!m->IsDefault() || m->AlwaysWrite()) {
            if (++n > kMembersPerLine) {
                n = 0;
                stream.NewLine();
            }
        }
        m->Write(stream);
    }
    stream.Indent(-1);
    if (!oneLine)
        stream.NewLine();
    else
        stream.WriteSpace();
    stream.WriteClose('}');
}

void VoSleekStreaming::ReadFrom(VoStream& stream) {
    if (stream.GetVersion() < 1.0f) return;
    stream.ReadOpen(nullptr);
    int count = 0;
    int depth = 0;
    while ((!stream.ReadClose() || depth != 0) && count < kMaxTokensPerObject) {
        const bool atEnd = stream.AtEnd();
        VoString value;
        VoString name;
        const char brace = stream.ReadToken(value, &name);
        if (name.empty() && !value.empty()) {
            name = value;
            value.clear();
        }
        if (brace == '{') ++depth;
        if (depth != 0 && name == "}") {
            --depth;
            name.clear();
        }
        if (!name.empty()) {
            if (VoStreamingMember* m = FindMember(name)) {
                if (m->ReadsFromStream())
                    m->Read(stream);
                else
                    m->ParseToken(*stream.GetParser(), value);
            }
        }
        ++count;
        if (atEnd) break;
    }
}
