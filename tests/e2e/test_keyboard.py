"""Where typing goes, and which keys close the window."""

import layout
from geometry import Rect
from harness import ChatmockTestCase
from pixels import is_dark

TYPED = "typed by the e2e suite"
# The caret alone is one column of about a dozen pixels; the typed line has
# several hundred dark pixels.
TYPED_DARK_PIXELS = 150
# Inside a control's border: what its own text and caret paint.
EDIT_INNER_MARGIN = 2


def tab_to_fetch_button(w):
    """Tabs from the first focus to the fetch button and waits until it shows the focus."""
    unfocused = w.screenshot("fetch button without the focus")
    w.key(*["Tab"] * layout.tabs_from_first_focus("按钮1"))
    # The focus frame is the only change a focused button shows.
    w.wait_for_screen(lambda shot: shot.differs_from(unfocused, layout.FETCH_BUTTON),
                      "the fetch button to show the focus")


class FirstFocusCases(ChatmockTestCase):
    def test_typing_right_after_start_goes_into_the_transcript(self):
        w = self.start_program().activate()
        before = w.screenshot("before typing")
        self.assertEqual(before.count_dark(layout.TYPING_AREA), 0)
        w.type_text(TYPED)
        after = w.wait_for_screen(
            lambda shot: shot.count_dark(layout.TRANSCRIPT)
            >= before.count_dark(layout.TRANSCRIPT) + TYPED_DARK_PIXELS,
            "typed text in the transcript")
        self.assertEqual(after.count_dark(layout.TYPING_AREA), 0,
                         "typed text also appeared in the typing area")
        # The text starts at the transcript's left edge, where the caret stood.
        self.assertLess(after.dark_columns(layout.TRANSCRIPT)[0], layout.TRANSCRIPT.x + 8)


class TabOrderCases(ChatmockTestCase):
    # The edit boxes in the tab order, each reached by its count of Tabs
    # from the first focus: typing then shows in that box alone.
    EDIT_BOXES = ("编辑框2", "编辑框3", "编辑框4", "编辑框5")

    def test_tabs_from_the_first_focus_reach_each_edit_box(self):
        for name in self.EDIT_BOXES:
            with self.subTest(box=name, tabs=layout.tabs_from_first_focus(name)):
                w = self.start_program().activate()
                inner = layout.CONTROLS[name].inset(EDIT_INNER_MARGIN)
                before = w.screenshot(f"before tabbing to {name}")
                w.key(*["Tab"] * layout.tabs_from_first_focus(name))
                w.type_text("abc")
                after = w.wait_for_screen(
                    lambda shot: shot.count_dark(inner) >= before.count_dark(inner) + 20,
                    f"text typed into {name}")
                for other in self.EDIT_BOXES:
                    if other != name:
                        rect = layout.CONTROLS[other].inset(EDIT_INNER_MARGIN)
                        self.assertEqual(after.count_dark(rect), before.count_dark(rect),
                                         f"typing after the Tabs also changed {other}")
                w.stop()


# 透明标签2 shows "对方昵称：" in the window's font, which the edit boxes use
# too: the same four characters typed into a box must come out as the
# label's glyphs, dot for dot. Each character is one em (12 pixels) wide.
LABEL_TEXT = "对方昵称"
LABEL = layout.CONTROLS["透明标签2"]
EM = 12


def glyph_dots(shot, rect, characters):
    """The dark dots of the first characters in rect, relative to the top-left of their ink.

    The caret after the last character lies beyond the characters' ems.
    """
    dots = [(x, y) for y in range(rect.y, rect.bottom) for x in range(rect.x, rect.right)
            if is_dark(shot.pixel(x, y))]
    if not dots:
        return frozenset()
    left = min(x for x, _ in dots)
    inked = [(x, y) for x, y in dots if x < left + EM * len(characters)]
    top = min(y for _, y in inked)
    return frozenset((x - left, y - top) for x, y in inked)


class ChineseTypingCases(ChatmockTestCase):
    def test_chinese_typed_into_a_box_looks_as_the_label_draws_it(self):
        w = self.start_program().activate()
        label = glyph_dots(w.screenshot("the label"), LABEL, LABEL_TEXT)
        self.assertGreater(len(label), 100, "the label shows no text to compare with")
        w.click(*layout.OWN_NICKNAME.centre)
        box = layout.OWN_NICKNAME.inset(EDIT_INNER_MARGIN)
        w.type_text(LABEL_TEXT)
        w.wait_for_screen(lambda shot: glyph_dots(shot, box, LABEL_TEXT) == label,
                          f"{LABEL_TEXT} in the own nickname box, drawn as the label draws it")


class EscapeCases(ChatmockTestCase):
    def _type_and_see(self, w, rect, what):
        """Types into the focused control and waits until its text shows inside rect."""
        inner = rect.inset(EDIT_INNER_MARGIN)
        before = w.screenshot(f"before typing into {what}").count_dark(inner)
        w.type_text("abc")
        w.wait_for_screen(lambda shot: shot.count_dark(inner) >= before + 20,
                          f"typed text in {what}")

    def _escape_closes(self, w):
        w.key("Escape")
        self.assertEqual(w.wait_for_exit(), 0, w.output())

    def test_escape_in_the_transcript_exits_with_0(self):
        w = self.start_program().activate()
        self._type_and_see(w, layout.TRANSCRIPT, "the transcript")
        self._escape_closes(w)

    def test_escape_in_the_typing_area_exits_with_0(self):
        w = self.start_program().activate()
        w.click(*layout.TYPING_AREA.centre)
        self._type_and_see(w, layout.TYPING_AREA, "the typing area")
        self._escape_closes(w)

    def test_escape_in_a_nickname_box_exits_with_0(self):
        w = self.start_program().activate()
        w.click(*layout.PEER_NICKNAME.centre)
        self._type_and_see(w, layout.PEER_NICKNAME, "the peer's nickname box")
        self._escape_closes(w)

    def test_escape_on_the_fetch_button_reached_by_tab_exits_with_0(self):
        w = self.start_program().activate()
        tab_to_fetch_button(w)
        self._escape_closes(w)

    def test_escape_with_ctrl_or_shift_leaves_the_window_open(self):
        w = self.start_program().activate()
        for chord in ("ctrl+Escape", "shift+Escape"):
            with self.subTest(chord=chord):
                before = w.screenshot(f"before {chord}").count_dark(layout.TRANSCRIPT)
                w.key(chord)
                # Keys are handled in order: once the text typed after the
                # chord shows, the chord has been handled too.
                w.type_text("ok")
                w.wait_for_screen(
                    lambda shot: shot.count_dark(layout.TRANSCRIPT) >= before + 15,
                    f"text typed after {chord}")
                self.assertTrue(w.is_running(), f"{chord} closed the window")
        self._escape_closes(w)


class ArrowKeyCases(ChatmockTestCase):
    def test_arrows_on_the_fetch_button_leave_the_focus_on_it(self):
        w = self.start_program().activate()
        tab_to_fetch_button(w)
        transcript = w.screenshot("transcript before the arrows").count_dark(layout.TRANSCRIPT)
        w.key("Right", "Down", "Left", "Up", "Right")
        w.type_text("abc")
        # Still on the button, Shift+Tab reaches the own number box just before it.
        w.key("shift+Tab")
        inner = layout.OWN_NUMBER.inset(EDIT_INNER_MARGIN)
        before = w.screenshot("own number box before typing").count_dark(inner)
        w.type_text("123")
        after = w.wait_for_screen(lambda shot: shot.count_dark(inner) >= before + 20,
                                  "digits typed into the own number box")
        self.assertEqual(after.count_dark(layout.TRANSCRIPT), transcript,
                         "keys typed on the button went to the transcript")
