"""Own pictures and the saved mock-up: a picture chosen for the avatar through the
right click's menu and the file dialog, a file that is no picture, and the chat
window saved with Ctrl+S and copied with Ctrl+Shift+C.

The steps that differ between the programs (answering the system's file
dialog, reading the clipboard) sit in one small per-program helper, desktop().
"""

import os
import shutil
import struct
import tempfile
import zlib

import layout
from geometry import Rect
from harness import ChatmockTestCase, not_for_windows_program, runs_windows_program
from picture_files import decode_file
from waiting import wait_until
from x_tools import XCLIP, ToolError

FRAME_AREA = layout.CHAT_FRAME_BOX
AVATAR_INSIDE = layout.AVATAR.inset(2)
TYPED = "hello mock-up"
DIALOG_TIMEOUT = 10.0
FILE_TIMEOUT = 10.0
# A saved picture is the window's own drawing; the screen holds the same
# 24-bit pixels.
SAME_PIXELS = 2


def _png_chunk(kind, body):
    return (struct.pack(">I", len(body)) + kind + body
            + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))


def rgba_png(width, height, rgba):
    """A PNG of colour type 6 (8-bit RGBA) filled with one colour."""
    row = b"\x00" + bytes(rgba) * width
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", header)
            + _png_chunk(b"IDAT", zlib.compress(row * height, 6)) + _png_chunk(b"IEND", b""))


def blended(top, alpha, bottom):
    return tuple(round((t * alpha + b * (255 - alpha)) / 255) for t, b in zip(top, bottom))


class QtDesktop:
    """The Linux program: Qt's own file dialogs, the X clipboard through xclip."""

    @staticmethod
    def answer_file_dialog(window, path):
        """Waits for the dialog to take the keyboard, names the file and accepts."""
        wait_until(lambda: window.display.active_window() not in (None, window.window_id),
                   "the file dialog", timeout=DIALOG_TIMEOUT)
        window.key("ctrl+a")
        window.type_text(path)
        window.key("Return")

    @staticmethod
    def clipboard_png(window):
        """The clipboard's image/png bytes, or None when it offers none."""
        targets = window.display.run([XCLIP, "-selection", "clipboard", "-t", "TARGETS", "-o"],
                                     check=False)
        if "image/png" not in targets.split():
            return None
        return window.display.run([XCLIP, "-selection", "clipboard", "-t", "image/png", "-o"],
                                  binary=True)


class WineDesktop(QtDesktop):
    """The Windows program under wine: wine's own open and save dialogs, which
    take a Windows path (wine maps the drive Z: to /), and the Windows
    clipboard, whose registered format "PNG" wine offers to X as image/png."""

    @staticmethod
    def answer_file_dialog(window, path):
        """As on Linux, then waits for wine's dialog to go: the window that
        becomes active after it (the program's, or its message box) is then
        the one a case looks at, not the dialog on its way out."""
        wait_until(lambda: window.display.active_window() not in (None, window.window_id),
                   "the file dialog", timeout=DIALOG_TIMEOUT)
        dialog = window.display.active_window()
        QtDesktop.answer_file_dialog(window, "Z:" + path.replace("/", "\\"))
        wait_until(lambda: window.display.active_window() != dialog, "the file dialog to close",
                   timeout=DIALOG_TIMEOUT)


def desktop():
    return WineDesktop if runs_windows_program() else QtDesktop


class OwnPictureCases(ChatmockTestCase):
    def setUp(self):
        super().setUp()
        self.folder = tempfile.mkdtemp(prefix="chatmock-own-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    def write(self, name, data):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as out:
            out.write(data)
        return path

    def choose_for_avatar(self, w, path):
        """Right click on the avatar, the menu's first entry, the file in the dialog."""
        w.click(*layout.AVATAR.centre, button=3)
        w.wait_for_screen(lambda shot: shot.differs_from(self.before_menu, Rect(0, 0, 200, 120)),
                          "the avatar's menu")
        w.key("Down", "Return")
        desktop().answer_file_dialog(w, path)

    def start(self):
        w = self.start_program().activate()
        self.before_menu = w.screenshot("at start")
        return w

    def test_chosen_png_fills_the_avatar(self):
        colour = (0xC8, 0x28, 0x50)
        path = self.write("头像.png", rgba_png(50, 50, colour + (255,)))
        w = self.start()
        self.choose_for_avatar(w, path)
        w.wait_for_screen(lambda shot: shot.all_close(AVATAR_INSIDE, colour, tolerance=2),
                          "the chosen picture in the avatar box")

    def test_half_transparent_png_shows_the_box_background_through_it(self):
        colour, alpha = (0x00, 0x00, 0xFF), 128
        path = self.write("half.png", rgba_png(40, 40, colour + (alpha,)))
        expected = blended(colour, alpha, layout.BUTTON_FACE)
        w = self.start()
        self.choose_for_avatar(w, path)
        w.wait_for_screen(lambda shot: shot.all_close(AVATAR_INSIDE, expected, tolerance=3),
                          f"the avatar blended to {expected}")

    def test_text_file_gives_a_message_and_the_box_keeps_its_picture(self):
        colour = (0x20, 0x90, 0x30)
        picture = self.write("good.png", rgba_png(30, 30, colour + (255,)))
        text = self.write("notes.txt", b"not a picture at all\n")
        w = self.start()
        self.choose_for_avatar(w, picture)
        w.wait_for_screen(lambda shot: shot.all_close(AVATAR_INSIDE, colour, tolerance=2),
                          "the first picture in the avatar box")
        self.before_menu = w.screenshot("with the first picture")
        self.choose_for_avatar(w, text)
        wait_until(lambda: w.display.active_window() not in (None, w.window_id),
                   "the message box", timeout=DIALOG_TIMEOUT)
        message = w.display.active_window()
        self.assertEqual(w.display.run(["/usr/bin/xdotool", "getwindowpid", str(message)]).strip(),
                         str(w.pid), "the message comes from the program")
        shot = w.screenshot("with the message open")
        self.assertTrue(shot.all_close(AVATAR_INSIDE, colour, tolerance=2),
                        "the avatar lost its picture")
        w.key("Return")
        wait_until(lambda: w.display.active_window() == w.window_id, "the message to close",
                   timeout=DIALOG_TIMEOUT)
        self.assertTrue(w.screenshot("after the message").all_close(AVATAR_INSIDE, colour, tolerance=2))


class SnapshotCases(ChatmockTestCase):
    """The typing area holds a selected line while the picture is taken: the
    screen shows the selection and the caret, the picture must not. Tab then
    takes the focus out of the picture area (to 编辑框2 below it), and the
    screen must show what the picture does."""

    def setUp(self):
        super().setUp()
        self.folder = tempfile.mkdtemp(prefix="chatmock-shot-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    def start_with_a_selection(self):
        w = self.start_program().activate()
        at_start = w.screenshot("at start")
        w.click(*layout.TYPING_AREA.centre)
        w.type_text(TYPED)
        w.key("ctrl+a")
        self.selected = w.wait_for_screen(
            lambda shot: shot.differs_from(at_start, layout.TYPING_AREA), "the selected line")
        return w

    def assert_is_the_picture_area(self, w, saved):
        self.keep_shot("saved picture", saved)
        self.assertEqual((saved.width, saved.height), (FRAME_AREA.w, FRAME_AREA.h))
        w.key("Tab")
        unfocused = w.wait_for_screen(
            lambda shot: not shot.differs_from(saved, FRAME_AREA, tolerance=SAME_PIXELS),
            "the screen equal to the picture once the focus has left its area")
        self.assertTrue(self.selected.differs_from(unfocused, layout.TYPING_AREA),
                        "the selection was never on the screen")

    def test_ctrl_s_writes_the_picture_area_without_caret_or_selection(self):
        path = os.path.join(self.folder, "mock-up.png")
        w = self.start_with_a_selection()
        w.key("ctrl+s")
        desktop().answer_file_dialog(w, path)
        wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > 0, "the saved file",
                   timeout=FILE_TIMEOUT)
        wait_until(lambda: w.display.active_window() == w.window_id, "the window active again",
                   timeout=DIALOG_TIMEOUT)
        with open(path, "rb") as saved_file:
            self.assertEqual(saved_file.read(8), b"\x89PNG\r\n\x1a\n")
        self.assert_is_the_picture_area(w, decode_file(path))

    @not_for_windows_program("the screen's scale is Qt's setting")
    def test_saved_picture_keeps_its_own_size_on_a_scaled_screen(self):
        path = os.path.join(self.folder, "scaled.png")
        w = self.start_program(extra_env={"QT_SCALE_FACTOR": "1.5"}).activate()
        w.key("ctrl+s")
        desktop().answer_file_dialog(w, path)
        wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > 0, "the saved file",
                   timeout=FILE_TIMEOUT)
        saved = decode_file(path)
        self.assertEqual((saved.width, saved.height), (FRAME_AREA.w, FRAME_AREA.h))

    def test_ctrl_shift_c_puts_the_picture_on_the_clipboard(self):
        w = self.start_with_a_selection()
        w.key("ctrl+shift+c")
        found = []

        def copied():
            try:
                data = desktop().clipboard_png(w)
            except ToolError:
                return False
            if data:
                found.append(data)
            return bool(data)
        wait_until(copied, "a PNG on the clipboard", timeout=FILE_TIMEOUT)
        path = os.path.join(self.folder, "clipboard.png")
        with open(path, "wb") as out:
            out.write(found[0])
        self.assert_is_the_picture_area(w, decode_file(path))
