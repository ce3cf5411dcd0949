#pragma once
// The fetch that handlers call: the body of a GET as a byte value.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/values.h"

namespace chatmock {

// The platform's transport: blocks until the transfer ends and returns the
// body whatever the status, or nullopt on any failure.
using HttpTransport = std::optional<std::vector<std::uint8_t>> (*)(std::string_view address);

// The platform's shell installs its transport at start-up.
void SetHttpTransport(HttpTransport transport);

// Blocks until the transfer ends. Returns the body whatever the status, or
// null when no byte arrived, the fetch failed in any way or no transport is installed.
ByteValue HttpGetBytes(TextRef address);

}  // namespace chatmock
