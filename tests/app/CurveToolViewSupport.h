// The fixture of the curve tool view tests: a 400 x 300 document view at 100 % over a 2000 x 2000
// document, a fairy dust layer whose curve pairs the tool is bound to, and a spy on its update and
// add pairs.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "DocumentViewTestSupport.h"
#include "effects/glow/VoEffectFairyDust.h"
#include "support/KeptPicture.h"

namespace docview_test {

// Writes the image as a PNG beside the tests (the working folder), for a person to look at.
inline void WritePictureBeside(const std::string& name, const VoImage& image) {
    VoMemoryStream stream;
    stream.Open();
    ASSERT_TRUE(VoWritePngImage(stream, image));
    std::ofstream(test_support::KeptPicture(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(stream.Data()),
               static_cast<std::streamsize>(stream.GetLength()));
}

template <class Tool>
class CurveToolViewTest : public DocumentViewTest {
protected:
    static constexpr VoID kDust = VoEffectFairyDust::kCurveType;

    void SetUp() override {
        DocumentViewTest::SetUp();
        view = AttachedView(400, 300);
        VoSmartPtr<VoDocument> document(new VoDocument());
        document->SetPixelSize(VoPoint(2000, 2000));
        view->AddDocument(document);
        view->Redraw();
        view->SetZoom(1.0f, 1.0f);
        view->SetScrollOffset(VoPoint(0, 0));
        view->Redraw();
        dust->BuildControls(nullptr, dust.Get());
        tool->SetCurvePair(kDust, 100);
        tool->SetUpdatePair(kDust, 130);
        tool->SetSelectBezierPair(kDust, 131);
        tool->SetAddCurvePair(kDust, 132);
        spy.Watch(kDust, 130);
        spy.Watch(kDust, 132);
    }
    void TearDown() override {
        view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
        dust->DisconnectControls();
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    // The update flags sent on the layer's update pair, in order.
    std::vector<bool> Updates() const {
        std::vector<bool> flags;
        for (const Sent& s : spy.seen)
            if (s.type == kDust && s.id == 130) flags.push_back(s.data->GetUpdate());
        return flags;
    }
    PxRgbaBytes Shown(int x, int y) const {
        PxRgbaBytes px;
        view->GetOffscreen()->GetPixelRgbaBytes(&px, x, y);
        return px;
    }

    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<VoEffectFairyDust> dust{new VoEffectFairyDust()};
    VoSmartPtr<Tool> tool{new Tool()};
    ActionSpy spy;
};

}  // namespace docview_test
