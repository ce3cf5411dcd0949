#include "app/fatal_error.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace chatmock {
namespace {

struct FatalPresenters {
  FatalPresenter box = nullptr;
  FatalPresenter override = nullptr;
};

FatalPresenters& Presenters() {
  static FatalPresenters presenters;
  return presenters;
}

void PrintOnStderr(std::string_view what) {
  std::fprintf(stderr, "chatmock: %.*s\n", static_cast<int>(what.size()), what.data());
}

}  // namespace

void SetFatalBox(FatalPresenter box) { Presenters().box = box; }
void SetFatalPresenter(FatalPresenter presenter) { Presenters().override = presenter; }

void FatalError(std::string_view what) {
  static std::atomic<bool> reporting = false;
  if (reporting.exchange(true)) {
    // Reporting the first failure failed in turn (out of memory while the
    // box was built, say), or another thread got here first: no second box.
    std::_Exit(kFatalExitCode);
  }
  const FatalPresenters& presenters = Presenters();
  if (presenters.override != nullptr) {
    presenters.override(what);
  } else if (presenters.box != nullptr) {
    presenters.box(what);
  } else {
    PrintOnStderr(what);
  }
  std::fflush(nullptr);
  // Ends here: destructors of controls in the middle of a handler cannot run safely.
  std::_Exit(kFatalExitCode);
}

}  // namespace chatmock
