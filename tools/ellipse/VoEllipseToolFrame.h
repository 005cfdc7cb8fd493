// What the ellipse tool and the double-ellipse tool have alike: the settings an interface file gives
// them, in its order (the pair that lends the effect's list and hears its edits, the create, select and
// current-tool pairs, the cursors, the mode and whether free shapes are allowed), and the two notices
// they send on those pairs.
#pragma once

#include <cstdint>

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "tools/VoStreamingCursorList.h"
#include "tools/VoTool.h"

template <class Mode>
class VoEllipseToolFrame : public VoTool {
public:
    VoStreamingCursorList& GetCursorList() { return cursorList_; }

protected:
    explicit VoEllipseToolFrame(Mode firstMode) : mode_{this, "Mode", firstMode} {}

    // The interface-file settings of another tool of the same frame.
    void CopyFrame(const VoEllipseToolFrame& s) {
        transformAction_ = s.transformAction_;
        transformId_ = s.transformId_;
        createAction_ = s.createAction_;
        createId_ = s.createId_;
        selectAction_ = s.selectAction_;
        selectEllipseId_ = s.selectEllipseId_;
        isActiveType_ = s.isActiveType_;
        isActiveId_ = s.isActiveId_;
        cursorList_ = s.cursorList_;
        mode_ = s.mode_;
        allowFree_ = s.allowFree_;
    }
    // The payload (none for null) on the transform pair, when the file gave one.
    void SendTransform(VoActionData* payload) {
        if (transformAction_.Get() == 0) return;
        VoActionHandler::Get().SendActionFrom(this, VoFilePair(transformAction_.Get(), transformId_.Get()),
                                              payload);
    }
    // The selected index on the select pair, when the file gave one.
    void SendSelection(int32_t index) {
        if (selectAction_.Get() == 0) return;
        VoSmartPtr<VoInt32ActionData> selected(new VoInt32ActionData(index, true));
        VoActionHandler::Get().SendActionFrom(this, VoFilePair(selectAction_.Get(), selectEllipseId_.Get()),
                                              selected.Get());
    }

    VoIDMember transformAction_{this, "TransformAction", 0};
    VoInt32Member transformId_{this, "TransformID", 0};
    VoIDMember createAction_{this, "CreateAction", 0};
    VoInt32Member createId_{this, "CreateID", 0};
    VoIDMember selectAction_{this, "SelectAction", 0};
    VoInt32Member selectEllipseId_{this, "SelectEllipseID", 0};
    VoIDMember isActiveType_{this, "IsActiveType", 0};
    VoInt32Member isActiveId_{this, "IsActiveID", 0};
    VoStreamingCursorList cursorList_{this, "CursorList"};
    VoStreamingEnumTemplate<Mode> mode_;
    VoMemberTemplate<bool> allowFree_{this, "AllowFree", false};
};
