/*
 * Puts a private copy of the fake library where a player can load it, and opens that copy as well
 * to reach its control functions. The record is read through this second handle, so both handles
 * must refer to one loaded instance. SetUp comes before each film, since it zeroes the counts
 * along with setting the length.
 */
#pragma once
// The fake video library copied into a test's installation directory, and its controls.
#include "fake_vistrel.h"
#include "platform/shared_library.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace zelk::test_support {

class FakeVideoLibrary {
  public:
    // Copies the fake (FAKE_VISTREL_FILE, or the incomplete one) to dir/libvistrel.so.
    explicit FakeVideoLibrary(const std::filesystem::path& dir, bool complete = true) {
        file = dir / "libvistrel.so";
        std::filesystem::copy_file(complete ? FAKE_VISTREL_FILE : FAKE_VISTREL_INCOMPLETE_FILE,
                                   file, std::filesystem::copy_options::overwrite_existing);
        std::string error;
        library = SharedLibrary::Open(file, error);
        EXPECT_TRUE(library) << error;
        // After a failed open the two function pointers stay null, so SetUp and Record must not be
        // called.
        if (!library) return;
        setUp = reinterpret_cast<FakeVistrelSetUpCall>(library->Symbol("FakeVistrelSetUp"));
        recordOf = reinterpret_cast<FakeVistrelRecordCall>(library->Symbol("FakeVistrelRecordOf"));
        SetUp(0);
    }
    void SetUp(int frames, FakeVistrelFrameHook hook = nullptr, void* user = nullptr) {
        setUp(frames, hook, user);
    }
    const FakeVistrelRecord& Record() const { return *recordOf(); }

    std::filesystem::path file;

  private:
    std::unique_ptr<SharedLibrary> library;
    FakeVistrelSetUpCall setUp = nullptr;
    FakeVistrelRecordCall recordOf = nullptr;
};

} // namespace zelk::test_support
