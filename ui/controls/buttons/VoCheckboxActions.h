// Interface-file actions that set their target check box: on, off, or to a boolean another sender
// announced. None of them sends.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"

#define VO_CHECKBOX_ACTION(Class)                                                       \
    class Class : public VoActionStreamable {                                           \
    public:                                                                             \
        VO_CLASS_NAME(#Class)                                                           \
        void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override; \
        VoActionStreamable* Clone() const override { return new Class(*this); }         \
    };

VO_CHECKBOX_ACTION(VoSetOnAction)
VO_CHECKBOX_ACTION(VoSetOffAction)
// Ignores its own target's sends, so a box and a control bound both ways do not echo each other.
VO_TYPED_ACTION(VoCheckOnOffAction, VoBoolActionData, VoActionStreamable)

#undef VO_CHECKBOX_ACTION
