// The host application as the stored-effect applier sees it: it hands over the plug-in's picture and
// takes the composite back. The host application object implements it and makes itself current for its
// lifetime.
#pragma once

#include "document/images/VoHostPictureSource.h"

class VoHostResultSink : public VoHostPictureSource {
public:
    ~VoHostResultSink() override;
    // Replaces the result picture and mask (either may be none); answers true when taken.
    virtual bool SetHostResult(const VoImagePtr& picture, const VoImagePtr& mask) = 0;

    // The one host object, or none outside host mode.
    static VoHostResultSink* Current();
    static void SetCurrent(VoHostResultSink* host);
};
