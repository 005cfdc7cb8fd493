/*
 * Writes and reads string pairs in two forms, chosen by the stream's encoding. In text the first
 * string of a pair is the name in Name(value); in binary both are plain strings after a comma.
 * Reading appends to the pairs already held, and Read takes the opening bracket before it hands
 * over to ReadBinary.
 */
#include "core/streaming/members/VoBlockMemberTemplates.h"

void VoStreamingNamedStringList::WriteBinary(VoStream& stream) {
    stream.WriteString(name_);
    stream.WriteOpen(nullptr, '{');
    for (const Pair& p : pairs_) {
        stream.WriteComma();
        stream.WriteString(p.first);
        stream.WriteString(p.second);
    }
    stream.WriteClose('}');
}

void VoStreamingNamedStringList::ReadBinary(VoStream& stream) {
    for (int count = 0; count < vo_members::kMaxBlockTokens && vo_members::BlockGoesOn(stream); ++count) {
        stream.ReadComma();
        // Two statements fix the order; as arguments of one call the two reads could run in either
        // order.
        VoString name = stream.ReadString();
        VoString value = stream.ReadString();
        if (!value.empty() || !name.empty()) pairs_.emplace_back(std::move(name), std::move(value));
    }
}

void VoStreamingNamedStringList::Write(VoStream& stream) {
    if (pairs_.empty()) return;
    if (!stream.GetParser()->IsTextEncoding()) {
        WriteBinary(stream);
        return;
    }
    const bool isLong = pairs_.size() > 3;
    if (isLong) {
        stream.NewLine();
        stream.WriteString(name_, nullptr, true);
        stream.NewLine();
        stream.WriteOpen(nullptr, '{');
        stream.NewLine();
        stream.Indent(1);
    } else {
        stream.WriteString(name_, nullptr, true);
        stream.WriteOpen(nullptr, '{');
    }
    int n = 0;
    for (const Pair& p : pairs_) {
        // The pair that starts a new line is not counted, so the first line holds 6 pairs and
        // later ones 7: pairs 7 and 14 start lines.
        if (++n > 6) {
            n = 0;
            stream.NewLine();
        }
        stream.WriteString(p.second, p.first.c_str(), true);
    }
    if (isLong) {
        stream.Indent(-1);
        stream.NewLine();
    } else {
        stream.WriteSpace();
    }
    stream.WriteClose('}');
    if (isLong) stream.NewLine();
}

void VoStreamingNamedStringList::Read(VoStream& stream) {
    if (!stream.ReadOpen()) return;
    if (!stream.GetParser()->IsTextEncoding()) {
        ReadBinary(stream);
        return;
    }
    for (int count = 0; count < vo_members::kMaxBlockTokens && !stream.ReadClose(); ++count) {
        // Tested before the read, so the pair read in the last pass is still stored before the
        // loop ends.
        const bool atEnd = stream.AtEnd();
        VoString value;
        VoString name;
        stream.ReadToken(value, &name);
        if (!value.empty() || !name.empty()) pairs_.emplace_back(name, value);
        if (atEnd) break;
    }
}
