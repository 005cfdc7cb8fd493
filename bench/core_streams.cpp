// Stream hot paths: the text tokenizer over an interface-like file, small reads through the file
// stream's read-ahead, and many small writes into a growing memory stream.
#include <benchmark/benchmark.h>

#include <string>

#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "os/Files.h"
#include "os/testing_files.h"

namespace {

// Each object adds 100 fixed characters plus the digits of its index, so the 20,000 objects timed
// below make 2,088,890 bytes, about 2 MB.
std::string InterfaceText(int objects) {
    std::string text;
    for (int i = 0; i < objects; ++i)
        text += "\tVoSomeView\r\n\t{\r\n\t\tPaneID(" + std::to_string(i) +
                ") Frame(0,0,100,20) Title(\"Open Mask...\") Visible(Y) Skin(ABCD,EFGH)\r\n\t}\r\n";
    return text;
}

void BM_TextTokenizer(benchmark::State& state) {
    const std::string text = InterfaceText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new stream each iteration starts again at the first token. The cast is there for the
        // pointer type alone: the text is const, so nothing may write through this stream.
        VoMemoryStream s(reinterpret_cast<uint8_t*>(const_cast<char*>(text.data())),
                         static_cast<uint32_t>(text.size()), false);
        UseTextEncoding(s);
        VoString token;
        VoString name;
        uint64_t tokens = 0;
        while (!s.AtEnd()) {
            s.ReadToken(token, &name);
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TextTokenizer)->Arg(20000);

void BM_FileStreamReadAhead(benchmark::State& state) {
    os::testing::TempFolder temp;
    const std::string data(8 << 20, 'x');
    temp.WriteFile("big.bin", data);
    const uint32_t chunk = static_cast<uint32_t>(state.range(0));
    std::string buffer(chunk, '\0');
    for (auto _ : state) {
        // Constructing and opening the stream is inside the timed loop, so its cost is part of the
        // figure and weighs more as the chunk grows and the reads get fewer.
        VoFileStream s(CP_FileSpec(temp.Internal("big.bin")));
        s.Open(os::GENERIC_READ);
        uint64_t total = 0;
        // A read of 0 bytes ends the loop. The file's 8,388,608 bytes take that many one-byte
        // reads, or 2,048 reads at a chunk of 4096.
        while (uint32_t n = s.ReadRaw(buffer.data(), chunk))
            total += n;
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_FileStreamReadAhead)->Arg(1)->Arg(4)->Arg(4096);

void BM_MemoryStreamGrowth(benchmark::State& state) {
    for (auto _ : state) {
        // The stream is new each iteration so that growth from empty is timed; one kept across
        // iterations would already hold the earlier values.
        VoMemoryStream s;
        for (int32_t i = 0; i < state.range(0); ++i)
            s.WriteInt32(i);
        benchmark::DoNotOptimize(s.Data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MemoryStreamGrowth)->Arg(1000000);

}  // namespace

BENCHMARK_MAIN();
