// The shipped tool bars of the effects that use placements: each tool reads its mode, its pairs and the
// 21 cursors of its list, the one at index 18 unused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/tools/PlacementToolTestSupport.h"
#include "tools/placement/VoPlacementTool.h"
#include "tools/placement/VoPlacementToolRotateResize.h"
#include "tools/placement/VoSubPlacementTool.h"

namespace {

// Loads real tool bar files through the interface loader, so these tests fail when a shipped file
// and the tool classes no longer agree.
class PlacementToolBarFilesTest : public ui_test::HostFixture {
protected:
    // Copies the named file from the source tree into the test's temporary folder and loads it by
    // its relative path. A file that cannot be opened is not reported here: it reads as empty and
    // an empty copy is written.
    VoSmartPtr<VoView> Load(const std::string& name) {
        // Opened as binary so that the copy is byte for byte the same.
        std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/ToolBars/" + name, std::ios::binary);
        temp.WriteFile("Styles/ToolBars/" + name, std::string(std::istreambuf_iterator<char>(in), {}));
        return VoSmartPtr<VoView>(LoadInterfaceView((".\\Styles\\ToolBars\\" + name).c_str()));
    }
};

TEST_F(PlacementToolBarFilesTest, EachToolReadsItsModePairsAndCursors) {
    struct Case {
        const char* file;
        VoID pane;
        char mode;
        int32_t transformId;
        const char* kind;
    };
    const Case cases[] = {
        {"PhotoLayer.iqu", FourCC("PLT1"), 'A', 214, "VoPlacementTool"},
        {"PhotoLayer.iqu", FourCC("PLT2"), 'M', 214, "VoPlacementTool"},
        {"PhotoLayer.iqu", FourCC("PLT3"), 'M', 214, "VoSubPlacementTool"},
        {"PhotoLayer.iqu", FourCC("PLT4"), 'D', 214, "VoPlacementTool"},
        {"PlacementLight.iqu", FourCC("PST1"), 'A', 114, "VoPlacementTool"},
        {"PlacementLight.iqu", FourCC("PST2"), 'M', 114, "VoPlacementToolRotateResize"},
        {"PlacementLight.iqu", FourCC("PST3"), 'D', 114, "VoPlacementTool"},
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoView> bar = Load(c.file);
        ASSERT_TRUE(bar) << c.file;
        // The tool belongs to the bar, so the pointer is good just as long as the bar is held.
        auto* tool = dynamic_cast<VoPlacementTool*>(bar->FindSubView(c.pane));
        ASSERT_NE(tool, nullptr) << c.pane;
        // The cast also accepts classes derived from VoPlacementTool, so the class name is what
        // pins down the exact kind.
        EXPECT_EQ(std::string(tool->ClassName()), c.kind) << c.pane;
        EXPECT_EQ(tool->GetMode(), c.mode) << c.pane;
        EXPECT_EQ(tool->GetTransformAction(), FourCC("PSTK"));
        EXPECT_EQ(tool->GetTransformID(), c.transformId);
        EXPECT_EQ(tool->GetSelectPlacementID(), 226);
        const VoStreamingCursorList& cursors = tool->CursorList();
        // Checked with an assertion because the indices read below go up to 20.
        ASSERT_EQ(cursors.Size(), 21u) << c.pane;
        EXPECT_EQ(cursors.Cursors()[0].GetID(), FourCC("PLR0"));
        EXPECT_EQ(cursors.Cursors()[8].GetID(), FourCC("PLS0"));
        EXPECT_EQ(cursors.Cursors()[12].GetID(), FourCC("PLMV"));
        EXPECT_EQ(cursors.Cursors()[17].GetID(), FourCC("PLE3"));
        // An unused place holds ID 0 and still counts, so the cursors after it keep their indices.
        EXPECT_EQ(cursors.Cursors()[18].GetID(), 0u);
        EXPECT_EQ(cursors.Cursors()[20].GetID(), FourCC("PLPK"));
    }
}

// The bars' order buttons reach the selected tool of their bar alone: with three placements and the first
// selected, Front leaves it last (where the hit search finds it first) and Back brings it first again.
TEST_F(PlacementToolBarFilesTest, TheOrderButtonsMoveTheSelectedPlacementOfTheSelectedTool) {
    struct Case {
        const char* file;
        VoID tool, front, back;
        int32_t transformId;
    };
    const Case cases[] = {
        {"PhotoLayer.iqu", FourCC("PLT2"), FourCC("PLT7"), FourCC("PLT8"), 214},
        {"PhotoLayer.iqu", FourCC("PLT1"), FourCC("PLT7"), FourCC("PLT8"), 214},
        {"PerspectiveLight.iqu", FourCC("PEPM"), FourCC("PEOF"), FourCC("PEOB"), 114},
        {"ShadowPlay.iqu", FourCC("SPPD"), FourCC("SPOF"), FourCC("SPOB"), 114},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        VoSmartPtr<FakeLayer> layer(new FakeLayer(FourCC("PSTK"), c.transformId, c.transformId + 1));
        for (int tag : {1, 2, 3}) {
            VoPlacement p = PlacementAt(100.0 * tag, 100);
            // The tag travels with the placement's settings and tells the three apart after a
            // move.
            p.auxData = VoSmartPtr<VoAuxiliaryData>(new TagData(tag));
            layer->list.push_back(p);
        }
        layer->list.SelectOnly(0);
        VoSmartPtr<VoView> bar = Load(c.file);
        ASSERT_TRUE(bar);
        auto* tool = dynamic_cast<VoPlacementTool*>(bar->FindSubView(c.tool));
        auto* front = dynamic_cast<VoCtrl*>(bar->FindSubView(c.front));
        auto* back = dynamic_cast<VoCtrl*>(bar->FindSubView(c.back));
        ASSERT_TRUE(tool && front && back);
        tool->SetSelected(true, false);
        auto press = [](VoCtrl& button) {
            // Sends the pair the button itself read from the file, so a wrong pair in the bar
            // fails the test even when the tool handles the request properly.
            VoActionHandler::Get().SendAction(VoFilePair(button.GetActionType(), button.GetActionID()),
                                              nullptr);
        };
        // Moving the first to the end turns 1, 2, 3 into 2, 3, 1, and the selection follows the
        // moved placement from index 0 to 2.
        press(*front);
        ASSERT_EQ(layer->list.size(), 3u);
        EXPECT_EQ(TagOf(layer->list[0]), 2);
        EXPECT_EQ(TagOf(layer->list[1]), 3);
        EXPECT_EQ(TagOf(layer->list[2]), 1);
        EXPECT_EQ(layer->list.SelectedIndex(), 2);
        press(*back);
        EXPECT_EQ(TagOf(layer->list[0]), 1);
        EXPECT_EQ(TagOf(layer->list[1]), 2);
        EXPECT_EQ(TagOf(layer->list[2]), 3);
        EXPECT_EQ(layer->list.SelectedIndex(), 0);
        // With no tool of the bar selected the buttons change nothing.
        tool->SetSelected(false, false);
        // The order stays 1, 2, 3, because a tool that is not selected ignores the request.
        press(*front);
        EXPECT_EQ(TagOf(layer->list[0]), 1);
        // Detached before the next case, whose layer can have the same transform ID and must be
        // the one to answer.
        layer->Detach();
    }
}

}  // namespace
