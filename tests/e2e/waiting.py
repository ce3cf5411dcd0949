"""Polling with a deadline, so that no case sleeps longer than it must.

A deadline is counted in the time the machine could give the programs under
test, not in wall-clock time alone: while the machine is busier than it has
processors (a build running beside the suite), a second on the clock counts
for less, so a slow but progressing program is not taken for a hung one. The
stretch is bounded (MAX_STRETCH times the deadline on the clock), so a real
hang still fails in bounded time.

CHATMOCK_E2E_TIME_SCALE (a number, default 1) multiplies every deadline, for
runs that are slow on purpose (the program under valgrind, say).
"""

import os
import time

DEFAULT_TIMEOUT = 10.0
DEFAULT_INTERVAL = 0.05
# However busy the machine, no wait lasts longer than this many times its
# deadline on the clock.
MAX_STRETCH = 4.0
TIME_SCALE_VARIABLE = "CHATMOCK_E2E_TIME_SCALE"
LOAD_FILE = "/proc/loadavg"


class WaitTimeout(AssertionError):
    """A condition did not come true in time; an assertion so a case fails, not errors."""


def time_scale():
    """The factor from CHATMOCK_E2E_TIME_SCALE; 1 when unset, and never below 1."""
    text = os.environ.get(TIME_SCALE_VARIABLE, "").strip()
    if not text:
        return 1.0
    try:
        scale = float(text)
    except ValueError as error:
        raise ValueError(f"{TIME_SCALE_VARIABLE}={text!r} is not a number") from error
    if not scale >= 1.0:  # also refuses NaN
        raise ValueError(f"{TIME_SCALE_VARIABLE}={text!r} must be at least 1")
    return scale


def machine_load():
    """How many tasks want a processor for each one there is (the last minute's average)."""
    try:
        with open(LOAD_FILE) as loadavg:
            runnable = float(loadavg.read().split()[0])
    except (OSError, ValueError, IndexError):
        return 1.0
    processors = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count()
    return runnable / max(processors or 1, 1)


def busy_factor():
    """How much slower than on an idle machine things run now: 1 to MAX_STRETCH."""
    return min(max(machine_load(), 1.0), MAX_STRETCH)


def stretched(seconds):
    """seconds for a blocking wait that cannot poll (a process's exit, say), scaled as a deadline."""
    return seconds * time_scale() * busy_factor()


def wait_until(condition, what, timeout=DEFAULT_TIMEOUT, interval=DEFAULT_INTERVAL):
    """Calls condition() until it returns something true and returns that.

    Raises WaitTimeout naming `what` when the deadline passes; the last value
    is put in the message since it usually shows how far things got.
    """
    budget = timeout * time_scale()
    started = previous = time.monotonic()
    counted = 0.0
    factor = 1.0
    last = None
    while True:
        last = condition()
        if last:
            return last
        now = time.monotonic()
        factor = busy_factor()
        counted += (now - previous) / factor
        previous = now
        if counted >= budget or now - started >= budget * MAX_STRETCH:
            raise WaitTimeout(f"timed out after {budget:.1f} s waiting for {what} "
                              f"({now - started:.1f} s on the clock, the machine "
                              f"{factor:.1f} times busier than idle; last: {last!r})")
        time.sleep(interval)
