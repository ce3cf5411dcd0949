#pragma once
// The fatal path: a broken precondition is shown to the user, then the
// process ends with the exit code -1 without calling the end-of-program routine.

#include <string_view>

namespace chatmock {

// Shows a UTF-8 message; must return for the process to end.
using FatalPresenter = void (*)(std::string_view what);

[[noreturn]] void FatalError(std::string_view what);

// The platform's modal error box; without one the message goes to stderr.
void SetFatalBox(FatalPresenter box);
// Tests see the message instead of a person pressing OK; takes precedence over the box.
void SetFatalPresenter(FatalPresenter presenter);

// 0xFFFFFFFF on Windows; a POSIX parent sees its low byte, 255.
inline constexpr int kFatalExitCode = -1;

}  // namespace chatmock
