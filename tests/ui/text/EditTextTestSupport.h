// Fixtures of the styled text editor's tests: editors on the built-in test face (10 px glyphs, ascent 8,
// descent 2), and a host window that hands the editor the toolkit's real key names and characters.
#pragma once

#include <string>

#include "../UiTestHost.h"
#include "ui/text/VoEditText.h"
#include "ui/windows/VoKeyNames.h"

namespace ui_test {

inline VoTextStyle TestFixedStyle() {
    VoTextStyle s;
    s.face = "TestFixed";
    s.size = 9.0f;
    s.color = PxRgba64(0, 0, 65535, 65535);
    return s;
}

// An editor of that size on the test face, holding the text (laid out, not drawn), with an offscreen.
inline VoSmartPtr<VoEditText> MakeEditor(int16_t width, const VoString& text, int16_t height = 40) {
    VoSmartPtr<VoEditText> e(new VoEditText());
    e->SetSize(CP_Size(width, height), false, false);
    e->UpdateOffscreen();
    e->SetCurrentStyle(TestFixedStyle());
    e->SetText(text, false);
    return e;
}

class VoKeyNameHost : public VoTestHostWindow {
public:
    using VoTestHostWindow::VoTestHostWindow;
    // Keys the focus view reported as handled, by name.
    std::vector<std::string> handledKeys;

    void Tap(int virtualKey, bool extended = false) {
        Key(virtualKey, true, extended);
        Key(virtualKey, false, extended);
    }

protected:
    void KeyMessage(bool down, os::WPARAM key, os::LPARAM data) override {
        if (!down) return;
        const VoString name = KeyNameFromKeyData(data);
        const uint16_t code = KeyCharacter(key);
        VoSmartPtr<VoView> f;
        f = Focus();
        const bool taken = f && f->OnKeyDown(code, name);
        (taken ? handledKeys : unclaimedKeys).push_back(name);
    }
};

// The host fixture with a host that passes real key names, and an editor of the test's own.
class EditTextHostFixture : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        host = VoSmartPtr<VoTestHostWindow>(new VoKeyNameHost(200, 100));
    }
    void TearDown() override {
        if (editor) editor->OnLoseFocus();
        editor = nullptr;
        HostFixture::TearDown();
    }

    VoKeyNameHost& Keys() { return static_cast<VoKeyNameHost&>(*host); }

    // An empty editor at the host's top left, attached and focused.
    void AddFocusedEditor(int16_t width, int16_t height = 40) {
        editor = VoSmartPtr<VoEditText>(new VoEditText());
        editor->SetSize(CP_Size(width, height), false, false);
        editor->SetCurrentStyle(TestFixedStyle());
        host->AddSubView(VoSmartPtr<VoView>(editor));
        editor->UpdateOffscreen();
        host->SetFocus(editor.Get());
    }

    VoSmartPtr<VoEditText> editor;
};

}  // namespace ui_test
