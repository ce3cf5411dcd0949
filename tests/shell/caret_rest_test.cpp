/*
 * Checks that CaretRest sets the platform's cursor flash time to 0 once a pause passes with no
 * input. NoteInput restores the flash time, after which the caret rests again. Destroying the
 * CaretRest puts the original flash time back.
 */
#include "app/qt/caret_rest.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

namespace chatmock {
namespace {

TEST(CaretRestTest, StopsBlinkingAfterThePauseAndBlinksAgainOnInput) {
  QStyleHints& hints = *QGuiApplication::styleHints();
  const int blinking = hints.cursorFlashTime();
  // The check needs a platform whose caret blinks; with a flash time of 0 it could not tell
  // resting from not resting.
  ASSERT_GT(blinking, 0);
  {
    CaretRest rest(30);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rest.Resting(); }, 2000));
    EXPECT_EQ(hints.cursorFlashTime(), 0);

    rest.NoteInput();
    EXPECT_FALSE(rest.Resting());
    EXPECT_EQ(hints.cursorFlashTime(), blinking);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rest.Resting(); }, 2000));
  }
  // Going away puts the platform's blinking back.
  EXPECT_EQ(hints.cursorFlashTime(), blinking);
}

}  // namespace
}  // namespace chatmock
