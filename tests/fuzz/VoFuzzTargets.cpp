/*
 * Builds the table of reader kinds that the fuzz step and the hand-run campaign work through, and
 * the damaged inputs they feed to it. Each entry pairs a function that makes valid seed files with
 * one that reads bytes and answers accepted or refused. A caller finds an entry by its kind, makes
 * its seeds, and passes a seed with a run seed and a number to Mutant, which gives the same bytes
 * for the same arguments. Readers and the seed makers that use the program's classes share one
 * start-up, done on first use. A reader's expected refusal comes back as false, while other
 * exceptions pass through and are counted as faults.
 */
#include "fuzz/VoFuzzTargets.h"

#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "app/layers/VoLayerView.h"
#include "app/shell/VoHostExchange.h"
#include "app/update/VoHTTPUpdater.h"
#include "app/update/VoUpdateList.h"
#include "app/update/VoUpdateNames.h"
#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoStreamerRvo.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoCatalogParser.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/LoadImageFile.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoImageStreamInfo.h"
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
#include "document/undo/VoLayerSetStream.h"
#include "effects/glow/VoPixieShapes.h"
#include "formats/gif/VoGifCodec.h"
#include "image/core/VoTypedImage.h"
#include "os/PathMapping.h"
#include "platform/CP_BaseException.h"
#include "platform/CP_FileSpec.h"
#include "render/color/VoColorPos.h"
#include "support/Mutator.h"
#include "ui/controls/colour/VoSwatchFrame.h"
#include "ui/text/StyleClass.h"

namespace vo_fuzz {

namespace {

// The work sits in the initialiser of a static local, so it runs once per process however many
// readers and seed makers call this. Any new target that uses the program's classes should call it
// first.
void Start() {
    static const bool started = [] {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        // The effect prototypes, which presets and stored layer sets may name: each is offered when its
        // panel file is there, below the settings' folder (the checkout's styles/).
        if (!VoGlobals::Get()) VoGlobals::SetPrimary(new VoGlobals());
        // A base folder that is already set is kept. The backslash closes the folder so that
        // relative names can be appended directly. This has to come before StartLate, which offers
        // the effects by looking for their panel files below it.
        if (VoGlobals::Get()->GetBaseFolder().empty())
            VoGlobals::Get()->GetBaseFolder() = os::FromNativePath(ORVELLE_SOURCE_ROOT) + "\\";
        ModuleInit::StartLate();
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
    // Writing leaves the position behind the last byte, so without this a reader would start at
    // the end and find nothing.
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
    // Only CP_BaseException counts as the reader saying no. Catching more here, such as
    // std::bad_alloc or std::length_error, would hide the faults the campaign looks for.
    try {
        streamer.Read(*stream, result, VoEmptyStreamingInfo(), 0);
    } catch (const CP_BaseException&) {
        return false;
    }
    // A reader that returns normally but delivers no object has refused the bytes too.
    return bool(result);
}

// A file that cannot be opened gives empty bytes and no error; SourceFiles relies on that to leave
// it out.
Bytes SourceFile(const std::string& relative) {
    std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/" + relative, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A missing file only shortens the list. If all are missing the list is empty, and both runners
// stop with a failure instead of fuzzing nothing.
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
            // The casts keep the low eight bits: the third channel reaches 23 * 15 = 345, stored
            // as 89, so it wraps where the first two stay at 230 and 225 or below. The first four
            // columns have alpha 0, so the writers meet transparent and opaque pixels.
            const PxRgbaBytes p(static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 15),
                                static_cast<uint8_t>(x * y), static_cast<uint8_t>(x < 4 ? 0 : 255));
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    return picture;
}

// Gives empty bytes when the streamer will not write the object. PictureSeeds drops such a result;
// DocumentSeeds keeps it, so that its two places do not shift.
Bytes Written(VoStreamer& streamer, VoStreamable* object, bool text = false) {
    Start();
    VoMemoryStream stream;
    if (text) UseTextEncoding(stream);
    stream.Open();
    if (!streamer.Write(stream, object, VoEmptyStreamingInfo(), 0)) return {};
    return ContentsOf(stream);
}

// The seed at that place of a list, alone.
std::vector<Bytes> Bytes1(const std::vector<Bytes>& seeds, size_t at) {
    return at < seeds.size() ? std::vector<Bytes>{seeds[at]} : std::vector<Bytes>{};
}

// One picture goes through eight streamers, so the pictures and selections kinds start from the
// same content in each format. Mutant n uses seed n modulo the number of seeds, so changing this
// order changes which file a given mutant number damages.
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

// The document holds an image layer beside a group with a second image layer inside, the inner one
// at a negative offset, so the seeds cover nesting and signed coordinates.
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
    // The order is fixed: the document targets pick the text form at place 0 and the binary form
    // at place 1 through Bytes1.
    return {Written(rvo, document.Get(), true), Written(rvo, document.Get(), false)};
}

// Text the text readers meet in damaged or hostile files.
const char* const kExtremeNumbers[] = {"0",     "1",          "32767",       "32768",      "65535",
                                       "65536", "2147483647", "-2147483648", "4294967295", "-1"};

// Applies one of five kinds of damage, with all choices drawn from the given generator, so the
// same generator state gives the same mutant. Where a seed has nothing to damage in the chosen
// way, such as no digits or fewer than two names, it comes back unchanged.
Bytes TextMutant(const Bytes& seed, std::mt19937_64& rng) {
    Bytes m = seed;
    auto at = [&](size_t size) { return size == 0 ? size_t{0} : static_cast<size_t>(rng() % size); };
    switch (rng() % 5) {
        case 0: {  // a number set to an extreme
            std::vector<size_t> starts;
            // Only the first digit of each run is noted. In "12 -7" the starts are 0 and 4; the
            // minus sign is not part of the number, so putting "-1" in place of the 7 gives "12
            // --1".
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
            // The length is 500001 to 500003 characters, drawn anew for each mutant.
            const Bytes token(500001 + rng() % 3, 'x');
            m.insert(m.begin() + static_cast<long>(at(m.size())), token.begin(), token.end());
            break;
        }
        case 2: {  // a nesting bomb where a block opens
            // Looks from a random place forward to the next opening brace and does not wrap round.
            // When none follows, the result is the end of the text and the bomb is appended there.
            const size_t open =
                std::find(m.begin() + static_cast<long>(at(m.size())), m.end(), '{') - m.begin();
            const std::string bomb = rng() % 2 ? "VoView {SubViews { " : "{ ";
            Bytes run;
            // Nothing inserted here is ever closed. The longer text opens two blocks each time, so
            // 20000 copies nest 40000 deep in 380000 bytes; the shorter one nests 20000 deep in
            // 40000 bytes.
            for (int i = 0; i < 20000; ++i)
                run.insert(run.end(), bomb.begin(), bomb.end());
            m.insert(m.begin() + static_cast<long>(std::min(open, m.size())), run.begin(), run.end());
            break;
        }
        case 3: {  // cut at a multiple of 5 %
            // Keeps 1 to 19 twentieths, rounded down: a seed of 1000 bytes is cut to between 50
            // and 950, and one shorter than 20 bytes can become empty.
            m.resize(m.size() * (1 + rng() % 19) / 20);
            break;
        }
        default: {  // a class name swapped for another of the file
            std::vector<std::pair<size_t, size_t>> names;
            // A name counts only at the start of the text or after a space or tab, so a "Vo"
            // inside a longer word, or directly after a line break or brace, is passed over.
            for (size_t i = 0; i + 2 < m.size(); ++i)
                if (m[i] == 'V' && m[i + 1] == 'o' && (i == 0 || m[i - 1] == ' ' || m[i - 1] == '\t')) {
                    size_t e = i;
                    while (e < m.size() && std::isalnum(m[e]))
                        ++e;
                    names.emplace_back(i, e);
                }
            if (names.size() < 2) break;
            // Both draws may hit the same entry or two equal names, and then the text stays as it
            // was.
            const auto a = names[at(names.size())], b = names[at(names.size())];
            // The replacement is copied out before the erase, because erasing moves the bytes that
            // b's positions refer to.
            const Bytes other(m.begin() + static_cast<long>(b.first),
                              m.begin() + static_cast<long>(b.second));
            m.erase(m.begin() + static_cast<long>(a.first), m.begin() + static_cast<long>(a.second));
            m.insert(m.begin() + static_cast<long>(a.first), other.begin(), other.end());
            break;
        }
    }
    return m;
}

// Readers that take a file by its name: the bytes go to a file of the process's own first.
std::string ScratchFile(const Bytes& bytes, const char* name) {
    // The folder is made on the first call and its name carries the process id, so fuzz processes
    // running side by side do not overwrite each other's files. Within a process, a later call
    // with the same name replaces the earlier file.
    static const std::string folder = [] {
        std::string f =
            std::filesystem::temp_directory_path().string() + "/orvelle-fuzz-" + std::to_string(::getpid());
        std::filesystem::create_directories(f);
        // The folder is this process's own: it goes when the process ends.
        std::atexit([] {
            // atexit takes a plain function, so the lambda captures nothing and builds the path
            // again; it must match the one above. The error code keeps a failed removal from
            // throwing while the process ends.
            std::error_code ignored;
            std::filesystem::remove_all(
                std::filesystem::temp_directory_path() / ("orvelle-fuzz-" + std::to_string(::getpid())),
                ignored);
        });
        return f;
    }();
    const std::string native = folder + "/" + name;
    std::FILE* out = std::fopen(native.c_str(), "wb");
    if (out) {
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    return os::FromNativePath(native);
}

Bytes TextOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// With the error code passed in, a folder that cannot be opened gives an empty list instead of an
// exception. The extension is compared exactly, with its dot and its case.
std::vector<Bytes> FilesBelow(const std::string& relativeFolder, const std::string& extension) {
    std::vector<Bytes> out;
    std::error_code e;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::string(ORVELLE_SOURCE_ROOT) + "/" + relativeFolder, e))
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            std::ifstream in(entry.path(), std::ios::binary);
            out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    return out;
}

// The cast gives null when the registry's object is no VoLayer, so callers test the result before
// appending it.
VoLayerPtr EffectLayer(const char* className) {
    return VoLayerPtr(dynamic_cast<VoLayer*>(ClassRegistry::Instance().Create(className)));
}

std::vector<Bytes> LayerPresetSeeds() {
    Start();
    // As Layers > Save Layer Preset... writes one.
    VoSmartPtr<VoLayerManager> root(new VoLayerManager());
    // An effect that cannot be created is left out, and the set is written with the remaining
    // ones.
    for (const char* name : {"VoEffectMist", "VoEffectHaze", "VoEffectRainbow"})
        if (VoLayerPtr layer = EffectLayer(name)) root->AppendSubLayer(layer.Get());
    VoMemoryStream stream;
    stream.Open();
    WriteLayerSet(stream, *root);
    return {ContentsOf(stream)};
}

std::vector<Bytes> SwatchSeeds() {
    Start();
    VoMemoryStream stream;
    UseTextEncoding(stream);
    stream.Open();
    stream.SetVersion(1.31f);
    // The count goes ahead of the entries and must equal the number of turns of the loop below.
    stream.WriteInt32(3);
    for (uint16_t i = 0; i < 3; ++i) {
        VoColorPos stop(
            PxRgba64(static_cast<uint16_t>(i * 20000), 30000, static_cast<uint16_t>(65535 - i * 9000), 65535),
            static_cast<float>(i) * 0.5f);
        stop.WriteTo(stream);
        stream.NewLine();
    }
    return {ContentsOf(stream)};
}

std::vector<Bytes> StyleSeeds() {
    Start();
    StyleClass table;
    VoTextStyle plain, bold;
    plain.face = "Arial";
    bold.face = "Arial";
    bold.faceFlags = VoTextStyle::kBold;
    bold.size = 18.0f;
    table.Append(5, plain);
    table.Append(3, bold);
    VoMemoryStream stream;
    stream.Open();
    table.WriteTo(stream);
    return {ContentsOf(stream)};
}

std::vector<Bytes> HostExchangeSeeds() {
    Start();
    const VoSmartPtr<VoImage> picture = SeedPicture();
    VoSmartPtr<VoImage> mask(new VoTypedImage<PxAlphaByte>(24, 16));
    // The lambda's root is a temporary that lives until the end of this whole statement, so the
    // reference stays valid while the set is written.
    VoSmartPtr<VoMemoryStream> list = WriteLayerSetStream(*[] {
        VoLayerPtr root(new VoLayer(kLayerKindGroup));
        if (VoLayerPtr mist = EffectLayer("VoEffectMist")) root->AppendSubLayer(mist.Get());
        return root;
    }());
    // One file carries the layer list, mask and picture; the other carries just the picture, so
    // the decoder also starts from a file without the optional parts.
    return {EncodeHostImageFile("Seed", list.Get(), 1, mask.Get(), picture.Get()),
            EncodeHostImageFile("", nullptr, 0, nullptr, picture.Get())};
}

// Every reader of the update check's outside text: the offered list, the signed manifest and the
// installer's work list.
bool ReadUpdateTexts(const Bytes& b) {
    const std::string text(b.begin(), b.end());
    VoUpdateList list;
    // All three parsers run on every input, whatever the others answered, so each mutant exercises
    // each of them. One that accepts is enough for the text to count as read.
    ParseUpdateList(list, text);
    VoUpdateManifest manifest;
    const bool manifestRead = ParseUpdateManifest(text, manifest);
    VoWorkList pairs;
    const bool workRead = ParseWorkList(text, pairs);
    return !list.blocks.empty() || manifestRead || workRead;
}

std::vector<Bytes> UpdateSeeds() {
    const std::string digest(64, 'a');
    return {TextOf("v1.40 1.40 { core core.zip \"Orvelle\\Strings\\English.iqs\" 1 Y } END"),
            TextOf("version\t2.1\n" + digest + "\tcore.zip\tEnglish.iqs\tOrvelle/Strings/English.iqs\n"),
            TextOf("Updates/English.iqs\rOrvelle/Strings/English.iqs\r")};
}

// A target that reads the bytes with a fresh streamer of the kind make() returns.
template <class Make>
auto StreamerRead(Make make) {
    // make is captured by value because the returned function outlives this call. Each read gets
    // its own streamer, so no state passes from one mutant to the next.
    return [make](const Bytes& b) {
        auto streamer = make();
        return ReadWith(streamer, b);
    };
}

// Pictures, selections and documents in their three framings.
std::vector<Target> PictureAndDocumentTargets() {
    // Each entry gives the kind, the reading function, the seed maker and whether the kind is
    // text; that last flag lets Mutant use the text hazards as well as byte damage.
    return {
        {"pictures",
         [](const Bytes& b) {
             // As the program opens a picture: the reader that recognises the bytes and delivers images.
             Start();
             // This stream serves only to recognise the format. ReadWith builds a second one, so
             // the chosen reader starts at the first byte wherever the search left this one.
             VoSmartPtr<VoMemoryStream> stream = StreamOf(b);
             VoStreamer* reader = FindStreamer(*stream, "VoImage");
             if (!reader) return false;
             return ReadWith(*reader, b);
         },
         PictureSeeds, false},
        {"selections",
         [](const Bytes& b) {
             // As a picture opened as the selection or a layer mask: through its file, with the reading
             // option those commands give.
             Start();
             VoSmartPtr<VoStreamingInfo> info(new VoImageStreamInfo(true));
             return bool(ReadLayerFile(CP_FileSpec(ScratchFile(b, "selection")), info));
         },
         PictureSeeds, false},
        {"documents", StreamerRead([] { return VoStreamerRvo(); }), [] { return Bytes1(DocumentSeeds(), 0); },
         true},
        {"binary-documents", StreamerRead([] { return VoStreamerRvo(); }),
         [] { return Bytes1(DocumentSeeds(), 1); }, false},
        {"catalogue-documents", StreamerRead([] { return VoStreamerRvo(); }),
         [] {
             // A catalogue document is the binary form under its own tag, read through the catalogue's
             // framing.
             std::vector<Bytes> seeds = Bytes1(DocumentSeeds(), 1);
             for (Bytes& b : seeds)
                 if (b.size() >= 4) std::copy_n("RVOC", 4, b.begin());
             // Replaces the four-byte tag in place and leaves the length and the rest alone. The
             // size test keeps the copy from running past a shorter seed.
             return seeds;
         },
         false},
    };
}

// The presets, swatches, shape sets, styles, the host exchange file and the update lists.
std::vector<Target> PresetAndFileTargets() {
    return {
        {"effect-presets",
         [](const Bytes& b) {
             Start();
             return bool(ReadEffectPresetFile(ScratchFile(b, "preset.iqp")));
         },
         [] { return FilesBelow("resources/Orvelle/Effect Presets", ".iqp"); }, true},
        {"layer-presets",
         [](const Bytes& b) {
             Start();
             VoSmartPtr<VoMemoryStream> stream = StreamOf(b);
             VoLayerList layers;
             std::vector<VoString> missing;
             try {
                 // A preset that reads without error but yields no layers counts as refused.
                 return ReadLayerPresetStream(*stream, layers, missing) && !layers.empty();
             } catch (const CP_BaseException&) {
                 return false;
             }
         },
         LayerPresetSeeds, false},
        {"swatches",
         [](const Bytes& b) {
             Start();
             VoSmartPtr<VoSwatchFrame> frame(new VoSwatchFrame());
             return frame->LoadFrom(CP_FileSpec(ScratchFile(b, "swatches.iqp")));
         },
         SwatchSeeds, true},
        {"shape-sets",
         [](const Bytes& b) {
             Start();
             VoSmartPtr<VoMemoryStream> stream = StreamOf(b);
             // The bytes are already in the stream, written raw, so the text mode affects only how
             // they are read.
             UseTextEncoding(*stream);
             VoPixieShapes set;
             try {
                 set.ReadFrom(*stream);
             } catch (const CP_BaseException&) {
                 return false;
             }
             // ReadFrom's outcome is judged by exception alone: returning normally counts as
             // accepted.
             return true;
         },
         [] { return FilesBelow("resources/Orvelle/FairyDust", ".iqs"); }, true},
        {"styles",
         [](const Bytes& b) {
             Start();
             VoSmartPtr<VoMemoryStream> stream = StreamOf(b);
             StyleClass table;
             try {
                 return table.ReadFrom(*stream);
             } catch (const CP_BaseException&) {
                 return false;
             }
         },
         StyleSeeds, false},
        {"host-exchange",
         [](const Bytes& b) {
             Start();
             VoHostImageFields fields;
             DecodeHostImageFile(b.data(), b.size(), true, fields);
             // Either a picture or a name is enough for the file to count as read.
             return bool(fields.picture) || fields.hasName;
         },
         HostExchangeSeeds, false},
        {"update-lists", ReadUpdateTexts, UpdateSeeds, true},
    };
}

// The interface, preference, string, text link and skin files.
std::vector<Target> InterfaceTargets() {
    return {
        {"interface", StreamerRead([] { return VoStreamerUI(); }),
         [] {
             return SourceFiles({"styles/Controls/LightSphere.iqu", "styles/Controls/Ring.iqu",
                                 "styles/Menus/PopupChooser.iqu", "resources/Orvelle/SplashScreen.iqu"});
         },
         true},
        {"preferences", StreamerRead([] { return VoStreamerPrefs(); }),
         [] {
             return SourceFiles({"resources/Orvelle/OrvellePreferences.iqu",
                                 "resources/Orvelle/OrvelleUserPreferences.iqu"});
         },
         true},
        {"strings", StreamerRead([] { return VoStreamerStrings(); }),
         [] { return SourceFiles({"resources/Orvelle/Strings/English.iqs"}); }, true},
        {"textlinks", StreamerRead([] { return VoStreamerTextLinks(); }),
         [] { return SourceFiles({"resources/Orvelle/Strings/TextLinks.iqc"}); }, true},
        {"skins", StreamerRead([] { return VoStreamerSkin(); }),
         [] { return SourceFiles({"styles/Skins/Default.iqk"}); }, true},
    };
}

// The order here is the order in which the kinds are printed and the tests are instantiated.
// Building the table makes no seeds; that happens when a target's seeds function is called.
std::vector<Target> MakeTargets() {
    std::vector<Target> targets = PictureAndDocumentTargets();
    for (auto group : {PresetAndFileTargets(), InterfaceTargets()})
        targets.insert(targets.end(), group.begin(), group.end());
    return targets;
}

}  // namespace

// The table is built once and not changed afterwards, so the pointers from FindTarget and the kind
// strings from KindNames stay valid for the rest of the run.
const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = MakeTargets();
    return targets;
}

std::vector<const char*> KindNames() {
    std::vector<const char*> names;
    for (const Target& t : Targets())
        names.push_back(t.kind);
    return names;
}

// The comparison is by content, since kind is a std::string. An unknown kind gives null, which
// callers must check.
const Target* FindTarget(const std::string& kind) {
    for (const Target& t : Targets())
        if (kind == t.kind) return &t;
    return nullptr;
}

Bytes Mutant(const Bytes& seed, uint32_t runSeed, uint64_t n, bool text) {
    // The multiplication wraps modulo 2^64, and as the factor is odd, different n in one run give
    // different generator seeds. For run seed 95 and n = 0 the seed is 95 * 2^32 = 408021893120.
    // Changing this line or the order of the draws gives old mutant numbers other bytes.
    std::mt19937_64 rng((uint64_t{runSeed} << 32) ^ (n * 0x9E3779B97F4A7C15ull));
    // Text kinds: every third mutant is one of the text readers' own hazards, the rest byte damage.
    if (text && rng() % 3 == 0) return TextMutant(seed, rng);
    test_support::Mutator mutator(static_cast<uint32_t>(rng()));
    return mutator.Mutate(seed);
}

}  // namespace vo_fuzz
