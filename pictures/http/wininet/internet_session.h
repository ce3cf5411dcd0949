#pragma once

#include <mutex>

#include "pictures/http/wininet/internet_handle.h"

namespace chatmock::pictures {

// The one WinINet client handle of the process. The first fetch that manages to open it makes it; a fetch
// whose open fails fails alone, and the next one tries again. Once open, the handle is kept until the
// process ends, so the cookies and connections WinINet keeps for it outlive a fetch.
class InternetSession {
 public:
  // The process's session.
  static InternetSession& Instance();

  // The client handle, opened now when no earlier call managed to; nullptr when WinINet refuses it.
  HINTERNET Open();

 private:
  InternetSession() = default;

  std::mutex mutex_;
  InternetHandle client_;
};

}  // namespace chatmock::pictures
