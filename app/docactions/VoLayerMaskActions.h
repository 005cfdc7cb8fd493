// Masks and selections as image files: reading a picture as a new transparency-mask layer or as a new
// selection mask of the active document, and writing the mask in force at the active layer.
#pragma once

#include "app/docactions/VoPlainActionKind.h"

VO_PLAIN_ACTION_KIND(VoOpenLayerMaskAction);
VO_PLAIN_ACTION_KIND(VoOpenSelectionAction);
VO_PLAIN_ACTION_KIND(VoSaveLayerMaskAction);
VO_PLAIN_ACTION_KIND(VoSaveSelectionAction);
