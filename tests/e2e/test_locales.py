"""The program draws its own Chinese texts, and a pasted Chinese message, the same under any locale.

The Linux program reads its texts through its own code page converter
whatever the locale; the Windows program must draw them the same whatever
ANSI code page the system has (936 for Simplified Chinese, 1252 for English,
950 for Traditional Chinese, 932 for Japanese), as its windows are Unicode
windows. Each locale's window is compared pixel for pixel with the one under
zh_CN.UTF-8.
"""

import layout
from geometry import Rect
from harness import ChatmockTestCase, runs_windows_program

REFERENCE_LOCALE = "zh_CN.UTF-8"
OTHER_LOCALES = ("en_US.UTF-8", "zh_TW.UTF-8", "ja_JP.UTF-8")

# Pasted into the own nickname box and the typing area.
MESSAGE = "你好，世界！€ 中文消息"
LINE_HEIGHT = 14
# The message line of the first entry: the header above it holds the time,
# which differs from one start to the next.
FIRST_MESSAGE_LINE = Rect(layout.TRANSCRIPT.x, layout.TRANSCRIPT.y + LINE_HEIGHT,
                          layout.TRANSCRIPT.w, LINE_HEIGHT)
ENOUGH_INK = 50

# What the program draws of its own texts, by what they are.
COMPARED = {
    "peer nickname label": layout.CONTROLS["透明标签2"],
    "own nickname label": layout.CONTROLS["透明标签3"],
    "peer number label": layout.CONTROLS["透明标签4"],
    "own number label": layout.CONTROLS["透明标签5"],
    "peer speaks radio box": layout.PEER_SPEAKS,
    "own side speaks radio box": layout.OWN_SIDE_SPEAKS,
    "fetch button": layout.FETCH_BUTTON,
    "title caption": layout.TITLE_CAPTION,
    "signature caption": layout.SIGNATURE_CAPTION,
    "notice line": layout.NOTICE_LINE,
    "pasted nickname": layout.OWN_NICKNAME.inset(2),
    "posted message": FIRST_MESSAGE_LINE,
}


def shows_something(shot, rect):
    """Whether rect holds more than one colour: text, not a bare background."""
    pixels = shot.crop(rect)
    return len({pixels.pixel(x, y) for y in range(pixels.height) for x in range(pixels.width)}) > 1


def differing_pixels(shot, other, rect):
    mine, theirs = shot.crop(rect), other.crop(rect)
    return sum(mine.pixel(x, y) != theirs.pixel(x, y)
               for y in range(mine.height) for x in range(mine.width))


def locale_environment(locale_name):
    if runs_windows_program():
        return {"CHATMOCK_WINE_LOCALE": locale_name}
    return {"LC_ALL": locale_name, "LANG": locale_name}


class LocaleCases(ChatmockTestCase):
    def _window_under(self, locale_name):
        """The window under locale_name after the message is pasted as the own nickname and posted."""
        self.display.own_clipboard(MESSAGE)
        w = self.start_program(extra_env=locale_environment(locale_name)).activate()
        w.click(*layout.OWN_NICKNAME.centre)
        w.paste()
        w.click(layout.OWN_SIDE_SPEAKS.x + 8, layout.OWN_SIDE_SPEAKS.centre[1])
        w.click(*layout.TYPING_AREA.centre)
        w.paste()
        w.click(*layout.SEND_BUTTON.centre)
        # The typing area keeps the focus and its caret, away from every compared place.
        shot = w.wait_for_screen(lambda s: s.count_dark(FIRST_MESSAGE_LINE) >= ENOUGH_INK,
                                 f"the posted message under {locale_name}")
        w.stop()
        return shot

    def test_own_texts_and_pasted_chinese_draw_the_same_under_every_locale(self):
        reference = self._window_under(REFERENCE_LOCALE)
        self.keep_shot(REFERENCE_LOCALE, reference)
        for what, rect in COMPARED.items():
            self.assertTrue(shows_something(reference, rect), f"{what} shows nothing")
        for locale_name in OTHER_LOCALES:
            shot = self._window_under(locale_name)
            self.keep_shot(locale_name, shot)
            for what, rect in COMPARED.items():
                with self.subTest(locale=locale_name, place=what):
                    self.assertEqual(differing_pixels(shot, reference, rect), 0,
                                     f"pixels of the {what} that differ from {REFERENCE_LOCALE}'s")
