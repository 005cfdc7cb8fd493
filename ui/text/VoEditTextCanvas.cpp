#include "ui/text/VoEditTextCanvas.h"

#include <cstring>
#include <unordered_map>

#include "core/settings/VoGlobals.h"
#include "os/Arithmetic.h"
#include "platform/CP_BaseException.h"
#include "ui/canvas/VoCanvasState.h"
#include "ui/canvas/VoTextStyleHash.h"

namespace {

struct RegularSearch {
    os::LOGFONTA found;
    bool any = false;
};

// The last member of the family whose style name is "Regular".
int TakeRegular(const os::LOGFONTA* font, const os::TEXTMETRICA*, os::DWORD, os::LPARAM data) {
    const auto* e = reinterpret_cast<const os::ENUMLOGFONTEXA*>(font);
    if (std::strcmp(e->elfStyle, "Regular") == 0) {
        auto* search = reinterpret_cast<RegularSearch*>(data);
        search->found = e->elfLogFont;
        search->any = true;
    }
    return 1;
}

bool FindRegular(os::HDC dc, const VoString& family, os::LOGFONTA& out) {
    if (family.empty()) return false;
    os::LOGFONTA ask;
    ask.lfCharSet = os::DEFAULT_CHARSET;
    std::strncpy(ask.lfFaceName, family.c_str(), sizeof(ask.lfFaceName) - 1);
    RegularSearch search;
    os::EnumFontFamiliesExA(dc, &ask, &TakeRegular, reinterpret_cast<os::LPARAM>(&search), 0);
    if (search.any) out = search.found;
    return search.any;
}

// An index beside the shared font cache, so that a hit costs no walk through hundreds of styles. The
// cache only grows (a test reset empties it): entries are indexed as they appear.
struct CacheIndex {
    std::unordered_multimap<size_t, size_t> byHash;
    size_t indexed = 0;
};

// The first cached entry equal to the style, or -1.
long FindCached(const VoTextStyle& style) {
    static CacheIndex index;
    const auto& cache = vo_canvas::Get().fontCache;
    if (cache.size() < index.indexed) {
        index.byHash.clear();
        index.indexed = 0;
    }
    for (; index.indexed < cache.size(); ++index.indexed)
        index.byHash.emplace(HashTextStyle(cache[index.indexed].first), index.indexed);
    long found = -1;
    const auto range = index.byHash.equal_range(HashTextStyle(style));
    for (auto it = range.first; it != range.second; ++it)
        if ((found < 0 || static_cast<long>(it->second) < found) && cache[it->second].first == style)
            found = static_cast<long>(it->second);
    return found;
}

}  // namespace

void VoEditTextCanvas::SelectTextStyle(const VoTextStyle& style) {
    current_ = style;
    if (!VoGlobals::Get()) return;
    vo_canvas::State& s = vo_canvas::Get();
    if (const long hit = FindCached(style); hit >= 0) {
        s.currentFont = s.fontCache[static_cast<size_t>(hit)].second;
        return;
    }
    os::LOGFONTA description;
    bool found = FindRegular(s.memoryDC, style.face, description);
    for (const char* standIn : kArialStandIns)
        if (!found) found = FindRegular(s.memoryDC, standIn, description);
    description.lfHeight =
        -os::MulDiv(static_cast<int32_t>(style.size), os::GetDeviceCaps(s.memoryDC, os::LOGPIXELSY), 72);
    description.lfWidth = 0;
    description.lfWeight = style.faceFlags & VoTextStyle::kBold ? os::FW_BOLD : 0;
    description.lfItalic = style.faceFlags & VoTextStyle::kItalic ? 1 : 0;
    description.lfUnderline = style.faceFlags & VoTextStyle::kUnderline ? 1 : 0;
    description.lfStrikeOut = style.faceFlags & VoTextStyle::kStrikeOut ? 1 : 0;
    // The canvas smooths by its own supersampling: the platform draws 1-bit glyphs.
    description.lfQuality = os::NONANTIALIASED_QUALITY;
    os::HFONT font = found ? os::CreateFontIndirectA(&description) : nullptr;
    ThrowIfNull(font, "VoEditText", 206);
    s.fontCache.emplace_back(style, font);
    s.currentFont = font;
}

CP_Size VoEditTextCanvas::MeasureText(const VoString& text, const VoTextStyle& style, uint8_t) {
    os::HFONT previousFont = vo_canvas::Get().currentFont;
    SelectTextStyle(style);
    vo_canvas::State& s = vo_canvas::Get();
    os::HGDIOBJ previous = os::SelectObject(s.memoryDC, s.currentFont);
    // The narrower bold of old systems never applies here.
    const CP_Size size = Extent(text, style.orientation != kVoTextHorizontal);
    os::SelectObject(s.memoryDC, previous);
    s.currentFont = previousFont;
    current_ = style;
    return size;
}
