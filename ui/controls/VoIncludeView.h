// A view that places another interface file inside itself: reading it reads the file named by "Include"
// and adds that file's root view as a child; writing leaves the included layout out.
#pragma once

#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/views/VoView.h"

class VoIncludeView : public VoView {
public:
    VO_CLASS_NAME("VoIncludeView")
    // How deep include views may nest while one file is read.
    static constexpr int kMaxIncludeDepth = 16;

    // Below version 1.0 the path follows the members positionally.
    void ReadFrom(VoStream& stream) override;
    // Every child is removed first, so the included layout is not written into the including file.
    void WriteTo(VoStream& stream) override;
    VoView* Clone() override;

    void SetIncludePath(const VoString& path) { include_ = path; }
    VoString GetIncludePath() const { return include_.Get(); }
    VoView* GetIncludedView() const { return included_; }

protected:
    // The view part, the path and the included-view pointer.
    void CopyIncludePart(const VoIncludeView& source);
    // The file's root when it is a view (one reference for the caller), or null; nothing is reported
    // when the file cannot be opened or holds no view.
    static VoView* LoadIncluded(const VoString& path,
                                const std::vector<std::pair<VoString, VoString>>* defines);
    void SetIncludedView(VoView* view) { included_ = view; }

private:
    VoMemberTemplate<VoString> include_{this, "Include", VoString()};
    VoView* included_ = nullptr;  // a child: the child list holds its reference
};

// An include view that takes the size of the view it included whenever that view reports a change.
class VoMatchIncludeView : public VoIncludeView {
public:
    VO_CLASS_NAME("VoMatchIncludeView")
    VoView* Clone() override;
    void ChildChanged(VoView* child) override;
};
