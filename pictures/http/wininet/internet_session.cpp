#include "pictures/http/wininet/internet_session.h"

namespace chatmock::pictures {
namespace {

constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

}  // namespace

InternetSession& InternetSession::Instance() {
  // A function-local static: made on first use, its handle closed at exit after the last fetch.
  static InternetSession session;
  return session;
}

HINTERNET InternetSession::Open() {
  const std::lock_guard lock(mutex_);
  // Each request sets the system's configured proxy on this handle before it goes out. wine's WinINet
  // ignores that setting on a handle (it only knows the configured proxy from the open), so the handle
  // is opened with the configured proxy from the start: on Windows the two give the same proxy.
  if (!client_) client_.reset(InternetOpenA(kUserAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  return client_.get();
}

}  // namespace chatmock::pictures
