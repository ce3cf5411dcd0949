// The fetch click over the fake window and a scripted transport: the three
// addresses built from the typed numbers, in order, and what each fetch
// leaves in its picture box.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pictures/lookup.h"
#include "tests/handlers/handler_fixture.h"
#include "tests/support/fake_transport.h"

namespace chatmock::testing_support {
namespace {

using namespace controls;
using Addresses = std::vector<std::string>;

constexpr ControlRef kBoxes[] = {图片框2, 图片框3, 图片框4};  // avatar, peer's figure, own figure

const std::string kAvatarServer = std::string("http://") + AvatarPictureHost;
const std::string kShowServer = std::string("http://") + ShowPictureHost;

class LookupTest : public HandlerTest {
 protected:
  void SetNumbers(const std::string& peer, const std::string& own) {
    Type(编辑框4, peer);
    Type(编辑框5, own);
  }
  void ClickFetch() { Raise(按钮1, events::kClicked); }
  std::string Picture(ControlRef box) { return Held(box, props::picture_box::kPicture); }

  FakeTransport transport_{[this](const std::string& address) { window_.Note("fetch " + address); }};
};

struct NumberCase {
  const char* label;
  const char* peer;
  const char* own;
  Addresses expected;
  friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.label; }
};

class AddressTest : public LookupTest, public ::testing::WithParamInterface<NumberCase> {};

// The typed texts are used as they stand: no trimming, no check, no escaping.
TEST_P(AddressTest, ThreeFetchesInOrderToTheFixedHosts) {
  const NumberCase& c = GetParam();
  SetNumbers(c.peer, c.own);
  ClickFetch();
  EXPECT_EQ(transport_.Addresses(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, AddressTest,
    ::testing::Values(
        NumberCase{"numbers", "10001", "20002",
                   {kAvatarServer + "/qzone/10001/10001/50", kShowServer + "/10001/10/00",
                    kShowServer + "/20002/10/00"}},
        NumberCase{"empty", "", "",
                   {kAvatarServer + "/qzone///50", kShowServer + "//10/00", kShowServer + "//10/00"}},
        NumberCase{"as_typed", " 1#2", "\xD6\xD0",
                   {kAvatarServer + "/qzone/ 1#2/ 1#2/50", kShowServer + "/ 1#2/10/00",
                    kShowServer + "/\xD6\xD0/10/00"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Each box gets its own fetch's result, whatever the others gave: bytes that
// are no picture are kept as they came, and a failed or empty fetch clears it.
TEST_F(LookupTest, EachBoxTakesItsOwnFetchsResult) {
  const std::string page = "<html><body>404 Not Found</body></html>";
  SetNumbers("1", "2");
  transport_.Reply(std::nullopt);
  transport_.Reply(BodyOf(page));
  transport_.Reply(BodyOf(std::string("GIF89a\0\1", 8)));
  ClickFetch();
  EXPECT_EQ(Picture(图片框2), "");
  EXPECT_EQ(Picture(图片框3), page);
  EXPECT_EQ(Picture(图片框4), std::string("GIF89a\0\1", 8));
  EXPECT_TRUE(ReadProperty(图片框2, props::picture_box::kPicture, kWholeValue).TakeBytes().IsNull());
}

TEST_F(LookupTest, ASecondClickReplacesOrClearsAllThree) {
  const struct {
    const char* label;
    FakeReply reply;
    std::string left;
  } cases[] = {
      {"new pictures", BodyOf("second"), "second"},
      {"network down", std::nullopt, ""},
      {"empty bodies", BodyOf(""), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    for (int i = 0; i < 3; ++i) transport_.Reply(BodyOf("first"));
    ClickFetch();
    for (int i = 0; i < 3; ++i) transport_.Reply(c.reply);
    ClickFetch();
    for (ControlRef box : kBoxes) EXPECT_EQ(Picture(box), c.left);
  }
}

// Two reads of the peer's number for the avatar, one for its figure, then
// the own number; each box is written right after its fetch.
TEST_F(LookupTest, TheStepsInOrder) {
  SetNumbers("P", "Q");
  ClickFetch();
  EXPECT_EQ(window_.Log(),
            (std::vector<std::string>{
                "read 编辑框4.text", "read 编辑框4.text", "fetch " + kAvatarServer + "/qzone/P/P/50",
                "write 图片框2.picture", "read 编辑框4.text", "fetch " + kShowServer + "/P/10/00",
                "write 图片框3.picture", "read 编辑框5.text", "fetch " + kShowServer + "/Q/10/00",
                "write 图片框4.picture"}));
}

}  // namespace
}  // namespace chatmock::testing_support
