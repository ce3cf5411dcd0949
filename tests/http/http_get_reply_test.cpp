// How replies turn into results: whole bodies come back whatever the status, anything broken, refused,
// stalled or oversized gives no result.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "pictures/http/http_get.h"
#include "tests/http/loopback_fixture.h"

namespace chatmock::pictures::loopback {
namespace {

using std::chrono::milliseconds;

// Long enough that a client which has not given up is still waiting when the pause would end.
constexpr milliseconds kLongPause{4000};
// 1 << 20 is 1,048,576 bytes, far below the production 16 MiB, so the cases that cross the limit
// only need to send about one mebibyte to be refused.
constexpr std::size_t kShortBodyLimit = 1 << 20;

// A non-empty error page, so the 404 case shows that a status outside 2xx still hands back its
// bytes; its size becomes the announced Content-Length.
const std::string kNotFoundPage = "<html><body><h1>404 Not Found</h1></body></html>";
// Several times the 10240 bytes reserved for a body of unknown length.
const std::string kLargeBody = [] {
  // Byte i is 'a' + i % 26 (byte 0 'a', byte 27 'b'), so a lost, doubled or reordered chunk
  // changes the comparison, and the loop leaves no NUL byte behind.
  std::string body(50'000, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
  return body;
}();

// One successful reply: the scripts given to ScriptedServer (one entry per request the fetch is
// expected to make, redirects first) and the exact bytes HttpGet must return.
struct BodyCase {
  std::string name;
  std::vector<ConnectionScript> scripts;
  std::string body;
};

// Prints just the case name in gtest output rather than the scripts and body.
void PrintTo(const BodyCase& c, std::ostream* out) { *out << c.name; }

// Joins the loopback fixture to value parameters, so each BodyCase gets its own ScriptedServer
// built in the test body.
class HttpGetBodyTest : public LoopbackTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(HttpGetBodyTest, ReturnsTheWholeBody) {
  ScriptedServer server(GetParam().scripts);
  // The one-argument HttpGet uses the default limits, which nothing in these cases comes close to.
  const auto body = HttpGet(server.Url("/picture"));
  ASSERT_TRUE(body.has_value());
  // The expected string for the binary case is built with an explicit length of 8, so its NUL
  // bytes take part in the comparison too.
  EXPECT_EQ(AsText(*body), GetParam().body);
}

// The redirect reply has a 5-byte body, "moved", with a matching Content-Length, so the client can
// finish reading it before it follows Location; the status line is a parameter so one helper
// covers 301, 302, 303 and 307.
ConnectionScript Redirect(std::string_view status, std::string_view location) {
  return Answer(Reply(status, "Location: " + std::string(location) + "\r\nContent-Length: 5\r\n", "moved"));
}

// The odd lengths here are all read to the close of the connection: -5, -1, "unknown", and forty
// zeros before a 6 (41 characters) each give the whole body. A length of 5 in front of
// "HelloWorld" keeps only "Hello". Ten redirections followed in a row still succeed, and the
// eleventh is refused in RedirectionsStopAfterTen. The case name is also the gtest parameter name,
// so it has to stay a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Replies, HttpGetBodyTest,
    ::testing::Values(
        BodyCase{"Announced", {Answer(OkReply("GIF89a"))}, "GIF89a"},
        BodyCase{"BinaryWithNulBytes",
                 {Answer(OkReply(std::string("\x89PNG\0\0\r\n", 8)))},
                 std::string("\x89PNG\0\0\r\n", 8)},
        BodyCase{
            "NotFoundPageAsBytes",
            {Answer(Reply("HTTP/1.0 404 Not Found",
                          "Content-Type: text/html\r\nContent-Length: " + std::to_string(kNotFoundPage.size()) + "\r\n",
                          kNotFoundPage))},
            kNotFoundPage},
        BodyCase{"ServerErrorPageAsBytes", {Answer(Reply("HTTP/1.1 500 Oops", "", "broken"))}, "broken"},
        BodyCase{"UnannouncedInPausedChunks",
                 {ConnectionScript{{ReplyStep{"HTTP/1.0 200 OK\r\n\r\n", milliseconds{30}},
                                    ReplyStep{"first,", milliseconds{30}}, ReplyStep{"second,", milliseconds{30}},
                                    ReplyStep{"third"}}}},
                 "first,second,third"},
        BodyCase{"HeadersSplitAcrossChunks",
                 {ConnectionScript{{ReplyStep{"HTTP/1.0 200 OK\r\nContent-Le", milliseconds{30}},
                                    ReplyStep{"ngth: 4\r\n\r\nbo", milliseconds{30}}, ReplyStep{"dy"}}}},
                 "body"},
        BodyCase{"NegativeLengthBodyRead",
                 {Answer(Reply("HTTP/1.0 200 OK", "Content-Length: -5\r\n", "GIF89a"))},
                 "GIF89a"},
        BodyCase{"NotANumberLengthBodyRead",
                 {Answer(Reply("HTTP/1.0 200 OK", "Content-Length: unknown\r\n", "GIF89a"))},
                 "GIF89a"},
        BodyCase{"LengthTooLongForItsBufferBodyRead",
                 {Answer(Reply("HTTP/1.0 200 OK", "Content-Length: " + std::string(40, '0') + "6\r\n", "GIF89a"))},
                 "GIF89a"},
        BodyCase{"NegativeLengthBodyPastTheDefaultReadSizeRead",
                 {Answer(Reply("HTTP/1.0 200 OK", "Content-Length: -1\r\n", kLargeBody))},
                 kLargeBody},
        BodyCase{"NegativeLengthAfterRedirectionBodyRead",
                 {Redirect("HTTP/1.0 302 Found", "/next"),
                  Answer(Reply("HTTP/1.0 200 OK", "Content-Length: -1\r\n", "there"))},
                 "there"},
        BodyCase{"LongerThanAnnouncedIsCut",
                 {Answer(Reply("HTTP/1.0 200 OK", "Content-Length: 5\r\n", "HelloWorld"))},
                 "Hello"},
        BodyCase{"MovedPermanentlyFollowed",
                 {Redirect("HTTP/1.0 301 Moved Permanently", "/next"), Answer(OkReply("there"))},
                 "there"},
        BodyCase{"FoundFollowed", {Redirect("HTTP/1.0 302 Found", "/next"), Answer(OkReply("there"))}, "there"},
        BodyCase{"SeeOtherFollowed", {Redirect("HTTP/1.1 303 See Other", "/next"), Answer(OkReply("there"))}, "there"},
        BodyCase{"TemporaryRedirectFollowed",
                 {Redirect("HTTP/1.1 307 Temporary Redirect", "/next"), Answer(OkReply("there"))},
                 "there"},
        BodyCase{
            "TenRedirectionsFollowed",
            {Redirect("HTTP/1.0 302 Found", "/1"), Redirect("HTTP/1.0 302 Found", "/2"),
             Redirect("HTTP/1.0 302 Found", "/3"), Redirect("HTTP/1.0 302 Found", "/4"),
             Redirect("HTTP/1.0 302 Found", "/5"), Redirect("HTTP/1.0 302 Found", "/6"),
             Redirect("HTTP/1.0 302 Found", "/7"), Redirect("HTTP/1.0 302 Found", "/8"),
             Redirect("HTTP/1.0 302 Found", "/9"), Redirect("HTTP/1.0 302 Found", "/10"), Answer(OkReply("eleventh"))},
            "eleventh"}),
    [](const auto& info) { return info.param.name; });

// A reply that must give no result. The limits field left as {} means the default HttpLimits, the
// production values.
struct FailureCase {
  std::string name;
  std::vector<ConnectionScript> scripts;
  HttpLimits limits;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class HttpGetFailureTest : public LoopbackTest, public ::testing::WithParamInterface<FailureCase> {};

// Only the absence of a result is checked; how long the fetch took or what the server saw is left
// to the dedicated tests below.
TEST_P(HttpGetFailureTest, GivesNoResult) {
  ScriptedServer server(GetParam().scripts);
  EXPECT_FALSE(HttpGet(server.Url("/picture"), GetParam().limits).has_value());
}

// Only the stall limit is set, to 1 s, which is well under kLongPause (4 s), so a stall ends the
// fetch while the server is still pausing; the other fields keep their defaults.
HttpLimits StallLimits() { return HttpLimits{.stallTimeoutMs = 1000}; }

// Sends the bytes, pauses 50 ms, then ends with Ending::kReset, so the body is cut off in the
// middle rather than finished.
ConnectionScript ResetAfter(std::string bytes) {
  return ConnectionScript{{ReplyStep{std::move(bytes), milliseconds{50}}}, Ending::kReset};
}

// Headers, then one byte per pause: always faster than the stall limit, never done in time.
ConnectionScript Trickle(std::size_t bytes, milliseconds pause) {
  // The headers come first without a pause, so the fetch counts as started at once.
  ConnectionScript script{{ReplyStep{"HTTP/1.0 200 OK\r\n\r\n"}}};
  // Appends one step per byte, each sending "x" and then pausing: Trickle(40, 100 ms) takes about
  // 4 s in all, while any single gap is 100 ms.
  script.steps.insert(script.steps.end(), bytes, ReplyStep{"x", pause});
  return script;
}

// Empty bodies give no result whatever the status. A redirect to itself loops until the redirect
// limit. StallBeforeReply pauses 4 s against a 1 s stall limit. The trickle needs about 4 s but
// has only a 700 ms total limit. Each over-limit case is exactly one byte past kShortBodyLimit,
// once unannounced and once announced.
INSTANTIATE_TEST_SUITE_P(
    Replies, HttpGetFailureTest,
    ::testing::Values(
        FailureCase{"AnnouncedEmptyBody", {Answer(OkReply(""))}, {}},
        FailureCase{"UnannouncedEmptyBody", {Answer("HTTP/1.0 200 OK\r\n\r\n")}, {}},
        FailureCase{"EmptyNotFound", {Answer("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n")}, {}},
        FailureCase{"ClosedWithoutReply", {Answer("")}, {}},
        FailureCase{"NotHttpAtAll", {Answer("SSH-2.0-OpenSSH_9.2\r\nGIF89a")}, {}},
        FailureCase{"HeadersNeverEnd", {Answer("HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\n")}, {}},
        FailureCase{"ResetInAnnouncedBody",
                    {ResetAfter("HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(300, 'x'))},
                    {}},
        FailureCase{"ResetInUnannouncedBody", {ResetAfter("HTTP/1.0 200 OK\r\n\r\n" + std::string(300, 'x'))}, {}},
        FailureCase{"ShorterThanAnnounced",
                    {Answer("HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(300, 'x'))},
                    {}},
        FailureCase{"RedirectToFile", {Redirect("HTTP/1.0 302 Found", "file:///etc/passwd")}, {}},
        FailureCase{"RedirectLoop", {Redirect("HTTP/1.0 302 Found", "/picture")}, {}},
        FailureCase{"StallBeforeReply", {ConnectionScript{{ReplyStep{"", kLongPause}}}}, StallLimits()},
        FailureCase{"TrickleEndedByTotalTime", {Trickle(40, milliseconds{100})}, HttpLimits{.totalTimeoutMs = 700}},
        FailureCase{"UnannouncedBodyOverLimit",
                    {Answer("HTTP/1.0 200 OK\r\n\r\n" + std::string(kShortBodyLimit + 1, 'x'))},
                    HttpLimits{.maxBodyBytes = kShortBodyLimit}},
        FailureCase{"AnnouncedBodyOverLimit",
                    {Answer(OkReply(std::string(kShortBodyLimit + 1, 'x')))},
                    HttpLimits{.maxBodyBytes = kShortBodyLimit}}),
    [](const auto& info) { return info.param.name; });

// RefusingPort supplies a port where the connection attempt itself fails, so no server is
// involved.
TEST_F(LoopbackTest, RefusedConnectionGivesNoResult) {
  RefusingPort port;
  EXPECT_FALSE(HttpGet("http://127.0.0.1:" + std::to_string(port.Port()) + "/picture").has_value());
}

// Exactly kShortBodyLimit bytes, sent unannounced, still come back: the limit is inclusive, and
// one byte more is refused in UnannouncedBodyOverLimit.
TEST_F(LoopbackTest, BodyExactlyAtTheLimitIsReturned) {
  const std::string picture(kShortBodyLimit, 'x');
  ScriptedServer server(Answer("HTTP/1.0 200 OK\r\n\r\n" + picture));
  const auto body = HttpGet(server.Url("/picture"), HttpLimits{.maxBodyBytes = kShortBodyLimit});
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(body->size(), picture.size());
}

// The client hangs up during the server's pause: it gave up on the announcement, not on the bytes.
TEST_F(LoopbackTest, OversizedAnnouncementRefusedBeforeTheBody) {
  // The headers announce limit + 1 bytes, then the server pauses 4 s before sending the body; the
  // announced length alone must be enough for the client to give up.
  ScriptedServer server(ConnectionScript{
      {ReplyStep{"HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(kShortBodyLimit + 1) + "\r\n\r\n", kLongPause},
       ReplyStep{std::string(kShortBodyLimit + 1, 'x')}}});
  EXPECT_FALSE(HttpGet(server.Url("/picture"), HttpLimits{.maxBodyBytes = kShortBodyLimit}).has_value());
  // Finish reports whether the client hung up during the pause, which separates refusing the
  // announcement from refusing the bytes after they arrived.
  EXPECT_TRUE(server.Finish().clientLeftDuringPause);
}

TEST_F(LoopbackTest, StalledServerIsLeftByTheClient) {
  // The headers arrive and then 4 s of silence against a 1 s stall limit; "late" is only sent if
  // the client is still there.
  ScriptedServer server(ConnectionScript{{ReplyStep{"HTTP/1.0 200 OK\r\n\r\n", kLongPause}, ReplyStep{"late"}}});
  EXPECT_FALSE(HttpGet(server.Url("/picture"), StallLimits()).has_value());
  EXPECT_TRUE(server.Finish().clientLeftDuringPause);
}

// libcurl's low-speed check averages over seconds; a few bytes and then
// silence must still end at the stall limit, not at the total one.
TEST_F(LoopbackTest, SilenceAfterSomeBodyIsLeftAtTheStallLimit) {
  ScriptedServer server(ConnectionScript{{ReplyStep{"HTTP/1.0 200 OK\r\n\r\nGIF89a", kLongPause}, ReplyStep{"late"}}});
  // The 60 s total limit leaves only the stall limit able to end the fetch before the 4 s pause is
  // over.
  EXPECT_FALSE(HttpGet(server.Url("/picture"), HttpLimits{.stallTimeoutMs = 1000, .totalTimeoutMs = 60'000}).has_value());
  EXPECT_TRUE(server.Finish().clientLeftDuringPause);
}

// The fetch stops at the announced end itself: a server that keeps the connection open after the body
// does not hold the window.
TEST_F(LoopbackTest, AnnouncedBodyEndsTheFetchBeforeTheServerCloses) {
  // The whole announced body arrives at once, then the connection stays open for 4 s; with both
  // limits at 60 s, only stopping at the announced end lets the client leave during the pause.
  ScriptedServer server(ConnectionScript{{ReplyStep{"HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nHello", kLongPause}}});
  const auto body = HttpGet(server.Url("/picture"), HttpLimits{.stallTimeoutMs = 60'000, .totalTimeoutMs = 60'000});
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(AsText(*body), "Hello");
  EXPECT_TRUE(server.Finish().clientLeftDuringPause);
}

TEST_F(LoopbackTest, AnnouncedLengthIsReservedUpFront) {
  const std::string picture(100, 'p');
  ScriptedServer server(Answer(OkReply(picture)));
  const auto body = HttpGet(server.Url("/picture"));
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(body->size(), 100u);
  // For 100 announced bytes the capacity is 101, the announced length plus one, which shows the
  // buffer was sized from Content-Length before reading.
  EXPECT_EQ(body->capacity(), 101u);
}

TEST_F(LoopbackTest, RedirectToAnotherServerIsFollowedWithoutReferer) {
  // target is on a different port from origin, so the redirect points at another server.
  ScriptedServer target(Answer(OkReply("moved picture")));
  ScriptedServer origin(Redirect("HTTP/1.0 302 Found", target.Url("/new/place")));
  const auto body = HttpGet(origin.Url("/old/place"));
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(AsText(*body), "moved picture");
  const ServerLog log = target.Finish();
  ASSERT_EQ(log.requests.size(), 1u);
  EXPECT_EQ(RequestLine(log.requests[0]), "GET /new/place HTTP/1.0");
  // The target logs exactly one request for the new path, and that request has no Referer header
  // at all.
  EXPECT_EQ(log.requests[0].find("Referer"), std::string::npos) << log.requests[0];
}

TEST_F(LoopbackTest, RedirectionsStopAfterTen) {
  // Every request gets a redirect back to /again, so the chain only ends at the client's limit.
  ScriptedServer server(Redirect("HTTP/1.0 302 Found", "/again"));
  EXPECT_FALSE(HttpGet(server.Url("/again")).has_value());
  // Eleven requests arrive: the first one plus ten redirections that were followed; the eleventh
  // redirect is not followed.
  EXPECT_EQ(server.Finish().requests.size(), 11u);
}

// A listening server stands behind the ftp: address, so following it would show as a connection.
TEST_F(LoopbackTest, RedirectToFtpIsNotFollowed) {
  // A listener that answers like an FTP greeting; following the redirect would leave a logged
  // connection here.
  ScriptedServer ftp(Answer("220 ready\r\n"));
  ScriptedServer origin(
      Redirect("HTTP/1.0 301 Moved Permanently", "ftp://127.0.0.1:" + std::to_string(ftp.Port()) + "/"));
  EXPECT_FALSE(HttpGet(origin.Url("/picture")).has_value());
  EXPECT_TRUE(ftp.Finish().requests.empty());
}

TEST_F(LoopbackTest, RedirectToFileIsNotFollowedAnywhere) {
  // The second script would only be played if the client made another request after the file:
  // redirect; a single logged request shows it did not.
  ScriptedServer server(std::vector{Redirect("HTTP/1.0 302 Found", "file:///etc/passwd"), Answer(OkReply("no"))});
  EXPECT_FALSE(HttpGet(server.Url("/picture")).has_value());
  EXPECT_EQ(server.Finish().requests.size(), 1u);
}

}  // namespace
}  // namespace chatmock::pictures::loopback
