/*
 * Tests ResponseSink, which builds a reply body from header lines and body chunks given in
 * libcurl's callback order, within a byte limit. One parameterised suite checks how much buffer
 * the Content-Length header makes it reserve. Another checks which body results and whether the
 * sink ends the transfer itself. Further tests cover the limit, empty bodies and the counts the
 * static callbacks report. Every sink is fresh, limited to kLimit bytes.
 */
#include "pictures/http/response_sink.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace chatmock::pictures {
namespace {

// Small enough to cross in a test: exactly 1000 bytes are allowed, 1001 are refused.
constexpr std::size_t kLimit = 1000;

struct ReserveCase {
  std::string name;
  std::vector<std::string> headerLines;
  std::size_t bodyBytes;
  std::size_t capacity;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ReserveCase& c, std::ostream* out) { *out << c.name; }

class ResponseSinkReserveTest : public ::testing::TestWithParam<ReserveCase> {};

// The capacity of the returned body shows how much was reserved before the first chunk arrived.
TEST_P(ResponseSinkReserveTest, ReservesOnceFromTheAnnouncedLength) {
  ResponseSink sink(kLimit);
  // Lines go in as received, CR LF included. A refused line would make the expected capacity
  // meaningless, so it fails the case.
  for (const std::string& line : GetParam().headerLines) ASSERT_TRUE(sink.AcceptHeaderLine(line)) << line;
  // Whether the sink then asks to stop is the business of ResponseSinkBodyTest.
  sink.AcceptBodyChunk(std::string(GetParam().bodyBytes, 'b'));
  const auto body = sink.TakeBody();
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(body->size(), GetParam().bodyBytes);
  // Expected capacity is the announced length plus one, e.g. 100 gives 101. A missing, zero,
  // negative or unusable length gives 10240. In LengthTooLongForBufferDefault, 28 zeros plus
  // "1234" make 32 characters, which is ignored although its value is only 1234.
  // EarlierReplyForgotten shows that a second status line drops the 302's length.
  EXPECT_EQ(body->capacity(), GetParam().capacity);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ResponseSinkReserveTest,
    ::testing::Values(
        ReserveCase{"AnnouncedPlusOne", {"HTTP/1.0 200 OK\r\n", "Content-Length: 100\r\n", "\r\n"}, 100, 101},
        ReserveCase{"NameAnyCaseValueBlanksIgnored", {"HTTP/1.0 200 OK\r\n", "content-LENGTH:   42  \r\n"}, 42, 43},
        ReserveCase{"NoLengthDefault", {"HTTP/1.0 200 OK\r\n", "Content-Type: image/gif\r\n"}, 5, 10240},
        ReserveCase{"ZeroLengthDefault", {"HTTP/1.0 200 OK\r\n", "Content-Length: 0\r\n"}, 5, 10240},
        ReserveCase{"NegativeLengthDefault", {"HTTP/1.0 200 OK\r\n", "Content-Length: -7\r\n"}, 5, 10240},
        ReserveCase{"LengthTooLongForBufferDefault",
                    {"HTTP/1.0 200 OK\r\n", "Content-Length: " + std::string(28, '0') + "1234\r\n"},
                    5,
                    10240},
        ReserveCase{"SimilarHeaderNameIgnored", {"HTTP/1.0 200 OK\r\n", "X-Content-Length: 100\r\n"}, 5, 10240},
        ReserveCase{"EarlierReplyForgotten",
                    {"HTTP/1.0 302 Found\r\n", "Content-Length: 100\r\n", "\r\n", "HTTP/1.0 200 OK\r\n", "\r\n"},
                    5,
                    10240}),
    [](const auto& info) { return info.param.name; });

struct BodyCase {
  std::string name;
  std::vector<std::string> headerLines;
  std::vector<std::string> chunks;
  std::optional<std::string> body;  // nullopt: no result
  // True only when the announced length is reached with the last chunk, so the sink ends the
  // transfer before the connection closes.
  bool stopsAfterLastChunk;         // the sink itself ends the transfer
};

void PrintTo(const BodyCase& c, std::ostream* out) { *out << c.name; }

class ResponseSinkBodyTest : public ::testing::TestWithParam<BodyCase> {};

// The chunks go in until the sink asks to stop; a stop before the last chunk fails the case.
TEST_P(ResponseSinkBodyTest, KeepsTheBodyTheHeadersDescribe) {
  const BodyCase& c = GetParam();
  ResponseSink sink(kLimit);
  for (const std::string& line : c.headerLines) ASSERT_TRUE(sink.AcceptHeaderLine(line)) << line;
  for (std::size_t i = 0; i < c.chunks.size(); ++i) {
    const bool last = i + 1 == c.chunks.size();
    // AcceptBodyChunk returns whether the transfer should go on.
    const bool goesOn = sink.AcceptBodyChunk(c.chunks[i]);
    if (!last) {
      ASSERT_TRUE(goesOn) << "stopped at chunk " << i;
    } else {
      EXPECT_EQ(goesOn, !c.stopsAfterLastChunk);
    }
  }
  // Reaching the whole announced body and stopping by itself go together in every case.
  EXPECT_EQ(sink.HasWholeAnnouncedBody(), c.stopsAfterLastChunk);
  const auto body = sink.TakeBody();
  // A body short of its length gives no result, e.g. 5 of 10 announced bytes. Bytes past the
  // length are dropped, so "HelloWorld" with length 5 keeps "Hello". "3px" counts as 3, and
  // chunked transfer coding ignores Content-Length.
  ASSERT_EQ(body.has_value(), c.body.has_value());
  if (body) {
    EXPECT_EQ(std::string(body->begin(), body->end()), *c.body);
  }
}

// The status line most cases begin with, CR LF included as received.
const std::string kStatus = "HTTP/1.0 200 OK\r\n";

INSTANTIATE_TEST_SUITE_P(
    Replies, ResponseSinkBodyTest,
    ::testing::Values(
        BodyCase{"NoLengthEndsWithTheConnection", {kStatus}, {"abc", "de"}, "abcde", false},
        BodyCase{"NegativeLengthBodyKept", {kStatus, "Content-Length: -5\r\n"}, {"abc", "de"}, "abcde", false},
        BodyCase{"NotANumberBodyKept", {kStatus, "Content-Length: many\r\n"}, {"abc", "de"}, "abcde", false},
        BodyCase{"ZeroReadsLikeNoLength", {kStatus, "Content-Length: 0\r\n"}, {"abc"}, "abc", false},
        BodyCase{"TooLongForItsBufferBodyKept",
                 {kStatus, "Content-Length: " + std::string(31, '0') + "3\r\n"},
                 {"abc", "de"},
                 "abcde",
                 false},
        BodyCase{"AnnouncedLengthEndsTheBody", {kStatus, "Content-Length: 5\r\n"}, {"abc", "de"}, "abcde", true},
        BodyCase{"BytesPastTheLengthDropped", {kStatus, "Content-Length: 5\r\n"}, {"HelloWorld"}, "Hello", true},
        BodyCase{"LeadingNumberIsTheLength", {kStatus, "Content-Length: 3px\r\n"}, {"abcdef"}, "abc", true},
        BodyCase{"ShortOfTheLengthIsNoResult", {kStatus, "Content-Length: 10\r\n"}, {"abc", "de"}, std::nullopt,
                 false},
        BodyCase{"TransferCodingOverridesTheLength",
                 {kStatus, "Content-Length: 3\r\n", "Transfer-Encoding: chunked\r\n"},
                 {"abcdef"},
                 "abcdef",
                 false},
        BodyCase{"RedirectionsLengthForgotten",
                 {"HTTP/1.0 302 Found\r\n", "Content-Length: 3\r\n", "\r\n", kStatus, "\r\n"},
                 {"abcdef"},
                 "abcdef",
                 false}),
    [](const auto& info) { return info.param.name; });

// The announced length is checked against the limit as soon as its header arrives. 1000 equals the
// limit and is accepted; 1001 is refused before any body byte.
TEST(ResponseSinkLimit, RefusesAnAnnouncedBodyOverTheLimitBeforeAnyByte) {
  ResponseSink atLimit(kLimit);
  EXPECT_TRUE(atLimit.AcceptHeaderLine("Content-Length: 1000\r\n"));
  ResponseSink overLimit(kLimit);
  EXPECT_FALSE(overLimit.AcceptHeaderLine("Content-Length: 1001\r\n"));
}

// 600 plus 400 reaches the limit exactly and is still accepted. The one further byte makes 1001
// and is refused.
TEST(ResponseSinkLimit, RefusesTheChunkThatPassesTheLimit) {
  ResponseSink sink(kLimit);
  ASSERT_TRUE(sink.AcceptBodyChunk(std::string(600, 'a')));
  ASSERT_TRUE(sink.AcceptBodyChunk(std::string(400, 'b')));
  EXPECT_FALSE(sink.AcceptBodyChunk("c"));
}

// A single chunk of 1001 bytes is refused whole, and nothing is kept, so TakeBody gives no result.
TEST(ResponseSinkLimit, RefusesAChunkLargerThanTheWholeLimit) {
  ResponseSink sink(kLimit);
  EXPECT_FALSE(sink.AcceptBodyChunk(std::string(kLimit + 1, 'a')));
  EXPECT_FALSE(sink.TakeBody().has_value());
}

// An empty chunk is accepted, but a body of zero bytes gives no result.
TEST(ResponseSinkBody, EmptyBodyIsNoResult) {
  ResponseSink sink(kLimit);
  ASSERT_TRUE(sink.AcceptHeaderLine("HTTP/1.0 200 OK\r\n"));
  ASSERT_TRUE(sink.AcceptBodyChunk(""));
  EXPECT_FALSE(sink.TakeBody().has_value());
}

TEST(ResponseSinkBody, ChunksArriveInOrderInOneBuffer) {
  ResponseSink sink(kLimit);
  // The empty chunk in the middle adds nothing. The two bytes show non-text bytes are kept; chunks
  // are C strings here, so none may hold a zero byte.
  for (const char* chunk : {"GIF", "89a", "", "\x01\x02"}) ASSERT_TRUE(sink.AcceptBodyChunk(chunk));
  const auto body = sink.TakeBody();
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(std::string(body->begin(), body->end()), "GIF89a\x01\x02");
}

// libcurl reads any count other than the one it passed as "stop".
TEST(ResponseSinkCallbacks, ReportTheFullCountOrStop) {
  ResponseSink sink(kLimit);
  char line[] = "Content-Length: 5000\r\n";
  // Size 1 times sizeof line - 1 leaves out the terminating zero. A length of 5000 exceeds the
  // limit, so the callback reports 0, which stops libcurl.
  EXPECT_EQ(ResponseSink::OnHeader(line, 1, sizeof line - 1, &sink), 0u);

  ResponseSink accepting(kLimit);
  char chunk[] = "abcdef";
  // 2 items of 3 bytes: accepting reports the full 6.
  EXPECT_EQ(ResponseSink::OnBody(chunk, 2, 3, &accepting), 6u);
  std::vector<char> tooMuch(kLimit, 'x');
  // The sink already holds 6 bytes; 1000 more would make 1006, past the limit, so the callback
  // reports 0.
  EXPECT_EQ(ResponseSink::OnBody(tooMuch.data(), 1, tooMuch.size(), &accepting), 0u);
}

}  // namespace
}  // namespace chatmock::pictures
