"""Input at the edges: the window's empty title, and an edit box's context menu."""

import layout
from harness import ChatmockTestCase
from x_tools import XPROP

# Where the title editor opens, and a point inside it for the right click.
TITLE_CLICK = (200, 15)
IN_TITLE_EDITOR = (layout.TITLE_EDITOR.x + 10, layout.TITLE_EDITOR.y + 10)
# Inside a control's border: what its own text and caret paint.
EDIT_INNER_MARGIN = 2
# A few typed letters leave several dozen dark pixels; a caret about a dozen.
TYPED_DARK_PIXELS = 30


class WindowTitleCases(ChatmockTestCase):
    def test_the_window_manager_sees_an_empty_title(self):
        w = self.start_program()
        for name in ("WM_NAME", "_NET_WM_NAME"):
            with self.subTest(property=name):
                answer = w.display.run([XPROP, "-id", str(w.window_id), name], check=False)
                # Not set at all, or set to nothing (xprop shows an empty
                # value after the equals sign, or a pair of quotes).
                if "not found" in answer:
                    continue
                self.assertIn("=", answer)
                value = answer.split("=", 1)[-1].strip()
                self.assertIn(value, ("", '""'), answer)


class ContextMenuCases(ChatmockTestCase):
    def _dark(self, w, rect, label):
        return w.screenshot(label).count_dark(rect)

    def _type_and_see(self, w, rect, text, what):
        inner = rect.inset(EDIT_INNER_MARGIN)
        before = self._dark(w, inner, f"before typing into {what}")
        w.type_text(text)
        w.wait_for_screen(lambda shot: shot.count_dark(inner) >= before + TYPED_DARK_PIXELS,
                          f"typed text in {what}")

    def test_escape_in_a_boxs_menu_closes_the_menu_and_keys_go_back_to_the_box(self):
        w = self.start_program().activate()
        box = layout.PEER_NICKNAME
        w.click(*box.centre)
        self._type_and_see(w, box, "abc", "the nickname box")
        w.click(*box.centre, button=3)
        w.key("Escape")
        self._type_and_see(w, box, "defg", "the nickname box after the menu")
        self.assertTrue(w.is_running(), "Esc in the context menu closed the window")
        w.key("Escape")
        self.assertEqual(w.wait_for_exit(), 0, w.output())

    def test_the_caption_editors_menu_leaves_the_edit_open(self):
        w = self.start_program().activate()
        w.click(*TITLE_CLICK)
        self._type_and_see(w, layout.TITLE_EDITOR, "ab", "the title editor")
        transcript = self._dark(w, layout.TRANSCRIPT, "transcript before the menu")
        w.click(*IN_TITLE_EDITOR, button=3)
        w.key("Escape")
        self._type_and_see(w, layout.TITLE_EDITOR, "cdef", "the title editor after the menu")
        self.assertEqual(self._dark(w, layout.TRANSCRIPT, "transcript after the menu"), transcript,
                         "keys after the menu went to the transcript")
        self.assertTrue(w.is_running())
