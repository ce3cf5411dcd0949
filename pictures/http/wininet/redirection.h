#pragma once

#include <optional>
#include <string>

#include "pictures/http/wininet/internet_handle.h"

namespace chatmock::pictures {

// What the reply to a sent request means for the fetch.
struct ReplyRoute {
  // A 301, 302, 303, 307 or 308 with a Location: its body is not the answer. Any other reply is the
  // answer, a redirection status without a Location included.
  bool redirected = false;
  // Where a redirection leads, resolved against the address the request went to; nullopt when the
  // Location cannot be resolved, which ends the fetch with no result.
  std::optional<std::string> target;
};

ReplyRoute RouteOf(const WinInetLibrary& api, HINTERNET request, const std::string& requestAddress);

}  // namespace chatmock::pictures
