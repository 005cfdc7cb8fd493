// Hashes of text styles, for looking styles up among many: equal styles (VoTextStyle::operator==) hash
// alike over every field; the font hash covers only what chooses and shapes the glyphs.
#pragma once

#include <cstddef>

#include "ui/canvas/VoTextStyle.h"

size_t HashTextStyle(const VoTextStyle& style);

// Face, face flags, size, orientation and the two scales: what a character's width and a style's
// metrics depend on. Colour, tracking, baseline shift and leading are left out.
bool SameGlyphs(const VoTextStyle& a, const VoTextStyle& b);
size_t HashGlyphs(const VoTextStyle& style);
