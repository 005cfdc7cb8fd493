// A render composes anew only the area that changed, over what each layer kept from the render before.
// A layer above a change passes the new pixels on also where the change lies outside its own bounds:
// each case changes a patch below the upper layer outside its bounds and then one inside, and the
// composite must equal a fresh full render of the same stack.
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoMaskLayer.h"
#include "document/layers/VoTypeLayer.h"

namespace {

constexpr int32_t kW = 40, kH = 30;
const VoPoint kOutside(2, 2), kInside(22, 12), kUpper(20, 10);
constexpr int32_t kPatch = 6, kUpperW = 12, kUpperH = 10;

// A text view whose offscreen image is a half-transparent block of one colour.
class BlockOfText : public VoTypeLayerView {
public:
    explicit BlockOfText(PxRgbaBytes colour) : image_(Picture(kUpperW, kUpperH, colour)) {}
    VoImage* GetOffscreenImage() override { return image_.Get(); }
    VoRect GetLocalBounds() override { return VoRect(0, 0, kUpperW - 1, kUpperH - 1); }
    void UpdateRect(const CP_Rect&, int32_t) override {}
    VoPoint GetTextLocation() override { return kUpper; }

private:
    VoImagePtr image_;
};

enum class Upper { kType, kTypeFirstInAGroup, kGroup, kSelection };

// The document as the program builds it: the picture and the two patches in the first group, and over
// them the upper layer: a type layer in the same group or first in a second group, a second group whose
// first layer is a small half-transparent picture, or a selection over the upper area with such a picture
// above it.
struct Stack {
    VoLayerManager root;
    VoSmartPtr<VoImageLayer> outside, inside;

    Stack(Upper upper, PxRgbaBytes outsideColour, PxRgbaBytes insideColour) {
        VoLayerPtr first(new VoLayer(kLayerKindGroup));
        root.AppendSubLayer(first.Get());
        first->AppendSubLayer(ImageLayerWith(Picture(kW, kH, Rgba(90, 90, 90, 255))).Get());
        outside = ImageLayerWith(Picture(kPatch, kPatch, outsideColour), kOutside);
        inside = ImageLayerWith(Picture(kPatch, kPatch, insideColour), kInside);
        first->AppendSubLayer(outside.Get());
        first->AppendSubLayer(inside.Get());
        VoSmartPtr<VoImageLayer> block =
            ImageLayerWith(Picture(kUpperW, kUpperH, Rgba(250, 250, 0, 128)), kUpper);
        switch (upper) {
            case Upper::kType:
            case Upper::kTypeFirstInAGroup: {
                VoSmartPtr<VoTypeLayer> type(new VoTypeLayer());
                type->SetTextView(VoSmartPtr<VoTypeLayerView>(new BlockOfText(Rgba(250, 250, 0, 128))).Get());
                VoLayerPtr second(new VoLayer(kLayerKindGroup));
                if (upper == Upper::kTypeFirstInAGroup) root.AppendSubLayer(second.Get());
                (upper == Upper::kType ? first : second)->AppendSubLayer(type.Get());
                break;
            }
            case Upper::kGroup: {
                VoLayerPtr second(new VoLayer(kLayerKindGroup));
                root.AppendSubLayer(second.Get());
                second->AppendSubLayer(block.Get());
                break;
            }
            case Upper::kSelection: {
                VoSmartPtr<VoMaskLayer> selection(new VoMaskLayer());
                VoImage* mask = selection->EnsureMaskImage(VoPoint(kW, kH));
                const PxRgbaBytes on = Rgba(255, 255, 255, 255);
                for (int32_t y = kUpper.y; y < kUpper.y + kUpperH; ++y)
                    for (int32_t x = kUpper.x; x < kUpper.x + kUpperW; ++x)
                        mask->SetPixelRgbaBytes(&on, x, y);
                first->AppendSubLayer(selection.Get());
                first->AppendSubLayer(block.Get());
                break;
            }
        }
    }
    VoImagePtr Render() {
        VoRenderRequest r = RequestFor(kW, kH);
        return root.Render(r);
    }
};

// Paints a patch anew in one colour and marks its area, as an edit of the layer does.
void Repaint(VoImageLayer& patch, PxRgbaBytes colour) {
    VoImage* image = patch.GetSourceImage();
    for (int32_t y = 0; y < image->GetHeight(); ++y)
        for (int32_t x = 0; x < image->GetWidth(); ++x)
            image->SetPixelRgbaBytes(&colour, x, y);
    VoRect bounds;
    patch.AddDirtyRect(patch.GetBounds(bounds));
}

// The first pixel where the two differ, as text; empty when they are the same.
std::string FirstDifference(const VoImage& got, const VoImage& fresh) {
    if (got.GetWidth() < fresh.GetWidth() || got.GetHeight() < fresh.GetHeight())
        return "a smaller composite";
    for (int32_t y = 0; y < fresh.GetHeight(); ++y)
        for (int32_t x = 0; x < fresh.GetWidth(); ++x) {
            const PxRgbaBytes a = PixelAt(got, x, y), b = PixelAt(fresh, x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a)
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.r) + " " +
                       std::to_string(a.g) + " " + std::to_string(a.b) + " where a fresh render has " +
                       std::to_string(b.r) + " " + std::to_string(b.g) + " " + std::to_string(b.b);
        }
    return {};
}

TEST(LayersAboveAChange, TheCompositeIsAFreshRenderAfterAChangeOutsideAndInsideTheUpperLayer) {
    const PxRgbaBytes red = Rgba(200, 0, 0, 255), blue = Rgba(0, 0, 200, 255), green = Rgba(0, 200, 0, 255);
    const struct {
        const char* what;
        Upper upper;
    } cases[] = {
        {"a type layer", Upper::kType},
        {"a type layer first in a second group", Upper::kTypeFirstInAGroup},
        {"a group's first layer", Upper::kGroup},
        {"a selection", Upper::kSelection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stack kept(c.upper, red, red);
        ASSERT_TRUE(kept.Render());
        Repaint(*kept.outside, blue);
        VoImagePtr got = kept.Render();
        ASSERT_TRUE(got);
        EXPECT_EQ(PixelAt(*got, kOutside.x + 1, kOutside.y + 1).b, 200);
        EXPECT_EQ(FirstDifference(*got, *Stack(c.upper, blue, red).Render()), "") << "outside";
        Repaint(*kept.inside, green);
        got = kept.Render();
        ASSERT_TRUE(got);
        // Green under the half-covering yellow: 250 x 128/255 = 125.5 red, 200 x 127/255 + 125.5 green.
        const PxRgbaBytes under = PixelAt(*got, kInside.x + 1, kInside.y + 1);
        EXPECT_NEAR(under.r, 125, 1);
        EXPECT_NEAR(under.g, 225, 1);
        EXPECT_EQ(FirstDifference(*got, *Stack(c.upper, blue, green).Render()), "") << "inside";
    }
}

// A changed text reaches the layers above it: a half-transparent patch over part of the text composes
// anew over the new text, and what lies beyond the patch shows the new text too.
TEST(LayersAboveAChange, ANewTextShowsThroughTheLayerAboveIt) {
    const auto build = [](PxRgbaBytes text, VoSmartPtr<VoTypeLayer>& type) {
        VoSmartPtr<VoLayerManager> root(new VoLayerManager());
        VoLayerPtr group(new VoLayer(kLayerKindGroup));
        root->AppendSubLayer(group.Get());
        group->AppendSubLayer(ImageLayerWith(Picture(kW, kH, Rgba(90, 90, 90, 255))).Get());
        type = VoSmartPtr<VoTypeLayer>(new VoTypeLayer());
        type->SetTextView(VoSmartPtr<VoTypeLayerView>(new BlockOfText(text)).Get());
        group->AppendSubLayer(type.Get());
        group->AppendSubLayer(ImageLayerWith(Picture(kPatch, kPatch, Rgba(0, 0, 200, 128)), kInside).Get());
        return root;
    };
    const auto render = [](VoLayerManager& root) {
        VoRenderRequest r = RequestFor(kW, kH);
        return root.Render(r);
    };
    VoSmartPtr<VoTypeLayer> type, freshType;
    VoSmartPtr<VoLayerManager> kept = build(Rgba(250, 250, 0, 255), type);
    ASSERT_TRUE(render(*kept));
    const PxRgbaBytes white = Rgba(255, 255, 255, 255);
    VoImage* text = type->GetDisplayImage();
    for (int32_t y = 0; y < text->GetHeight(); ++y)
        for (int32_t x = 0; x < text->GetWidth(); ++x)
            text->SetPixelRgbaBytes(&white, x, y);
    type->MarkChanged(true);
    VoImagePtr got = render(*kept);
    ASSERT_TRUE(got);
    EXPECT_EQ(PixelAt(*got, kUpper.x, kUpper.y).b, 255);
    // White under the half-covering blue: 255 x 127/255 = 127 red, 127 + 200 x 128/255 = 227.4 blue.
    const PxRgbaBytes under = PixelAt(*got, kInside.x + 1, kInside.y + 1);
    EXPECT_NEAR(under.r, 127, 1);
    EXPECT_NEAR(under.b, 227, 1);
    VoSmartPtr<VoLayerManager> fresh = build(white, freshType);
    EXPECT_EQ(FirstDifference(*got, *render(*fresh)), "");
}

}  // namespace
