/*
 * Finds the target view and streams it as text through VoStreamerUI into the file that
 * WriteFileReplacing puts at TargetPath, keeping the writer's result for LastWriteSucceeded.
 */
#include "app/dialogs/VoStreamOutAction.h"

#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoParserText.h"
#include "core/streaming/VoReplaceFile.h"
#include "ui/views/VoView.h"

VO_REGISTER_CLASS(VoStreamOutAction)

VoString VoStreamOutAction::TargetPath() {
    VoGlobals* g = VoGlobals::Get();
    VoString path = "..\\SavedView.iqu";
    MakeFullPath(path, g ? g->GetBaseFolder() : VoString());
    return path;
}

void VoStreamOutAction::Execute(void*, VoID, int32_t, VoActionData*) {
    // Cleared first, so a run without a target view reports false and not the result of the run
    // before.
    written_ = false;
    auto* view = dynamic_cast<VoView*>(GetTarget());
    if (!view) return;
    // Platform failures are caught by the writer: they must not reach the event loop, which would end.
    written_ = WriteFileReplacing(TargetPath(), [view](VoFileStream& stream) {
        // A stream version of 0 becomes 1.31, while 1.0 or above is kept.
        if (stream.GetVersion() < 1.0f) stream.SetVersion(1.31f);
        UseTextEncoding(stream);
        return VoStreamerUI().Write(stream, view, VoEmptyStreamingInfo(), 0);
    });
}
