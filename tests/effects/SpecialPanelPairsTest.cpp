// Every pair a special layer's panel file must carry reaches the layer once its controls are linked.
#include <gtest/gtest.h>

#include "SpecialLayerTestSupport.h"
#include "effects/special/SpecialLayerPanelPairs.h"
#include "effects/special/VoAdjustmentLayer.h"
#include "effects/special/VoOverlayLayer.h"
#include "effects/special/VoSelectionLayer.h"

namespace {

using special_test::StartUpOnce;

// A layer that counts the panel actions reaching it through its links.
template <class Layer>
class Counting : public Layer {
public:
    // The pair is noted before the layer handles it, and the layer's own answer is returned, so
    // counting does not change the outcome.
    bool ReceivePassedAction(VoID type, int32_t id, VoActionData* data) override {
        reached.emplace_back(type, id);
        return Layer::ReceivePassedAction(type, id, data);
    }
    std::vector<std::pair<VoID, int32_t>> reached;
};

// Finds the table row for the file name, links the layer's controls, then sends each pair of that
// row through the shared handler and counts what arrives at the layer.
template <class Layer>
void ExpectEveryPairLinked(const char* file) {
    const VoPanelPairs* table = nullptr;
    for (const VoPanelPairs& t : kSpecialPanelPairs)
        if (std::string(t.panelFile) == file) table = &t;
    ASSERT_NE(table, nullptr) << file;
    VoSmartPtr<Counting<Layer>> layer(new Counting<Layer>());
    EXPECT_EQ(layer->PanelFileNameRef(), file);
    layer->BuildControls(nullptr, layer.Get());
    for (const VoPanelPair& pair : table->pairs) {
        // Emptied for each pair, so the count below belongs to this send alone.
        layer->reached.clear();
        // Each pair gets the same float whatever it controls, since only its arrival is checked.
        VoSmartPtr<VoActionData> payload(new VoFloatActionData(1.0f, false));
        VoActionHandler::Get().SendActionFrom(nullptr, VoFilePair(pair.type, pair.id), payload.Get());
        // Zero would mean the pair has no link, two that it is linked twice.
        ASSERT_EQ(layer->reached.size(), 1u) << file << " " << pair.id;
    }
    // The links are taken down while the layer is still alive, before its pointer leaves scope.
    layer->DisconnectControls();
}

TEST(SpecialPanelPairs, EveryPairReachesItsLayer) {
    StartUpOnce();
    ExpectEveryPairLinked<VoAdjustmentLayer>("AdjustmentLayer.iqu");
    ExpectEveryPairLinked<VoSelectionLayer>("SelectionLayer.iqu");
    ExpectEveryPairLinked<VoPhotoLayer>("PhotoLayer.iqu");
    ExpectEveryPairLinked<VoAdornmentLayer>("AdornmentLayer.iqu");
    ExpectEveryPairLinked<VoOverlayLayer>("KelOverlay.iqu");
}

}  // namespace
