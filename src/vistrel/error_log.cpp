/*
 * Writes the library's failure reports to small files and supplies the library's own file name for
 * their text. A directory set through SetLogDirectory is kept in one static string that each
 * WriteLog call reads, so it affects later logs and not earlier ones. LogStepFailure joins the
 * step number, the library name and the text from DescribeResult, then hands the result to
 * WriteLog. A log that cannot be opened or fully written is given up without telling the caller.
 */
#include "error_log.h"

#include "result_codes.h"

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace vistrel {

namespace {

std::string& LogDirectory() {
    static std::string directory;
    return directory;
}

} // namespace

void SetLogDirectory(std::string directory) {
    LogDirectory() = std::move(directory);
}

void WriteLog(const char* name, std::string_view text) {
    const std::string& dir = LogDirectory();
    const std::string path = dir.empty() ? std::string(name) : dir + "/" + name;
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link; O_TRUNC
    // drops the previous report.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const char* p = text.data();
    size_t left = text.size();
    // A write may accept fewer bytes than asked, so the loop advances by what was taken and
    // retries after a signal.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
}

void LogStepFailure(int call, int32_t code) {
    std::string text = "Error in ";
    text += LibraryFileName();
    text += " at function call " + std::to_string(call) + " \n";
    text += DescribeResult(code);
    WriteLog(kStepLog, text);
}

std::string_view LibraryFileName() {
    static const std::string name = [] {
        Dl_info info{};
        std::string path;
        // dladdr finds the loaded object that contains LogStepFailure, which is this library,
        // whatever name it was loaded under.
        if (dladdr(reinterpret_cast<void*>(&LogStepFailure), &info) && info.dli_fname)
            path = info.dli_fname;
        size_t slash = path.rfind('/');
        if (slash != std::string::npos) path.erase(0, slash + 1);
        return path.empty() ? std::string("libvistrel.so") : path;
    }();
    // The string is static, so the returned view stays valid after the call.
    return name;
}

} // namespace vistrel
