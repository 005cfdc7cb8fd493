// The tool strip's tips name the letter that picks each tool (and the key held for pan and zoom) in the
// chosen language, while the bars' tools of the same names keep tips without the strip's letters.
#include <gtest/gtest.h>

#include <string>

#include "ShellTestSupport.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "ui/UiTestSupport.h"
#include "ui/views/VoView.h"

namespace {

// Reads the tip text linked to an ID through VoGlobals and compares it byte for byte, accented
// letters being single bytes such as \xe9. The strip's tips are reached through the views in the
// window and checked in three languages, the bars' tips directly by link ID in the first language.
// Language() has to be called before the tip is read, as the same ID gives another text after a
// switch.
class ToolStripTipsTest : public shell_test::ShellWindowTest {
protected:
    // Runs after a failed assertion too, so a test that stops in language 1 or 2 doesn't leave it
    // set for the tests that follow.
    void TearDown() override {
        Language(0);
        shell_test::ShellWindowTest::TearDown();
    }
    static std::string Tip(VoID link) {
        VoString first;
        VoGlobals::Get()->GetFirstLinkedString(link, first);
        return first;
    }
};

TEST_F(ToolStripTipsTest, EachToolsTipNamesItsKey) {
    // The German zoom tip is split after \xdf because a hex escape takes in all hex digits that
    // follow, and the "e" of "ern" would be read as part of it.
    const struct {
        const char* pane;
        const char* english;
        const char* german;
        const char* french;
    } cases[] = {
        {"TB01", "Draw an ellipse (E)", "Ellipse zeichnen (E)", "Tracer une ellipse (E)"},
        {"TB02", "Move, turn and resize shapes (D)", "Formen verschieben, drehen und skalieren (D)",
         "D\xe9placer, tourner et redimensionner les formes (D)"},
        {"TB03", "Draw a light vector (V)", "Lichtvektor zeichnen (V)",
         "Tracer un vecteur de lumi\xe8re (V)"},
        {"TB04", "Select an area of the picture (S)", "Bildbereich ausw\xe4hlen (S)",
         "S\xe9lectionner une zone de l'image (S)"},
        {"TB05", "Zoom in on the picture (Z, or hold Ctrl+Space)",
         "Bild vergr\xf6\xdf"
         "ern (Z, oder Strg+Leertaste halten)",
         "Zoomer sur l'image (Z, ou maintenir Ctrl+Espace)"},
        {"TB06", "Move the view (H, or hold Space)", "Ansicht verschieben (H, oder Leertaste halten)",
         "D\xe9placer la vue (H, ou maintenir Espace)"},
        {"TB07", "Draw a path (P)", "Pfad zeichnen (P)", "Tracer un chemin (P)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pane);
        const VoView* tool = window_->FindSubView(ui_test::Id(c.pane));
        // The lines below dereference the view, so a pane that isn't found ends the test here.
        ASSERT_NE(tool, nullptr);
        Language(0);
        EXPECT_EQ(Tip(tool->GetTableID()), c.english);
        Language(1);
        EXPECT_EQ(Tip(tool->GetTableID()), c.german);
        Language(2);
        EXPECT_EQ(Tip(tool->GetTableID()), c.french);
    }
}

TEST_F(ToolStripTipsTest, TheBarsToolsKeepTipsWithoutTheStripsLetters) {
    const struct {
        const char* link;
        const char* english;
    } cases[] = {
        {"TbEl", "Draw an ellipse (O)"},  // the selection bar's own letter, not the strip's E
        {"TbZo", "Zoom in on the picture"},
        {"TbPn", "Move the view"},
    };
    Language(0);
    for (const auto& c : cases)
        EXPECT_EQ(Tip(ui_test::Id(c.link)), c.english) << c.link;
}

}  // namespace
