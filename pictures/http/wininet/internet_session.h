#pragma once

#include <functional>
#include <mutex>
#include <optional>

#include "pictures/http/wininet/internet_handle.h"
#include "pictures/http/wininet/wininet_library.h"

namespace chatmock::pictures {

// What a fetch goes through: the loaded library and the process's client handle opened from it.
struct InternetClient {
  const WinInetLibrary* api = nullptr;
  HINTERNET handle = nullptr;
};

// The one WinINet client handle of the process. The first fetch that manages to load WinINet and open the
// handle makes it; a fetch whose load or open fails fails alone, and the next one tries again. Once open,
// the handle is kept until the process ends, so the cookies and connections WinINet keeps for it outlive
// a fetch.
class InternetSession {
 public:
  using Loader = std::function<std::optional<WinInetLibrary>()>;

  // The process's session, loading WinINet from the system folder.
  static InternetSession& Instance();

  explicit InternetSession(Loader load);

  InternetSession(const InternetSession&) = delete;
  InternetSession& operator=(const InternetSession&) = delete;

  // The library and the client handle, loaded and opened now when no earlier call managed to; nullopt when
  // WinINet cannot be loaded or refuses the handle. Both stay valid until the session goes.
  std::optional<InternetClient> Open();

 private:
  Loader load_;
  std::mutex mutex_;
  // Declared before the handle, which its library must outlive.
  std::optional<WinInetLibrary> api_;
  InternetHandle client_;
};

}  // namespace chatmock::pictures
