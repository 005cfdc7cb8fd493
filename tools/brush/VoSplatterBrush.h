// The push-line tool with a brush of several tips: the splatter images named by "Splatters" (codes
// 'Sp01' .. 'Sp15', files "Splatters\SplatterNN.png" in the resource folder), which the painter uses
// in turn, one per dab. A code it does not know, or a file that does not load, leaves its tip empty.
#pragma once

#include "core/streaming/members/VoMemberTemplates.h"
#include "render/brush/VoMultiBrush.h"
#include "tools/brush/VoToolPushLine.h"

class VoSplatterBrush : public VoToolPushLine {
public:
    VO_CLASS_NAME("VoSplatterBrush")

    VoSplatterBrush();

    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    // As the brush tool, then a tip per entry of "Splatters" (loaded from the 'ApFl' folder).
    void ReadFrom(VoStream& stream) override;

    // "Splatters\SplatterNN.png" for 'Sp01' .. 'Sp15'; empty for any other code.
    static VoString FileOf(VoID code);

    const VoIDList& GetSplatters() const { return splatters_.Get(); }
    void SetSplatters(const VoIDList& codes) { splatters_.Set(codes); }
    // The brush as its multi-tip kind.
    VoMultiBrush* GetMultiBrush() { return dynamic_cast<VoMultiBrush*>(GetBrush().Get()); }
    // Loads the tips of the list into the brush.
    void LoadSplatters();

private:
    VoStreamingVectorTemplate<VoIDList> splatters_{this, "Splatters"};
};
