// The one rule both transports apply to a typed address and to every redirection target: the canonical
// form within the limits, a web scheme in any case, and a port a socket can use.

#include "pictures/http/web_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace chatmock::pictures {
namespace {

// What an accepted address must break into. canonical is the whole address after dot segments are
// resolved; target is what the request line asks for.
struct Requested {
  std::string canonical;
  std::string scheme;
  std::string host;
  int port;
  std::string target;
  bool secure;
};

struct WebCase {
  std::string name;
  std::string address;
  std::optional<Requested> expected;  // nullopt: refused
};

void PrintTo(const WebCase& c, std::ostream* out) { *out << c.name; }

// Accepted cases first, refused after. Dot segments resolve in the path only: "/qzone/../../50"
// becomes "/50", while "/../" in the query stays. The fragment stays in canonical but is cut from
// target, where a blank becomes %20 and high bytes are percent-encoded too. Only the scheme part
// is lowered; canonical keeps "HtTpS" and host keeps "H". 65616 is refused although 65616 - 65536
// = 80. kMaxPathLength characters after "/" exceed the path limit.
std::vector<WebCase> WebCases() {
  return {
      {"Http", "http://qlogo.store.qq.com/qzone/1/1/50",
       Requested{"http://qlogo.store.qq.com/qzone/1/1/50", "http", "qlogo.store.qq.com", 80, "/qzone/1/1/50", false}},
      {"HttpsIsSecure", "https://h/a", Requested{"https://h/a", "https", "h", 443, "/a", true}},
      {"SchemeInAnyCaseIsLowered", "HtTpS://H:8443/a",
       Requested{"HtTpS://H:8443/a", "https", "H", 8443, "/a", true}},
      {"DotSegmentsResolvedBeforeEverything", "http://h/qzone/../../50?x=/../#f",
       Requested{"http://h/50?x=/../#f", "http", "h", 80, "/50?x=/../", false}},
      {"TargetEncodedFragmentCut", "http://h/a b\xC4\xE3#top",
       Requested{"http://h/a b\xC4\xE3#top", "http", "h", 80, "/a%20b%C4%E3", false}},
      {"LowestPort", "http://h:1/", Requested{"http://h:1/", "http", "h", 1, "/", false}},
      {"HighestPort", "http://h:65535/", Requested{"http://h:65535/", "http", "h", 65535, "/", false}},

      {"PortZero", "http://h:0/", std::nullopt},
      {"PortPastTheTcpRange", "http://h:65536/", std::nullopt},
      {"PortThatWouldWrapToEighty", "http://h:65616/", std::nullopt},
      {"NegativePort", "http://h:-80/", std::nullopt},
      {"Ftp", "ftp://h/file", std::nullopt},
      {"FtpOnTheHttpPort", "ftp://h:80/file", std::nullopt},
      {"File", "file:///etc/passwd", std::nullopt},
      {"UnknownScheme", "gopher://h:70/", std::nullopt},
      {"SchemeWithBlank", " http://h/", std::nullopt},
      {"NoScheme", "h/path", std::nullopt},
      {"PathPastItsLimit", "http://h/" + std::string(kMaxPathLength, 'p'), std::nullopt},
      {"Empty", "", std::nullopt},
  };
}

class WebAddressTest : public ::testing::TestWithParam<WebCase> {};

TEST_P(WebAddressTest, ChecksSchemeAndPortOfTheCanonicalAddress) {
  const std::optional<WebAddress> address = WebAddressOf(GetParam().address);
  const std::optional<Requested>& expected = GetParam().expected;
  // Acceptance must match first. A refused case ends right after, since there are no parts to
  // compare.
  ASSERT_EQ(address.has_value(), expected.has_value());
  if (!expected) return;
  EXPECT_EQ(address->canonical, expected->canonical);
  EXPECT_EQ(address->parts.scheme, expected->scheme);
  EXPECT_EQ(address->parts.host, expected->host);
  EXPECT_EQ(address->parts.port, expected->port);
  EXPECT_EQ(address->target, expected->target);
  // Secure follows the lowered scheme: "https" gives true and default port 443, "http" gives false
  // and 80.
  EXPECT_EQ(address->IsSecure(), expected->secure);
}

INSTANTIATE_TEST_SUITE_P(Addresses, WebAddressTest, ::testing::ValuesIn(WebCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace chatmock::pictures
