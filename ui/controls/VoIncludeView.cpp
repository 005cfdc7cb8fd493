/*
 * Loads a second interface file while a view is being read and hangs its root view in as a child.
 * ReadFrom calls LoadIncluded, which can lead back into ReadFrom for includes inside that file; a
 * shared depth counter ends such a chain. The raw pointer to the included view is valid only while
 * the child list holds that view.
 */
#include "ui/controls/VoIncludeView.h"

#include "core/catalog/VoCat.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "os/Debug.h"

VO_REGISTER_CLASS(VoIncludeView)
VO_REGISTER_CLASS(VoMatchIncludeView)

VoView* VoIncludeView::LoadIncluded(const VoString& path,
                                    const std::vector<std::pair<VoString, VoString>>* defines) {
    if (path.empty()) return nullptr;
    // A file that includes itself, directly or through others, would read without end.
    static int depth = 0;
    // Sixteen nested loads pass, at depths 0 to 15; the next one is refused.
    if (depth >= kMaxIncludeDepth) {
        os::OutputDebugStringA(("Orvelle: include \"" + path + "\" nests too deep; left out").c_str());
        return nullptr;
    }
    // The destructor lowers the count on every way out, exceptions included.
    struct Nested {
        Nested() { ++depth; }
        ~Nested() { --depth; }
    } nested;
    VoStreamable* root = LoadInterfaceRoot(
        path.c_str(), [](const VoStreamable& o) { return dynamic_cast<const VoView*>(&o) != nullptr; },
        defines);
    return dynamic_cast<VoView*>(root);
}

void VoIncludeView::ReadFrom(VoStream& stream) {
    VoView::ReadFrom(stream);
    // The path has to be known before the load below.
    if (stream.GetVersion() < 1.0f) include_ = stream.ReadString();
    VoSmartPtr<VoView> view(LoadIncluded(include_.Get(), nullptr));
    if (!view) return;
    included_ = view.Get();
    AddSubView(view, false);
}

void VoIncludeView::WriteTo(VoStream& stream) {
    // The front is looked up afresh each time, since removing a child changes the list.
    while (!SubViews().empty())
        RemoveSubView(SubViews().front().Get());
    // Cleared because the child list no longer keeps that view alive.
    included_ = nullptr;
    VoView::WriteTo(stream);
    if (stream.GetVersion() < 1.0f) stream.WriteString(include_.Get(), "Include");
}

void VoIncludeView::CopyIncludePart(const VoIncludeView& source) {
    CopyViewPart(source);
    include_ = source.include_;
    included_ = source.included_;
}

VoView* VoIncludeView::Clone() {
    auto* copy = new VoIncludeView();
    copy->CopyIncludePart(*this);
    return copy;
}

VoView* VoMatchIncludeView::Clone() {
    auto* copy = new VoMatchIncludeView();
    copy->CopyIncludePart(*this);
    return copy;
}

void VoMatchIncludeView::ChildChanged(VoView* child) {
    // The parent hears of the change first, before this view takes its new size.
    if (GetParent()) GetParent()->ChildChanged(child);
    if (child && child == GetIncludedView()) {
        const VoPoint size = child->GetSize();
        SetSize(CP_Size{static_cast<int16_t>(size.x), static_cast<int16_t>(size.y)}, true, true);
    }
}
