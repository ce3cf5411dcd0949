// Canonicalising, splitting and the request target, on arbitrary typed text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pictures/http/address.h"
#include "pictures/http/canonical_address.h"

namespace {

// What may stand in a request line as it is sent.
bool SafeOnTheWire(unsigned char c) { return c > 0x20 && c < 0x7F && c != '#'; }

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A path that still holds a "." or ".." segment after canonicalisation would reach the server.
bool HasDotSegment(std::string_view path) {
  const std::string_view beforeQuery = path.substr(0, path.find_first_of("?#"));
  return beforeQuery.find("/./") != std::string_view::npos || beforeQuery.find("/../") != std::string_view::npos ||
         EndsWith(beforeQuery, "/.") || EndsWith(beforeQuery, "/..");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace chatmock::pictures;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // Canonicalising only ever removes, and a canonical address stays as it is.
  const std::string canonical = CanonicalAddress(text);
  if (canonical.size() > text.size()) std::abort();
  if (CanonicalAddress(canonical) != canonical) std::abort();

  for (const std::string_view address : {text, std::string_view(canonical)}) {
    const std::optional<HttpAddress> parts = SplitAddress(address);
    if (!parts) continue;
    const bool withinLimits = parts->host.size() <= kMaxHostLength && parts->path.size() <= kMaxPathLength &&
                              parts->user.size() <= kMaxUserLength && parts->password.size() <= kMaxPasswordLength;
    if (!withinLimits) std::abort();
    if (address.data() == canonical.data() && HasDotSegment(parts->path)) std::abort();
  }
  // Any typed path, split or not, must come out as a request target that cannot break the request line.
  for (const unsigned char c : RequestTarget(text)) {
    if (!SafeOnTheWire(c)) std::abort();
  }
  return 0;
}
