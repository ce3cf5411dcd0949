#include "pictures/http/http_get.h"

#include <algorithm>
#include <string>
#include <utility>

#include "pictures/http/content_length.h"
#include "pictures/http/fetch_rules.h"
#include "pictures/http/response_sink.h"
#include "pictures/http/web_address.h"
#include "pictures/http/wininet/fetch_worker.h"
#include "pictures/http/wininet/internet_session.h"
#include "pictures/http/wininet/redirection.h"
#include "pictures/http/wininet/reply_headers.h"

namespace chatmock::pictures {
namespace {

constexpr char kMethod[] = "GET";
constexpr char kVersion[] = "HTTP/1.0";
constexpr char kAcceptHeader[] = "Accept: */*\r\n\r\n";
constexpr DWORD kAcceptHeaderBytes = sizeof kAcceptHeader - 1;
// Never served from or written to WinINet's cache. WinINet would follow a redirection to any scheme it
// knows, ftp: included, so the fetch follows redirections itself, each target checked as a typed address.
constexpr DWORD kRequestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTO_REDIRECT;
// WinINet may read 0 as "wait for ever"; the shortest real limit keeps every fetch bounded.
constexpr long kShortestTimeoutMs = 1;

DWORD Milliseconds(long limitMs) { return static_cast<DWORD>(std::max(limitMs, kShortestTimeoutMs)); }

// Set on each request: wine's WinINet does not pass what the client handle has down to its requests.
bool SetTimeouts(const WinInetLibrary& api, HINTERNET request, const HttpLimits& limits) {
  DWORD connect = Milliseconds(limits.connectTimeoutMs);
  // A receive that waits this long for a byte fails: the stall limit. Sending a request this small never
  // takes that long unless the peer is gone.
  DWORD stall = Milliseconds(limits.stallTimeoutMs);
  return api.internetSetOption(request, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect) &&
         api.internetSetOption(request, INTERNET_OPTION_SEND_TIMEOUT, &stall, sizeof stall) &&
         api.internetSetOption(request, INTERNET_OPTION_RECEIVE_TIMEOUT, &stall, sizeof stall);
}

// The system's configured proxy, read afresh for each request. A failure only means the request goes
// without it, as it would on a system that configures none.
void UseConfiguredProxy(const WinInetLibrary& api, HINTERNET client, HINTERNET connection) {
  INTERNET_PROXY_INFO proxy{INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr};
  api.internetSetOption(client, INTERNET_OPTION_PROXY, &proxy, sizeof proxy);
  char noCredential[] = "";
  api.internetSetOption(connection, INTERNET_OPTION_PROXY_USERNAME, noCredential, sizeof noCredential);
  api.internetSetOption(connection, INTERNET_OPTION_PROXY_PASSWORD, noCredential, sizeof noCredential);
}

const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

// The port is one WebAddressOf let through, so INTERNET_PORT holds it unwrapped.
InternetHandle Connect(const WinInetLibrary& api, HINTERNET client, const HttpAddress& parts) {
  return OwnInternetHandle(api, api.internetConnect(client, parts.host.c_str(), static_cast<INTERNET_PORT>(parts.port),
                                         OrNull(parts.user), OrNull(parts.password), INTERNET_SERVICE_HTTP, 0, 0));
}

InternetHandle OpenRequest(const WinInetLibrary& api, HINTERNET connection, const WebAddress& address) {
  const DWORD flags = kRequestFlags | (address.IsSecure() ? INTERNET_FLAG_SECURE : 0);
  return OwnInternetHandle(api, api.httpOpenRequest(connection, kMethod, address.target.c_str(), kVersion,
                                         /*referrer=*/nullptr, /*accept types=*/nullptr, flags, 0));
}

// How much to ask InternetReadFile for: what has arrived, up to the read size. A synchronous read waits
// until it has every byte asked for, so asking for more than is there would let a server that trickles
// keep the read from ever coming back to look at the time. 0 when WinINet cannot tell (the stall limit,
// a reset).
DWORD NextReadBytes(const WinInetLibrary& api, HINTERNET request, std::size_t readSize) {
  DWORD available = 0;
  if (!api.internetQueryDataAvailable(request, &available, 0, 0)) return 0;
  // Nothing available means the end of the body: a read of one byte then reports it.
  return static_cast<DWORD>(std::clamp<std::size_t>(available, 1, readSize));
}

// Reads the body in pieces of at most the read size into the sink, until WinINet reports its end.
Body ReadBody(const WinInetLibrary& api, HINTERNET request, const HttpLimits& limits, const std::atomic<bool>& abandoned) {
  ResponseSink sink(limits.maxBodyBytes);
  if (!FeedReplyHead(api, request, sink)) return std::nullopt;
  const std::optional<std::string> lengthText = QueryContentLengthText(api, request);
  const std::size_t readSize = ReadSizeFor(lengthText ? AnnouncedLength(*lengthText) : std::nullopt);
  std::vector<char> buffer(readSize);
  while (!abandoned) {
    const DWORD wanted = NextReadBytes(api, request, buffer.size());
    DWORD received = 0;
    // A failed read (a reset, the stall limit) is a broken body: the bytes so far are not the picture.
    if (wanted == 0 || !api.internetReadFile(request, buffer.data(), wanted, &received)) return std::nullopt;
    if (received == 0) return sink.TakeBody();
    if (!sink.AcceptBodyChunk(std::string_view(buffer.data(), received))) {
      return sink.HasWholeAnnouncedBody() ? sink.TakeBody() : std::nullopt;
    }
  }
  return std::nullopt;
}

// The outcome of one request: the body, or the next address a redirection leads to.
struct Exchange {
  Body body;
  std::optional<std::string> redirection;
};

// Handles close in reverse order: the request before its connection.
Exchange RequestOnce(const InternetClient& client, const WebAddress& address, const HttpLimits& limits,
                     const std::atomic<bool>& abandoned) {
  const WinInetLibrary& api = *client.api;
  const InternetHandle connection = Connect(api, client.handle, address.parts);
  if (!connection) return {};
  UseConfiguredProxy(api, client.handle, connection.get());
  const InternetHandle request = OpenRequest(api, connection.get(), address);
  if (!request || !SetTimeouts(api, request.get(), limits) || abandoned) return {};
  if (!api.httpSendRequest(request.get(), kAcceptHeader, kAcceptHeaderBytes, nullptr, 0) || abandoned) return {};
  ReplyRoute route = RouteOf(api, request.get(), address.canonical);
  if (route.redirected) return {std::nullopt, std::move(route.target)};
  return {ReadBody(api, request.get(), limits, abandoned), std::nullopt};
}

Body FetchFollowingRedirections(const InternetClient& client, WebAddress address, const HttpLimits& limits,
                                const std::atomic<bool>& abandoned) {
  for (int redirections = 0;; ++redirections) {
    Exchange exchange = RequestOnce(client, address, limits, abandoned);
    if (!exchange.redirection) return std::move(exchange.body);
    if (redirections == kMaxRedirections) return std::nullopt;
    std::optional<WebAddress> next = WebAddressOf(*exchange.redirection);
    if (!next) return std::nullopt;
    address = std::move(*next);
  }
}

Body Fetch(WebAddress address, const HttpLimits& limits) {
  const std::optional<InternetClient> client = InternetSession::Instance().Open();
  if (!client) return std::nullopt;
  // The library stays loaded and the client handle open until the process ends, so an abandoned fetch
  // may keep using them.
  return RunWithDeadline(std::chrono::milliseconds(std::max(limits.totalTimeoutMs, kShortestTimeoutMs)),
                         [client = *client, address = std::move(address), limits](const std::atomic<bool>& abandoned) {
                           return FetchFollowingRedirections(client, address, limits, abandoned);
                         });
}

}  // namespace

std::optional<std::vector<std::uint8_t>> HttpGet(std::string_view address, const HttpLimits& limits) {
  try {
    if (address.empty()) return std::nullopt;
    std::optional<WebAddress> webAddress = WebAddressOf(address);
    if (!webAddress) return std::nullopt;
    return Fetch(std::move(*webAddress), limits);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace chatmock::pictures
