// Reading every entry of a large pack as the game reads them (PackReader: the pack open once,
// each entry read and decompressed into memory), and extracting every one to a file through
// LoadFromPack (the pack tool's and a path-needing caller's way: the pack re-opened, its
// directory re-read, a file written and listed for every entry), against zlib's uncompress of
// the same stored bytes held in memory. The target for the game's reading is at least 80% of
// the in-memory figure (compare the bytes_per_second). On a busy machine, run with
// --benchmark_enable_random_interleaving=true --benchmark_repetitions=8 so that all three see
// the same load.
#include "pack/pack_reader.h"
#include "pack/power_packer.h"
#include "platform/temp_directory.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

namespace fs = std::filesystem;
using zelk::Bytes;

constexpr int kEntries = 200;
constexpr size_t kEntrySize = 100 * 1000; // 200 x 100 kB = 20 MB

// Bytes that compress about as well as the game's pictures and sounds: short repeats mixed
// with noise from a small range.
Bytes GameLikeData(size_t n, uint32_t seed) {
    Bytes data(n);
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        uint32_t r = seed >> 16;
        data[i] = (i >= 4 && (r & 3) != 0) ? data[i - 4 + (r >> 14 & 1)]
                                           : static_cast<unsigned char>((r >> 4) & 0x3F);
    }
    return data;
}

struct Fixture {
    Fixture() {
        zelk::PowerPacker writer;
        for (int i = 0; i < kEntries; ++i) {
            names.push_back("entry" + std::to_string(i) + ".bmp");
            Bytes original = GameLikeData(kEntrySize, static_cast<uint32_t>(i + 1));
            FILE* f = std::fopen((dir.Path() / names.back()).c_str(), "wb");
            std::fwrite(original.data(), 1, original.size(), f);
            std::fclose(f);
            writer.ImportFromDisk(dir.Path() / names.back());
            fs::remove(dir.Path() / names.back());
            stored.push_back(writer.EntryData(static_cast<int16_t>(i + 1)));
            totalBytes += original.size();
            storedBytes += stored.back().size();
        }
        pack = dir.Path() / "bench.pck";
        writer.SavePack(pack);
    }
    zelk::TempDirectory dir{"zelk-pack-bench"};
    fs::path pack;
    std::vector<std::string> names;
    std::vector<Bytes> stored;
    int64_t totalBytes = 0;
    int64_t storedBytes = 0;
};

const Fixture& GetFixture() {
    static const Fixture fixture;
    return fixture;
}

void BM_LoadFromPackEveryEntry(benchmark::State& state) {
    const Fixture& f = GetFixture();
    zelk::PowerPacker packer(f.dir.Path());
    for (auto _ : state) {
        for (const std::string& name : f.names)
            benchmark::DoNotOptimize(packer.LoadFromPack(f.pack, name));
        state.PauseTiming();
        if (!packer.Errors.empty()) state.SkipWithError(packer.Errors.front().c_str());
        packer.KillTempFiles();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * f.totalBytes);
    state.counters["compression_ratio"] = double(f.totalBytes) / double(f.storedBytes);
}
BENCHMARK(BM_LoadFromPackEveryEntry)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PackReaderEveryEntry(benchmark::State& state) {
    const Fixture& f = GetFixture();
    zelk::PackReader reader(f.pack);
    std::string bytes, problem;
    for (auto _ : state) {
        for (const std::string& name : f.names) {
            if (!reader.Read(name, bytes, problem)) state.SkipWithError(problem.c_str());
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * f.totalBytes);
}
BENCHMARK(BM_PackReaderEveryEntry)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UncompressInMemory(benchmark::State& state) {
    const Fixture& f = GetFixture();
    Bytes out(kEntrySize);
    for (auto _ : state) {
        for (const Bytes& s : f.stored) {
            uLongf length = out.size();
            if (uncompress(out.data(), &length, s.data(), s.size()) != Z_OK)
                state.SkipWithError("uncompress failed");
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * f.totalBytes);
}
BENCHMARK(BM_UncompressInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
