#include "pictures/http/http_get.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>

#include "pictures/http/curl/curl_session.h"
#include "pictures/http/curl/stall_watch.h"
#include "pictures/http/fetch_rules.h"
#include "pictures/http/response_sink.h"
#include "pictures/http/web_address.h"

namespace chatmock::pictures {
namespace {

// Only called while the session has an open handle, so the library is loaded.
const CurlLibrary& Curl() { return CurlSession::Instance().Curl(); }

constexpr long kStallBytesPerSecond = 1;
constexpr long kMillisecondsPerSecond = 1000;
// libcurl reads 0 as "no limit" for its time-outs; the shortest real limit keeps every fetch bounded.
constexpr long kShortestTimeout = 1;

// libcurl checks the scheme of each redirection itself, against this list made from the web schemes.
std::string CurlProtocols() {
  std::string list;
  for (const std::string_view scheme : kWebSchemes) {
    if (!list.empty()) list += ',';
    list += scheme;
  }
  return list;
}

// The address libcurl gets is rebuilt from the split pieces, so its own parser never sees the raw typed
// path; the user name and password travel as separate options and never need escaping.
std::string CurlUrl(const WebAddress& address) {
  const HttpAddress& parts = address.parts;
  return parts.scheme + "://" + parts.host + ":" + std::to_string(parts.port) + address.target;
}

long StallSeconds(long stallTimeoutMs) {
  const long bounded = std::max(stallTimeoutMs, kShortestTimeout);
  const long rounding = bounded % kMillisecondsPerSecond != 0 ? 1 : 0;
  return bounded / kMillisecondsPerSecond + rounding;
}

bool SetLong(CURL* handle, CURLoption option, long value) {
  return Curl().easySetopt(handle, option, value) == CURLE_OK;
}

bool SetText(CURL* handle, CURLoption option, const char* value) {
  return Curl().easySetopt(handle, option, value) == CURLE_OK;
}

bool SetProtocolOptions(CURL* handle, const std::string& url) {
  const std::string protocols = CurlProtocols();
  // Proxy options are left alone: libcurl then follows http_proxy, https_proxy and no_proxy itself.
  return SetText(handle, CURLOPT_URL, url.c_str()) && SetText(handle, CURLOPT_PROTOCOLS_STR, protocols.c_str()) &&
         SetText(handle, CURLOPT_REDIR_PROTOCOLS_STR, protocols.c_str()) &&
         SetLong(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0) && SetLong(handle, CURLOPT_HTTP09_ALLOWED, 0L) &&
         // The target is already canonical and encoded; libcurl must not rewrite it again.
         SetLong(handle, CURLOPT_PATH_AS_IS, 1L) && SetText(handle, CURLOPT_USERAGENT, kUserAgent) &&
         SetLong(handle, CURLOPT_FOLLOWLOCATION, 1L) && SetLong(handle, CURLOPT_MAXREDIRS, long{kMaxRedirections}) &&
         // libcurl refuses a whole reply for a negative or non-numeric Content-Length; the sink reads the
         // length itself and still takes such a body, up to the end of the connection.
         SetLong(handle, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
}

// Set on every fetch, to nothing when the address has none, so no fetch inherits another's credentials.
bool SetCredentials(CURL* handle, const HttpAddress& parts) {
  const bool given = !parts.user.empty() || !parts.password.empty();
  return SetText(handle, CURLOPT_USERNAME, given ? parts.user.c_str() : nullptr) &&
         SetText(handle, CURLOPT_PASSWORD, given ? parts.password.c_str() : nullptr);
}

bool SetTimeouts(CURL* handle, const HttpLimits& limits) {
  // No signals: the fetch runs on the GUI thread, where an alarm would interrupt more than libcurl.
  return SetLong(handle, CURLOPT_NOSIGNAL, 1L) &&
         SetLong(handle, CURLOPT_CONNECTTIMEOUT_MS, std::max(limits.connectTimeoutMs, kShortestTimeout)) &&
         SetLong(handle, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond) &&
         SetLong(handle, CURLOPT_LOW_SPEED_TIME, StallSeconds(limits.stallTimeoutMs)) &&
         SetLong(handle, CURLOPT_TIMEOUT_MS, std::max(limits.totalTimeoutMs, kShortestTimeout));
}

bool SetStallWatch(CURL* handle, StallWatch* watch) {
  return Curl().easySetopt(handle, CURLOPT_XFERINFOFUNCTION, watch ? &StallWatch::OnProgress : nullptr) == CURLE_OK &&
         Curl().easySetopt(handle, CURLOPT_XFERINFODATA, watch) == CURLE_OK &&
         SetLong(handle, CURLOPT_NOPROGRESS, watch ? 0L : 1L);
}

bool SetReceivers(CURL* handle, ResponseSink* sink) {
  return Curl().easySetopt(handle, CURLOPT_HEADERFUNCTION, &ResponseSink::OnHeader) == CURLE_OK &&
         Curl().easySetopt(handle, CURLOPT_HEADERDATA, sink) == CURLE_OK &&
         Curl().easySetopt(handle, CURLOPT_WRITEFUNCTION, &ResponseSink::OnBody) == CURLE_OK &&
         Curl().easySetopt(handle, CURLOPT_WRITEDATA, sink) == CURLE_OK;
}

// Every option a fetch uses is set again here instead of starting from curl_easy_reset: the reset also
// switches off the cookie engine, and switching it back on after each reset leaks memory in libcurl 7.88.
bool SetRequestOptions(CURL* handle, const std::string& url, const HttpAddress& parts, const HttpLimits& limits,
                       ResponseSink& sink) {
  return SetProtocolOptions(handle, url) && SetCredentials(handle, parts) && SetTimeouts(handle, limits) &&
         SetReceivers(handle, &sink);
}

// The body ended: the server closed the connection, or the sink stopped the transfer itself once the
// whole announced body was there (libcurl reports that stop as a write error).
bool TransferEnded(CURLcode result, const ResponseSink& sink) {
  return result == CURLE_OK || (result == CURLE_WRITE_ERROR && sink.HasWholeAnnouncedBody());
}

std::optional<std::vector<std::uint8_t>> Fetch(const WebAddress& address, const HttpLimits& limits) {
  CurlSession& session = CurlSession::Instance();
  const auto lock = session.Lock();
  CURL* handle = session.Open();
  if (handle == nullptr) return std::nullopt;

  ResponseSink sink(limits.maxBodyBytes);
  StallWatch stallWatch{std::chrono::milliseconds(limits.stallTimeoutMs)};
  const bool ready =
      SetRequestOptions(handle, CurlUrl(address), address.parts, limits, sink) && SetStallWatch(handle, &stallWatch);
  const CURLcode result = ready ? session.Curl().easyPerform(handle) : CURLE_FAILED_INIT;
  // The sink and the watch die with this call; the handle must not keep pointing at them.
  SetReceivers(handle, nullptr);
  SetStallWatch(handle, nullptr);
  if (!TransferEnded(result, sink)) return std::nullopt;
  return sink.TakeBody();
}

}  // namespace

std::optional<std::vector<std::uint8_t>> HttpGet(std::string_view address, const HttpLimits& limits) {
  try {
    if (address.empty()) return std::nullopt;
    // The limits apply to the canonical address: "/a/../b" counts as "/b".
    const std::optional<WebAddress> webAddress = WebAddressOf(address);
    if (!webAddress) return std::nullopt;
    return Fetch(*webAddress, limits);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace chatmock::pictures
