// The thumbnail file kinds join the streamer list from one file, so their order is the order below
// (initialisers of one file run in sequence): JVO, TSY, then the TSY thumbnail-record kind, which
// shares the TSY codes and so is never the registry's choice.
#include "core/init/ModuleInit.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "document/streamers/VoStreamerTsy.h"
#include "document/streamers/VoStreamerTsyJpg.h"
#include "document/streamers/VoStreamerTsyThumb.h"

VO_REGISTER_STREAMER(VoStreamerTsyJpg)
VO_REGISTER_STREAMER(VoStreamerTsy)
VO_REGISTER_STREAMER(VoStreamerTsyThumb)
