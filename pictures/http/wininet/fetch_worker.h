#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace chatmock::pictures {

using Body = std::optional<std::vector<std::uint8_t>>;

// A synchronous fetch. Between its blocking calls it looks at `abandoned` and gives up once it is set:
// nobody waits for its result any more.
using FetchWork = std::function<Body(const std::atomic<bool>& abandoned)>;

// At most this many fetches run at once, abandoned ones still blocked in WinINet included; a fetch that
// finds them all busy fails at once.
inline constexpr int kMaxRunningFetches = 16;

// WinINet limits each connect and each receive, but not a whole transfer: a server that sends a byte
// every few seconds, in the head or in the body, would hold a fetch for ever. So the fetch runs on a
// thread of its own and the caller waits for it at most `limit`; past that the fetch is abandoned and
// nullopt comes back. The abandoned fetch ends by itself when its blocked call returns, with the next
// byte or the receive time-out.
//
// Its handles are not closed from here to break the call off: the thread keeps using the handle values
// until the call returns, and a value closed under it could meanwhile name a handle of the next fetch.
// The work must own everything it uses, as it may outlive this call.
Body RunWithDeadline(std::chrono::milliseconds limit, FetchWork work);

}  // namespace chatmock::pictures
