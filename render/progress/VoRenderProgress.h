// The abort check and progress step that long renders call: the document's render progress.
#pragma once

#include "document/render/RenderProgress.h"
