#pragma once

namespace chatmock::pictures {

// What every fetch says it is, whichever transport carries it.
inline constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

// A fetch follows at most this many redirections; the next one ends it with no result.
inline constexpr int kMaxRedirections = 10;

}  // namespace chatmock::pictures
