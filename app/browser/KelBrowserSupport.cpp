#include "app/browser/KelBrowserSupport.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoSpecActionData.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoFileStream.h"
#include "os/Files.h"

bool IsReadablePicture(const CP_FileSpec& file) {
    VoSmartPtr<VoFileStream> stream(new VoFileStream(file));
    try {
        if (!stream->Exists()) return false;
        stream->Open(os::GENERIC_READ);
        const bool picture = FindStreamer(*stream, "VoImage") != nullptr;
        stream->Close();
        return picture;
    } catch (...) {  // a file that cannot be opened or read is no picture
        return false;
    }
}

void SendKelSpec(void* sender, const CP_FileSpec& file) {
    VoSmartPtr<VoSpecActionData> data(new VoSpecActionData(file, true));
    VoActionHandler::Get().SendActionFrom(sender, kKelSpecAction, kKelSpecId, data.Get());
}
