// The material panel's links: the 209 pairs, registered under the host effect that shows the panel,
// disconnected and refreshed, and what travels through them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "MaterialTestSupport.h"
#include "core/actions/VoActionStreamable.h"
#include "document/layers/VoEffectLayer.h"
#include "document/messages/DocumentMessages.h"
#include "render/messages/MaterialMessages.h"

using namespace material_test;

namespace {

// Ids on the bump and reflection types that no panel control has.
constexpr VoMaterialPanelPair kUnlinkedBumpId{FourCC("BMAP"), 8406};
constexpr VoMaterialPanelPair kUnlinkedReflectionId{FourCC("RMAP"), 8444};

bool IsMaterialType(VoID type) {
    return type == kReflectionMapActions || type == kBumpMapActions || type == kBevelActions ||
           type == kEnvironmentMapActions || type == kTextureMapActions;
}

// A host as the panel protocol asks: it links the material's panel under itself and hands the five
// material types to the material. It counts what reaches it.
struct Host : VoEffectLayer {
    VO_CLASS_NAME("VoMaterialTestHost")
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override {
        ++received[{type, id}];
        return forward && IsMaterialType(type) && material.ReceiveAction(type, id, data);
    }
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override {
        return IsMaterialType(type) ? material.MakeActionData(requester, type, id) : nullptr;
    }
    int Count(const VoMaterialPanelPair& pair) { return received[{pair.type, pair.id}]; }
    VoMaterial material;
    bool forward = false;
    std::map<std::pair<VoID, int32_t>, int> received;
};

// A panel control: its owner is itself; it takes the values the refresh hands it.
struct Control : VoAction {
    VO_CLASS_NAME("VoMaterialTestControl")
    void Execute(void*, VoID type, int32_t id, VoActionData* data) override {
        if (data) shown.push_back({type, id});
    }
    std::vector<std::pair<VoID, int32_t>> shown;
};

// Sends every pair once from the sender and answers how many reached the host.
int SendAll(Host& host, void* sender) {
    host.received.clear();
    int total = 0;
    for (const VoMaterialPanelPair& pair : kMaterialPanelPairs) {
        VoActionHandler::Get().SendActionFrom(sender, VoFilePair(pair.type, pair.id), nullptr);
        total += host.Count(pair);
    }
    return total;
}

using MaterialLinks = Settings;

}  // namespace

TEST(MaterialPanelTable, HoldsThePanelsPairsOnceEachInRuns) {
    ASSERT_EQ(kMaterialPanelPairs.size(), 209u);
    std::set<std::pair<VoID, int32_t>> pairs;
    std::set<int32_t> ids;
    std::map<VoID, int> perType;
    for (const VoMaterialPanelPair& p : kMaterialPanelPairs) {
        pairs.insert({p.type, p.id});
        ids.insert(p.id);
        ++perType[p.type];
    }
    EXPECT_EQ(pairs.size(), 209u);
    EXPECT_EQ(ids.size(), 209u);  // no id under two types
    EXPECT_EQ(perType[FourCC("RMAP")], 52);
    EXPECT_EQ(perType[FourCC("BMAP")], 48);
    EXPECT_EQ(perType[FourCC("BEVL")], 16);
    EXPECT_EQ(perType[FourCC("EMAP")], 41);
    EXPECT_EQ(perType[FourCC("TMAP")], 52);
    for (int32_t id :
         {91919, 91913, 82000, 84444, 84443, 87777, 87773, 88888, 88883, 9191, 8444, 8732, 8777, 8842, 8888})
        EXPECT_EQ(ids.count(id), 1u) << id;
    for (int32_t id : {8406, 8407, 8723, 8729, 8738, 8739, 8833, 8839, 8849, 8226, 8317, 8320, 8325, 8342})
        EXPECT_EQ(ids.count(id), 0u) << id;
    // The order of the runs: the first run, the single ids and the last four.
    EXPECT_EQ(kMaterialPanelPairs[0].id, 8331);
    EXPECT_EQ(kMaterialPanelPairs[10].id, 8341);
    EXPECT_EQ(kMaterialPanelPairs[11].id, 91919);
    EXPECT_EQ(kMaterialPanelPairs[14].id, 8200);
    const VoMaterialPanelPair lastFour[] = {
        {material_msg::kReflectionLoadTwin.type, material_msg::kReflectionLoadTwin.id},
        {material_msg::kEnvironmentLoadTwin.type, material_msg::kEnvironmentLoadTwin.id},
        {material_msg::kTextureLoadTwin.type, material_msg::kTextureLoadTwin.id},
        {material_msg::kBumpLoadTwin.type, material_msg::kBumpLoadTwin.id}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(kMaterialPanelPairs[205 + i].type, lastFour[i].type);
        EXPECT_EQ(kMaterialPanelPairs[205 + i].id, lastFour[i].id);
    }
    // 'BEVL' 8622 is linked before 8621.
    const auto at = [](int32_t id) {
        return std::find_if(kMaterialPanelPairs.begin(), kMaterialPanelPairs.end(),
                            [id](const VoMaterialPanelPair& p) { return p.id == id; }) -
               kMaterialPanelPairs.begin();
    };
    EXPECT_EQ(at(8621), at(8622) + 1);
}

TEST_F(MaterialLinks, EachPairReachesTheOwnerOnceAndNotFromTheOwnerItself) {
    Host host;
    host.material.BuildControls(&host);
    EXPECT_EQ(host.material.GetControlOwner(), &host);
    for (const VoMaterialPanelPair& pair : kMaterialPanelPairs) {
        VoActionHandler::Get().SendActionFrom(nullptr, VoFilePair(pair.type, pair.id), nullptr);
        EXPECT_EQ(host.Count(pair), 1) << FourCCString(pair.type) << " " << pair.id;
    }
    // Pairs outside the panel are not linked.
    for (const VoMaterialPanelPair& other :
         {kUnlinkedBumpId,
          kUnlinkedReflectionId,
          {docview_msg::kRenderAgain.type, docview_msg::kRenderAgain.id}}) {
        VoActionHandler::Get().SendActionFrom(nullptr, VoFilePair(other.type, other.id), nullptr);
        EXPECT_EQ(host.Count(other), 0);
    }
    EXPECT_EQ(SendAll(host, host.LinkOwner()), 0);
    EXPECT_EQ(SendAll(host, &host.material), 209);
    host.material.DisconnectControls(&host);
}

TEST_F(MaterialLinks, DisconnectingRemovesTheOwnersEntriesOnly) {
    Host host, other;
    host.material.BuildControls(&host);
    Spy control;  // a panel control's own registration of a pair
    control.Watch(material_msg::kGloss);

    other.material.DisconnectControls(&other);  // another owner: nothing removed
    EXPECT_EQ(other.material.GetControlOwner(), &other);
    EXPECT_EQ(SendAll(host, nullptr), 209);

    host.material.DisconnectControls(&host);
    EXPECT_EQ(SendAll(host, nullptr), 0);
    EXPECT_EQ(control.Ids(FourCC("RMAP")).size(), 2u);  // both sends of 8331 reached the control
    host.material.DisconnectControls(&host);            // again: nothing left to remove
    EXPECT_EQ(SendAll(host, nullptr), 0);

    // Built twice, each action arrives twice, and one disconnect removes one of each.
    host.material.BuildControls(&host);
    host.material.BuildControls(&host);
    EXPECT_EQ(SendAll(host, nullptr), 2 * 209);
    host.material.DisconnectControls(&host);
    EXPECT_EQ(SendAll(host, nullptr), 209);
    host.material.DisconnectControls(&host);
}

TEST_F(MaterialLinks, ADestroyedHostLeavesNoLink) {
    Spy control;
    control.Watch(material_msg::kEnvironmentLoad);
    {
        Host host;
        host.material.BuildControls(&host);
    }
    for (const VoMaterialPanelPair& pair : kMaterialPanelPairs)
        VoActionHandler::Get().SendActionFrom(nullptr, VoFilePair(pair.type, pair.id), nullptr);
    EXPECT_EQ(control.seen.size(), 1u);
    // An emptied type loses its bucket: only the control's type is left.
    for (size_t i = 0; i < VoActionHandler::Get().BucketCount(); ++i) {
        const VoID type = VoActionHandler::Get().BucketType(i);
        EXPECT_TRUE(!IsMaterialType(type) || type == FourCC("EMAP")) << FourCCString(type);
    }
}

TEST_F(MaterialLinks, RefreshReachesTheControlsOfEveryOwner) {
    Host host;
    host.material.BuildControls(&host);
    host.material.gloss.Set(0.25f);
    // The controls of two panels, each registered under itself.
    std::vector<VoSmartPtr<Control>> controls;
    for (int panel = 0; panel < 2; ++panel) {
        controls.emplace_back(new Control());
        VoSmartPtr<VoAction> action = controls.back();
        for (const VoMaterialPanelPair& pair : kMaterialPanelPairs)
            VoActionHandler::Get().AddRecipient(action, controls.back().Get(),
                                                VoFilePair(pair.type, pair.id));
    }
    host.material.RefreshControls();
    // The values: 26 float, 3 opacity and 2 colour controls, 5 transform and bevel groups, and the
    // reflection, bump and environment map groups (the texture map is none, so its group has no button).
    const size_t answered = 26 + 3 + 2 + 5 + 3;
    for (const VoSmartPtr<Control>& c : controls) {
        EXPECT_EQ(c->shown.size(), answered);
        EXPECT_NE(std::find(c->shown.begin(), c->shown.end(),
                            std::pair{material_msg::kGloss.type, material_msg::kGloss.id}),
                  c->shown.end());
    }
    for (const VoSmartPtr<Control>& c : controls)
        for (const VoMaterialPanelPair& pair : kMaterialPanelPairs)
            VoActionHandler::Get().RemoveRecipient(c.Get(), VoFilePair(pair.type, pair.id));
    host.material.DisconnectControls(&host);
}

TEST_F(MaterialLinks, APanelPressComesBackForTheTransformButton) {
    Host host;
    host.forward = true;
    host.material.BuildControls(&host);
    Spy spy;
    spy.WatchMaterialOutputs();
    host.material.mapTransform.Set(VoMapTransform::kH);
    int control = 0;  // any sender other than the host
    // The chosen map pressed again: no change of its own, but the press of 'U' comes back through the
    // links as a change of the transform, with its own render request.
    VoActionHandler::Get().SendActionFrom(&control, material_msg::kReflectionC, nullptr);
    EXPECT_EQ(host.material.mapTransform.Get(), VoMapTransform::kU);
    EXPECT_EQ(host.Count({material_msg::kReflectionTransformU.type, material_msg::kReflectionTransformU.id}),
              1);
    EXPECT_EQ(spy.Ids(FourCC("DOCV")), std::vector<int32_t>{102});
    host.material.DisconnectControls(&host);
}

TEST_F(MaterialLinks, WithoutAnOwnerTheLinksPassNothingOn) {
    Host host;
    host.material.BuildControls(nullptr);
    EXPECT_EQ(host.material.GetControlOwner(), nullptr);
    EXPECT_EQ(SendAll(host, nullptr), 0);
    EXPECT_FALSE(VoActionHandler::Get().RequestData(material_msg::kGloss));
    host.material.DisconnectControls(nullptr);
    for (size_t i = 0; i < VoActionHandler::Get().BucketCount(); ++i)
        EXPECT_FALSE(IsMaterialType(VoActionHandler::Get().BucketType(i)));
}
