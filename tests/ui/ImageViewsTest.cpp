// The two picture views: where the fitted picture lands (offscreen pixels), how transparency meets the
// skin, the set actions, and the references they hold.
#include <gtest/gtest.h>

#include "ButtonTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "ui/actions/VoImageActionData.h"
#include "ui/controls/buttons/VoImageCtrl.h"

using ui_test::At;
using ui_test::Id;
using ui_test::Rgba;

using ui_test::kBlue;
using ui_test::kRed;

namespace {

// The pair the image views are given their picture on.
constexpr VoMessage kImagesPair{FourCC("IMGS"), 1};

class ImageViewsTest : public ui_test::ButtonFixture {
protected:
    void SetUp() override {
        ButtonFixture::SetUp();
        LoadSolidTiles({{"BLU0", kBlue}});
    }
    // A 100 x 100 view of the class with a blue skin, attached, an action on ('IMGS', 1).
    template <class T>
    VoSmartPtr<T> View(const char* action) {
        VoSmartPtr<T> view = Read<T>(std::string("{ Size(100,100) Skin(BLU0) Actions { ") + action +
                                     " { ActionType(IMGS) ActionID(1) } } }");
        host->AddSubView(view);
        return view;
    }
    void Send(VoImage* image) {
        VoSmartPtr<VoImageActionData> data(new VoImageActionData(image, true));
        VoActionHandler::Get().SendAction(kImagesPair, data.Get());
    }
    // The rows and columns the colour covers in the view's offscreen image, as (left, top, right, bottom).
    static VoRect Covered(const VoImage& image, PxRgbaBytes colour) {
        VoRect r(image.GetWidth(), image.GetHeight(), -1, -1);
        for (int32_t y = 0; y < image.GetHeight(); ++y)
            for (int32_t x = 0; x < image.GetWidth(); ++x)
                if (At(image, x, y) == colour) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x);
                    r.bottom = std::max(r.bottom, y);
                }
        return r;
    }
};

TEST_F(ImageViewsTest, AWidePictureFillsTheWidthAtHalfTheHeightCentred) {
    VoSmartPtr<VoImage> wide = ui_test::Solid(200, 100, kRed);
    // Source 199 x 99 wide into 99 x 99: height 99 * 99 / 199 = 49, top (99 - 49) / 2 = 25.
    VoSmartPtr<VoImageCtrl> ctrl = View<VoImageCtrl>("VoImageCtrlSetAction");
    Send(wide.Get());
    EXPECT_EQ(Covered(*ctrl->GetOffscreen(), kRed), VoRect(0, 25, 99, 74));
    EXPECT_EQ(At(*ctrl->GetOffscreen(), 50, 24), kBlue);
    EXPECT_EQ(At(*ctrl->GetOffscreen(), 50, 75), kBlue);
    // Inside the border: 97 x 97 from (1, 1): height 97 * 99 / 199 = 48, top 1 + (97 - 48) / 2 = 25.
    host->RemoveAllSubViews();
    VoSmartPtr<VoImageView> view = View<VoImageView>("VoSetImageAction");
    Send(wide.Get());
    EXPECT_EQ(Covered(*view->GetOffscreen(), kRed), VoRect(1, 25, 98, 73));
    EXPECT_EQ(At(*view->GetOffscreen(), 0, 50), kBlue);
    EXPECT_EQ(At(*view->GetOffscreen(), 99, 50), kBlue);
    EXPECT_EQ(view->GetImage().Get(), wide.Get());
}

TEST_F(ImageViewsTest, TransparentPixelsReplaceOrShowTheSkin) {
    VoSmartPtr<VoImage> clear = ui_test::Solid(100, 100, Rgba(0, 0, 0, 0));
    VoSmartPtr<VoImageCtrl> ctrl = View<VoImageCtrl>("VoImageCtrlSetAction");
    Send(clear.Get());
    EXPECT_EQ(At(*ctrl->GetOffscreen(), 50, 50), Rgba(0, 0, 0, 0));
    host->RemoveAllSubViews();
    VoSmartPtr<VoImageView> view = View<VoImageView>("VoSetImageAction");
    Send(clear.Get());
    EXPECT_EQ(At(*view->GetOffscreen(), 50, 50), kBlue);
}

TEST_F(ImageViewsTest, WithoutAPictureOnlyTheSkinAndOtherPayloadsChangeNothing) {
    VoSmartPtr<VoImageCtrl> ctrl = View<VoImageCtrl>("VoImageCtrlSetAction");
    ctrl->Redraw();
    EXPECT_EQ(Covered(*ctrl->GetOffscreen(), kBlue), VoRect(0, 0, 99, 99));
    VoSmartPtr<VoInt32ActionData> number(new VoInt32ActionData(3));
    VoActionHandler::Get().SendAction(kImagesPair, number.Get());
    EXPECT_EQ(ctrl->GetImagePtr(), nullptr);
    // An action of the other view's kind does nothing to this one.
    host->RemoveAllSubViews();
    VoSmartPtr<VoImageCtrl> wrong = View<VoImageCtrl>("VoSetImageAction");
    VoSmartPtr<VoImage> small = ui_test::Solid(10, 10, kRed);
    Send(small.Get());
    EXPECT_EQ(wrong->GetImagePtr(), nullptr);
}

TEST_F(ImageViewsTest, SettingAPictureReleasesTheOldOneAndClonesShareIt) {
    VoSmartPtr<VoImage> first = ui_test::Solid(4, 4, kRed);
    VoSmartPtr<VoImageView> view(new VoImageView());
    view->SetImage(first);
    EXPECT_EQ(first->GetRefCount(), 2u);
    VoSmartPtr<VoView> copy(view->Clone());
    EXPECT_EQ(first->GetRefCount(), 3u);
    EXPECT_EQ(dynamic_cast<VoImageView*>(copy.Get())->GetImage().Get(), first.Get());
    copy = nullptr;
    view->SetImage(ui_test::Solid(4, 4, kBlue));
    EXPECT_EQ(first->GetRefCount(), 1u);
    VoSmartPtr<VoImageCtrl> ctrl(new VoImageCtrl());
    ctrl->SetImage(first);
    VoSmartPtr<VoView> ctrlCopy(ctrl->Clone());
    EXPECT_EQ(dynamic_cast<VoImageCtrl*>(ctrlCopy.Get())->GetImagePtr(), first.Get());
}

}  // namespace
