// Behaviours read from interface files: passing events to the parent, the default key, and keys that
// switch on-canvas tools, driven by keys injected into a headless window.
#include <gtest/gtest.h>

#include "UiTestHost.h"
#include "UiTestSupport.h"
#include "core/registry/ClassRegistry.h"
#include "support/ActionSpy.h"
#include "ui/views/VoDocumentToolPort.h"
#include "ui/views/behaviors/VoKeyBehaviors.h"
#include "ui/views/behaviors/VoPassToParentBehavior.h"

using ui_test::Id;
using ui_test::VoTestHostWindow;

namespace {

// The pair the move behaviour sends on.
constexpr VoMessage kMovePair{FourCC("MOVE"), 1};

using Log = std::vector<std::string>;

// Records its presses and notices.
class VoPressProbe : public VoView {
public:
    VoPressProbe(VoView* parent, const char* name, const CP_Rect& frame, Log* log)
        : VoView(parent, frame), name_(name), log_(log) {}
    void OnMouseDown(const CP_Point& p) override {
        log_->push_back(name_ + ":down " + std::to_string(p.h) + "," + std::to_string(p.v));
        VoView::OnMouseDown(p);
    }
    void OnMouseEnter(const CP_Point& p) override {
        log_->push_back(name_ + ":enter " + std::to_string(p.h) + "," + std::to_string(p.v));
        VoView::OnMouseEnter(p);
    }
    void ChildMouseDown(const CP_Point& p, VoView* child) override {
        log_->push_back(name_ + ":childdown " + std::to_string(p.h) + "," + std::to_string(p.v) +
                        (child == this ? " self" : ""));
        VoView::ChildMouseDown(p, child);
    }

private:
    std::string name_;
    Log* log_;
};

// The document view as the tool keys see it.
class VoRecordingToolPort : public VoDocumentToolPort {
public:
    void SwitchToolTemporarily(VoID toolId) override { calls.push_back("switch " + FourCCString(toolId)); }
    void RestoreTool() override { calls.push_back("restore"); }
    void SetCurrentTool(VoView*, bool active) override { calls.push_back(active ? "set" : "clear"); }
    std::vector<std::string> calls;
};

class BehaviorsTest : public ui_test::HostFixture {
protected:
    void TearDown() override {
        SetActiveToolPort(nullptr);
        HostFixture::TearDown();
    }
    // A view read from the interface text, added to the host.
    VoView* Read(const std::string& body) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, body);
        VoSmartPtr<VoView> view(new VoView());
        view->ReadFrom(stream);
        host->AddSubView(view);
        return view.Get();
    }
};

TEST_F(BehaviorsTest, PassToParentRunsTheParentsHandlerThenTheViewsOwn) {
    Log log;
    VoSmartPtr<VoPressProbe> parent(new VoPressProbe(host.Get(), "parent", CP_Rect(20, 10, 120, 90), &log));
    VoSmartPtr<VoPressProbe> child(new VoPressProbe(parent, "child", CP_Rect(5, 5, 50, 50), &log));
    VoSmartPtr<VoBehavior> pass(new VoPassToParentBehavior());
    pass->SetView(child);
    child->AddBehavior(pass);
    host->Press(30, 20, true);
    // The parent's own handler (its notice goes up to the host), the child's own, then the child's notice.
    EXPECT_EQ(log, (Log{"parent:down 10,10", "child:down 5,5", "parent:childdown 10,10"}));
    EXPECT_TRUE(parent->IsMouseDown());
    EXPECT_TRUE(child->IsMouseDown());
    // Without a parent it does nothing and still answers false.
    VoSmartPtr<VoView> lone(new VoView(CP_Rect(0, 0, 5, 5)));
    pass->SetView(lone.Get());
    EXPECT_FALSE(pass->OnMouseDown(CP_Point(1, 1)));
    EXPECT_FALSE(pass->OnMouseDoubleClick(CP_Point(1, 1)));
}

TEST_F(BehaviorsTest, DefaultKeySendsItsPairOnceOnNumEnter) {
    ActionSpy spy;
    spy.Watch(Id("TEST"), int32_t(Id("OKAY")));
    VoView* view = Read(
        "{ Size(20,20) Behaviors { VoDefaultKey { BehaviorActionType(TEST) BehaviorActionID(OKAY) } } }");
    // Attached under a window, the view joined its key handlers.
    ASSERT_EQ(host->KeyHandlers().size(), 1u);
    EXPECT_EQ(host->KeyHandlers()[0].Get(), view);
    view->SetFocus();
    host->Key(os::VK_RETURN, true, true);
    host->Key(os::VK_RETURN, false, true);
    host->Key(os::VK_RETURN, true);  // "Enter"
    ASSERT_EQ(spy.seen.size(), 1u);
    auto* data = dynamic_cast<VoBoolActionData*>(spy.seen[0].data.Get());
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->GetBool());
    EXPECT_TRUE(data->GetUpdate());
    // The view's OnKeyDown answered false, so the key went on and no handler took it.
    EXPECT_EQ(host->unclaimedKeys, (std::vector<std::string>{"+Num Enter", "-Num Enter", "+Enter"}));
    // Detaching the subtree leaves the key handlers.
    view->OnDetached();
    EXPECT_TRUE(host->KeyHandlers().empty());
}

TEST_F(BehaviorsTest, TemporaryToolKeyWithCtrlSwitchesAndRestores) {
    VoRecordingToolPort port;
    SetActiveToolPort(&port);
    VoView* view = Read("{ Behaviors { VoKeyTempActivateToolCtrl { } BRSH \"Space\" } }");
    ASSERT_EQ(host->KeyHandlers().size(), 1u);
    EXPECT_EQ(host->KeyHandlers()[0].Get(), view);
    host->Key(os::VK_SPACE, true);
    host->Key(os::VK_SPACE, false);
    EXPECT_TRUE(port.calls.empty());
    EXPECT_EQ(host->unclaimedKeys, (std::vector<std::string>{"+Space", "-Space"}));
    host->unclaimedKeys.clear();
    host->Key(os::VK_CONTROL, true);
    host->Key(os::VK_SPACE, true);
    host->Key(os::VK_SPACE, false);
    host->Key(os::VK_CONTROL, false);
    EXPECT_EQ(port.calls, (std::vector<std::string>{"switch BRSH", "restore"}));
    EXPECT_EQ(host->unclaimedKeys, (std::vector<std::string>{"+Ctrl", "-Ctrl"}));
    // Releasing Ctrl first leaves the temporary tool on.
    port.calls.clear();
    host->Key(os::VK_CONTROL, true);
    host->Key(os::VK_SPACE, true);
    host->Key(os::VK_CONTROL, false);
    host->Key(os::VK_SPACE, false);
    EXPECT_EQ(port.calls, (std::vector<std::string>{"switch BRSH"}));
}

TEST_F(BehaviorsTest, ToolKeysByVariant) {
    struct Case {
        const char* body;
        bool ctrl, alt;
        bool taken;
    } cases[] = {
        {"VoKeyTempActivateTool { } BRSH \"B\"", false, false, true},
        {"VoKeyTempActivateToolAlt { } BRSH \"B\"", false, false, false},
        {"VoKeyTempActivateToolAlt { } BRSH \"B\"", false, true, true},
        {"VoKeyTempActivateToolAlt { } BRSH \"B\"", true, false, false},
        {"VoKeyTempActivateToolCtrl { } BRSH \"B\"", true, false, true},
        {"VoKeyTempActivateTool { } BRSH \"b\"", false, false, false},  // names compare exactly
        // The plain key leaves chords to the variants and the key bindings.
        {"VoKeyTempActivateTool { } BRSH \"B\"", true, false, false},
        {"VoKeyTempActivateTool { } BRSH \"B\"", false, true, false},
    };
    VoRecordingToolPort port;
    SetActiveToolPort(&port);
    for (const Case& c : cases) {
        host->OnDetached();  // the earlier case's view leaves the key handlers
        host->RemoveAllSubViews();
        host->unclaimedKeys.clear();
        port.calls.clear();
        Read(std::string("{ Behaviors { ") + c.body + " } }");
        if (c.ctrl) host->Key(os::VK_CONTROL, true);
        if (c.alt) host->Key(os::VK_MENU, true);
        host->unclaimedKeys.clear();
        host->Key('B', true);
        EXPECT_EQ(port.calls.size(), c.taken ? 1u : 0u) << c.body << c.ctrl << c.alt;
        EXPECT_EQ(host->unclaimedKeys.empty(), c.taken) << c.body;
        if (c.ctrl) host->Key(os::VK_CONTROL, false);
        if (c.alt) host->Key(os::VK_MENU, false);
        host->Key('B', false);
    }
    // Without a document view the key is not taken.
    SetActiveToolPort(nullptr);
    VoView* view = Read("{ Behaviors { VoKeyTempActivateTool { } BRSH \"B\" } }");
    EXPECT_FALSE(view->OnKeyDownQuery('B', "B"));
    EXPECT_FALSE(view->OnKeyUpQuery('B', "B"));
}

TEST_F(BehaviorsTest, ActivateToolKeySendsTheToolsActivationAndStreamsItsFields) {
    ActionSpy spy;
    spy.Watch(kMovePair);
    VoView* view = Read("{ Behaviors { VoKeyActivateTool { ID(KEYS) } MOVE \"V\" } }");
    host->Key('V', true);
    host->Key('V', false);
    ASSERT_EQ(spy.seen.size(), 1u);
    auto* data = dynamic_cast<VoBoolActionData*>(spy.seen[0].data.Get());
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->GetBool());
    EXPECT_EQ(host->unclaimedKeys, (std::vector<std::string>{"-V"}));  // releases are not taken

    // Written back: the block, then the code and the string without names.
    auto* key = dynamic_cast<VoKeyActivateTool*>(view->Behaviors()[0].Get());
    ASSERT_NE(key, nullptr);
    VoMemoryStream out;
    ui_test::OpenTextStream(out, "");
    key->WriteTo(out);
    out.SetPosition(0);
    VoKeyActivateTool read;
    read.ReadFrom(out);
    EXPECT_EQ(read.GetID(), Id("KEYS"));
    EXPECT_EQ(read.GetToolID(), Id("MOVE"));
    EXPECT_EQ(read.GetKeyName(), "V");
    // A clone keeps the owner, the id and both fields.
    VoSmartPtr<VoBehavior> copy(key->Clone());
    auto* typed = dynamic_cast<VoKeyActivateTool*>(copy.Get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->GetView(), view);
    EXPECT_EQ(typed->GetToolID(), Id("MOVE"));
    EXPECT_EQ(typed->GetKeyName(), "V");
    EXPECT_EQ(typed->GetID(), Id("KEYS"));
}

// A letter that activates a tool leaves its chords (Ctrl+Z is undo) to the key bindings.
TEST_F(BehaviorsTest, ActivateToolKeyLeavesChordsWithCtrlOrAlt) {
    struct Case {
        int modifier;  // 0: none
        bool taken;
    } cases[] = {{0, true}, {os::VK_CONTROL, false}, {os::VK_MENU, false}};
    ActionSpy spy;
    spy.Watch(kMovePair);
    Read("{ Behaviors { VoKeyActivateTool { } MOVE \"Z\" } }");
    for (const Case& c : cases) {
        spy.seen.clear();
        if (c.modifier) host->Key(c.modifier, true);
        host->unclaimedKeys.clear();
        host->Key('Z', true);
        EXPECT_EQ(spy.seen.size(), c.taken ? 1u : 0u) << c.modifier;
        EXPECT_EQ(host->unclaimedKeys, c.taken ? Log{} : Log{"+Z"}) << c.modifier;
        host->Key('Z', false);
        if (c.modifier) host->Key(c.modifier, false);
    }
}

TEST_F(BehaviorsTest, EveryBehaviourClassIsRegistered) {
    for (const char* name :
         {"VoPassToParentBehavior", "VoDefaultKey", "VoKeyTempActivateTool", "VoKeyTempActivateToolCtrl",
          "VoKeyTempActivateToolAlt", "VoKeyActivateTool", "VoBehaviorTintAdorner"}) {
        VoSmartPtr<VoStreamable> object(ClassRegistry::Instance().Create(name));
        auto* behavior = dynamic_cast<VoBehavior*>(object.Get());
        ASSERT_NE(behavior, nullptr) << name;
        EXPECT_EQ(behavior->ClassName(), name);
        EXPECT_FALSE(behavior->OnDrawSelf(nullptr, nullptr, VoRect(0, 0, 1, 1))) << name;
    }
}

}  // namespace
