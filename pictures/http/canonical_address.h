#pragma once

#include <string>
#include <string_view>

namespace chatmock::pictures {

// The path with its "." and ".." segments resolved the way a browser resolves them before a request:
// "/qzone/../../50" is "/50", "/a/./b/" is "/a/b/". A ".." never climbs above the root. Everything
// else, escapes and unsafe bytes included, stays exactly as typed.
std::string RemoveDotSegments(std::string_view path);

// The address with the dot segments of its path removed. The query and the fragment keep theirs, and
// nothing is escaped; an address without "://" comes back as typed, for the split to refuse.
std::string CanonicalAddress(std::string_view address);

}  // namespace chatmock::pictures
