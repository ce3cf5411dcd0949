// The fetch button against servers that never end the exchange: a body that
// goes on slowly for ever, a byte every five seconds, a server that accepts
// and says nothing. Only the fetch's own time-outs can end these, so each
// case serves its misbehaviour to the avatar's fetch alone and a quick 404
// to the two show figures: one click then costs one time-out, not three.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "pictures/qt/picture_box.h"
#include "tests/http/proxy_environment.h"
#include "tests/reliability/hostile_replies.h"
#include "tests/reliability/live_window.h"
#include "tests/reliability/picture_samples.h"

namespace chatmock::reliability {
namespace {

using pictures::loopback::ProxyEnvironment;
using Seconds = std::chrono::duration<double>;

constexpr milliseconds kFiveSeconds{5000};

// The fetch's time-outs as the user is promised them, written out here so
// that a changed limit shows: 10 s without a byte, 20 s a whole fetch.
constexpr Seconds kStallLimit{10.0};
constexpr Seconds kTotalLimit{20.0};
// The window is held at least this much less and at most this much more
// than the limit that ends the fetch (the two quick 404s and the
// sanitizers' slowness included).
constexpr Seconds kEarly{1.0};
constexpr Seconds kLate{1.0};
// A trickle of a byte every 5 s is ended by libcurl's low-speed check (less
// than 1 byte/s for the stall time), whose count a byte that comes in can
// start again once: 10 to 15 s, always before the whole fetch's limit.
constexpr Seconds kLowSpeedLate{5.0};

struct StallingCase {
  const char* name;
  Behaviour behaviour;
  Seconds atLeast;  // how long the window is held, from both sides
  Seconds atMost;
};

// Names the case in GoogleTest's messages instead of dumping its bytes.
void PrintTo(const StallingCase& value, std::ostream* out) { *out << value.name; }

std::string BmpReply() {
  const PictureBytes bmp = PalettedBmp();
  return ReplyHead("200 OK", {"Content-Length: " + std::to_string(bmp.size())}) +
         std::string(bmp.begin(), bmp.end());
}

std::vector<StallingCase> Cases() {
  return {
      {"EndlessSlowBody", EndlessBody(256, milliseconds{500}), kTotalLimit - kEarly, kTotalLimit + kLate},
      {"OneBodyByteEveryFiveSeconds", Trickle(BmpReply(), kFiveSeconds, true), kStallLimit - kEarly,
       kStallLimit + kLowSpeedLate},
      {"OneReplyByteEveryFiveSeconds", Trickle(BmpReply(), kFiveSeconds, false), kStallLimit - kEarly,
       kStallLimit + kLowSpeedLate},
      {"AcceptsAndNeverAnswers", Silent(), kStallLimit - kEarly, kStallLimit + kLate},
  };
}

class StallingServerTest : public LiveWindowTest, public ::testing::WithParamInterface<StallingCase> {};

TEST_P(StallingServerTest, TheTimeOutEndsTheFetchAndClearsTheBox) {
  const StallingCase& stalling = GetParam();
  FillFetchedBoxes(PalettedBmp());

  LoopbackServer server(FirstThen(stalling.behaviour, NotFound()), kHostileLimits);
  ProxyEnvironment environment;
  environment.Set("http_proxy", server.Url());
  SetNumbers("10001", "20002");
  const Seconds held = TimedFetch();
  server.Stop();

  EXPECT_GE(held.count(), stalling.atLeast.count()) << "the fetch ended before its time-out: " << held.count() << " s";
  EXPECT_LE(held.count(), stalling.atMost.count()) << "the window was held " << held.count() << " s";
  RecordProperty("held_seconds", std::to_string(held.count()));
  std::printf("%s held the window %.2f s\n", stalling.name, held.count());
  EXPECT_EQ(server.Requests().size(), 3u);
  ByteValue avatar = ReadProperty(controls::图片框2, props::picture_box::kPicture, kWholeValue).TakeBytes();
  EXPECT_TRUE(avatar.IsNull()) << avatar.Bytes().size() << " bytes kept from a fetch that timed out";
  for (ControlRef box : kFetchedBoxes) EXPECT_FALSE(Box(box).HasPicture());
  ExpectWindowAnswersInput("awake");
}

INSTANTIATE_TEST_SUITE_P(Servers, StallingServerTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<StallingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace chatmock::reliability
