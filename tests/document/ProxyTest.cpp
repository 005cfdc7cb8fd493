// The image proxy: where the picture comes from (a set image, the host, the file), the working copy
// scaled to the 'PrxS' limit, the mask scaled like it, and which proxy is the current one.
#include <gtest/gtest.h>

#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/images/VoProxy.h"
#include "document/model/VoDocument.h"
#include "document/view/VoDocumentViewPort.h"
#include "image/core/VoTypedImage.h"

namespace {

VoImagePtr Picture(int32_t w, int32_t h, uint8_t red = 10) {
    VoImagePtr image(new VoTypedImage<PxRgbaBytes>(w, h));
    image->Fill(PxRgba64(red * 257, 0, 0, 65535));
    return image;
}

// A host that hands over a fixed picture, mask, flag and mode byte, and counts the requests.
class FakeHost : public VoHostPictureSource {
public:
    bool GetHostPicture(VoImagePtr& picture, VoImagePtr& mask, uint8_t& mode) override {
        ++asked;
        picture = VoImagePtr(this->picture->Clone(true));
        mask = this->mask;
        mode = 6;
        return false;
    }
    VoImagePtr picture = Picture(30, 20, 99);
    VoImagePtr mask = VoImagePtr(new VoTypedImage<PxAlphaByte>(30, 20));
    int asked = 0;
};

// A view of a given size, for the limit that follows the view.
class SizedView : public VoDocumentViewPort {
public:
    explicit SizedView(VoPoint size) : size_(size) {}
    VoDocument* GetDocument() const override { return nullptr; }
    VoRect GetVisibleDocumentRect() const override { return VoRect(); }
    VoRect DocumentToViewRect(const VoRect& r) const override { return r; }
    VoRect ViewToDocumentRect(const VoRect& r) const override { return r; }
    VoRect ClipToDocumentArea(const VoRect& r) const override { return r; }
    VoImagePtr RenderViewRect(const VoRect&) override { return nullptr; }
    void DrawViewRect(const VoRect&) override {}
    VoPoint GetViewSize() const override { return size_; }

private:
    VoPoint size_;
};

class ProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        VoGlobals::SetPrimary(new VoGlobals());
    }
    void TearDown() override {
        SetHostMode(false);
        SetActiveDocumentView(nullptr);
        VoGlobals::SetPrimary(nullptr);
    }
    void SetLimit(int32_t value) {
        VoSmartPtr<VoStreamable> held(new VoInt32Preference(value));
        VoGlobals::Get()->SetPreference(FourCC("PrxS"), held.Get());
    }
};

TEST_F(ProxyTest, WorkingPicturesFitTheLimit) {
    struct Case {
        const char* name;
        int32_t limit;
        bool enabled;
        VoPoint picture, working;
        bool scaled;
    };
    const Case cases[] = {
        // 512 * 799 / 999 = 409 is above 384, so the height decides: 384 * 999 / 799 = 480.
        {"512, larger", 512, true, {1000, 800}, {480, 384}, true},
        {"512, smaller", 512, true, {500, 300}, {500, 300}, false},
        {"disabled", 512, false, {1000, 800}, {1000, 800}, false},
        // 1024 * 1999 / 2999 = 682, within 768.
        {"1024, wide", 1024, true, {3000, 2000}, {1024, 682}, true},
        // Outside the table the limit is 1024 x 768: 1024 * 799 / 999 = 818 is above 768, so
        // 768 * 999 / 799 = 960.
        {"a value outside the table", 700, true, {1000, 800}, {960, 768}, true},
        {"outside the table, smaller", 700, true, {1000, 700}, {1000, 700}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLimit(c.limit);
        VoSmartPtr<VoProxy> proxy(new VoProxy());
        proxy->SetEnabled(c.enabled);
        proxy->SetFullImage(Picture(c.picture.x, c.picture.y).Get());
        VoImagePtr working = proxy->GetWorkingImage();
        ASSERT_NE(working, nullptr);
        EXPECT_EQ(VoPoint(working->GetWidth(), working->GetHeight()), c.working);
        EXPECT_EQ(proxy->IsScaled(), c.scaled);
        EXPECT_EQ(proxy->IsProxyMode(), c.scaled);
    }
}

TEST_F(ProxyTest, TheMaskIsScaledLikeTheLastWorkingPicture) {
    SetLimit(512);
    VoSmartPtr<VoProxy> proxy(new VoProxy());
    proxy->SetEnabled(true);
    proxy->SetFullImage(Picture(1000, 800).Get());
    proxy->SetMask(VoImagePtr(new VoTypedImage<PxAlphaByte>(1000, 800)).Get());
    proxy->GetWorkingImage();
    EXPECT_FLOAT_EQ(proxy->GetScale(), 0.48f);
    // 1000 x 0.48f and 800 x 0.48f come to 480 and 384 in single precision; one more pixel each.
    VoImagePtr mask = proxy->GetWorkingMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetWidth(), 481);
    EXPECT_EQ(mask->GetHeight(), 385);
    EXPECT_EQ(proxy->GetMask()->GetWidth(), 1000);
}

TEST_F(ProxyTest, TheLimitOfZeroFollowsTheActiveView) {
    SetLimit(0);
    VoSmartPtr<VoProxy> proxy(new VoProxy());
    proxy->SetEnabled(true);
    proxy->SetFullImage(Picture(400, 100).Get());
    // No view: no limit.
    EXPECT_EQ(proxy->GetWorkingImage()->GetWidth(), 400);
    // A 200 x 100 view limits to 199 x 99: 199 * 99 / 399 = 49.
    SizedView view(VoPoint(200, 100));
    SetActiveDocumentView(&view);
    VoImagePtr working = proxy->GetWorkingImage();
    EXPECT_EQ(working->GetWidth(), 199);
    EXPECT_EQ(working->GetHeight(), 49);
}

TEST_F(ProxyTest, APictureSetByTheProgramIsGivenAsACopy) {
    VoSmartPtr<VoProxy> proxy(new VoProxy());
    proxy->SetPath("C:\\nowhere\\missing.png");
    EXPECT_EQ(proxy->GetFullImage(), nullptr);
    VoImagePtr set = Picture(5, 4, 42);
    proxy->SetFullImage(set.Get());
    VoImagePtr full = proxy->GetFullImage();
    ASSERT_NE(full, nullptr);
    EXPECT_NE(full.Get(), set.Get());
    PxRgbaBytes p;
    full->GetPixelRgbaBytes(&p, 2, 2);
    EXPECT_EQ(p.r, 42);
}

TEST_F(ProxyTest, InHostModeThePictureComesFromTheHostEveryTime) {
    SetHostMode(true);
    VoSmartPtr<VoProxy> proxy(new VoProxy());
    proxy->SetPath("C:\\nowhere\\missing.png");
    // Without a host object there is nothing to work on.
    EXPECT_EQ(proxy->GetFullImage(), nullptr);
    FakeHost host;
    proxy->SetHostSource(&host);
    VoImagePtr picture = proxy->GetWorkingImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 30);
    EXPECT_FALSE(proxy->GetHostFlag());
    EXPECT_EQ(proxy->GetHostModeByte(), 6);
    ASSERT_NE(proxy->GetMask(), nullptr);
    EXPECT_EQ(proxy->GetMask()->GetHeight(), 20);
    proxy->GetFullImage();
    EXPECT_EQ(host.asked, 2);
    // A clone keeps the host and becomes the current proxy.
    VoSmartPtr<VoProxy> clone(proxy->Clone());
    EXPECT_EQ(VoProxy::GetCurrent(), clone.Get());
    EXPECT_EQ(clone->GetHostSource(), &host);
    EXPECT_EQ(clone->GetHostModeByte(), 6);
}

TEST_F(ProxyTest, TheLastConstructedProxyIsCurrentUntilItGoes) {
    VoSmartPtr<VoProxy> first(new VoProxy());
    EXPECT_EQ(VoProxy::GetCurrent(), first.Get());
    {
        VoSmartPtr<VoProxy> second(new VoProxy());
        EXPECT_EQ(VoProxy::GetCurrent(), second.Get());
    }
    EXPECT_EQ(VoProxy::GetCurrent(), nullptr);
}

TEST_F(ProxyTest, TheDocumentMadeFromAReducedCopyIsKnownUntilItGoes) {
    SetLimit(512);
    VoSmartPtr<VoProxy> proxy(new VoProxy());
    proxy->SetEnabled(true);
    proxy->SetFullImage(Picture(1000, 800).Get());
    ASSERT_EQ(proxy->GetWorkingImage()->GetWidth(), 480);
    const void* gone = nullptr;
    {
        VoDocument made, other;
        proxy->SetDocument(&made);
        EXPECT_TRUE(proxy->HoldsReducedCopy(&made));
        EXPECT_FALSE(proxy->HoldsReducedCopy(&other));
        EXPECT_FALSE(proxy->HoldsReducedCopy(nullptr));
        // The setting switched off and a preview that asks for a working picture again change nothing
        // about what the open document holds.
        proxy->SetEnabled(false);
        ASSERT_EQ(proxy->GetWorkingImage()->GetWidth(), 1000);
        EXPECT_TRUE(proxy->HoldsReducedCopy(&made));
        gone = &made;
    }
    EXPECT_FALSE(proxy->HoldsReducedCopy(gone));
    // A picture within the limit is no reduced copy.
    proxy->SetEnabled(true);
    proxy->SetFullImage(Picture(500, 300).Get());
    proxy->GetWorkingImage();
    VoDocument small;
    proxy->SetDocument(&small);
    EXPECT_FALSE(proxy->HoldsReducedCopy(&small));
}

TEST_F(ProxyTest, TheSettingIsKeptWithThePreferences) {
    struct Case {
        const char* what;
        int stored;  // -1: no 'PrxO'
        bool limit;  // 'PrxS' present
        bool host;
        bool on;
    } cases[] = {{"nothing stored, a normal run", -1, true, false, false},
                 {"nothing stored, host mode with a size", -1, true, true, true},
                 {"nothing stored, host mode without a size", -1, false, true, false},
                 {"stored on", 1, false, false, true},
                 {"stored off, host mode with a size", 0, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoGlobals::SetPrimary(new VoGlobals());
        if (c.limit) SetLimit(1024);
        if (c.stored >= 0) {
            VoSmartPtr<VoBoolPreferenceObj> stored(new VoBoolPreferenceObj());
            stored->SetValue(c.stored == 1);
            VoGlobals::Get()->SetPreference(FourCC("PrxO"), stored.Get());
        }
        EXPECT_EQ(VoProxy::StoredSetting(c.host), c.on);
        VoProxy::StoreSetting(!c.on);
        // Stored only where the preferences have the key.
        EXPECT_EQ(VoProxy::StoredSetting(c.host), c.stored >= 0 ? !c.on : c.on);
    }
}

}  // namespace
