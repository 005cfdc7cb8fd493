// Device-independent bitmap sections with a memory device context, and the bitmap header that lets an
// image's own buffer be drawn directly: the typed image's rows are already a top-down bitmap.
#pragma once

#include <cstdint>

#include "image/core/VoImage.h"
#include "os/GdiBitmaps.h"

// The object kind that image readers and writers are asked for.
inline constexpr const char* kVoImageKind = "VoImage";

// Rows top-down at ((width x bitCount + 31) / 32) x 4 bytes. Returns the bits, or null with both outputs
// null when no bitmap could be made.
void* CreateDibSection(int32_t width, int32_t height, int32_t bitCount, os::HBITMAP* bitmap, os::HDC* dc,
                       os::HWND window);
// Frees both and sets them to null; returns 0.
int32_t DestroyDibSection(os::HBITMAP& bitmap, os::HDC& dc);
// Width, negative height (top-down), the image's bits per pixel, 4000 pixels per metre, colour entry 0.
void FillDibHeader(const VoImage& image, os::BITMAPINFO* header);
