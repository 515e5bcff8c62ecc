#pragma once
#include <stdexcept>
#include <string>

namespace zelk {

// An error the game cannot go on from: a missing pack entry, a damaged data file, a missing
// font or device. Raised where it is found, with a message that names the file and what is
// wrong; only the top of the program catches it, closes the display and audio, lets the
// destructors remove the temporary files, shows the message and exits with status 1.
// Errors a caller can recover from are returned values, never this.
class FatalError : public std::runtime_error {
  public:
    explicit FatalError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace zelk
