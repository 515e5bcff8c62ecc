#pragma once
// A full disk, as the tests make it: a limit on the size of the files this process writes.
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

// Holds RLIMIT_FSIZE at `bytes` (a write past it fails instead of raising SIGXFSZ) until
// Lift() or the end of the object, which put back the limit and the signal's handler.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old_), 0);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        small.rlim_cur = bytes;
        set_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
        EXPECT_TRUE(set_) << "the file size limit could not be set";
    }
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Set() const { return set_; }
    void Lift() {
        if (lifted_) return;
        lifted_ = true;
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit old_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool set_ = false;
    bool lifted_ = false;
};
