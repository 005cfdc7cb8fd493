#include "core/streaming/VoSleekStreaming.h"

#include "core/streaming/VoStream.h"
#include "platform/CP_BaseException.h"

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

template <class T, VoID KTag>
void VoSimpleMember<T, KTag>::Read(VoStream& stream) {
    VoParser& parser = *stream.GetParser();
    if (parser.IsTextEncoding()) {
        VoString token;
        stream.ReadToken(token);
        ParseToken(parser, token);
    } else if constexpr (KTag == FourCC("In32")) {
        value_ = stream.ReadInt32();
    } else if constexpr (KTag == FourCC("UI32")) {
        value_ = stream.ReadUInt32();
    } else {
        value_ = stream.ReadID();
    }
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

// ---- the binary member block
//
// The binary encoding writes no member names, so a block of bare values could not be read back. Here a
// block is '{', then for each member to be written an entry: ',', a 32-bit size of what follows, the
// member's name as a string and its value as the member writes it, then '}'. A block member writes its
// name itself, as it does in text; a value member has it written before its value. A reader finds each
// member by name, hands it exactly its entry and steps over the names it does not know.

namespace {

[[noreturn]] void Malformed(const char* what) {
    throw CP_RuntimeException(what, __FILE__, __LINE__);
}

// The span of one entry: reads inside it stop at its end; it closes however the read leaves.
class EntrySpan {
public:
    EntrySpan(VoStream& stream, uint32_t end) : parser_(*stream.GetParser()) { parser_.PushSpanEnd(end); }
    ~EntrySpan() { parser_.PopSpanEnd(); }
    EntrySpan(const EntrySpan&) = delete;
    EntrySpan& operator=(const EntrySpan&) = delete;

private:
    VoParser& parser_;
};

void WriteBinaryEntry(VoStream& stream, VoStreamingMember& m) {
    stream.WriteComma();
    const uint32_t sizeAt = stream.GetPosition();
    stream.WriteUInt32(0);
    if (!m.ReadsFromStream()) stream.WriteString(m.Name());
    m.Write(stream);
    const uint32_t end = stream.GetPosition();
    if (!stream.SetPosition(sizeAt)) Malformed("stream cannot return to a binary member entry");
    stream.WriteUInt32(end - sizeAt - 4);
    stream.SetPosition(end);
}

}  // namespace

void VoSleekStreaming::WriteBinary(VoStream& stream) {
    stream.WriteOpen(nullptr, '{');
    for (VoStreamingMember* m : members_)
        if (!m->IsDefault() || m->AlwaysWrite()) WriteBinaryEntry(stream, *m);
    stream.WriteClose('}');
}

void VoSleekStreaming::ReadBinary(VoStream& stream) {
    if (stream.AtEnd()) return;
    const char opener = static_cast<char>(stream.ReadUChar());
    if (opener != '{') Malformed("binary member block does not open with a brace");
    stream.PushOpen(opener);
    for (int count = 0; count < kMaxTokensPerObject; ++count) {
        if (stream.ReadClose()) return;
        if (stream.AtEnd()) Malformed("binary member block ends before its closing brace");
        if (stream.ReadUChar() != ',') Malformed("binary member entry does not start with a comma");
        const uint32_t size = stream.ReadUInt32();
        if (!stream.IsPlausibleSize(size)) Malformed("binary member entry is longer than the data");
        const uint32_t end = stream.GetPosition() + size;
        {
            EntrySpan span(stream, end);
            const VoString name = stream.ReadString();
            VoStreamingMember* m = name.empty() ? nullptr : FindMember(name);
            // An entry that holds nothing after its name leaves the member as it is.
            if (m && !stream.AtEnd()) m->Read(stream);
        }
        if (!stream.SetPosition(end)) Malformed("binary member entry ends outside the data");
    }
}

void VoSleekStreaming::WriteTo(VoStream& stream) {
    if (!stream.GetParser()->IsTextEncoding()) {
        WriteBinary(stream);
        return;
    }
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
    if (!stream.GetParser()->IsTextEncoding()) {
        ReadBinary(stream);
        return;
    }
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
                if (m->ReadsFromStream()) {
                    // "Name{": the member opens the block the brace began, so it is not one to skip.
                    if (brace == '{') --depth;
                    m->Read(stream);
                } else {
                    m->ParseToken(*stream.GetParser(), value);
                }
            }
        }
        ++count;
        if (atEnd) break;
    }
}
