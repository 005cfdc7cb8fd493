/*
 * These helpers test a file for picture content, report a chosen file, and build views from the
 * text of a row file. The cache works in two steps: the text is read when the path is new or was
 * forgotten, and each call then parses that text into a fresh object tree. Failures on the way are
 * turned into false or null.
 */
#include "app/browser/KelBrowserSupport.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoSpecActionData.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoMemoryStream.h"
#include "os/Files.h"
#include "platform/CP_BaseException.h"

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
    VoActionHandler::Get().SendFrom(sender, kel_msg::kChosenFile, *data);
}

VoStreamable* VoKelLayoutCache::Parse(const VoString& path, const VoParser::ObjectCheck& accept) {
    // The flag and the path are set before the reading, so a failed read is remembered as empty
    // text. The same path then gives null without another attempt until Forget is called or
    // another path comes in between.
    if (!read_ || path != path_) {
        read_ = true;
        path_ = path;
        text_.clear();
        VoSmartPtr<VoStream> stream = OpenInterfaceStream(path);
        try {
            // Only a file stream that is not open yet is opened here; another kind of stream, or
            // one already open, is used as it came.
            if (auto* file = dynamic_cast<VoFileStream*>(stream.Get()); file && !file->IsOpen()) {
                if (!file->Exists()) stream = nullptr;
                if (stream) file->Open(os::GENERIC_READ);
            }
            const uint32_t length = stream ? stream->GetLength() : 0;
            // The length is checked before it sizes the buffer, so that a nonsensical one does not
            // lead to a huge allocation.
            if (stream && stream->IsPlausibleSize(length)) {
                text_.resize(length);
                stream->SetPosition(0);
                if (stream->ReadRaw(text_.data(), length) != length) text_.clear();
            }
        } catch (const CP_BaseException&) {
            text_.clear();
        }
    }
    if (text_.empty()) return nullptr;
    VoMemoryStream stream(reinterpret_cast<uint8_t*>(text_.data()), static_cast<uint32_t>(text_.size()),
                          false);
    stream.Open();
    VoStreamerUI streamer;
    streamer.SetRootCheck(accept);
    VoSmartPtr<VoStreamable> root;
    try {
        streamer.Read(stream, root, VoEmptyStreamingInfo(), 0);
    } catch (const CP_BaseException&) {
        return nullptr;
    }
    // The reference is given up to the caller; Make puts the pointer into a smart pointer of its
    // own.
    return root.Detach();
}
