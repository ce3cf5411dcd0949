#include "pictures/http/canonical_address.h"

#include <algorithm>

namespace chatmock::pictures {
namespace {

constexpr std::string_view kSchemeSeparator = "://";
// Characters that end the authority; whatever follows belongs to the path.
constexpr std::string_view kAuthorityEnd = "/?#";
// Characters that end the path: the query and the fragment keep their dots.
constexpr std::string_view kPathEnd = "?#";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Drops the last segment of what was written so far, with the '/' in front of it.
void DropLastSegment(std::string& output) {
  const std::size_t slash = output.rfind('/');
  output.erase(slash == std::string::npos ? 0 : slash);
}

// Moves the first segment of input, with its leading '/', to output.
void MoveFirstSegment(std::string_view& input, std::string& output) {
  const std::size_t end = std::min(input.find('/', 1), input.size());
  output.append(input.substr(0, end));
  input.remove_prefix(end);
}

}  // namespace

// The steps of RFC 3986, section 5.2.4, one rule per branch in the order it gives them.
std::string RemoveDotSegments(std::string_view path) {
  std::string output;
  output.reserve(path.size());
  std::string_view input = path;
  while (!input.empty()) {
    if (StartsWith(input, "../")) {
      input.remove_prefix(3);
    } else if (StartsWith(input, "./")) {
      input.remove_prefix(2);
    } else if (StartsWith(input, "/./")) {
      input.remove_prefix(2);
    } else if (input == "/.") {
      input = "/";
    } else if (StartsWith(input, "/../")) {
      input.remove_prefix(3);
      DropLastSegment(output);
    } else if (input == "/..") {
      input = "/";
      DropLastSegment(output);
    } else if (input == "." || input == "..") {
      input = {};
    } else {
      MoveFirstSegment(input, output);
    }
  }
  return output;
}

std::string CanonicalAddress(std::string_view address) {
  const std::size_t separator = address.find(kSchemeSeparator);
  if (separator == std::string_view::npos) return std::string(address);
  const std::size_t authorityStart = separator + kSchemeSeparator.size();
  const std::size_t pathStart = std::min(address.find_first_of(kAuthorityEnd, authorityStart), address.size());
  const std::size_t pathEnd = std::min(address.find_first_of(kPathEnd, pathStart), address.size());

  std::string canonical(address.substr(0, pathStart));
  canonical += RemoveDotSegments(address.substr(pathStart, pathEnd - pathStart));
  canonical += address.substr(pathEnd);
  return canonical;
}

}  // namespace chatmock::pictures
