// Fixtures of the menu tests: an application window of 1024 x 768 with the interface font, menus and
// lists read from interface text, and a 'KEYB' preference built from (key, type, id, Key2, Key3) rows.
#pragma once

#include <initializer_list>
#include <string>
#include <tuple>

#include "WindowTestSupport.h"
#include "core/settings/VoKeyBinding.h"
#include "ui/canvas/VOCanvas.h"
#include "ui/menus/VoMenu.h"
#include "ui/menus/VoMenuView.h"

namespace ui_test {

class MenuFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        VoSmartPtr<VoStreamable> font(new VoPathPreference("Arial"));
        Globals().SetPreference(FourCC("FONT"), font.Get());
        VoSmartPtr<VoStreamable> size(new VoInt32Preference(0));
        Globals().SetPreference(FourCC("FSIZ"), size.Get());
        app = ReadWindow<VOAppWindow>("{ Pos(0,0) Size(1024,768) MinWindowSize(10,10) }");
        app->Show(true);
        os::testing::PumpMessages();
    }
    void TearDown() override {
        app = nullptr;
        WindowFixture::TearDown();
    }

    using Binding = std::tuple<const char*, const char*, int32_t, const char*, const char*>;
    void Bindings(std::initializer_list<Binding> rows) {
        auto* bindings = new VoKeyBinding();
        for (const auto& [key, type, id, key2, key3] : rows)
            bindings->AddItem(VoSmartPtr<VoKeyBindingItem>(
                new VoKeyBindingItem(key, Id(type), id, key2, key3, true, false, true)));
        SetPreference("KEYB", bindings);
    }

    // An object of class T read from the member block of interface text.
    template <class T>
    static VoSmartPtr<T> Read(const std::string& body, float version = 1.31f) {
        VoMemoryStream stream;
        OpenTextStream(stream, body, version);
        VoSmartPtr<T> object(new T());
        object->ReadFrom(stream);
        return object;
    }

    // The column a shortcut text needs in the default item style: its measured width or, when wider, the
    // run of its characters' widths as they are drawn (both less the one of an inclusive rectangle).
    static int32_t Measured(const std::string& text) {
        VoSmartPtr<VOCanvas> canvas(new VOCanvas(nullptr, nullptr));
        VoRect r;
        const VoTextStyle style = VoCtrl().GetTextStyle();
        canvas->MeasureCString(text.c_str(), r, style, 0, 0);
        int32_t run = -1;
        for (char c : text)
            run += canvas->CharWidth(c, style);
        return std::max(r.right - r.left, run);
    }

    VoSmartPtr<VOAppWindow> app;
};

}  // namespace ui_test
