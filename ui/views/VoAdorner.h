// A decoration drawn into a view's offscreen image before or after its skin content. A bare adorner
// draws nothing; adorner classes override Draw.
#pragma once

#include "core/geometry/VoRect.h"
#include "core/streaming/VoSleekStreaming.h"
#include "core/streaming/VoStreamingMember.h"
#include "core/streaming/members/VoMemberTemplates.h"

class VoView;

class VoAdorner : public VoSleekStreaming {
public:
    VO_CLASS_NAME("VoAdorner")
    VoAdorner() = default;
    VoAdorner(const VoAdorner&) = default;
    ~VoAdorner() override = default;

    // The member block; streams older than 1.0 follow it with the id and the visible flag, unnamed.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    virtual VoAdorner* Clone() const { return new VoAdorner(*this); }
    virtual void BeginDraw(VoView*, const VoRect&) {}
    virtual void Draw(VoView*, const VoRect&) {}
    virtual void EndDraw(VoView*, const VoRect&) {}
    virtual void Show() { visible_ = true; }
    virtual void Hide() { visible_ = false; }
    virtual VoID GetID() const { return id_.Get(); }
    virtual void SetID(VoID id) { id_ = id; }
    virtual bool IsVisible() const { return visible_.Get(); }

private:
    VoIDMember id_{this, "ID", 0};
    VoMemberTemplate<bool> visible_{this, "Visible", true};
};

// The class name and the copying Clone of an adorner class (register it with VO_REGISTER_CLASS).
#define VO_ADORNER_CLASS(Class)         \
    VO_CLASS_NAME(#Class)               \
    VoAdorner* Clone() const override { \
        return new Class(*this);        \
    }
