// The tool base: its streamed members (legacy streams included), activation and the tool-bar rules,
// the button driven by injected clicks, and the select actions.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/actions/VoActionHandler.h"
#include "os/KeyState.h"
#include "os/PathMapping.h"
#include "support/ActionSpy.h"
#include "tools/VoSelectToolAction.h"
#include "tools/VoTool.h"
#include "tools/VoToolActivationActionData.h"
#include "tools/brush/VoToolPushLine.h"
#include "tools/center/VoCenterPointTool.h"
#include "tools/messages/ToolMessages.h"
#include "tools/selection/VoToolRect.h"
#include "tools/vector/VoVectorTool.h"
#include "ui/UiTestHost.h"
#include "ui/messages/UiMessages.h"

using ui_test::Id;

namespace {

// The pairs the tools of these tests are read or set up with: a selection notice, the tool bar's close
// pair, and a tool's own pair with its bar's close pair.
constexpr VoMessage kSelectedNotice{FourCC("SELT"), 7};
constexpr VoMessage kClosePair{FourCC("CLTB"), 3};
constexpr VoMessage kToolPair{FourCC("TOOL"), 5};
constexpr VoMessage kToolBarClose{FourCC("CLTB"), 4};

// Counts the tool-bar openings instead of reading a panel.
class VoCountingTool : public VoTool {
public:
    void ShowToolBar() override {
        ++shown;
        SetToolBarShown(true);
    }
    void HideToolBar() override {
        ++hidden;
        VoTool::HideToolBar();
    }
    int shown = 0;
    int hidden = 0;
};

// Lets a test send the vector tool's change notice without a document view and a drag.
class VoNotifyingVectorTool : public VoVectorTool {
public:
    using VoVectorTool::SendChangeNotice;
};

std::string Written(VoStreamable& object, float version) {
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, "", version);
    object.WriteTo(stream);
    return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
}

class ToolTest : public ui_test::HostFixture {
protected:
    template <class T = VoTool>
    VoSmartPtr<T> Read(const std::string& body, float version = 1.31f) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, body, version);
        VoSmartPtr<T> tool(new T());
        tool->ReadFrom(stream);
        return tool;
    }
    void SetBool(const char* code, bool value) {
        auto* pref = new VoBoolPreferenceObj();
        pref->SetValue(value);
        SetPreference(code, pref);
    }
    // A tool read from a stream (so that it has its preferences) with its select pair.
    VoSmartPtr<VoCountingTool> ReadCounting() {
        return Read<VoCountingTool>("{ ToolID(PEN ) ToolBar(\"Pen\") SelectType(SELT) SelectID(7) } END");
    }
};

TEST_F(ToolTest, DefaultsAndStreamsReadBackEqual) {
    VoTool fresh;
    EXPECT_EQ(fresh.GetCursor().GetID(), Id("HAIR"));
    EXPECT_TRUE(fresh.GetClickToDeselect());
    EXPECT_FALSE(fresh.IsSelected());
    EXPECT_EQ(fresh.GetAutoToolBarPreference(), nullptr);
    // Members at their defaults are not written.
    EXPECT_EQ(Written(fresh, 1.31f).find("ToolID"), std::string::npos);

    VoSmartPtr<VoTool> current =
        Read("{ Cursor(CURT) ToolID(ZOOM) ToolBar(\"Zoom Bar\") CloseType(CLTB) CloseID(12) } END");
    const std::string written = Written(*current, 1.31f);
    EXPECT_EQ(Written(*Read(written + " END"), 1.31f), written);

    // The view's and the control's positional blocks (0.9 views carry a string before each adorner list
    // and before their children),
    // then the tool's: cursor, id, a discarded id, the bar, the close pair.
    const std::string view =
        "Skin{ } Mask{ } 1 0 false true true CTRL 0 0 60 20 0 0 100 \"\" 0 \"\" 0 0 0 ClickMask{ } 2 0 \"\" "
        "0 ";
    const std::string control = "Over{ } Down{ } \"\" 1.0 1.0 1.0 1.0 1 0 0 0 ";
    VoSmartPtr<VoTool> legacy = Read(view + control + "CURT ZOOM XXXX \"Zoom Bar\" CLTB 12 END", 0.9f);
    for (VoTool* tool : {current.Get(), legacy.Get()}) {
        SCOPED_TRACE(tool == current.Get() ? "current" : "legacy");
        EXPECT_EQ(tool->GetToolID(), Id("ZOOM"));
        EXPECT_EQ(tool->GetToolBar(), "Zoom Bar");
        EXPECT_EQ(tool->GetCloseType(), Id("CLTB"));
        EXPECT_EQ(tool->GetCloseID(), 12);
        EXPECT_EQ(tool->GetCursor().GetID(), Id("CURT"));
        EXPECT_TRUE(tool->GetClickToDeselect());
        EXPECT_EQ(tool->GetSelectType(), 0u);
    }
    // A legacy cursor id of 0 keeps the built-in cross; the legacy writer writes the block back.
    VoSmartPtr<VoTool> noCursor = Read(view + control + "0 PEN 0 \"\" 0 0 END", 0.9f);
    EXPECT_EQ(noCursor->GetCursor().GetID(), Id("HAIR"));
    EXPECT_NE(Written(*legacy, 0.9f).find("CURT ZOOM '' \"Zoom Bar\" CLTB 12"), std::string::npos);
}

TEST_F(ToolTest, ActivationSendsOnlyOnAChange) {
    ActionSpy spy;
    spy.Watch(tool_msg::kActivate);
    spy.Watch(kSelectedNotice);
    VoSmartPtr<VoCountingTool> tool = ReadCounting();
    tool->SetActive(true);
    tool->SetActive(true);
    ASSERT_EQ(spy.seen.size(), 2u);
    auto* activation = dynamic_cast<VoToolActivationActionData*>(spy.seen[0].data.Get());
    ASSERT_NE(activation, nullptr);
    EXPECT_EQ(activation->GetTool(), tool.Get());
    EXPECT_TRUE(activation->GetActivate());
    EXPECT_EQ(spy.seen[0].sender, static_cast<void*>(tool.Get()));
    auto* state = dynamic_cast<VoBoolActionData*>(spy.seen[1].data.Get());
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->GetBool());
    tool->SetActive(false);
    ASSERT_EQ(spy.seen.size(), 4u);
    EXPECT_FALSE(dynamic_cast<VoToolActivationActionData*>(spy.seen[2].data.Get())->GetActivate());
    EXPECT_FALSE(dynamic_cast<VoBoolActionData*>(spy.seen[3].data.Get())->GetBool());
    EXPECT_EQ(tool->shown, 0);  // no tool-bar preferences: no bar
}

// The tool-bar rules of activation, by the preferences present and the Control key.
TEST_F(ToolTest, ActivationOpensTheToolBarAsThePreferencesSay) {
    struct Case {
        const char* name;
        int dctp;  // -1 missing, 0 off, 1 on
        int aatp;
        int swtp;
        bool control;
        int shown;
        int closeAll;
    };
    const Case cases[] = {
        {"auto bar", 0, 1, -1, false, 1, 0},
        {"auto bar, one bar at a time", 0, 1, 1, false, 1, 1},
        {"auto bar and Control: twice", 0, 1, -1, true, 2, 0},
        {"Control alone", 0, -1, -1, true, 1, 0},
        {"double-click bars", 1, 1, -1, true, 0, 0},
        {"no double-click preference", -1, 1, -1, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.dctp >= 0) SetBool("DCTP", c.dctp == 1);
        if (c.aatp >= 0) SetBool("AATP", c.aatp == 1);
        if (c.swtp >= 0) SetBool("SWTP", c.swtp == 1);
        ActionSpy spy;
        spy.Watch(toolbar_msg::kCloseAll);
        VoSmartPtr<VoCountingTool> tool = ReadCounting();
        if (c.control) host->Key(os::VK_CONTROL, true);
        tool->SetActive(true);
        if (c.control) host->Key(os::VK_CONTROL, false);
        EXPECT_EQ(tool->shown, c.shown);
        EXPECT_EQ(spy.seen.size(), static_cast<size_t>(c.closeAll));
    }
}

TEST_F(ToolTest, ButtonClicksSelectAndDeselect) {
    SetBool("DCTP", false);
    SetBool("AATP", true);
    VoSmartPtr<VoCountingTool> tool = ReadCounting();
    host->AddSubView(VoSmartPtr<VoView>(tool));
    tool->SetSizeFromRect(CP_Rect(10, 10, 42, 42), false, false);
    host->Click(20, 20);
    EXPECT_TRUE(tool->IsSelected());
    EXPECT_EQ(tool->shown, 1);
    // Deselecting by a click also opens the bar (the rule runs on every change).
    host->Click(20, 20);
    EXPECT_FALSE(tool->IsSelected());
    EXPECT_NE(tool->GetCtrlState(), kVoCtrlPressed);
    EXPECT_EQ(tool->shown, 2);
    // Without "ClickToDeselect" a click on the selected tool only re-opens its bar.
    tool->SetClickToDeselect(false);
    host->Click(20, 20);
    ASSERT_TRUE(tool->IsSelected());
    const int before = tool->shown;
    host->Click(20, 20);
    EXPECT_TRUE(tool->IsSelected());
    EXPECT_EQ(tool->shown, before + 1);
}

TEST_F(ToolTest, DoubleClicksToggleTheToolBar) {
    SetBool("DCTP", true);
    SetBool("SWTP", true);
    ActionSpy spy;
    spy.Watch(toolbar_msg::kCloseAll);
    spy.Watch(kClosePair);
    VoSmartPtr<VoCountingTool> tool = ReadCounting();
    tool->SetClosePair(kClosePair.type, kClosePair.id);
    tool->OnMouseDoubleClick(CP_Point(1, 1));
    EXPECT_EQ(tool->shown, 1);
    EXPECT_EQ(spy.Ids(Id("CATB")), std::vector<int32_t>{1});
    tool->OnMouseDoubleClick(CP_Point(1, 1));
    EXPECT_EQ(tool->hidden, 1);
    EXPECT_FALSE(tool->IsToolBarShown());
    ASSERT_EQ(spy.Ids(Id("CLTB")), std::vector<int32_t>{3});
    EXPECT_FALSE(dynamic_cast<VoBoolActionData*>(spy.seen.back().data.Get())->GetBool());
    tool->OnMouseDoubleClick(CP_Point(1, 1));
    EXPECT_EQ(tool->shown, 2);
    EXPECT_EQ(spy.Ids(Id("CATB")).size(), 2u);
}

TEST_F(ToolTest, ShowToolBarReadsThePanelFromTheStylesInTheBaseFolder) {
    Globals().GetBaseFolder() = temp.Internal() + "\\Base\\";
    temp.WriteFile("Base/Styles/ToolBars/Pen.iqu",
                   "IQUI \"layout\" Version(1.31)\r\nVoView {PaneID(PENB) Shown(false)}\r\nEND\r\n");
    VoTool tool;
    tool.ShowToolBar();
    EXPECT_FALSE(tool.IsToolBarShown());  // no "ToolBar": nothing
    tool.SetToolBar("Missing");
    tool.ShowToolBar();
    EXPECT_FALSE(tool.IsToolBarShown());
    tool.SetToolBar("Pen");
    tool.ShowToolBar();
    EXPECT_TRUE(tool.IsToolBarShown());
}

// The program's base folder is the build folder, which receives a copy of styles/: every tool bar
// written there opens by its name.
TEST_F(ToolTest, ShippedToolBarsOpenFromWhereTheBuildCopiesThem) {
    Globals().GetBaseFolder() = os::FromNativePath(std::filesystem::current_path().string()) + "\\";
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ORVELLE_SOURCE_ROOT) + "/styles/ToolBars"))
        if (entry.path().extension() == ".iqu") names.push_back(entry.path().stem().string());
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        VoTool tool;
        tool.SetToolBar(name.c_str());
        tool.ShowToolBar();
        EXPECT_TRUE(tool.IsToolBarShown()) << name;
    }
}

TEST_F(ToolTest, RegisteredPairsSelectTheToolAndTrackItsBar) {
    VoSmartPtr<VoTool> tool = Read("{ ActionType(TOOL) ActionID(5) CloseType(CLTB) CloseID(4) } END");
    VoBoolActionData on(true);
    VoActionHandler::Get().SendAction(kToolPair, &on);
    EXPECT_TRUE(tool->IsSelected());
    tool->SetToolBarShown(true);
    VoActionHandler::Get().SendAction(kToolBarClose, &on);
    EXPECT_FALSE(tool->IsToolBarShown());
    // Unregistered with the tool: the pair reaches nothing afterwards.
    tool->UnregisterToolActions();
    tool->SetActive(false);
    VoActionHandler::Get().SendAction(kToolPair, &on);
    EXPECT_FALSE(tool->IsSelected());
}

TEST_F(ToolTest, SelectActionsActOnTheirTargetTool) {
    VoSmartPtr<VoTool> tool(new VoTool());
    VoSelectToolAction select;
    VoUnSelectToolAction unselect;
    VoSelectToolNoRedrawAction quiet;
    select.Execute(nullptr, 0, 0, nullptr);  // no target: nothing
    select.SetTarget(tool.Get());
    select.Execute(nullptr, 0, 0, nullptr);
    EXPECT_TRUE(tool->IsSelected());
    unselect.SetTarget(tool.Get());
    unselect.Execute(nullptr, 0, 0, nullptr);
    EXPECT_FALSE(tool->IsSelected());
    quiet.SetTarget(tool.Get());
    quiet.Execute(nullptr, 0, 0, nullptr);
    EXPECT_TRUE(tool->IsSelected());
    EXPECT_FALSE(VoView::IsDrawingSuspended());
}

TEST_F(ToolTest, MouseDownKeepsThePressPointAndClonesCopyTheTool) {
    VoSmartPtr<VoTool> tool = Read("{ ToolID(ZOOM) ClickToDeselect(false) } END");
    tool->MouseDown(CP_Point(12, 34), nullptr);
    EXPECT_EQ(tool->GetClickPoint().h, 12);
    EXPECT_EQ(tool->GetClickPoint().v, 34);
    tool->SetSelected(true, false);
    VoSmartPtr<VoView> copy(tool->Clone());
    auto* clone = dynamic_cast<VoTool*>(copy.Get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetToolID(), Id("ZOOM"));
    EXPECT_FALSE(clone->GetClickToDeselect());
    EXPECT_TRUE(clone->IsSelected());
    EXPECT_EQ(clone->GetClickPoint().v, 34);
    // Deselecting returns the button to normal.
    tool->SetCtrlState(kVoCtrlPressed);
    tool->SetSelected(false, false);
    EXPECT_EQ(tool->GetCtrlState(), kVoCtrlNormal);
}

// A tool whose file leaves a pair unset must stay silent there: (0, 0) names no message, and whatever
// listens on it would take every such tool's notice for its own.
TEST_F(ToolTest, APairLeftUnsetSendsNothing) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"the rectangle selected without SelectType",
         [this] { Read<VoToolRect>("{ } END")->SetSelected(true, false); }},
        {"the push line selected without SelectType",
         [this] { Read<VoToolPushLine>("{ } END")->SetSelected(true, false); }},
        {"a tool bar hidden without CloseType", [this] { Read("{ } END")->HideToolBar(); }},
        {"a tool activated and deactivated without SelectType",
         [this] {
             VoSmartPtr<VoTool> tool = Read("{ } END");
             tool->SetActive(true);
             tool->SetActive(false);
         }},
        {"the centre point selected and deselected without PushType",
         [this] {
             VoSmartPtr<VoCenterPointTool> tool = Read<VoCenterPointTool>("{ } END");
             tool->SetSelected(true, false);
             tool->SetSelected(false, false);
         }},
        {"the vector tool's change notice with its pair cleared",
         [this] { Read<VoNotifyingVectorTool>("{ ChangeType('') ChangedID(0) } END")->SendChangeNotice(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActionSpy zero;
        zero.Watch(VoFilePair(0, 0));
        c.act();
        EXPECT_TRUE(zero.seen.empty());
    }
}

}  // namespace
