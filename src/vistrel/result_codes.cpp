/*
 * Translates between three kinds of failure value: FFmpeg error numbers, the library's 32-bit
 * result codes, and English sentences for the logs. ResultFromAvError turns the first into the
 * second through a chain of comparisons, and DescribeResult turns the second into the third by
 * searching a constant table. The two do not call each other; a caller that wants text for an
 * FFmpeg error passes the result of one to the other. Neither keeps any state, and both give a
 * defined fallback for a value they do not know, so callers need no check beforehand.
 */
#include "result_codes.h"

#include <cerrno>
#include <iterator>

extern "C" {
#include <libavutil/error.h>
}

namespace vistrel {

namespace {

// One row of the table. text points to a string literal, which lives as long as the library is
// loaded, so rows can be constant and nothing has to be freed. Many of the texts end in a space,
// which reaches the log unchanged.
struct Explanation {
    // Unsigned because the failure codes have the top bit set: 0x80004001 is larger than the
    // greatest int32_t, and writing it in a braced initializer for a signed field would be a
    // narrowing error.
    uint32_t code;
    const char* text;
};

// Dd(n): the display's result code n; the display's failure codes all lie from 0x88760000 on.
constexpr uint32_t Dd(uint32_t n) {
    // n is given in decimal while the base is hexadecimal: Dd(450) is 0x88760000 + 0x1C2 =
    // 0x887601C2. Keep n below 65536, or the sum carries into the upper half and leaves the
    // display's range.
    return 0x88760000u + n;
}

// Ordered by code.
constexpr Explanation kExplanations[] = {
    {0x00000000u, "No Error occurred!"},
    {0x80004001u, "The operation is not supported. "},
    {0x80004005u, "There is an undefined error condition. "},
    {0x800401F0u, "An attempt was made to call an interface method of an object that has not "
                  "been initialized. "},
    {0x8007000Eu, "Not enough memory is available to complete the operation. "},
    {0x80070057u, "One or more of the parameters passed to the method are incorrect. "},
    {Dd(5), "Object is already initialized!"},
    {Dd(10), "A surface cannot be attached to another requested surface. "},
    {Dd(20), "A surface cannot be detached from another requested surface. "},
    {Dd(40), "No support is currently available. "},
    {Dd(55), "An exception was encountered while performing the requested operation. "},
    {Dd(90), "The height of the provided rectangle is not a multiple of the required "
             "alignment. "},
    {Dd(95), "The primary surface creation request does not match the existing primary "
             "surface. "},
    {Dd(100), "One or more of the capability bits passed to the callback function are "
              "incorrect. "},
    {Dd(110), "The clip list is not valid. "},
    {Dd(120), "The requested mode is not supported. "},
    {Dd(130), "An object was passed that is not valid. "},
    {Dd(145), "The pixel format was not valid when specified. "},
    {Dd(150), "The provided rectangle was not valid. "},
    {Dd(160), "One or more surfaces are locked, preventing the operation. "},
    {Dd(170), "No 3-D hardware or emulation is present. "},
    {Dd(180), "No alpha acceleration hardware is present or available. "},
    {Dd(181), "There is no stereo hardware present or available. "},
    {Dd(182), "There is no hardware present that supports stereo surfaces. "},
    {Dd(205), "No clip list is available. "},
    {Dd(206), "The operation cannot be carried out because no colour-conversion hardware is "
              "present or available. "},
    {Dd(207), "A create function was called without first setting the cooperative level. "},
    {Dd(215), "The surface does not currently have a colour key. "},
    {Dd(220), "There is no hardware support for the destination colour key. "},
    {Dd(222), "DirectDraw support is not possible with the current display driver. "},
    {Dd(225), "The operation requires the application to have exclusive mode. "},
    {Dd(230), "Flipping visible surfaces is not supported. "},
    {Dd(240), "No GDI is present. "},
    {Dd(250), "No mirroring hardware is present or available. "},
    {Dd(255), "The requested item was not found. "},
    {Dd(260), "No overlay hardware is present or available. "},
    {Dd(270), "The source and destination rectangles are on the same surface and overlap. "},
    {Dd(280), "No appropriate raster-operation hardware is present or available. "},
    {Dd(290), "No rotation hardware is present or available. "},
    {Dd(310), "There is no hardware support for stretching. "},
    {Dd(316), "The surface is not using a 4-bit colour palette. "},
    {Dd(317), "The surface is not using a 4-bit colour index palette. "},
    {Dd(320), "The surface is not using an 8-bit colour palette. "},
    {Dd(330), "No texture-mapping hardware is present or available. "},
    {Dd(335), "There is no hardware support for vertical blank synchronised operations. "},
    {Dd(340), "There is no z-buffer hardware support. "},
    {Dd(350), "The overlay surfaces cannot be z-layered in hardware. "},
    {Dd(360), "The hardware needed for the operation has already been allocated. "},
    {Dd(380), "Not enough display memory is available. "},
    {Dd(382), "The hardware does not support clipped overlays. "},
    {Dd(384), "Only one colour key can be active on an overlay at a time. "},
    {Dd(387), "Access to this palette is refused because it is in use. "},
    {Dd(400), "No source colour key is specified for this operation. "},
    {Dd(410), "The surface was already attached to the surface it is being attached to. "},
    {Dd(420), "The surface was already dependent on the surface it is being made dependent "
              "on. "},
    {Dd(430), "Access to the surface is refused because it is locked by another thread. "},
    {Dd(435), "Access to the surface is refused because of an attempt to lock the primary "
              "surface without display memory access. "},
    {Dd(440), "Access to the surface is refused because it is obscured. "},
    {Dd(450), "Access to the surface is refused because its memory is gone. "},
    {Dd(460), "The requested surface is not attached. "},
    {Dd(470), "The height requested is too large. "},
    {Dd(480), "The size requested is too large. "},
    {Dd(490), "The width requested is too large. "},
    {Dd(510), "The pixel format requested is not supported. "},
    {Dd(520), "The bitmask in the pixel format requested is not supported. "},
    {Dd(521), "The specified stream contains data that is not valid. "},
    {Dd(537), "A vertical blank is in progress. "},
    {Dd(540), "The previous blit operation that is transferring information to or from this "
              "surface is incomplete. "},
    {Dd(542), "The surface needs to be a complex surface. "},
    {Dd(560), "The provided rectangle was not horizontally aligned on a required boundary. "},
    {Dd(561), "The globally unique identifier passed is not a valid display driver "
              "identifier. "},
    {Dd(562), "A display object representing this driver has already been created for this "
              "process. "},
    {Dd(563), "A hardware-only display object creation was attempted but the driver did not "
              "support any hardware. "},
    {Dd(564), "This process has already created a primary surface. "},
    {Dd(565), "Software emulation is not available. "},
    {Dd(566), "The region passed to the clip list is too small. "},
    {Dd(567), "An attempt was made to set a clip list for a clipper that is already monitoring "
              "a window. "},
    {Dd(568), "No clipper is attached to the surface. "},
    {Dd(569), "Clipper notification requires a window handle. "},
    {Dd(570), "The window cannot be used because it is already subclassed. "},
    {Dd(571), "The cooperative level window handle has already been set. "},
    {Dd(572), "No palette is attached to the surface. "},
    {Dd(573), "There is no hardware support for 16- or 256-colour palettes. "},
    {Dd(574), "A fast blit cannot be done because a clipper is attached to the destination. "},
    {Dd(575), "No blitter hardware is present. "},
    {Dd(576), "No raster-operation hardware is available. "},
    {Dd(577), "The overlay is not visible. "},
    {Dd(578), "The overlay has never been given a destination. "},
    {Dd(579), "The position of the overlay on the destination is no longer valid. "},
    {Dd(580), "An overlay component was called for a surface that is not an overlay. "},
    {Dd(581), "Exclusive mode has already been set. "},
    {Dd(582), "The surface cannot be flipped. "},
    {Dd(583), "Primary and 3-D surfaces, or surfaces implicitly created, cannot be "
              "duplicated. "},
    {Dd(584), "An attempt was made to unlock a surface that was not locked. "},
    {Dd(585), "A device context could not be created for this surface. "},
    {Dd(586), "No device context was ever created for this surface. "},
    {Dd(587), "The surface cannot be restored because it was created in a different mode. "},
    {Dd(588), "The surface cannot be restored because it is an implicitly created surface. "},
    {Dd(589), "The surface is not palette-based. "},
    {Dd(590), "The display is in an unsupported mode. "},
    {Dd(591), "There is no mipmap-capable texture-mapping hardware present or available. "},
    {Dd(592), "The surface was of an invalid type. "},
    {Dd(600), "The device does not support optimized surfaces. "},
    {Dd(601), "The surface is an optimized surface, but it has not yet been allocated any "
              "memory. "},
    {Dd(602), "An attempt was made to create or set a device window without first setting the "
              "focus window. "},
    {Dd(603), "An attempt was made to set a palette on a mipmap sublevel. "},
    {Dd(640), "A device context has already been returned for this surface. "},
    {Dd(650), "An attempt was made to allocate non-local display memory from a device that "
              "does not support it. "},
    {Dd(660), "An attempt to page lock a surface failed. "},
    {Dd(680), "An attempt is made to page unlock a surface with no outstanding page locks. "},
};

} // namespace

// Finds the sentence for a result code by comparing it with each table row in turn. Callers hold
// codes as signed numbers, so the same bits look negative: -2147467263 is 0x80004001 and yields
// "The operation is not supported. ". The returned view refers to a string literal, so it needs no
// copy and stays valid after the call.
std::string_view DescribeResult(int32_t code) {
    // The conversion to unsigned is modulo 2^32, so it keeps the bit pattern and lets the code be
    // compared with the table's unsigned values.
    const uint32_t bits = static_cast<uint32_t>(code);
    // The first match ends the search, so a second row with the same code would never be reached.
    // The loop does not depend on the table's order; a binary search in its place would.
    for (const Explanation& e : kExplanations)
        if (e.code == bits) return e.text;
    // Reached for any code without a row. Despite its wording, this text is no sign of success:
    // the success code 0 has its own row, "No Error occurred!". A new result code needs a row
    // above to be described in the logs.
    return "No DirectDraw Error!";
}

// Maps an FFmpeg error to the nearest result code. AVERROR(e) is the negated errno value, so on
// Linux ENOENT, which is 2, arrives as -2 and becomes kFileNotFound. Pass the value as FFmpeg
// returned it: a plain positive errno matches none of the tests and ends as kGenericFailure. Call
// it only after a failure, since 0 ends there as well and never gives kOk.
int32_t ResultFromAvError(int error) {
    if (error == AVERROR(ENOMEM)) return kOutOfMemory;
    // ENOTDIR means that a directory part of the path is really a plain file, as in "a.avi/b.avi"
    // where a.avi is a file. For the caller the wanted file is just as absent as with ENOENT.
    if (error == AVERROR(ENOENT) || error == AVERROR(ENOTDIR)) return kFileNotFound;
    // EACCES usually comes from file permissions and EPERM from an operation that is not
    // permitted; the result code does not keep them apart.
    if (error == AVERROR(EACCES) || error == AVERROR(EPERM)) return kAccessDenied;
    if (error == AVERROR(EINVAL)) return kInvalidParameters;
    if (error == AVERROR(ENOSYS)) return kNotImplemented;
    // These constants are FFmpeg's own error values, already negative and not based on errno, so
    // they are compared without AVERROR(). A damaged file, one that ends too early, and one with
    // no matching demuxer, decoder or stream all share one code, so the log cannot tell these
    // cases apart.
    if (error == AVERROR_INVALIDDATA || error == AVERROR_EOF ||
        error == AVERROR_DECODER_NOT_FOUND || error == AVERROR_DEMUXER_NOT_FOUND ||
        error == AVERROR_STREAM_NOT_FOUND)
        return kInvalidFileFormat;
    // Anything not listed, such as an input or output error, ends here, so a failure is never
    // reported as success.
    return kGenericFailure;
}

} // namespace vistrel
