#include "pictures/http/wininet/internet_session.h"

#include <utility>

#include "pictures/http/fetch_rules.h"

namespace chatmock::pictures {

InternetSession& InternetSession::Instance() {
  // A function-local static: made on first use, its handle closed at exit after the last fetch.
  static InternetSession session([] { return LoadWinInetLibrary(); });
  return session;
}

InternetSession::InternetSession(Loader load) : load_(std::move(load)) {}

std::optional<InternetClient> InternetSession::Open() {
  const std::lock_guard lock(mutex_);
  // Each step that succeeded is kept, so a retry repeats only what failed: the library is loaded once.
  if (!api_) api_ = load_();
  if (!api_) return std::nullopt;
  // Each request sets the system's configured proxy on this handle before it goes out. wine's WinINet
  // ignores that setting on a handle (it only knows the configured proxy from the open), so the handle
  // is opened with the configured proxy from the start: on Windows the two give the same proxy.
  if (!client_) {
    client_ = OwnInternetHandle(*api_, api_->internetOpen(kUserAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  }
  if (!client_) return std::nullopt;
  return InternetClient{&*api_, client_.get()};
}

}  // namespace chatmock::pictures
