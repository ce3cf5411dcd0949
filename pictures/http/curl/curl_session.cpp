#include "pictures/http/curl/curl_session.h"

#include <utility>

namespace chatmock::pictures {
namespace {

// An empty cookie file name reads nothing but switches the cookie engine on: cookies a reply sets are kept
// in memory, for later fetches, until the process ends.
constexpr char kCookiesInMemory[] = "";

}  // namespace

CurlSession& CurlSession::Instance() {
  // A function-local static: made on first use, destroyed at exit after the last fetch.
  static CurlSession session([] { return LoadCurlLibrary(); });
  return session;
}

CurlSession::CurlSession(Loader load) : load_(std::move(load)), handle_(nullptr, EasyCleanup{}) {}

CurlSession::~CurlSession() {
  // The easy handle must go before libcurl's global state does.
  handle_.reset();
  if (globalReady_) curl_->globalCleanup();
}

CURL* CurlSession::Open() {
  if (!handle_ && InitGlobal()) OpenHandle();
  return handle_.get();
}

// Each step that succeeded is kept, so a retry repeats only what failed: the library is loaded once and
// the global state initialised once.
bool CurlSession::InitGlobal() {
  if (!curl_) curl_ = load_();
  if (curl_ && !globalReady_) globalReady_ = curl_->globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return globalReady_;
}

void CurlSession::OpenHandle() {
  std::unique_ptr<CURL, EasyCleanup> handle(curl_->easyInit(), EasyCleanup{&*curl_});
  if (handle && curl_->easySetopt(handle.get(), CURLOPT_COOKIEFILE, kCookiesInMemory) == CURLE_OK) {
    handle_ = std::move(handle);
  }
}

}  // namespace chatmock::pictures
