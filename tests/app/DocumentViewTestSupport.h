// The document view tests' fixture: a host large enough for the views, views read and attached to it,
// pictures written as PNG files and opened through an image proxy as the open command does.
#pragma once

#include <gtest/gtest.h>

#include "app/docview/VoDocumentView.h"
#include "document/images/VoProxy.h"
#include "effects/EffectDocument.h"
#include "support/ActionSpy.h"
#include "ui/UiTestHost.h"

namespace docview_test {

class DocumentViewTest : public ui_test::HostFixture {
protected:
    // A host large enough for the views: a view never stays larger than its parent.
    void SetUp() override {
        ui_test::HostFixture::SetUp();
        host = VoSmartPtr<ui_test::VoTestHostWindow>(new ui_test::VoTestHostWindow(800, 600));
    }
    void TearDown() override {
        proxy = nullptr;
        ui_test::HostFixture::TearDown();
    }
    template <class T = VoDocumentView>
    VoSmartPtr<T> ReadView(const std::string& body, float version = 1.31f) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, body, version);
        VoSmartPtr<T> view(new T());
        view->ReadFrom(stream);
        return view;
    }
    // A view of the size, drawn offscreen, attached to the host.
    template <class T = VoDocumentView>
    VoSmartPtr<T> AttachedView(int w, int h) {
        VoSmartPtr<T> view = ReadView<T>("{ PaneID(DOCA) Size(" + std::to_string(w) + "," +
                                         std::to_string(h) + ") DrawType(2) } END");
        host->AddSubView(VoSmartPtr<VoView>(view));
        view->OnAttached();
        return view;
    }
    // The picture written as a PNG and opened through a proxy, as the open command does.
    void OpenPicture(VoDocumentView& view, const VoImage& picture, const std::string& name) {
        WritePng(name, picture);
        proxy = VoSmartPtr<VoProxy>(new VoProxy());
        const VoString path = temp.Internal() + "\\" + name;
        proxy->SetPath(path);
        view.LoadDocument(path);
    }
    void SetBool(const char* code, bool value) {
        auto* pref = new VoBoolPreferenceObj();
        pref->SetValue(value);
        SetPreference(code, pref);
    }
    VoSmartPtr<VoProxy> proxy;
};

}  // namespace docview_test
