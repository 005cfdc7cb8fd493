// The styled text editor: a full layout and redraw of 5,000 and 32,767 characters in 1 and 50 styles, a
// Delete's partial reflow at the start and at the end, a face change over 32,767 selected characters
// in 1,000 styles, and font-cache hits over 200 styles. Each layout runs with the editor's kept
// measures and without them (every character measured through the platform: the floor).
//
// The run reads the installed settings beside the program and writes ui_edit_text.png into the working
// folder: a message-box-like panel of styled text and a focused editor with a selection and its caret, for
// a person to look at.
//
// With --show-message SECONDS LANGUAGE KIND the program instead opens a window and shows the program's own
// message box in that language (0 English .. 4 Italiano), its text in the styled text editor: KIND 0 the
// box the layers palette shows for a layer without a picture, 1 a long message of several paragraphs that
// wraps (bench/screenshot_message_box.sh photographs both in every language).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/settings/VoSettingsRecords.h"
#include "image/core/VoTypedImage.h"
#include "os/DisplaySdl.h"
#include "os/testing_wm.h"
#include "ui/canvas/VoCanvasState.h"
#include "ui/dialogs/VoMessageBox.h"
#include "ui/text/VoEditText.h"
#include "ui/text/VoEditTextCanvas.h"
#include "ui/windows/VOAppWindow.h"

#include "UiBenchSupport.h"

namespace {

using namespace ui_bench;

// A seeded run of words: letters of varied widths, a space every 3 to 8 characters.
VoString Words(size_t n) {
    VoString s;
    uint32_t seed = 12345;
    size_t untilSpace = 5;
    while (s.size() < n) {
        seed = seed * 1103515245u + 12345u;
        if (untilSpace-- == 0) {
            s += ' ';
            untilSpace = 3 + (seed >> 16) % 6;
        } else {
            s += static_cast<char>('a' + (seed >> 16) % 26);
        }
    }
    return s;
}

VoTextStyle StyleNumber(int i) {
    VoTextStyle s;
    s.face = i % 3 == 2 ? "DejaVu Serif" : "Arial";
    s.faceFlags = i % 4 == 1 ? VoTextStyle::kBold : 0;
    s.size = static_cast<float>(9 + i % 7);
    s.color = PxRgba64(static_cast<uint16_t>(i * 1300), 20000, 40000, 65535);
    return s;
}

// An editor 400 pixels wide that fits its height to its text, holding n characters in `styles` styles
// applied in runs of equal length.
void Prepare();

VoSmartPtr<VoEditText> Editor(size_t n, int styles) {
    Prepare();
    VoSmartPtr<VoEditText> e(new VoEditText());
    e->SetSize(CP_Size(400, 20), false, false);
    e->SetResizeMode(21);
    e->UpdateOffscreen();
    e->SetCurrentStyle(StyleNumber(0));
    e->SetText(Words(n), false);
    const auto run = static_cast<int32_t>(n / styles);
    for (int i = 1; i < styles; ++i) {
        VoTextStyle s = StyleNumber(i);
        StyleClass& table = e->StyleTable();
        const int32_t index = table.FindOrAdd(s);
        for (int32_t p = i * run; p < (i + 1) * run && p < static_cast<int32_t>(n); ++p)
            table.Indices()[p] = static_cast<uint32_t>(index);
    }
    e->Relayout(true, true);
    return e;
}

void FullLayout(benchmark::State& state) {
    VoSmartPtr<VoEditText> e = Editor(static_cast<size_t>(state.range(0)), static_cast<int>(state.range(1)));
    e->SetMeasureCaching(state.range(2) != 0);
    for (auto _ : state)
        e->Relayout(true, true);
    state.SetLabel(state.range(2) ? "kept measures" : "uncached floor");
    state.counters["lines"] = static_cast<double>(e->LineWidths().size());
}

void DeleteReflow(benchmark::State& state) {
    const size_t n = 5000;
    VoSmartPtr<VoEditText> e = Editor(n, 1);
    e->SetMeasureCaching(state.range(1) != 0);
    const auto at = static_cast<int32_t>(state.range(0) ? n - 2 : 1);
    for (auto _ : state) {
        state.PauseTiming();
        e->SetSelection(at, at, false);
        e->InsertText("x");
        e->SetSelection(at, at, false);
        state.ResumeTiming();
        e->OnKeyDown(0, "Delete");
    }
    state.SetLabel(std::string(state.range(0) ? "at the end" : "at the start") +
                   (state.range(1) ? ", kept measures" : ", uncached floor"));
}

// A typed character and the Backspace that takes it away again, as keys.
void TypeAndBackspace(benchmark::State& state) {
    const size_t n = 5000;
    VoSmartPtr<VoEditText> e = Editor(n, static_cast<int>(state.range(1)));
    const auto at = static_cast<int32_t>(state.range(0) ? n : n / 2);
    e->SetSelection(at, at, false);
    for (auto _ : state) {
        e->OnKeyDown('x', "X");
        e->OnKeyDown(0, "Backspace");
    }
    state.SetLabel(state.range(0) ? "at the end" : "in the middle");
}

void FaceOverSelection(benchmark::State& state) {
    Prepare();
    const size_t n = 32767;
    VoSmartPtr<VoEditText> e(new VoEditText());
    e->SetSize(CP_Size(400, 20), false, false);
    e->UpdateOffscreen();
    e->SetCurrentStyle(StyleNumber(0));
    e->SetText(Words(n), false);
    StyleClass& table = e->StyleTable();
    for (size_t p = 0; p < n; ++p) {
        VoTextStyle s = StyleNumber(0);
        s.color.r = static_cast<uint16_t>(p % 1000);
        table.Indices()[p] = static_cast<uint32_t>(table.FindOrAdd(s));
    }
    e->SetMeasureCaching(state.range(0) != 0);
    e->Relayout(true, false);
    int face = 1;
    for (auto _ : state) {
        e->SetSelection(0, static_cast<int32_t>(n), false);
        e->SetFace(face);
        face ^= 1;
    }
    state.SetLabel(state.range(0) ? "kept measures" : "uncached floor");
    state.counters["styles"] = static_cast<double>(e->StyleTable().Styles().size());
}

void FontCacheHits(benchmark::State& state) {
    Prepare();
    VoEditTextCanvas canvas(nullptr, nullptr);
    std::vector<VoTextStyle> styles;
    for (int i = 0; i < 200; ++i) {
        VoTextStyle s = StyleNumber(i);
        s.tracking = i;  // 200 distinct entries
        styles.push_back(s);
        canvas.SelectTextStyle(s);
    }
    size_t i = 0;
    for (auto _ : state) {
        canvas.SelectTextStyle(styles[i]);
        i = (i + 37) % styles.size();
    }
    state.counters["cached fonts"] = static_cast<double>(vo_canvas::Get().fontCache.size());
}

void WritePicture();

struct Setup {
    Setup() {
        LoadInstalledSettings();
        WritePicture();
    }
};

void Prepare() {
    static Setup setup;
}

// A panel with a message in several styles, and a focused editor with a selection and its caret.
void WritePicture() {
    VoTypedImageRgbaBytes image(440, 200);
    image.Fill(PxRgba64(14000, 15000, 17500, 65535));
    VoSmartPtr<VoEditText> message(new VoEditText());
    message->SetSize(CP_Size(400, 20), false, false);
    message->SetResizeMode(21);
    message->UpdateOffscreen();
    VoTextStyle plain = StyleNumber(0);
    plain.size = 11.0f;
    plain.color = PxRgba64(60000, 60000, 60000, 65535);
    message->SetCurrentStyle(plain);
    message->SetText("The document \"Harbour at dusk\" has unsaved changes.\rSave them before closing? ",
                     false);
    message->SetSelection(13, 29, false);
    message->SetFace(VoTextStyle::kBold);
    message->SetSelection(0, 0, false);
    message->SetCurrentStyle(plain);
    VoTextStyle warn = plain;
    warn.color = PxRgba64(65535, 42000, 12000, 65535);
    warn.faceFlags = VoTextStyle::kItalic;
    warn.size = 13.0f;
    message->SetSelection(52, 78, false);
    message->SetTextColor(warn.color);
    message->SetFace(VoTextStyle::kItalic);
    message->SetTextSize(13);
    message->SetSelection(0, 0, false);
    message->Relayout(true, true);
    image.CompositeRectFrom(message->GetOffscreen(), message->GetLocalBounds(), VoPoint(20, 16), 1.0f);

    VoSmartPtr<VoEditText> field(new VoEditText());
    field->SetSize(CP_Size(400, 60), false, false);
    field->UpdateOffscreen();
    VoTextStyle dark = StyleNumber(0);
    dark.size = 12.0f;
    dark.color = PxRgba64(0, 0, 0, 65535);
    field->SetCurrentStyle(dark);
    field->SetText("Glow radius 24 px, falloff soft; the second line wraps at the field's edge when long.",
                   false);
    field->SetSelection(12, 17, false);
    field->SetBaselineShift(3);
    field->SetTextColor(PxRgba64(0, 20000, 50000, 65535));
    field->SetSelection(40, 52, true);
    VoTypedImageRgbaBytes white(400, 60);
    white.Fill(PxRgba64(65535, 65535, 65535, 65535));
    image.CopyRectFrom(&white, white.GetBounds(), VoPoint(20, 110));
    image.CompositeRectFrom(field->GetOffscreen(), field->GetLocalBounds(), VoPoint(20, 110), 1.0f);
    // The caret where a click would put it, drawn as the editor draws it.
    field->SetSelection(62, 62, false);
    field->UpdateCaret(false);
    field->BlinkCaret();
    if (!field->IsCaretShown()) field->BlinkCaret();
    field->DrawCaretBar();
    image.CompositeRectFrom(field->GetOffscreen(), field->GetLocalBounds(), VoPoint(20, 110), 1.0f);
    WritePng(image, "ui_edit_text.png");
}

// The settings and the picture, whichever benchmark runs first.
void Start(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
    }
}

// A window of the skin's background and, over it, the message box in the language.
int ShowMessage(int seconds, int language, int kind) {
    os::StartDisplay();
    StartPlatformOnce();
    VoGlobals* g = VoGlobals::Get();
    if (auto* chosen = dynamic_cast<VoInt32Preference*>(g->FindPreference(FourCC("LANG"))))
        chosen->SetValue(language);
    g->LoadStringTable();
    VoSmartPtr<VOAppWindow> window =
        ReadFromText<VOAppWindow>("{ Pos(0,0) Size(800,500) MinWindowSize(10,10) DrawType(10) Skin(BKG0) }");
    window->Show(true);
    os::testing::PumpMessages();
    const VoString rendered = g->GetString(FourCC("ReNP")), failed = g->GetString(FourCC("SwSF"));
    if (kind == 0)
        VoMessageBox::Show(g->GetString(FourCC("ReNT")), rendered, 0, 0, 0, 0, false, 0, 0, true, 0, 0, false,
                           0, 0);
    else
        VoMessageBox::Show(rendered + " " + failed + "\n\n" + failed + "\n" + rendered, VoString(), 0, 1, 0,
                           0, true, 0, 0, false, 0, 0, false, 0, 0);
    window->VoView::Refresh(true);
    window->InvalidateAll();
    PumpMessagesFor(seconds);
    return 0;
}

}  // namespace

BENCHMARK(Start)->Iterations(1);
BENCHMARK(FullLayout)
    ->ArgsProduct({{5000, 32767}, {1, 50}, {1, 0}})
    ->ArgNames({"chars", "styles", "cached"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteReflow)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"end", "cached"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TypeAndBackspace)
    ->ArgsProduct({{0, 1}, {1, 50}})
    ->ArgNames({"end", "styles"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FaceOverSelection)->Arg(1)->Arg(0)->ArgNames({"cached"})->Unit(benchmark::kMillisecond);
BENCHMARK(FontCacheHits)->Unit(benchmark::kMicrosecond);
int main(int argc, char** argv) {
    if (argc >= 5 && std::strcmp(argv[1], "--show-message") == 0)
        return ShowMessage(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
