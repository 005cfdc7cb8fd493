// For tests of the file commands: a document view attached to the host, every registered file kind
// described in the settings' string table (as the shipped table does, so the file dialogs list them),
// and the scripted dialogs and recorded message boxes cleared around each test.
#pragma once

#include "DocumentViewTestSupport.h"

#include "core/settings/VoGlobals.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "os/testing.h"
#include "os/testing_dialogs.h"

namespace files_test {

inline void DescribeFileKinds(VoGlobals& globals) {
    for (const VoSmartPtr<VoStreamer>& s : GetStreamers()) {
        const VoID code = s->TypeCode();
        VoString text = "Kind ";
        for (int i = 0; i < 4; ++i)
            text += static_cast<char>((code >> (24 - 8 * i)) & 0xFF);
        globals.GetStringTable().Add(code, text);
    }
}

class FileCommandsTest : public docview_test::DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        os::testing::ClearDialogs();
        os::testing::ClearMessageBoxes();
        os::testing::RecordMessageBoxes(true);
        DescribeFileKinds(Globals());
        view = AttachedView(200, 200);
    }
    void TearDown() override {
        os::testing::RecordMessageBoxes(false);
        os::testing::ClearMessageBoxes();
        os::testing::ClearDialogs();
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    VoSmartPtr<VoDocumentView> view;
};

}  // namespace files_test
