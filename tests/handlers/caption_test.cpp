// Click-to-edit captions over the fake window: a press on a caption shows
// its editor with the focus, and when the editor loses the focus its text
// becomes the caption and the editor hides again.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/handlers/handler_fixture.h"

namespace chatmock::testing_support {
namespace {

using namespace controls;

struct Caption {
  const char* label;
  ControlRef caption;
  ControlRef editor;
  friend void PrintTo(const Caption& c, std::ostream* os) { *os << c.label; }
};

const Caption kNickname{"nickname", 透明标签6, 编辑框6};
const Caption kSignature{"signature", 透明标签1, 编辑框1};

constexpr const char* kXiaoMing = "\xD0\xA1\xC3\xF7";  // 小明 in the code page

class CaptionTest : public HandlerTest {
 protected:
  void Press(const Caption& c) { Raise(c.caption, events::kLeftDown); }
  // Tab, a click elsewhere: the focus goes to another control of the window.
  void Leave() { window_.MoveFocus(&Control(编辑框2)); }
  bool EditorOpen(const Caption& c) { return Control(c.editor).Shown(); }
  bool EditorFocused(const Caption& c) { return window_.Focused() == &Control(c.editor); }
  std::string EditorText(const Caption& c) { return Held(c.editor, props::edit_box::kText); }
  std::string Shown(const Caption& c) { return Held(c.caption, props::transparent_label::kCaption); }
  std::string Stored(const Caption& c) { return Control(c.caption).def->text; }
  std::string Name(ControlRef ref) { return Control(ref).def->name; }
};

class EachCaptionTest : public CaptionTest, public ::testing::WithParamInterface<Caption> {};

TEST_P(EachCaptionTest, TheFirstEditStartsEmptyAndLeavingItEmptyEmptiesTheCaption) {
  const Caption& c = GetParam();
  EXPECT_FALSE(EditorOpen(c));
  Press(c);
  EXPECT_TRUE(EditorOpen(c));
  EXPECT_TRUE(EditorFocused(c));
  EXPECT_EQ(EditorText(c), "");
  EXPECT_EQ(Shown(c), Stored(c));

  Leave();
  EXPECT_FALSE(EditorOpen(c));
  EXPECT_EQ(Shown(c), "");
  Press(c);  // the empty caption opens again
  EXPECT_TRUE(EditorOpen(c));
}

TEST_P(EachCaptionTest, LaterEditsStartFromTheLastOne) {
  const Caption& c = GetParam();
  Press(c);
  Type(c.editor, kXiaoMing);
  Leave();
  EXPECT_EQ(Shown(c), kXiaoMing);
  EXPECT_EQ(EditorText(c), kXiaoMing);  // kept while hidden
  Press(c);
  EXPECT_TRUE(EditorOpen(c));
  EXPECT_EQ(EditorText(c), kXiaoMing);
}

TEST_P(EachCaptionTest, WhateverTakesTheFocusAwayEndsTheEdit) {
  const Caption& c = GetParam();
  const struct {
    const char* label;
    FakeControl* to;
  } takers[] = {{"another control", &Control(编辑框3)}, {"another window", nullptr}};
  for (const auto& taker : takers) {
    SCOPED_TRACE(taker.label);
    Press(c);
    Type(c.editor, taker.label);
    window_.MoveFocus(taker.to);
    EXPECT_FALSE(EditorOpen(c));
    EXPECT_EQ(Shown(c), taker.label);
  }
}

TEST_P(EachCaptionTest, PressingAnOpenCaptionAgainChangesNothing) {
  const Caption& c = GetParam();
  Press(c);
  Type(c.editor, "abc");
  Press(c);
  Raise(c.caption, events::kDoubleClick);
  EXPECT_TRUE(EditorOpen(c));
  EXPECT_TRUE(EditorFocused(c));
  EXPECT_EQ(EditorText(c), "abc");
  EXPECT_EQ(Shown(c), Stored(c));
}

// The caption is written before the editor hides.
TEST_P(EachCaptionTest, ClosingStepsInOrder) {
  const Caption& c = GetParam();
  Press(c);
  window_.ClearLog();
  Leave();
  EXPECT_EQ(window_.Log(), (std::vector<std::string>{"read " + Name(c.editor) + ".text",
                                                     "write " + Name(c.caption) + ".caption",
                                                     "hide " + Name(c.editor), "focus 编辑框2"}));
}

INSTANTIATE_TEST_SUITE_P(Captions, EachCaptionTest, ::testing::Values(kNickname, kSignature),
                         [](const auto& info) { return std::string(info.param.label); });

// The open editor loses the focus to the other one, so it closes inside the
// other's open, before that editor takes the focus.
TEST_F(CaptionTest, OpeningOneCaptionClosesTheOtherFirst) {
  for (const auto& [from, to] : {std::pair{kNickname, kSignature}, std::pair{kSignature, kNickname}}) {
    SCOPED_TRACE(from.label);
    Press(from);
    Type(from.editor, from.label);
    window_.ClearLog();
    Press(to);
    EXPECT_EQ(window_.Log(),
              (std::vector<std::string>{"show " + Name(to.editor), "read " + Name(from.editor) + ".text",
                                        "write " + Name(from.caption) + ".caption", "hide " + Name(from.editor),
                                        "focus " + Name(to.editor)}));
    EXPECT_FALSE(EditorOpen(from));
    EXPECT_EQ(Shown(from), from.label);
    EXPECT_TRUE(EditorOpen(to));
    EXPECT_TRUE(EditorFocused(to));
    Leave();
  }
}

}  // namespace
}  // namespace chatmock::testing_support
