// Fixtures of the slider tests: flat track and thumb tiles, a shown main window holding interface text,
// and a recorder of every send on one pair.
#pragma once

#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "ui/controls/sliders/VoCtrlSlider.h"
#include "ui/controls/sliders/VoThumb.h"

namespace ui_test {

// Every execution on one pair: sender, whether a float came, its value and Update flag.
class SendRecorder : public VoAction {
public:
    VO_CLASS_NAME("SendRecorder")
    struct Send {
        void* sender;
        bool isFloat;
        float value;
        bool update;
        bool payload;
    };
    void Execute(void* sender, VoID, int32_t, VoActionData* data) override {
        auto* f = dynamic_cast<VoFloatActionData*>(data);
        sends.push_back({sender, f != nullptr, f ? f->GetValue() : 0.0f, data ? data->GetUpdate() : false,
                         data != nullptr});
    }
    std::vector<Send> sends;
};

class SliderFixture : public WindowFixture {
protected:
    static constexpr PxRgbaBytes kTrack{128, 128, 128, 255};
    static constexpr PxRgbaBytes kThumb{255, 0, 0, 255};
    static constexpr PxRgbaBytes kBack{255, 255, 255, 255};

    void SetUp() override {
        WindowFixture::SetUp();
        WritePng("Skin/track.png", *Solid(2, 2, kTrack));
        WritePng("Skin/thumb.png", *Solid(2, 2, kThumb));
        WritePng("Skin/back.png", *Solid(2, 2, kBack));
        LoadSkinFile("Skin/Sliders.iqk",
                     "\r\nTRK0 \".\\Skin\\track.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
                     "THM0 \".\\Skin\\thumb.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
                     "BAK0 \".\\Skin\\back.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
                     "Done\r\n");
    }
    void TearDown() override {
        for (auto& [type, id] : recorded)
            VoActionHandler::Get().RemoveRecipient(&recorderOwner, VoFilePair(type, id));
        recorded.clear();
        window = nullptr;
        WindowFixture::TearDown();
    }

    // A shown 300 x 240 window at (0, 0) whose sub-views are the text.
    void Open(const std::string& subViews) {
        window = ReadWindow("{ Pos(0,0) Size(300,240) MinWindowSize(10,10) Skin(BAK0) SubViews { " +
                            subViews + " } }");
        window->Show(true);
        os::testing::PumpMessages();
    }

    // The pair the sliders of these tests send and show.
    static constexpr VoMessage kSliderPair{FourCC("TEST"), 1};

    // The 200 x 16 slider at (20, 20) with a 20 x 12 thumb, pair ('TEST', 1), and extra members.
    static std::string HorizontalSlider(const std::string& members = "", const std::string& thumbMembers = "",
                                        const char* thumbClass = "VoThumb") {
        return "VoCtrlSlider { PaneID(SLD1) Pos(20,20) Size(200,16) Skin(TRK0) ActionType(TEST) "
               "ActionID(1) " +
               members + " SubViews { " + thumbClass + " { PaneID(THUM) Size(20,12) Skin(THM0) " +
               thumbMembers + " } } }";
    }

    VoCtrlSlider* Slider(const char* id = "SLD1") const {
        return dynamic_cast<VoCtrlSlider*>(window->FindSubView(Id(id)));
    }

    VoSmartPtr<SendRecorder> Record(VoID type, int32_t id) {
        VoSmartPtr<SendRecorder> r(new SendRecorder());
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(r), &recorderOwner, VoFilePair(type, id));
        recorded.emplace_back(type, id);
        return r;
    }
    VoSmartPtr<SendRecorder> Record(VoMessage message) { return Record(message.type, message.id); }

    void Down(int x, int y) { Press(*window, x, y, true); }
    void Up(int x, int y) { Press(*window, x, y, false); }
    void To(int x, int y) { Move(*window, x, y); }
    PxRgbaBytes Pixel(int x, int y) const { return Surface(*window, x, y); }

    VoSmartPtr<VOMainWindow> window;
    int recorderOwner = 0;
    std::vector<std::pair<VoID, int32_t>> recorded;
};

}  // namespace ui_test
