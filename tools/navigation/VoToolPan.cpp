/*
 * Turns a drag into view scrolling. MouseDown records the starting point and clears the carried
 * fractions; MouseDrag and MouseUp store the movement since the last point in delta_, and DoPan
 * scales it and hands whole pixels to the registered navigator. The speed arrives by a message to
 * the constructor's recipient or through VoToolPanAction, and both end in SetSpeed.
 */
#include "tools/navigation/VoToolPan.h"

#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "tools/messages/ToolMessages.h"
#include "tools/navigation/VoToolViewNavigator.h"

VO_REGISTER_CLASS(VoToolPan)
VO_REGISTER_CLASS(VoToolPanAction)

namespace {

// The float payload's value as a speed, truncated; NaN and values beyond 32 bits give 0 or the limit.
int32_t SpeedOf(float v) {
    if (!(v == v)) return 0;
    // The limits are applied in double, which holds 2147483647 exactly; a float would round it up
    // past the int32_t range, where the cast is undefined.
    return static_cast<int32_t>(std::fmax(std::fmin(static_cast<double>(v), 2147483647.0), -2147483648.0));
}

int32_t Trunc(double v) {
    if (!(v == v)) return 0;
    return static_cast<int32_t>(std::fmax(std::fmin(v, 2147483647.0), -2147483648.0));
}

}  // namespace

void VoToolPanAction::Take(void* sender, VoFloatActionData& f) {
    if (!GetTarget() || SenderIsTarget(sender) || Pair().id != pan_msg::kSpeed.id) return;
    auto* tool = dynamic_cast<VoToolPan*>(GetTarget());
    if (tool) tool->SetSpeed(SpeedOf(f.GetValue()));
}

VoToolPan::VoToolPan() {
    SetCursorID(FourCC("PANC"));
    // The tool bar's speed control sets the speed and asks it back; the tool removes this before it goes.
    VoActionHandler::Get().Receive(
        this, pan_msg::kSpeed,
        [this](void*, VoFloatActionData& speed) { SetSpeed(SpeedOf(speed.GetValue())); },
        [this] {
            return VoSmartPtr<VoFloatActionData>(new VoFloatActionData(static_cast<float>(GetSpeed()), true));
        });
}

VoToolPan::~VoToolPan() {
    VoActionHandler::Get().RemoveRecipient(this, pan_msg::kSpeed);
}

void VoToolPan::CopyFrom(const VoTool& source) {
    VoTool::CopyFrom(source);
    if (auto* s = dynamic_cast<const VoToolPan*>(&source)) {
        // A source of another tool class fails the cast, so just the base part is copied and the
        // speed stays.
        speed_ = s->speed_;
        last_ = s->last_;
        delta_ = s->delta_;
        remainderX_ = s->remainderX_;
        remainderY_ = s->remainderY_;
    }
}

VoView* VoToolPan::Clone() {
    // The constructor registers the copy as a speed recipient in its own right; CopyFrom then
    // brings over the state.
    auto* copy = new VoToolPan();
    copy->CopyFrom(*this);
    return copy;
}

void VoToolPan::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    last_ = VoPoint(where.h, where.v);
    remainderX_ = remainderY_ = 0.0;
}

void VoToolPan::MouseDrag(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDrag(where, view);
    const VoPoint p(where.h, where.v);
    delta_ = p - last_;
    DoPan(view, false);
    last_ = p;
}

void VoToolPan::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseUp(where, view);
    const VoPoint p(where.h, where.v);
    delta_ = p - last_;
    // Runs even when the pointer has not moved since the last drag, because the final flag asks
    // for the full redraw.
    DoPan(view, true);
    last_ = p;
}

void VoToolPan::DoPan(VoDocumentView* view, bool final) {
    const float s = static_cast<float>(speed_) * 0.01f;
    float f = s * s * 4.0f;
    if (f < 0.1f) f = 0.1f;
    const double x = delta_.x * static_cast<double>(f) + remainderX_;
    const double y = delta_.y * static_cast<double>(f) + remainderY_;
    // Rounded half up: a truncation would lag a whole pixel behind every leftward or upward integer step.
    const VoPoint step(Trunc(std::floor(x + 0.5)), Trunc(std::floor(y + 0.5)));
    // What rounding left over goes into the next step. At speed 25 the factor is 0.25, so four
    // drags of one pixel give steps 0, 1, 0, 0 with remainders 0.25, -0.5, -0.25, 0.
    remainderX_ = x - step.x;
    remainderY_ = y - step.y;
    VoGlobals* g = VoGlobals::Get();
    if (g) g->EnableBusyCursor(false);
    if (VoToolViewNavigator* n = GetToolViewNavigator()) n->Scroll(view, step, true, final);
    if (g) g->EnableBusyCursor(true);
}
