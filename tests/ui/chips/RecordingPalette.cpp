/*
 * Registers VoRecordingPalette so that palette files can name it as root.
 */
#include "RecordingPalette.h"

#include "core/registry/ClassRegistry.h"

using ui_test::VoRecordingPalette;

VO_REGISTER_CLASS(VoRecordingPalette)
