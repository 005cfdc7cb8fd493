// The effect menu's build with 30 effects in 5 groups and 600 presets on disk (20 per effect).
#include <benchmark/benchmark.h>

#include <string>

#include "app/menus/VoEffectMenu.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/catalog/VoEffectCatalog.h"
#include "os/testing_files.h"

namespace {

// Times repeated VoEffectMenu::BuildMenu calls against a program setup made in a temporary folder.
// The benchmark writes the menu item layouts and preset files there, points the globals at that
// folder, and swaps the registered prototypes for NamedEffect objects, which override just the
// display name and the group. It then fills a menu from text held in memory. The globals and the
// prototype list outlive the call, so the list is put back after the loop.
class NamedEffect : public VoEffectLayer {
public:
    NamedEffect(std::string name, std::string group) : name_(std::move(name)), group_(std::move(group)) {}
    VoString GetDisplayName() override { return name_; }
    VoString GetGroupName() override { return group_; }

private:
    VoString name_, group_;
};

void BM_BuildEffectMenu(benchmark::State& state) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    os::testing::TempFolder temp;
    VoGlobals::SetPrimary(new VoGlobals());
    VoGlobals::Get()->GetBaseFolder() = temp.Internal() + "\\";
    VoSmartPtr<VoStreamable> folder(new VoPathPreference(".\\"));
    VoGlobals::Get()->SetPreference(FourCC("ApFl"), folder.Get());
    const std::string head = "IQUI \"Automatically streamed interface layout\" Version(1.31)\r\n";
    // Its braces balance and it starts with a blank, so it can be spliced inside the braces of an
    // item. ViewToScrollID(CrdT) names the pane nested in the same scroller, so the two IDs have
    // to change together.
    const std::string submenu =
        " InsetMenu { VoMenuView {PaneID(mMVW) Size(190,300) SubViews { VoView {PaneID(CaMV) Size(178,100)}"
        " VoScrollerView {PaneID(ScrR) Size(178,100) ViewToScrollID(CrdT) SubViews { VoView {PaneID(CrdT) "
        "Size(178,100)} } } VoMenuItem {PaneID(SCUP) Size(178,10)} VoMenuItem {PaneID(SCDN) Size(178,10)}"
        " VoView {PaneID(SCUA) Size(8,6)} VoView {PaneID(SCDA) Size(8,6)} } } }";
    temp.WriteFile("Styles/Menus/EffectMenuGroupItem.iqu",
                   head +
                       "VoHierMenuItem {Pos(0,4) Size(178,20) InsetMenu { VoMenuView {PaneID(mMVW) "
                       "Size(190,100) SubViews { VoView {PaneID(CONT) Size(178,100)} } } } }\r\nEND\r\n");
    temp.WriteFile("Styles/Menus/EffectMenuItem.iqu",
                   head + "VoHierMenuItem {Pos(0,4) Size(178,20) ActionType(EFFE) ActionID(1)" + submenu +
                       "}\r\nEND\r\n");
    temp.WriteFile("Styles/Menus/EffectPresetItem.iqu",
                   head + "VoEffectPresetMenuItem {Size(178,20) ActionType(EFFE) ActionID(6)}\r\nEND\r\n");
    // A copy, not a reference, so clearing the list leaves it intact for the restore.
    VoEffectPrototypeList saved = EffectPrototypes();
    EffectPrototypes().clear();
    for (int i = 0; i < 30; ++i) {
        const std::string name = "Effect " + std::to_string(i);
        // The remainder spreads the effects evenly, six to a group: Effect 7 and Effect 12 both
        // land in Group 2.
        AddPrototype(EffectPrototypes(), new NamedEffect(name, "Group " + std::to_string(i % 5)));
        for (int k = 0; k < 20; ++k)
            temp.WriteFile("Effect Presets/" + name + "/Preset " + std::to_string(k) + ".iqp", "x");
    }
    VoMemoryStream stream;
    stream.Open();
    UseTextEncoding(stream);
    const std::string body =
        "{ Size(60,20) SubViews { VoMenuView {PaneID(mMVW) Size(190,50) SubViews { VoView {PaneID(CONT) "
        "Size(178,40)} } } } } END";
    stream.WriteRaw(body.data(), static_cast<uint32_t>(body.size()));
    stream.SetPosition(0);
    // The text in memory lacks the header line of the item files, so their version, 1.31, is set
    // by hand.
    stream.SetVersion(1.31f);
    VoSmartPtr<VoEffectMenu> menu(new VoEffectMenu());
    menu->ReadFrom(stream);
    for (auto _ : state)
        menu->BuildMenu();
    EffectPrototypes() = saved;
    state.counters["presets"] = static_cast<double>(menu->PresetNames().size());
}
BENCHMARK(BM_BuildEffectMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
