#include <gtest/gtest.h>

#include <vector>

#include "DocumentTestSupport.h"
#include "ThumbnailTestSupport.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "document/streamers/VoStreamerTsy.h"
#include "document/streamers/VoStreamerTsyJpg.h"
#include "document/streamers/VoStreamerTsyThumb.h"
#include "support/ByteStream.h"
#include "support/Mutator.h"

namespace {

using namespace thumbnail_test;

// A 16 x 8 thumbnail record.
Bytes Record() {
    Bytes pixels;
    for (int i = 0; i < 16 * 8 * 3; ++i)
        pixels.push_back(static_cast<uint8_t>(i * 7));
    return RecordFile(0, 16, 8, pixels);
}

// What a reader may deliver for any input: nothing, or one image layer of at most maxPixels.
void CheckResult(const VoSmartPtr<VoStreamable>& result, int64_t maxPixels) {
    if (!result) return;
    auto* layer = dynamic_cast<VoImageLayer*>(result.Get());
    ASSERT_TRUE(layer);
    VoImage* image = layer->GetPicture();
    ASSERT_TRUE(image);
    ASSERT_GT(image->GetWidth(), 0);
    ASSERT_GT(image->GetHeight(), 0);
    ASSERT_LE(int64_t{image->GetWidth()} * image->GetHeight(), maxPixels);
}

TEST(ThumbnailMutation, MutatedFilesReadSafely) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoStreamerTsy tsy;
    VoStreamerTsyThumb thumb;
    VoStreamerTsyJpg jvo;
    struct Fixture {
        const char* name;
        VoStreamer& reader;
        Bytes file;
        // Mutants alternate between the whole file and the part after the fixed header.
        size_t keep;
    };
    Fixture fixtures[] = {
        {"TSY", tsy, WriteWith(tsy, Gradient(24, 16).Get()), 1024},
        {"JVO", jvo, WriteWith(jvo, Gradient(17, 9).Get()), 2},
        {"thumbnail record", thumb, Record(), 1024},
    };
    test_support::Mutator mutator(2026);
    for (Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        // The unmutated fixture reads.
        test_support::ByteStream whole(f.file);
        VoSmartPtr<VoStreamable> valid;
        f.reader.Read(whole.stream, valid, VoEmptyStreamingInfo(), 0);
        ASSERT_TRUE(valid);

        const Bytes head(f.file.begin(), f.file.begin() + static_cast<std::ptrdiff_t>(f.keep));
        const Bytes tail(f.file.begin() + static_cast<std::ptrdiff_t>(f.keep), f.file.end());
        for (int i = 0; i < 1500; ++i) {
            Bytes mutant;
            if (i % 2) {
                mutant = mutator.Mutate(f.file);
            } else {
                mutant = head;
                const Bytes rest = mutator.Mutate(tail);
                mutant.insert(mutant.end(), rest.begin(), rest.end());
            }
            test_support::ByteStream in(std::move(mutant));
            // Every kind that claims the mutant reads it, as the registry would hand it over.
            VoStreamer* readers[] = {&tsy, &thumb, &jvo};
            for (VoStreamer* reader : readers) {
                VoString kind;
                if (reader != &f.reader && !reader->CanRead(in.stream, kind)) continue;
                VoSmartPtr<VoStreamable> result;
                reader->Read(in.stream, result, VoEmptyStreamingInfo(), 0);
                // Record pixels take three bytes each; a JPEG of a small file stays small.
                CheckResult(result,
                            reader == &thumb ? static_cast<int64_t>(in.bytes.size() / 3) : int64_t{1} << 22);
                if (HasFatalFailure()) return;
            }
        }
    }
}

}  // namespace
