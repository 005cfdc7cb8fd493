// The tool-bar action whose view is a tool: the tool hides its tool bar, sending its close pair.
#include <gtest/gtest.h>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "support/ActionSpy.h"
#include "tools/VoCloseAllToolBarAction.h"
#include "tools/VoTool.h"
#include "ui/UiTestHost.h"

namespace {

// The close pair the test's action text gives.
constexpr VoFilePair kCloseBars(FourCC("CLTB"), 4);

class CloseAllToolBarTest : public ui_test::HostFixture {};

TEST_F(CloseAllToolBarTest, AToolHidesItsBarAndOtherViewsAreLeftAlone) {
    ActionSpy spy;
    spy.Watch(kCloseBars);
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, "{ CloseType(CLTB) CloseID(4) } END");
    VoSmartPtr<VoTool> tool(new VoTool());
    tool->ReadFrom(stream);
    tool->SetToolBarShown(true);
    VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create("VoCloseAllToolBarAction"));
    auto* action = dynamic_cast<VoActionStreamable*>(made.Get());
    ASSERT_NE(action, nullptr);
    VoSmartPtr<VoView> plain(new VoView());
    action->SetTarget(plain.Get());
    action->Execute(nullptr, 1, 1, nullptr);
    EXPECT_TRUE(spy.seen.empty());
    action->SetTarget(tool.Get());
    action->Execute(nullptr, 1, 1, nullptr);
    ASSERT_EQ(spy.seen.size(), 1u);
    auto* closed = dynamic_cast<VoBoolActionData*>(spy.seen[0].data.Get());
    ASSERT_NE(closed, nullptr);
    EXPECT_FALSE(closed->GetBool());
    EXPECT_FALSE(tool->IsToolBarShown());
}

}  // namespace
