#include "pictures/http/wininet/redirection.h"

#include <algorithm>
#include <array>

#include "pictures/http/wininet/reply_headers.h"

namespace chatmock::pictures {
namespace {

constexpr std::array<DWORD, 5> kRedirectionStatus = {301, 302, 303, 307, 308};
// Room for the longest address the split accepts (scheme, credentials, host, port and path at their
// limits); a longer one would be refused after resolving anyway.
constexpr DWORD kResolvedAddressBytes = 4096;

bool IsRedirection(DWORD status) {
  return std::find(kRedirectionStatus.begin(), kRedirectionStatus.end(), status) != kRedirectionStatus.end();
}

// A relative Location ("/next", "next", "?q", "//host/x") is read against the address the request went to.
// Nothing is escaped here: the new address goes through the same canonical form and encoding as a typed one.
std::optional<std::string> Resolve(const WinInetLibrary& api, const std::string& base, const std::string& location) {
  std::string resolved(kResolvedAddressBytes, '\0');
  DWORD size = kResolvedAddressBytes;
  if (!api.internetCombineUrl(base.c_str(), location.c_str(), resolved.data(), &size, ICU_NO_ENCODE)) {
    return std::nullopt;
  }
  resolved.resize(std::min<std::size_t>(size, kResolvedAddressBytes - 1));
  return resolved;
}

}  // namespace

ReplyRoute RouteOf(const WinInetLibrary& api, HINTERNET request, const std::string& requestAddress) {
  if (!IsRedirection(QueryStatusCode(api, request))) return {};
  const std::optional<std::string> location = QueryHeaderText(api, request, HTTP_QUERY_LOCATION);
  if (!location || location->empty()) return {};
  return {true, Resolve(api, requestAddress, *location)};
}

}  // namespace chatmock::pictures
