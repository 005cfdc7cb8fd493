/*
 * Swaps the stream's encoder, peeks at the first bytes of the data and bounds reads by the data's
 * end or the encoder's span.
 */
#include "core/streaming/VoStream.h"

#include <algorithm>

VoStream::VoStream() : parser_(new VoParser(this)) {}

VoStream::~VoStream() = default;

void VoStream::SetParser(VoParser* parser) {
    if (parser == parser_.Get()) return;
    // Copied first, because the assignment below may release the old encoder.
    parser->CopyDefines(*parser_);
    parser_ = parser;
    parser_->SetStream(this);
}

const uint8_t* VoStream::Peek(uint32_t count) {
    const uint32_t m = std::max<uint32_t>(count, 40);
    // Bytes kept from an earlier call serve any count they cover.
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

uint32_t VoStream::DataEnd() {
    const uint32_t length = GetLength();
    return parser_->HasSpan() ? std::min(length, parser_->SpanEnd()) : length;
}

uint32_t VoStream::BytesLeft() {
    const uint32_t end = DataEnd();
    const uint32_t position = GetPosition();
    // A position past the end gives 0 instead of an unsigned wraparound.
    return position < end ? end - position : 0;
}

bool VoStream::IsPlausibleSize(uint64_t bytes) {
    return bytes <= kVoMaxStreamedSize && bytes <= BytesLeft();
}
