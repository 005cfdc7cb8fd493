/*
 * Builds, loads, saves, copies and tears down views, the nodes of the interface tree. WriteTo and
 * the legacy branches of ReadFrom are two halves of one positional format, so a field added,
 * dropped or moved in one must change in the other; newer streams go through VoSleekStreaming.
 * ReadFrom depends on its order: the size is checked before the click mask and offscreen are
 * allocated from it, and children are attached last. Clone goes through CopyViewPart, which shares
 * the child objects but copies the offscreen pixels.
 */
#include "ui/views/VoView.h"

#include <algorithm>

#include "core/actions/VoActionHandler.h"
#include "core/catalog/VoCat.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "image/core/VoTypedImage.h"
#include "platform/CP_BaseException.h"

VO_REGISTER_CLASS(VoView)

namespace {

constexpr PxRgba64 kOpaqueWhite{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
constexpr PxRgba64 kTransparentWhite{0xFFFF, 0xFFFF, 0xFFFF, 0};
constexpr PxRgba64 kTransparentBlack{0, 0, 0, 0};

// An image of the view's size; negative spans give an empty image.
VoSmartPtr<VoImage> NewOffscreen(const VoPoint& size, const PxRgba64& fill) {
    VoSmartPtr<VoImage> image(new VoTypedImage<PxRgbaBytes>(std::max(0, size.x), std::max(0, size.y)));
    // A new image's pixels are zero, transparent black already: every view read from a file would
    // otherwise pass over its whole offscreen once more.
    if (fill.r != 0 || fill.g != 0 || fill.b != 0 || fill.a != 0) image->Fill(fill);
    return image;
}

// No screen is wider or taller: a view read from a file with a larger size is damaged, and its pictures
// (offscreen, click mask) would be allocations no machine makes.
constexpr int32_t kMaxStoredViewSide = 1 << 15;

// Only the upper bound is tested: 32768 passes and 32769 throws. Negative spans pass too, because
// NewOffscreen and BuildClickMask clamp them to 0.
void CheckStoredViewSize(const VoPoint& size) {
    if (size.x > kMaxStoredViewSide || size.y > kMaxStoredViewSide)
        throw CP_RuntimeException("view larger than any screen", __FILE__, __LINE__);
}

}  // namespace

VoView::VoView() = default;

// Right and bottom are exclusive here: left 10, top 20, right 110, bottom 70 gives position (10,
// 20) and size 100 by 50. SetSizeFromRect takes an inclusive rectangle instead.
VoView::VoView(const CP_Rect& frame) {
    pos_ = VoPoint(frame.left, frame.top);
    size_ = VoPoint(frame.right - frame.left, frame.bottom - frame.top);
    offscreen_ = NewOffscreen(size_.Get(), kOpaqueWhite);
}

VoView::VoView(VoView* parent, const CP_Rect& frame) : VoView(frame) {
    offscreen_->Fill(kTransparentWhite);
    if (parent) {
        // AddSubView runs while this object is still under construction, so virtual calls on it
        // reach VoView's versions, not those of a derived class.
        VoSmartPtr<VoView> self;
        self = this;
        parent->AddSubView(self, false);
    }
}

VoView::VoView(VoView* parent, VoID id, const CP_Rect& frame) : VoView(parent, frame) {
    // The delegated constructor has already joined the parent, so whatever AddSubView runs still
    // sees the default id 0.
    paneId_ = id;
}

// Virtual calls made here reach VoView's own versions, since the derived part is already gone. A
// derived class that overrides one of these steps must do its share in its own destructor.
VoView::~VoView() {
    ForgetDeferralRoot(this);
    UnregisterActions();
    // The tooltip is hidden only when it was running; a view never shown need not post.
    if (toolTipRunning_) StopToolTip();
    RemoveAllSubViews();
}

void VoView::WriteTo(VoStream& stream) {
    if (stream.GetVersion() >= 1.0f) {
        VoSleekStreaming::WriteTo(stream);
        return;
    }
    // Old streams hold the view's fields positionally, in the order ReadFrom takes them.
    const bool old = stream.GetVersion() <= 0.9f;
    // Null entries are left out of both the count and the records. The two must agree, because the
    // reader takes exactly that many objects before it goes on to the next field.
    auto writeObjects = [&](const auto& list, auto writeCount) {
        uint32_t count = 0;
        for (const auto& o : list)
            if (o) ++count;
        writeCount(count);
        for (const auto& o : list)
            if (o) stream.WriteObject(*o);
    };
    skin_.Get().WriteTo(stream, "Skin");
    mask_.Get().WriteTo(stream, "Mask");
    stream.WriteFloat(opacity_.Get());
    stream.WriteUInt32(static_cast<uint32_t>(resize_.Get()));
    stream.WriteBool(dim_.Get());
    stream.WriteBool(shown_.Get());
    stream.WriteBool(enabled_.Get());
    stream.WriteID(paneId_.Get());
    stream.WriteInt32(pos_.Get().x);
    stream.WriteInt32(pos_.Get().y);
    stream.WriteInt32(size_.Get().x);
    stream.WriteInt32(size_.Get().y);
    stream.WriteID(actionType_.Get());
    stream.WriteUInt32(static_cast<uint32_t>(actionId_.Get()));
    stream.WriteUInt32(static_cast<uint32_t>(idle_.Get()));
    stream.NewLine();
    // Streams up to 0.9 carry a string before the adorner lists and the children. It is written
    // empty, and ReadFrom reads and drops it to stay in step.
    if (old) stream.WriteString(VoString());
    writeObjects(preAdorners_.Get(), [&](uint32_t n) { stream.WriteUInt32(n); });
    if (old) stream.WriteString(VoString());
    writeObjects(postAdorners_.Get(), [&](uint32_t n) { stream.WriteUInt32(n); });
    // The action count is a byte: more than 255 actions cannot be written in this form.
    VoActionList actions;
    // Takes the first 255 non-null actions. With 300, casting the full count to a byte would give
    // 44, and the reader would take the 45th action for the fields that follow.
    for (const auto& a : actions_.Get())
        if (a && actions.size() < 255) actions.push_back(a);
    writeObjects(actions, [&](uint32_t n) { stream.WriteUChar(static_cast<uint8_t>(n)); });
    stream.WriteID(tableId_.Get());
    clickMaskTiles_.Get().WriteTo(stream, "ClickMask");
    stream.WriteUInt32(static_cast<uint32_t>(drawType_.Get()));
    writeObjects(behaviors_.Get(), [&](uint32_t n) { stream.WriteInt32(static_cast<int32_t>(n)); });
    if (old) stream.WriteString(VoString());
    writeObjects(subViews_.Get(), [&](uint32_t n) { stream.WriteUInt32(n); });
}

void VoView::ReadFrom(VoStream& stream) {
    VoSleekStreaming::ReadFrom(stream);
    const bool legacy = stream.GetVersion() < 1.0f;
    // The legacy fields are read in three parts, because the steps shared by both forms need some
    // of them and must run in between.
    if (legacy) {
        skin_.Get().ReadFrom(stream);
        mask_.Get().ReadFrom(stream);
        opacity_ = stream.ReadFloat();
        // The enum is one byte wide though the stream holds 32 bits, so only the low byte is kept.
        resize_ = static_cast<VoViewBindings>(stream.ReadUInt32() & 0xFF);
        dim_ = stream.ReadBool();
        shown_ = stream.ReadBool();
        enabled_ = stream.ReadBool();
        paneId_ = stream.ReadID();
        const int32_t x = stream.ReadInt32();
        const int32_t y = stream.ReadInt32();
        const int32_t w = stream.ReadInt32();
        const int32_t h = stream.ReadInt32();
        pos_ = VoPoint(x, y);
        size_ = VoPoint(w, h);
        actionType_ = stream.ReadID();
        actionId_ = static_cast<int32_t>(stream.ReadUInt32());
        idle_ = static_cast<int32_t>(stream.ReadUInt32());
        const bool old = stream.GetVersion() <= 0.9f;
        auto readObjects = [&](uint32_t count, auto take) {
            // The end test stops a damaged, huge count from looping on after the data has run out.
            // An object that is null or of an unexpected type uses up its place in the count and
            // is dropped.
            for (uint32_t i = 0; i < count && !stream.AtEnd(); ++i) {
                VoSmartPtr<VoStreamable> object(stream.ReadObject());
                if (object) take(object);
            }
        };
        auto addAdorner = [&](bool pre) {
            return [this, pre](const VoSmartPtr<VoStreamable>& o) {
                if (auto* a = dynamic_cast<VoAdorner*>(o.Get())) {
                    VoSmartPtr<VoAdorner> ref;
                    ref = a;
                    pre ? AddPreAdorner(ref) : AddPostAdorner(ref);
                }
            };
        };
        if (old) stream.ReadString();
        readObjects(stream.ReadUInt32(), addAdorner(true));
        if (old) stream.ReadString();
        readObjects(stream.ReadUInt32(), addAdorner(false));
        readObjects(stream.ReadUChar(), [this](const VoSmartPtr<VoStreamable>& o) {
            if (auto* a = dynamic_cast<VoActionStreamable*>(o.Get())) {
                VoSmartPtr<VoActionStreamable> ref;
                // A smart pointer is constructed from a raw pointer only for a fresh object, and
                // assigned where another pointer already holds it, as here. Keep the two forms
                // apart when adding code.
                ref = a;
                actions_.Get().push_back(ref);
            }
        });
    }
    RegisterActions();
    // Must stay ahead of BuildClickMask and NewOffscreen, which allocate width times height pixels
    // from this size.
    CheckStoredViewSize(size_.Get());
    if (legacy) {
        tableId_ = stream.ReadID();
        clickMaskTiles_.Get().ReadFrom(stream);
    }
    if (!clickMaskTiles_.Get().Empty()) BuildClickMask();
    if (legacy) drawType_ = static_cast<VoDrawType>(stream.ReadUInt32() & 0xFF);
    // Needs the draw type, which legacy streams deliver only on the line before. Without the
    // offscreen bit the view keeps whatever offscreen it had.
    if (GetDrawType() & kVoDrawOffscreen) offscreen_ = NewOffscreen(size_.Get(), kTransparentBlack);
    if (legacy) {
        const bool old = stream.GetVersion() <= 0.9f;
        // The count is signed, so a negative one reads no behaviours.
        const int32_t behaviours = stream.ReadInt32();
        for (int32_t i = 0; i < behaviours && !stream.AtEnd(); ++i) {
            VoSmartPtr<VoStreamable> o(stream.ReadObject());
            if (auto* b = dynamic_cast<VoBehavior*>(o.Get())) {
                VoSmartPtr<VoBehavior> ref;
                ref = b;
                behaviors_.Get().push_back(ref);
            }
        }
        if (old) stream.ReadString();
        const uint32_t children = stream.ReadUInt32();
        for (uint32_t i = 0; i < children && !stream.AtEnd(); ++i) {
            VoSmartPtr<VoStreamable> o(stream.ReadObject());
            if (auto* v = dynamic_cast<VoView*>(o.Get())) {
                VoSmartPtr<VoView> ref;
                ref = v;
                subViews_.Get().push_back(ref);
            }
        }
    }
    // Behaviours were put straight into the list, whichever form was read, so they learn their
    // view only here.
    for (const VoSmartPtr<VoBehavior>& b : behaviors_.Get())
        if (b) b->SetView(this);
    // AttachToParent removes a child from an earlier parent, never from this list.
    const VoViewList children = subViews_.Get();
    // Walking a copy keeps the loop valid, and each child referenced, whatever attaching does to
    // the list. Children that already name this view as parent are not attached twice.
    for (const VoSmartPtr<VoView>& child : children)
        if (child && child->GetParent() != this) child->AttachToParent(this);
}

// Renders the click mask tiles into a one-bit image of the view's size. An empty view gets an
// empty mask and nothing is drawn.
void VoView::BuildClickMask() {
    const VoPoint size = size_.Get();
    VoSmartPtr<VoImage> mask(new VoTypedImage<PxGrayBit>(std::max(0, size.x), std::max(0, size.y)));
    if (size.x > 0 && size.y > 0)
        clickMaskTiles_.Get().Draw(mask.Get(), nullptr, 1.0f, VoSkinTiles::kCopy, nullptr);
    clickMask_ = mask;
}

// The window-active flag, the two list-membership flags and the pending post-attach call are not
// copied: the copy has not been put into the idle or tooltip list, and the pending call belongs to
// the source.
void VoView::CopyViewPart(const VoView& s) {
    deactivated_ = s.deactivated_;
    doubleClick_ = s.doubleClick_;
    rightButton_ = s.rightButton_;
    attached_ = s.attached_;
    capturing_ = s.capturing_;
    // An image of its own: a shared one would take the other view's drawing and follow its resizes.
    offscreen_ = s.offscreen_ ? VoSmartPtr<VoImage>(s.offscreen_->Clone(true)) : VoSmartPtr<VoImage>();
    parent_ = s.parent_;
    pressPoint_ = s.pressPoint_;
    lastMousePoint_ = s.lastMousePoint_;
    focusable_ = s.focusable_;
    focus_ = s.focus_;
    mouseDown_ = s.mouseDown_;
    idling_ = s.idling_;
    lastIdleTick_ = s.lastIdleTick_;
    toolTipRunning_ = s.toolTipRunning_;
    lastToolTipTick_ = s.lastToolTipTick_;
    linkedViews_ = s.linkedViews_;
    helpId_ = s.helpId_;
    clickMask_ = s.clickMask_;
    toolTipArmed_ = s.toolTipArmed_;
    toolTipStart_ = s.toolTipStart_;
    mousePosition_ = s.mousePosition_;
    stage1_ = s.stage1_;
    stage2_ = s.stage2_;
    stage3_ = s.stage3_;
    // Whole records: value, default and always-write flag.
    toolTipIdle_ = s.toolTipIdle_;
    skin_ = s.skin_;
    mask_ = s.mask_;
    clickMaskTiles_ = s.clickMaskTiles_;
    actionId_ = s.actionId_;
    pos_ = s.pos_;
    size_ = s.size_;
    idle_ = s.idle_;
    drawType_ = s.drawType_;
    resize_ = s.resize_;
    actions_.Get() = s.actions_.Get();
    // Both lists now refer to the same child objects, whose parent pointers are not changed here.
    subViews_.Get() = s.subViews_.Get();
    preAdorners_.Get() = s.preAdorners_.Get();
    postAdorners_.Get() = s.postAdorners_.Get();
    behaviors_.Get() = s.behaviors_.Get();
    // Values only.
    paneId_ = s.paneId_.Get();
    actionType_ = s.actionType_.Get();
    tableId_ = s.tableId_.Get();
    opacity_ = s.opacity_.Get();
    enabled_ = s.enabled_.Get();
    dim_ = s.dim_.Get();
    shown_ = s.shown_.Get();
}

// Unless a derived class overrides this, the result is a plain VoView without the derived part. It
// is not added to the parent's children, though it carries the same parent pointer.
VoView* VoView::Clone() {
    auto* copy = new VoView();
    copy->CopyViewPart(*this);
    return copy;
}

void VoView::SetSkinID(VoID id) {
    VoSkinTiles& tiles = skin_.Get();
    if (tiles.Empty()) {
        tiles.PushBack(VoSkinMember(id));
        return;
    }
    // Tiles after the first stay as they are, and nothing is redrawn.
    tiles[0] = VoSkinMember(id);
}

float VoView::GetEffectiveOpacity() const {
    // Dimming accumulates down the tree. A dimmed parent at 0.8 yields 0.4; a child at 0.5 then
    // yields 0.2, or 0.1 when dimmed itself.
    float o = (parent_ ? parent_->GetEffectiveOpacity() : 1.0f) * opacity_.Get();
    return dim_.Get() ? o * 0.5f : o;
}

void VoView::SetDim(bool dim) {
    dim_ = dim;
    // Dimming changes only the effective opacity, so the area is invalidated without rebuilding
    // the view's content.
    InvalidateAll();
}

VoView* LoadInterfaceView(const char* path) {
    // The predicate tells the loader which root to accept. A null root passes through the cast
    // below as null.
    VoStreamable* root = LoadInterfaceRoot(
        path, [](const VoStreamable& o) { return dynamic_cast<const VoView*>(&o) != nullptr; });
    return dynamic_cast<VoView*>(root);
}
