// Fixtures of the dialog tests: an application window of a chosen size over a temporary base folder,
// the program's own dialog files copied into it, preferences set by kind, and the front dialog.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/CP_M_Idler.h"
#include "support/ActionSpy.h"
#include "ui/MenuTestSupport.h"
#include "ui/windows/VOAppWindow.h"

namespace dialog_test {

using ui_test::Id;

// The bytes of a file of the source tree (relative, '/' separators).
inline std::string SourceFile(const std::string& relative) {
    std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/" + relative, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class DialogFixture : public ui_test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Globals().SetAppWindow(app.Get());
    }
    void TearDown() override {
        Globals().SetAppWindow(nullptr);
        MenuFixture::TearDown();
    }
    // Replaces the application window by one of the size (its inclusive bounds one less).
    void UseAppWindow(int32_t w, int32_t h) {
        app = ReadWindow<VOAppWindow>("{ Pos(0,0) Size(" + std::to_string(w) + "," + std::to_string(h) +
                                      ") MinWindowSize(10,10) }");
        app->Show(true);
        Globals().SetAppWindow(app.Get());
    }
    // A shipped dialog file copied into the base folder's dialogs folder.
    void CopyDialog(const std::string& name) {
        temp.WriteFile("Styles/Dialogs/" + name + ".iqu", SourceFile("styles/Dialogs/" + name + ".iqu"));
    }
    void WriteDialog(const std::string& name, const std::string& root) {
        temp.WriteFile(
            "Styles/Dialogs/" + name + ".iqu",
            "IQUI \"Automatically streamed interface layout\" Version(1.31)\r\n" + root + "\r\nEND\r\n");
    }

    void SetInt(const char* code, int32_t value) { SetPreference(code, new VoInt32Preference(value)); }
    void SetIntObj(const char* code, int32_t value) {
        auto* pref = new VoInt32PreferenceObj();
        pref->SetValue(value);
        SetPreference(code, pref);
    }
    void SetBool(const char* code, bool value) {
        auto* pref = new VoBoolPreferenceObj();
        pref->SetValue(value);
        SetPreference(code, pref);
    }
    void SetPath(const char* code, const std::string& path) {
        SetPreference(code, new VoPathPreference(path));
    }
    int32_t Int(const char* code) {
        VoStreamable* p = Globals().FindPreference(Id(code));
        if (auto* plain = dynamic_cast<VoInt32Preference*>(p)) return plain->GetValue();
        if (auto* bound = dynamic_cast<VoInt32PreferenceObj*>(p)) return bound->GetValue();
        ADD_FAILURE() << code << " missing";
        return -12345;
    }
    bool Bool(const char* code) {
        auto* p = dynamic_cast<VoBoolPreferenceObj*>(Globals().FindPreference(Id(code)));
        if (!p) ADD_FAILURE() << code << " missing";
        return p && p->GetValue();
    }

    // One turn of the program's idle time: what the windows queued for it runs (and lets go of them).
    void Idle() {
        os::testing::AdvanceTickCount(100);
        app->ProcessIdle();
        CP_M_Idler::GiveIdleTime(CP_Event{});
    }
    size_t Dialogs() const { return app->ModalWindows().size(); }
    VoView* Front() const {
        return app->ModalWindows().empty() ? nullptr : app->ModalWindows().front().Get();
    }
    template <class T>
    static T* FindIn(VoView* root) {
        if (!root) return nullptr;
        if (auto* found = dynamic_cast<T*>(root)) return found;
        for (const auto& child : root->SubViews())
            if (T* found = FindIn<T>(child.Get())) return found;
        return nullptr;
    }
};

}  // namespace dialog_test
