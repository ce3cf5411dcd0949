#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "pictures/http/address.h"

namespace chatmock::pictures {

// The schemes a fetch may use, the first request and every redirection alike: no file:, ftp: or the like.
inline constexpr std::string_view kHttpScheme = "http", kHttpsScheme = "https";
inline constexpr std::array kWebSchemes = {kHttpScheme, kHttpsScheme};
// The ports a socket can use; 0, negative ports and those past 65535 are refused, never wrapped.
inline constexpr int kLowestPort = 1, kHighestPort = 65535;

// One address a fetch may request: canonical, split, its scheme a web one and its port usable.
struct WebAddress {
  std::string canonical;  // the address as resolved; a relative Location resolves against it
  HttpAddress parts;      // split from `canonical`, the scheme lower-cased: one of kWebSchemes
  std::string target;     // the request target sent on the wire (see RequestTarget)

  bool IsSecure() const { return parts.scheme == kHttpsScheme; }
};

// The address as every transport requests it: its canonical form split within the limits, then checked
// for scheme (any case) and port; nullopt when any step refuses it.
std::optional<WebAddress> WebAddressOf(std::string_view address);

}  // namespace chatmock::pictures
