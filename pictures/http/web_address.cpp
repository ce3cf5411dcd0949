/*
 * Turns a typed or redirected address into a WebAddress that a fetch may request. It takes the
 * canonical form and splits it, then refuses ports outside 1..65535. It lower-cases the scheme and
 * keeps only http or https, and finally derives the request target from the path.
 */
#include "pictures/http/web_address.h"

#include <algorithm>
#include <utility>

#include "pictures/http/canonical_address.h"

namespace chatmock::pictures {
namespace {

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

bool IsWebScheme(std::string_view lowerScheme) {
  return std::find(kWebSchemes.begin(), kWebSchemes.end(), lowerScheme) != kWebSchemes.end();
}

bool IsUsablePort(int port) { return port >= kLowestPort && port <= kHighestPort; }

}  // namespace

std::optional<WebAddress> WebAddressOf(std::string_view address) {
  std::string canonical = CanonicalAddress(address);
  std::optional<HttpAddress> parts = SplitAddress(canonical);
  if (!parts || !IsUsablePort(parts->port)) return std::nullopt;
  parts->scheme = LowerCase(parts->scheme);
  if (!IsWebScheme(parts->scheme)) return std::nullopt;
  std::string target = RequestTarget(parts->path);
  return WebAddress{std::move(canonical), std::move(*parts), std::move(target)};
}

}  // namespace chatmock::pictures
