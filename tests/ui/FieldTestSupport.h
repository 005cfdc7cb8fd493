// Fixtures of the text, number and spin field tests: an application window with a skinned window at its
// front holding fields drawn in the built-in test face as the interface font (10 px per character, ascent 8,
// descent 2), typing through the OS layer's keyboard, an in-process clipboard and a recorder of the fields'
// pairs.
#pragma once

#include <cctype>
#include <memory>
#include <string>

#include "StreamTestSupport.h"
#include "WindowTestSupport.h"
#include "os/Clipboard.h"
#include "platform/CP_Clipboard.h"
#include "support/ActionSpy.h"
#include "ui/controls/fields/VoNoWrapEditText.h"

namespace ui_test {

class FieldFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The interface font is the test face at the fields' own sizes.
        VoSmartPtr<VoStreamable> font(new VoPathPreference("TestFixed"));
        Globals().SetPreference(FourCC("FONT"), font.Get());
        VoSmartPtr<VoStreamable> size(new VoInt32Preference(0));
        Globals().SetPreference(FourCC("FSIZ"), size.Get());
        os::testing::ResetClipboard();
        if (!CP_Clipboard::Get()) clipboard_ = std::make_unique<CP_Clipboard>();
        appWindow = ReadWindow<VOAppWindow>("{ Pos(0,0) Size(640,480) MinWindowSize(10,10) }");
        appWindow->Show(true);
        os::testing::PumpMessages();
    }
    void TearDown() override {
        for (const auto& w : std::vector<VoSmartPtr<VoView>>(appWindow->FloatingWindows()))
            appWindow->RemoveFloatingWindow(w.Get());
        // The windows go before the application window they point to.
        window = nullptr;
        appWindow = nullptr;
        clipboard_.reset();
        WindowFixture::TearDown();
    }

    // A skinned window at the application window's top left holding the views of the text; it opens at
    // the front, so its views are active.
    VoSmartPtr<VoWin> Open(const std::string& subViews, const char* size = "300,120") {
        return ReadWindow<VoWin>(std::string("{ Pos(0,0) Size(") + size + ") SubViews{ " + subViews + " } }");
    }
    template <class T = VoNoWrapEditText>
    static T* Find(VoView& window, const char* id) {
        return dynamic_cast<T*>(window.FindSubView(Id(id)));
    }

    // Letters, digits, '-' and '.' typed as their keys (letters come out in lower case).
    static void TypeText(const std::string& text) {
        for (char c : text) {
            if (c == '-')
                Type(os::VK_OEM_MINUS);
            else if (c == '.')
                Type(os::VK_OEM_PERIOD);
            else
                Type(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    static void Right() { Type(os::VK_RIGHT, true); }
    static void Left() { Type(os::VK_LEFT, true); }
    static void Backspace() { Type(os::VK_BACK); }
    static void WithControl(char letter) {
        Key(os::VK_CONTROL, true);
        Type(letter);
        Key(os::VK_CONTROL, false);
    }
    // The clipboard's text block set to these bytes exactly (no terminator added).
    static void PutClipboardBytes(const std::string& bytes) {
        CP_HandleBlock block(static_cast<uint32_t>(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), static_cast<char*>(block.GetPointer()));
        CP_Clipboard::Get()->SetData(&block, os::CF_TEXT);
    }
    static std::string ClipboardText() {
        CP_HandleBlock* block = CP_Clipboard::Get()->GetData(os::CF_TEXT);
        if (!block) return "(none)";
        const auto* p = static_cast<const char*>(block->GetPointer());
        std::string text(p, strnlen(p, block->GetSize()));
        block->Release();
        return text;
    }
    static PxRgbaBytes Pixel(const VoView& view, int32_t x, int32_t y) {
        return At(*view.GetOffscreen(), x, y);
    }

    // The idle pass of ticks first..last as the window runs it; the ticks at which the view was due.
    static std::vector<uint32_t> Ticks(uint32_t first, uint32_t last, const VoView* watched = nullptr) {
        std::vector<uint32_t> due;
        for (uint32_t t = first; t <= last; ++t) {
            uint32_t tick = t;
            for (const VoSmartPtr<VoView>& v : std::vector<VoSmartPtr<VoView>>(VoView::IdleList()))
                if (v->IsIdleDue(tick)) {
                    if (v.Get() == watched) due.push_back(t);
                    v->OnIdle(tick);
                }
        }
        return due;
    }

    VoSmartPtr<VOAppWindow> appWindow;
    // The test's window, when it keeps one.
    VoSmartPtr<VoWin> window;
    ActionSpy spy;

private:
    std::unique_ptr<CP_Clipboard> clipboard_;
};

}  // namespace ui_test
