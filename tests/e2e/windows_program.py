"""The Windows program (a .exe) runs under wine, through tools/wine-run.sh --gui.

The launcher keeps a wine prefix of the build folder's own for the suites
(32-bit, the Song faces mapped); making it takes far longer
than a program's start, so it is made once before the first case. wine's
own processes outlive the program and keep the display they started on:
each case ends that session, so the next case starts on its own display
with nothing of the last case's left over.

The launcher execs wine, which execs the program's own process: the pid
the harness started is the one wine puts in the window's _NET_WM_PID, so
the window is found by pid as the Linux program's is, and the exit code of
that process is the program's.

Typed Chinese reaches the program's Unicode windows as one WM_CHAR of
UTF-16 per character (keymap.py binds the keys so that wine knows them),
whatever the locale: the same cases hold for it as for the Linux program.
The locale is zh_CN.UTF-8 unless CHATMOCK_WINE_LOCALE names another (the
Windows build runs every module under en_US.UTF-8 too).
"""

import os

from waiting import stretched
from x_tools import run_tool

WINE_RUN = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "tools",
                                        "wine-run.sh"))
# wineboot takes about ten seconds on an idle machine; another suite may be
# making the same prefix, and this run waits for it.
PREFIX_TIMEOUT = 300.0
SESSION_STOP_TIMEOUT = 30.0


def is_windows_program(program):
    return program.lower().endswith(".exe")


def launch_command(program, args=()):
    """The command that runs program with args: through wine for a Windows program."""
    if is_windows_program(program):
        return [WINE_RUN, "--gui", program, *args]
    return [program, *args]


def prepare(program):
    """Makes the wine prefix that program runs in, unless it is there already."""
    if is_windows_program(program):
        run_tool([WINE_RUN, "--gui", "--prepare", program], timeout=stretched(PREFIX_TIMEOUT))


def end_session(program):
    """Ends whatever wine still runs in program's prefix."""
    if is_windows_program(program):
        run_tool([WINE_RUN, "--gui", "--stop", program], timeout=stretched(SESSION_STOP_TIMEOUT))
