// Fixtures of the special-layer tests: small pictures and masks, a recorder of the actions the layers
// send, settings whose Alt key the test holds, and stream round trips.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/VoLayerManager.h"
#include "document/messages/DocumentMessages.h"
#include "document/model/VoDocument.h"
#include "document/render/VoRenderRequest.h"
#include "effects/EffectPixels.h"
#include "effects/EffectTestSupport.h"
#include "image/core/VoTypedImage.h"
#include "support/ActionSpy.h"

namespace special_test {

using effect_test::ByteAt;
using effect_test::BytesOf;
using effect_test::FlatPicture;
using effect_test::Px;
using effect_test::RgbaAt;
using effect_test::RoundTrip;

inline VoImagePtr Mask(int32_t w, int32_t h, uint8_t value) {
    VoImagePtr mask(new VoTypedImageAlphaByte(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const PxAlphaByte v(value);
            mask->SetPixelByte(&v, x, y);
        }
    return mask;
}

inline bool SameRgba(const PxRgbaBytes& a, const PxRgbaBytes& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The main and the late start-up lists, once per run (the late list registers the prototypes).
inline void StartUpOnce() {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    static const bool late = (ModuleInit::StartLate(), true);
    (void)late;
}

// A request for a document of the given size, as the document view builds it.
inline VoRenderRequest ViewRequest(int32_t w, int32_t h) {
    VoRenderRequest r;
    r.areaToRender = VoRect(0, 0, w - 1, h - 1);
    r.documentSize = VoPoint(w, h);
    r.documentBounds = VoRect(0, 0, w - 1, h - 1);
    r.resolution = std::max(w, h);
    return r;
}

// Settings whose Alt key is held while `alt` is set.
class HeldKeysGlobals : public VoGlobals {
public:
    bool IsAltDown() const override { return alt; }
    bool alt = false;
};

// The render request and the undo record.
inline void WatchEditOutputs(ActionSpy& spy) {
    spy.Watch(docview_msg::kRenderAgain);
    spy.Watch(edit_msg::kRecordStep);
}

// ('DOCV', 102) then ('EDIT', 30), both from the sender without payload, and nothing else.
inline bool SawRenderAndUndo(const ActionSpy& spy, void* sender) {
    const std::vector<Sent>& seen = spy.seen;
    return seen.size() == 2 && seen[0].type == FourCC("DOCV") && seen[0].id == 102 &&
           seen[1].type == FourCC("EDIT") && seen[1].id == 30 && seen[0].sender == sender &&
           seen[1].sender == sender && !seen[0].data && !seen[1].data;
}

// The document's layers as an undo snapshot takes them: the text object format.
inline VoSmartPtr<VoStream> Snapshot(VoDocument& doc) {
    auto* s = new VoMemoryStream();
    UseTextEncoding(*s);
    s->SetVersion(1.31f);
    s->Open();
    doc.Layers()->WriteTo(*s);
    s->Close();
    return VoSmartPtr<VoStream>(s);
}

// A new document of the size built from the snapshot, read from its start.
inline std::unique_ptr<VoDocument> Restored(VoStream& snapshot, VoPoint size) {
    auto doc = std::make_unique<VoDocument>();
    doc->SetPixelSize(size);
    auto& memory = static_cast<VoMemoryStream&>(snapshot);
    memory.Open();
    doc->Layers()->ReadFrom(memory);
    memory.Close();
    return doc;
}

// The object's text form.
inline std::string TextOf(VoStreamable& object) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoMemoryStream s;
    UseTextEncoding(s);
    s.SetVersion(1.31f);
    s.Open();
    s.WriteObject(object);
    return std::string(reinterpret_cast<const char*>(s.Data()), s.GetLength());
}

}  // namespace special_test
