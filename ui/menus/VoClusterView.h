// An include view with parameters: before its file is read, "Variables" are defined for that file's
// parser, so one layout serves several places with different ids, texts or sizes ("#Width" reads as the
// value of Width). The loaded view becomes a child; the cluster keeps its own size.
#pragma once

#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "ui/controls/VoIncludeView.h"

class VoClusterView : public VoIncludeView {
public:
    VO_CLASS_NAME("VoClusterView")

    void ReadFrom(VoStream& stream) override;
    void WriteTo(VoStream& stream) override;
    VoView* Clone() override;

    std::vector<std::pair<VoString, VoString>>& Variables() { return variables_.Get(); }

protected:
    // The include part and the variables of another cluster.
    void CopyClusterPart(const VoClusterView& source) {
        CopyIncludePart(source);
        variables_ = source.variables_;
    }

private:
    VoStreamingNamedStringList variables_{this, "Variables"};
};
