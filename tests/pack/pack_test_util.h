#pragma once
#include "platform/temp_directory.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>
#include <zlib.h>

namespace zelk::test {

namespace fs = std::filesystem;

// A fresh private directory per test.
class PackTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.Valid()) << dir_.Error(); }
    fs::path Path(const std::string& name) const { return dir_.Path() / name; }
    fs::path Write(const std::string& name, const std::string& bytes) const {
        fs::path p = Path(name);
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    TempDirectory dir_{"zelk-pack-test"};
};

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string LE32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
            static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
}

inline std::string LE16(int16_t v) {
    auto u = static_cast<uint16_t>(v);
    return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

inline int32_t GetLE32(const std::string& s, size_t at) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(static_cast<unsigned char>(s.at(at + i))) << (8 * i);
    return static_cast<int32_t>(u);
}

// zlib's own compress, independent of the code under test.
inline std::string Zlib(const std::string& original) {
    uLongf length = compressBound(original.size());
    std::string out(length, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(out.data()), &length,
                       reinterpret_cast<const Bytef*>(original.data()), original.size()),
              Z_OK);
    out.resize(length);
    return out;
}

// One directory record as it lies in the file: the name is padded with spaces to 64.
inline std::string Record(int32_t offset, std::string name, int32_t fileLength,
                          int32_t originalLength) {
    name.resize(64, ' ');
    return LE32(offset) + name + LE32(fileLength) + LE32(originalLength);
}

struct RawEntry {
    std::string name;
    std::string original;
};

// A pack built byte by byte: entries back to back from offset 0, one spare byte each, a zero
// placeholder record.
inline std::string RawPack(const std::vector<RawEntry>& entries) {
    std::string data, records(76, '\0');
    for (const RawEntry& e : entries) {
        std::string stored = Zlib(e.original);
        records += Record(static_cast<int32_t>(data.size()), e.name,
                          static_cast<int32_t>(stored.size()) - 1,
                          static_cast<int32_t>(e.original.size()) - 1);
        data += stored;
    }
    data.append(entries.size(), '\0');
    return "dDX Pack File v1.0" + LE32(static_cast<int32_t>(data.size())) + data +
           LE16(static_cast<int16_t>(entries.size())) + records;
}

// Bytes that zlib does not shrink, so that their stored size follows their length.
inline std::string Noise(size_t n, uint32_t seed) {
    std::string s(n, '\0');
    for (char& c : s) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return s;
}

// An original whose zlib stream is exactly `stored` bytes long.
inline std::string OriginalOfStoredSize(size_t stored) {
    for (uint32_t seed = 1; seed < 64; ++seed) {
        for (size_t n = 0; n < stored + 16; ++n) {
            std::string candidate = Noise(n, seed);
            if (Zlib(candidate).size() == stored) return candidate;
        }
    }
    ADD_FAILURE() << "no original gives a stream of " << stored << " bytes";
    return {};
}

} // namespace zelk::test
