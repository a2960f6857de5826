// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime's error: raised by a failing operation, never caught by the
// program, shown to the user and ending the program.
#pragma once

#include <stdexcept>
#include <string>

namespace runtime {

enum class ErrorCode {
    Overflow = 6,
    InvalidValue = 380,
    Internal = 51,
    NoSuchControl = 730,
    WrongKind = 731,
    BadBinding = 732,
    NotLoaded = 733,
    BadPicture = 734,
    BadDefinition = 735,
};

class Error : public std::runtime_error {
public:
    Error(ErrorCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
    ErrorCode code() const { return code_; }
    int number() const { return static_cast<int>(code_); }

private:
    ErrorCode code_;
};

} // namespace runtime
