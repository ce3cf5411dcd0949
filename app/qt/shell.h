#pragma once
// The shell on Qt (app/shell.h), with the fatal path for Qt's texts.

#include <QString>

#include "app/fatal_error.h"
#include "app/shell.h"

namespace chatmock {

// A broken precondition of the shell: a modal error box that says what
// failed, then the process ends with the exit code -1 without calling the
// end-of-program routine.
[[noreturn]] void FatalError(const QString& what);

}  // namespace chatmock
