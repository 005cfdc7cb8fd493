/*
 * The list keeps its paths in a vector with the newest at the front, and streams them as coded
 * entries closed by an end code. Two free functions carry a whole list from and to an interface
 * file. A change therefore runs from ReadCatalogFile through AddPath to WriteCatalogFile; AddPath
 * alone changes only the memory.
 */
#include "app/browser/VoCatalogHistory.h"

#include <algorithm>

#include "core/registry/ClassRegistry.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoParserText.h"
#include "core/streaming/VoReplaceFile.h"
#include "os/Files.h"
#include "platform/CP_BaseException.h"

VO_REGISTER_CLASS(VoCatalogHistory)

namespace {

constexpr VoID kPathCode = FourCC("id10");
constexpr VoID kDoneCode = FourCC("Done");

}  // namespace

VoView* VoCatalogHistory::Clone() {
    auto* copy = new VoCatalogHistory();
    copy->CopyViewPart(*this);
    copy->paths_ = paths_;
    return copy;
}

void VoCatalogHistory::WriteTo(VoStream& stream) {
    stream.NewLine();
    stream.WriteInt32(static_cast<int32_t>(paths_.size()));
    for (const VoString& path : paths_) {
        stream.WriteID(kPathCode);
        stream.WriteString(path);
    }
    stream.WriteID(kDoneCode);
    stream.NewLine();
}

void VoCatalogHistory::ReadFrom(VoStream& stream) {
    if (stream.AtEnd()) return;
    // The count is dropped, but it has to be read to bring the stream to the first code.
    stream.ReadInt32();
    while (!stream.AtEnd()) {
        const VoID code = stream.ReadID();
        // Any code other than 'Done' is taken to stand before a path. When the stream ends right
        // after a code, no path can follow, and nothing is added for it.
        if (code == kDoneCode || stream.AtEnd()) return;
        paths_.push_back(stream.ReadString());
    }
}

void VoCatalogHistory::AddPath(const VoString& path, uint32_t limit) {
    const auto same = std::find(paths_.begin(), paths_.end(), path);
    if (same != paths_.end()) paths_.erase(same);
    // Fullness is measured after an equal path has left and before the new one enters. With limit
    // 3, adding D to A, B, C gives D, A, B, while adding B gives B, A, C and loses nothing. One
    // path at most is dropped, so a list of 5 under a limit of 3 stays at 5.
    const bool full = paths_.size() >= limit;
    paths_.insert(paths_.begin(), path);
    if (full) paths_.pop_back();
}

VoSmartPtr<VoCatalogHistory> ReadCatalogFile(const VoString& fullPath) {
    VoSmartPtr<VoCatalogHistory> catalogue;
    if (fullPath.empty() || !os::IsRegularFile(fullPath.c_str())) return catalogue;
    try {
        VoFileStream stream{CP_FileSpec(fullPath)};
        if (!stream.Exists()) return catalogue;
        // This first open only tests that the file can be written as well; an exception from it
        // ends in null like one from the reading. The second open is the one the streamer reads
        // from.
        stream.Open(os::GENERIC_READ | os::GENERIC_WRITE);
        stream.Close();
        stream.Open(os::GENERIC_READ);
        VoStreamerUI streamer;
        // The name is tested before an object is made, the object itself by the check that
        // follows.
        streamer.SetRootClassCheck([](const VoString& name) { return name == "VoCatalogHistory"; });
        streamer.SetRootCheck(
            [](const VoStreamable& o) { return dynamic_cast<const VoCatalogHistory*>(&o) != nullptr; });
        VoSmartPtr<VoStreamable> root;
        streamer.Read(stream, root, VoEmptyStreamingInfo(), 0);
        stream.Close();
        if (auto* read = dynamic_cast<VoCatalogHistory*>(root.Get())) catalogue = read;
    } catch (const CP_BaseException&) {
        catalogue = nullptr;
    } catch (const std::exception&) {
        catalogue = nullptr;
    }
    return catalogue;
}

bool WriteCatalogFile(const VoString& fullPath, VoCatalogHistory& catalogue) {
    if (fullPath.empty()) return false;
    return WriteFileReplacing(fullPath, [&catalogue](VoStream& stream) {
        // The encoding is chosen before the streamer writes its first character.
        UseTextEncoding(stream);
        VoStreamerUI streamer;
        return streamer.Write(stream, &catalogue, VoEmptyStreamingInfo(), 0);
    });
}
