// A picture layer that takes its picture from another layer through a "SourceLayer" member, as the
// light effects do: enough to build chains and cycles of sources without a whole effect.
#pragma once

#include "document/layers/VoImageLayer.h"
#include "document/layers/VoStreamingLayer.h"

namespace test_support {

class SourcedLayer : public VoImageLayer {
public:
    VO_CLASS_NAME("SourcedLayer")
    VoStreamingLayer SourceLayer{this, "SourceLayer"};
};

}  // namespace test_support
