#pragma once
#include <cstdint>
#include <string_view>

namespace vistrel {

// Result codes of the display and stream operations, as signed 32-bit numbers.
inline constexpr int32_t Code(uint32_t bits) {
    return static_cast<int32_t>(bits);
}
inline constexpr int32_t kOk = 0;
inline constexpr int32_t kNotImplemented = Code(0x80004001);
inline constexpr int32_t kNoInterface = Code(0x80004002);
inline constexpr int32_t kGenericFailure = Code(0x80004005);
inline constexpr int32_t kOutOfMemory = Code(0x8007000E);
inline constexpr int32_t kInvalidParameters = Code(0x80070057);
inline constexpr int32_t kFileNotFound = Code(0x80070002);
inline constexpr int32_t kAccessDenied = Code(0x80070005);
inline constexpr int32_t kInvalidFileFormat = Code(0x8004022F);
inline constexpr int32_t kInvalidObject = Code(0x88760082);
inline constexpr int32_t kTooBigSize = Code(0x887601E0);
inline constexpr int32_t kUnsupportedFormat = Code(0x887601FE);

// The explanation of a display result code; codes of other kinds give "No DirectDraw Error!".
std::string_view DescribeResult(int32_t code);

// The result code that stands for an FFmpeg error (a negative AVERROR value).
int32_t ResultFromAvError(int error);

} // namespace vistrel
