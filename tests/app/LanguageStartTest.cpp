// The language chooser in the whole program: it comes up by itself over the open window on the first run
// only, and File > Language... brings it back at any time; a language chosen there relabels the running
// program's menus at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ShellTestSupport.h"
#include "app/dialogs/VoLanguageContainer.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "os/PathMapping.h"
#include "ui/controls/buttons/VoRadioButtons.h"
#include "ui/menus/VoMenu.h"
#include "ui/windows/VOAppWindow.h"

namespace {

VoView* FrontDialog(VOAppWindow& window) {
    return window.ModalWindows().empty() ? nullptr : window.ModalWindows().front().Get();
}

bool ChooserShown(VOAppWindow& window) {
    VoView* front = FrontDialog(window);
    return front && front->GetID() == FourCC("LNGD") && front->IsVisible();
}

class LanguageStartTest : public shell_test::ShellWindowTest {
protected:
    // File > Language... by clicks on the menu bar's title and the item.
    void ChooseLanguageItem() {
        VoMenu* file = Menu(FourCC("MB01"));
        ASSERT_NE(file, nullptr);
        ClickView(*file);
        ASSERT_NE(file->GetDropDown(), nullptr);
        ASSERT_TRUE(file->GetDropDown()->IsVisible());
        VoView* item = file->GetDropDown()->FindSubView(FourCC("MI23"));
        ASSERT_NE(item, nullptr);
        ClickView(*item);
        Wait(300);
    }
    void ClickIn(VoView& root, VoID id) {
        VoView* view = root.FindSubView(id);
        ASSERT_NE(view, nullptr);
        ClickView(*view);
        Wait(300);
    }
};

class FirstRunTest : public LanguageStartTest {
protected:
    bool FirstRun() const override { return true; }
    void TearDown() override {
        LanguageStartTest::TearDown();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    // The settings save into a folder of the test's own, never over the shipped files beside the tests.
    void SaveSettingsAside() {
        char pattern[] = "/tmp/orvelle-language-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        VoGlobals::Get()->GetFilePath() = os::FromNativePath(folder_ + "/Preferences.iqu");
        VoGlobals::SetSecondary(nullptr);
    }
    std::string folder_;
};

TEST_F(FirstRunTest, TheChooserComesUpOverTheOpenWindowAndAChoiceRelabelsTheMenus) {
    SaveSettingsAside();
    ASSERT_TRUE(ChooserShown(*window_));
    auto* offered = dynamic_cast<VoBoolPreferenceObj*>(VoGlobals::Get()->FindPreference(FourCC("LAND")));
    ASSERT_NE(offered, nullptr);
    EXPECT_TRUE(offered->GetValue());
    // The chooser's box stands over the dark document well, a lighter grey than the well beside it.
    const VoRect box = FrontDialog(*window_)->GetRootFrame();
    EXPECT_GT(At((box.left + box.right) / 2, box.top + 150).r, At(box.left - 40, box.top + 150).r + 8);

    // A click on "Français" chooses it: saved at once and shown at once.
    VoView* french = shell_test::Find(FrontDialog(*window_), [](VoView& v) {
        auto* box = dynamic_cast<VoRadioCheckbox*>(&v);
        return box && box->GetActionID() == 2003;
    });
    ASSERT_NE(french, nullptr);
    ClickView(*french);
    Wait(300);
    auto* language = dynamic_cast<VoInt32Preference*>(VoGlobals::Get()->FindPreference(FourCC("LANG")));
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->GetValue(), 2);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/Preferences.iqu"));
    ClickIn(*FrontDialog(*window_), FourCC("DLOK"));
    EXPECT_TRUE(window_->ModalWindows().empty());
    VoMenu* file = Menu(FourCC("MB01"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetText(), "Fichier");
    // The menu lists, closed while the choice was made, are French too, opened or not.
    ASSERT_NE(file->GetDropDown(), nullptr);
    const std::pair<VoID, const char*> items[] = {{FourCC("MI03"), "Enregistrer"},
                                                  {FourCC("MI23"), "Langue..."}};
    for (const auto& [item, text] : items) {
        VoView* view = file->GetDropDown()->FindSubView(item);
        auto* ctrl = dynamic_cast<VoCtrl*>(view);
        ASSERT_NE(ctrl, nullptr) << item;
        EXPECT_EQ(ctrl->GetText(), text) << item;
    }
}

TEST_F(LanguageStartTest, AReturningUserGetsNoChooserUntilTheMenuAsksForIt) {
    EXPECT_TRUE(window_->ModalWindows().empty());
    ChooseLanguageItem();
    ASSERT_TRUE(ChooserShown(*window_));
    ClickIn(*FrontDialog(*window_), FourCC("DLOK"));
    EXPECT_TRUE(window_->ModalWindows().empty());
    // Asked for again, it comes again.
    ChooseLanguageItem();
    EXPECT_TRUE(ChooserShown(*window_));
}

}  // namespace
