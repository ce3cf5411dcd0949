#include "app/win32/preprocess.h"

namespace chatmock {

// Not made yet: every message is delivered as it is.
bool PreprocessMessage(const MSG&) { return false; }

}  // namespace chatmock
