// What the tools that edit an effect's list of light vectors in place share, whatever the kind of vector:
// binding to the effect's layer and list, the search for the vector at the pointer, the body search,
// bringing a covered vector to the top, and the legacy stream fields.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/actions/VoActionHandler.h"
#include "core/streaming/VoStream.h"
#include "document/layers/VoLayer.h"
#include "document/layers/VoLayerActionData.h"
#include "platform/VoSmartPtr.h"
#include "render/placements/VoSegmentsActionData.h"

namespace vo_vectors {

// Asks the effect for its layer and its list (type 0 asks nothing; other payload classes are ignored);
// what the list's payload names as keeping it alive is kept too. A selected vector not of exactly the
// segment type ('segm' is no wild card here) is let go.
template <class L>
void FetchList(VoFilePair source, VoFilePair listPair, VoID segmentType, VoSmartPtr<VoLayer>& layer,
               VoSmartPtr<L>& list, VoSmartPtr<CP_M_ReferenceCounted>& keeper) {
    layer = nullptr;
    list = nullptr;
    keeper = nullptr;
    VoActionHandler& handler = VoActionHandler::Get();
    if (source.type != 0) {
        VoSmartPtr<VoActionData> answer = handler.RequestData(source);
        if (auto* l = dynamic_cast<VoLayerActionData*>(answer.Get())) layer = l->GetLayer();
    }
    if (listPair.type != 0) {
        VoSmartPtr<VoActionData> answer = handler.RequestData(listPair);
        if (auto* vectors = dynamic_cast<VoPlacementsActionData<L>*>(answer.Get())) {
            list = vectors->GetList();
            keeper = vectors->GetKeeper();
        }
    }
    if (!list) return;
    const int32_t s = list->GetSelectedIndex();
    if (s >= 0 && s < static_cast<int32_t>(list->size()) &&
        (*list)[static_cast<size_t>(s)].GetSegmentType() != segmentType)
        list->SelectOnly(-1);
}

// The accepted vector the hit test finds (the selected one first when preferSelected), null when none;
// with exactly one vector that one, wherever the point is. index is set only when one is found.
template <class L, class Accepts, class Hits>
typename L::value_type* FindAt(L* list, int32_t& index, bool preferSelected, Accepts accepts, Hits hits) {
    if (!list || list->empty()) return nullptr;
    if (list->size() == 1) {
        index = 0;
        return accepts((*list)[0]) ? &(*list)[0] : nullptr;
    }
    if (preferSelected) {
        const int32_t s = list->GetSelectedIndex();
        if (s >= 0 && s < static_cast<int32_t>(list->size())) {
            auto& v = (*list)[static_cast<size_t>(s)];
            if (accepts(v) && hits(v)) {
                index = s;
                return &v;
            }
        }
    }
    for (size_t i = 0; i < list->size(); ++i) {
        auto& v = (*list)[i];
        if (accepts(v) && hits(v)) {
            index = static_cast<int32_t>(i);
            return &v;
        }
    }
    return nullptr;
}

// The last vector of any type whose body strip holds the document point, -1 when none.
template <class L, class Holds>
int32_t LastBodyAt(const L* list, Holds holds) {
    if (!list) return -1;
    for (size_t i = list->size(); i-- > 0;)
        if (holds((*list)[i])) return static_cast<int32_t>(i);
    return -1;
}

// The vector goes to the end of the list (the top); the selected index is selected again.
template <class L>
void MoveToTop(L& list, size_t index) {
    typename L::value_type copy(list[index]);
    list.Erase(index);
    list.push_back(copy);
    const int32_t last = static_cast<int32_t>(list.size()) - 1;
    list.SelectOnly(std::clamp<int32_t>(list.GetSelectedIndex(), 0, last));
}

// Below version 1.0 the mode letter and the source pair follow the tool's fields.
inline void WriteLegacySource(VoStream& stream, char mode, VoID sourceType, int32_t sourceId) {
    if (stream.GetVersion() >= 1.0f) return;
    stream.WriteChar(static_cast<int8_t>(mode), "Mode", true);
    stream.WriteID(sourceType, "SourceAction", true);
    stream.WriteInt32(sourceId, "SourceID", true);
}
// False from version 1.0 on, where the members carry them.
inline bool ReadLegacySource(VoStream& stream, char& mode, VoID& sourceType, int32_t& sourceId) {
    if (stream.GetVersion() >= 1.0f) return false;
    mode = static_cast<char>(stream.ReadChar());
    sourceType = stream.ReadID();
    sourceId = stream.ReadInt32();
    return true;
}

// The pair with the index, the Update flag set; nothing for type 0.
inline void AnnounceIndex(void* sender, VoFilePair pair, int32_t index) {
    if (pair.type == 0) return;
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(index, true));
    VoActionHandler::Get().SendActionFrom(sender, pair, data.Get());
}

}  // namespace vo_vectors
