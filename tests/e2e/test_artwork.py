"""The chat frame's picture shows wherever no control covers it, and its white areas and
the controls over them meet without a seam."""

import layout
from geometry import Rect
from harness import CHAT_FRAME_ASSET, ChatmockTestCase, chat_frame_painted
from pixels import WHITE, Pixels

# Room for the caret at the left edge of the focused transcript.
CARET_MARGIN = 2
# The signature caption paints its black text over the strip from x = 128;
# the strip's right part lies beyond that text.
STRIP_BEYOND_CAPTION = Rect.spanning(240, layout.SIGNATURE_STRIP.y, 490,
                                     layout.SIGNATURE_STRIP.bottom)

WHITE_AREAS = {
    "transcript 超级编辑框1": layout.TRANSCRIPT.inset(CARET_MARGIN),
    "typing area 超级编辑框2": layout.TYPING_AREA.inset(CARET_MARGIN),
    "signature strip 图片框5": STRIP_BEYOND_CAPTION,
}

FRAME = layout.CHAT_FRAME_PICTURE
# Parts of the picture with no control over them (the transparent captions'
# text left out too), each with structure of its own that a window painted
# in one colour does not match.
UNCOVERED_FRAME_AREAS = {
    "title bar and caption buttons": Rect.spanning(layout.TITLE_CAPTION.right, 0, FRAME.right,
                                                   layout.SIGNATURE_CAPTION.y),
    "status icons left of the signature": Rect.spanning(layout.TITLE_CAPTION.x,
                                                        layout.TITLE_CAPTION.bottom,
                                                        layout.SIGNATURE_STRIP.x, 48),
    "upper toolbar": Rect.spanning(layout.AVATAR.right + 5, 48, layout.SHOW_FIGURE.x, 80),
    "notice bar above the transcript": Rect.spanning(layout.TRANSCRIPT.x, 84,
                                                     layout.TRANSCRIPT.right, layout.TRANSCRIPT.y),
    "lower toolbar": Rect.spanning(layout.TYPING_AREA.x, layout.TRANSCRIPT.bottom,
                                   layout.TRANSCRIPT.right, layout.TYPING_AREA.y),
    "bar below the typing area": Rect.spanning(0, layout.TYPING_AREA.bottom,
                                               layout.SEND_BUTTON.x, FRAME.bottom),
    "left edge": Rect.spanning(0, layout.AVATAR.bottom, layout.TYPING_AREA.x, FRAME.bottom),
    "bottom edge": Rect.spanning(0, layout.SEND_BUTTON.bottom, FRAME.right, FRAME.bottom),
    "right edge": Rect.spanning(layout.SHOW_FIGURE.right, 0, FRAME.right, FRAME.bottom),
    "gap between the chat and the right panel": Rect.spanning(
        layout.TRANSCRIPT.right, layout.SHOW_FIGURE.y, layout.SHOW_FIGURE.x,
        layout.TYPING_AREA.bottom),
    "right panel between its two pictures": Rect.spanning(
        layout.SHOW_FIGURE.x, layout.SHOW_FIGURE.bottom, layout.SHOW_FIGURE.right,
        layout.PROMOTION.y),
}
# Mean channel difference: two JPEG decoders differ by a unit or two, a
# window painted in one colour by more than 20 in every area above.
SAME_PICTURE = 6.0


def frame_mismatches(shot, frame):
    """The uncovered areas where shot does not show the frame picture, with how far off they are."""
    found = {}
    for name, area in UNCOVERED_FRAME_AREAS.items():
        difference = shot.mean_difference(area, frame)
        if difference > SAME_PICTURE:
            found[name] = round(difference, 1)
    return found


def painted_over(pixels, rect, colour):
    """A copy of pixels with rect filled with colour."""
    rgb = bytearray(pixels.rgb)
    part = rect.clipped(pixels.width, pixels.height)
    row = bytes(colour) * part.w
    for y in range(part.y, part.bottom):
        at = (y * pixels.width + part.x) * 3
        rgb[at:at + len(row)] = row
    return Pixels(pixels.width, pixels.height, rgb)


class WhiteAreaCases(ChatmockTestCase):
    def test_areas_under_the_rich_edits_and_the_strip_are_white(self):
        shot = self.start_program().screenshot("white areas")
        for name, area in WHITE_AREAS.items():
            with self.subTest(area=name):
                off_white = shot.far_from(area, (255, 255, 255), tolerance=0)
                self.assertEqual(off_white[:10], [], f"{len(off_white)} pixels are not white")

    def test_strip_hides_the_frame_behind_it(self):
        # The strip is white whatever the picture holds there, and no
        # border of it shows against the frame around it.
        shot = self.start_program().screenshot("signature strip")
        frame = self.asset("chat_frame.jpg")
        strip = layout.SIGNATURE_STRIP
        for name, edge in {"above": Rect(strip.x, strip.y - 1, strip.w, 1),
                           "below": Rect(strip.x, strip.bottom, strip.w, 1)}.items():
            with self.subTest(edge=name):
                self.assertTrue(shot.is_white(edge, tolerance=12),
                                "the frame around the strip is not white: a seam shows")
                self.assertLessEqual(shot.mean_difference(edge, frame), 3.0)


class FramePictureCases(ChatmockTestCase):
    def test_uncovered_parts_of_the_frame_show_its_picture(self):
        shot = self.start_program().screenshot("chat frame")
        self.assertEqual(frame_mismatches(shot, self.asset(CHAT_FRAME_ASSET)), {})

    def test_a_window_without_the_picture_fails_the_frame_checks(self):
        # The real window with its frame painted over, as a program that
        # lost the picture would show it: every area must tell, and so must
        # the readiness every case waits for.
        shot = self.start_program().screenshot("chat frame")
        blanks = {
            "frame painted white": painted_over(shot, layout.CHAT_FRAME_BOX, WHITE),
            "frame withheld, button face everywhere": painted_over(shot, shot.rect,
                                                                   layout.BUTTON_FACE),
            "nothing painted yet, black": painted_over(shot, shot.rect, (0, 0, 0)),
        }
        frame = self.asset(CHAT_FRAME_ASSET)
        for name, blank in blanks.items():
            with self.subTest(blank=name):
                self.keep_shot(name, blank)
                self.assertEqual(sorted(frame_mismatches(blank, frame)),
                                 sorted(UNCOVERED_FRAME_AREAS),
                                 "areas a blank window passes check nothing")
                self.assertFalse(chat_frame_painted(blank), "readiness passes a blank window")
