#include "effects/shared/ComposeByBlendCode.h"

#include "effects/shared/ComposeLight.h"
#include "render/blend/BlendModes.h"

bool ComposeByBlendCode(int32_t code, VoImage& output, VoImage& layer, VoBlendCode1002 form) {
    if (code < kFirstBlendCode || code > kLastBlendCode) return false;
    if (code == 1002 && form == VoBlendCode1002::kBurnBrightenTwice) {
        for (int pass = 0; pass < 2; ++pass)
            ContrastBlend(&output, &output, &layer);
        return true;
    }
    // 1001 over, 1002 overlay by the layer, 1003 contrast three times, 1004 overlay by the picture twice,
    // 1005 brighten: the first five composes of the light casters, in their order.
    ComposeLight(LightComposeFromChoice(code, kFirstBlendCode), output, layer, nullptr, nullptr);
    return true;
}
