#include "core/streaming/VoStream.h"

#include <algorithm>

VoStream::VoStream() : parser_(new VoParser(this)) {}

VoStream::~VoStream() = default;

void VoStream::SetParser(VoParser* parser) {
    if (parser == parser_.Get()) return;
    parser->CopyDefines(*parser_);
    parser_ = parser;
    parser_->SetStream(this);
}

const uint8_t* VoStream::Peek(uint32_t count) {
    const uint32_t m = std::max<uint32_t>(count, 40);
    if (peek_.size() >= m) return peek_.data();
    const bool wasOpen = IsOpen();
    if (!wasOpen) OpenForPeek();
    peek_.assign(m, 0);
    const uint32_t position = wasOpen ? GetPosition() : 0;
    SetPosition(0);
    ReadRaw(peek_.data(), m);
    if (!wasOpen)
        Close();
    else
        SetPosition(position);
    return peek_.data();
}

bool VoStream::IsPlausibleSize(uint64_t bytes) {
    if (bytes > kVoMaxStreamedSize) return false;
    const uint64_t length = GetLength();
    const uint64_t position = GetPosition();
    return position <= length && bytes <= length - position;
}
