#include "fuzz/VoFuzzTargets.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <random>

#include "core/init/ModuleInit.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoStreamerRvo.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/model/VoDocument.h"
#include "document/streamers/VoStreamerBmp.h"
#include "document/streamers/VoStreamerGif.h"
#include "document/streamers/VoStreamerJpeg.h"
#include "document/streamers/VoStreamerPng.h"
#include "document/streamers/VoStreamerPsd.h"
#include "document/streamers/VoStreamerTiff.h"
#include "document/streamers/VoStreamerTsy.h"
#include "document/streamers/VoStreamerTsyJpg.h"
#include "formats/gif/VoGifCodec.h"
#include "image/core/VoTypedImage.h"
#include "platform/CP_BaseException.h"
#include "support/Mutator.h"

namespace vo_fuzz {

namespace {

void Start() {
    static const bool started = [] {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        // The GIF reader's message box would wait for a click.
        VoSetGifMessageHook([](VoID) {});
        return true;
    }();
    (void)started;
}

// A memory stream over a copy of the bytes, at its start.
VoSmartPtr<VoMemoryStream> StreamOf(const Bytes& bytes) {
    VoSmartPtr<VoMemoryStream> stream(new VoMemoryStream());
    stream->Open();
    if (!bytes.empty()) stream->WriteRaw(bytes.data(), static_cast<uint32_t>(bytes.size()));
    stream->SetPosition(0);
    return stream;
}

Bytes ContentsOf(VoMemoryStream& stream) {
    return Bytes(stream.Data(), stream.Data() + stream.GetLength());
}

// Reads with a streamer as the program does; the readers' own refusal is a refusal, anything else
// escapes to the caller as the fault it is.
bool ReadWith(VoStreamer& streamer, const Bytes& bytes) {
    Start();
    VoSmartPtr<VoMemoryStream> stream = StreamOf(bytes);
    VoSmartPtr<VoStreamable> result;
    try {
        streamer.Read(*stream, result, VoEmptyStreamingInfo(), 0);
    } catch (const CP_BaseException&) {
        return false;
    }
    return bool(result);
}

Bytes SourceFile(const std::string& relative) {
    std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/" + relative, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Bytes> SourceFiles(std::initializer_list<const char*> relatives) {
    std::vector<Bytes> out;
    for (const char* r : relatives) {
        Bytes b = SourceFile(r);
        if (!b.empty()) out.push_back(std::move(b));
    }
    return out;
}

VoSmartPtr<VoImage> SeedPicture() {
    VoSmartPtr<VoImage> picture(new VoTypedImageRgbaBytes(24, 16));
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 24; ++x) {
            const PxRgbaBytes p(static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 15),
                                static_cast<uint8_t>(x * y), static_cast<uint8_t>(x < 4 ? 0 : 255));
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    return picture;
}

Bytes Written(VoStreamer& streamer, VoStreamable* object, bool text = false) {
    Start();
    VoMemoryStream stream;
    if (text) UseTextEncoding(stream);
    stream.Open();
    if (!streamer.Write(stream, object, VoEmptyStreamingInfo(), 0)) return {};
    return ContentsOf(stream);
}

std::vector<Bytes> PictureSeeds() {
    const VoSmartPtr<VoImage> picture = SeedPicture();
    VoStreamerJpeg jpeg;
    VoStreamerBmp bmp;
    VoStreamerGif gif;
    VoStreamerPng png;
    VoStreamerTiff tiff;
    VoStreamerPsd psd;
    VoStreamerTsy tsy;
    VoStreamerTsyJpg jvo;
    std::vector<Bytes> out;
    for (VoStreamer* s :
         std::initializer_list<VoStreamer*>{&jpeg, &bmp, &gif, &png, &tiff, &psd, &tsy, &jvo}) {
        Bytes b = Written(*s, picture.Get());
        if (!b.empty()) out.push_back(std::move(b));
    }
    return out;
}

std::vector<Bytes> DocumentSeeds() {
    Start();
    VoSmartPtr<VoDocument> document(new VoDocument());
    document->SetPixelSize(VoPoint(24, 16));
    document->SetName("Seed");
    VoSmartPtr<VoImageLayer> photo(new VoImageLayer());
    photo->SetSourceImage(SeedPicture().Get());
    photo->SetName("Photo");
    document->Layers()->AppendSubLayer(photo.Get());
    VoLayerPtr group(new VoLayer(kLayerKindGroup));
    group->SetName("Group");
    VoSmartPtr<VoImageLayer> inner(new VoImageLayer());
    inner->SetSourceImage(SeedPicture().Get());
    inner->SetOffset(VoPoint(3, -2));
    group->AppendSubLayer(inner.Get());
    document->Layers()->AppendSubLayer(group.Get());
    VoStreamerRvo rvo;
    return {Written(rvo, document.Get(), true), Written(rvo, document.Get(), false)};
}

// Text the text readers meet in damaged or hostile files.
const char* const kExtremeNumbers[] = {"0",     "1",          "32767",       "32768",      "65535",
                                       "65536", "2147483647", "-2147483648", "4294967295", "-1"};

Bytes TextMutant(const Bytes& seed, std::mt19937_64& rng) {
    Bytes m = seed;
    auto at = [&](size_t size) { return size == 0 ? size_t{0} : static_cast<size_t>(rng() % size); };
    switch (rng() % 5) {
        case 0: {  // a number set to an extreme
            std::vector<size_t> starts;
            for (size_t i = 0; i < m.size(); ++i)
                if (m[i] >= '0' && m[i] <= '9' && (i == 0 || !(m[i - 1] >= '0' && m[i - 1] <= '9')))
                    starts.push_back(i);
            if (starts.empty()) break;
            const size_t s = starts[at(starts.size())];
            size_t e = s;
            while (e < m.size() && m[e] >= '0' && m[e] <= '9')
                ++e;
            const std::string v = kExtremeNumbers[at(std::size(kExtremeNumbers))];
            m.erase(m.begin() + static_cast<long>(s), m.begin() + static_cast<long>(e));
            m.insert(m.begin() + static_cast<long>(s), v.begin(), v.end());
            break;
        }
        case 1: {  // one endless token
            const Bytes token(500001 + rng() % 3, 'x');
            m.insert(m.begin() + static_cast<long>(at(m.size())), token.begin(), token.end());
            break;
        }
        case 2: {  // a nesting bomb where a block opens
            const size_t open =
                std::find(m.begin() + static_cast<long>(at(m.size())), m.end(), '{') - m.begin();
            const std::string bomb = rng() % 2 ? "VoView {SubViews { " : "{ ";
            Bytes run;
            for (int i = 0; i < 20000; ++i)
                run.insert(run.end(), bomb.begin(), bomb.end());
            m.insert(m.begin() + static_cast<long>(std::min(open, m.size())), run.begin(), run.end());
            break;
        }
        case 3: {  // cut at a multiple of 5 %
            m.resize(m.size() * (1 + rng() % 19) / 20);
            break;
        }
        default: {  // a class name swapped for another of the file
            std::vector<std::pair<size_t, size_t>> names;
            for (size_t i = 0; i + 2 < m.size(); ++i)
                if (m[i] == 'V' && m[i + 1] == 'o' && (i == 0 || m[i - 1] == ' ' || m[i - 1] == '\t')) {
                    size_t e = i;
                    while (e < m.size() && std::isalnum(m[e]))
                        ++e;
                    names.emplace_back(i, e);
                }
            if (names.size() < 2) break;
            const auto a = names[at(names.size())], b = names[at(names.size())];
            const Bytes other(m.begin() + static_cast<long>(b.first),
                              m.begin() + static_cast<long>(b.second));
            m.erase(m.begin() + static_cast<long>(a.first), m.begin() + static_cast<long>(a.second));
            m.insert(m.begin() + static_cast<long>(a.first), other.begin(), other.end());
            break;
        }
    }
    return m;
}

std::vector<Target> MakeTargets() {
    auto streamerRead = [](auto make) {
        return [make](const Bytes& b) {
            auto streamer = make();
            return ReadWith(streamer, b);
        };
    };
    return {
        {"pictures",
         [](const Bytes& b) {
             // As the program opens a picture: the reader that recognises the bytes and delivers images.
             Start();
             VoSmartPtr<VoMemoryStream> stream = StreamOf(b);
             VoStreamer* reader = FindStreamer(*stream, "VoImage");
             if (!reader) return false;
             return ReadWith(*reader, b);
         },
         PictureSeeds, false},
        {"documents", streamerRead([] { return VoStreamerRvo(); }), DocumentSeeds, true},
        {"interface", streamerRead([] { return VoStreamerUI(); }),
         [] {
             return SourceFiles({"styles/Controls/LightSphere.iqu", "styles/Controls/Ring.iqu",
                                 "styles/Menus/PopupChooser.iqu", "resources/Orvelle/SplashScreen.iqu"});
         },
         true},
        {"preferences", streamerRead([] { return VoStreamerPrefs(); }),
         [] {
             return SourceFiles({"resources/Orvelle/OrvellePreferences.iqu",
                                 "resources/Orvelle/OrvelleUserPreferences.iqu"});
         },
         true},
        {"strings", streamerRead([] { return VoStreamerStrings(); }),
         [] { return SourceFiles({"resources/Orvelle/Strings/English.iqs"}); }, true},
        {"textlinks", streamerRead([] { return VoStreamerTextLinks(); }),
         [] { return SourceFiles({"resources/Orvelle/Strings/TextLinks.iqc"}); }, true},
        {"skins", streamerRead([] { return VoStreamerSkin(); }),
         [] { return SourceFiles({"styles/Skins/Default.iqk"}); }, true},
    };
}

}  // namespace

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = MakeTargets();
    return targets;
}

const Target* FindTarget(const std::string& kind) {
    for (const Target& t : Targets())
        if (kind == t.kind) return &t;
    return nullptr;
}

Bytes Mutant(const Bytes& seed, uint32_t runSeed, uint64_t n, bool text) {
    std::mt19937_64 rng((uint64_t{runSeed} << 32) ^ (n * 0x9E3779B97F4A7C15ull));
    // Text kinds: every third mutant is one of the text readers' own hazards, the rest byte damage.
    if (text && rng() % 3 == 0) return TextMutant(seed, rng);
    test_support::Mutator mutator(static_cast<uint32_t>(rng()));
    return mutator.Mutate(seed);
}

}  // namespace vo_fuzz
