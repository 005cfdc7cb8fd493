/*
 * Registers the three parent-sizing views, whose code is all in the header's template.
 */
#include "ui/views/VoResizeToParentView.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoResizeToParentView)
VO_REGISTER_CLASS(VoWidthResizeToParentView)
VO_REGISTER_CLASS(VoResizeToHeightParentView)
