#pragma once
#include <cstdint>
#include <string_view>

namespace vistrel {

// The failure logs, written in the log directory (the current directory until one is set).
// Each write replaces the file, so a log holds only the last failure of its kind. A log that
// is a symbolic link is not written.
inline constexpr const char* kStepLog = "DirectShow.err";
inline constexpr const char* kSurfaceLog = "DirectShowEx7.err";
inline constexpr const char* kDisplayLog = "DLLShow.err";
inline constexpr const char* kOpenLog = "DLLShowOpen.err";

// Sets the directory the logs go to; empty for the current directory.
void SetLogDirectory(std::string directory);

// Replaces the log file `name` with `text`.
void WriteLog(const char* name, std::string_view text);

// A numbered step failed: "Error in <library> at function call <n> \n<description>".
void LogStepFailure(int call, int32_t code);

// The file name of the library itself, without its directory.
std::string_view LibraryFileName();

} // namespace vistrel
