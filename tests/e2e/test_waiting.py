"""The deadlines of waiting.py on an idle and on a busy machine, on a clock of the test's own.

No display: these cases run the waiting code alone, with time and the
machine's load made up.
"""

import os
import unittest
from unittest import mock

import waiting
from harness import module_not_for_windows_program

setUpModule = module_not_for_windows_program("its cases run the harness's waiting alone, with no program")


class FakeTime:
    """A clock that moves only when the code under test sleeps (or a condition takes time)."""

    def __init__(self):
        self.now = 1000.0

    def monotonic(self):
        return self.now

    def sleep(self, seconds):
        self.now += seconds


class DeadlineCases(unittest.TestCase):
    def setUp(self):
        self.time = FakeTime()
        # The environment is restored after each case, whatever it set.
        for patch in (mock.patch.object(waiting, "time", self.time),
                      mock.patch.dict(os.environ, {}, clear=False)):
            patch.start()
            self.addCleanup(patch.stop)
        os.environ.pop("CHATMOCK_E2E_TIME_SCALE", None)

    def load(self, tasks_per_processor):
        # create=True: the load is part of what is being checked, not a given.
        patch = mock.patch.object(waiting, "machine_load", lambda: tasks_per_processor, create=True)
        patch.start()
        self.addCleanup(patch.stop)

    def true_after(self, seconds):
        ready_at = self.time.now + seconds
        return lambda: self.time.now >= ready_at and "ready"

    def test_busy_machine_stretches_the_deadline(self):
        # (tasks per processor, seconds until ready on the clock): each is
        # within a 10 s deadline at the speed the machine can give.
        for load, ready_after in ((1.0, 9.0), (3.0, 25.0), (4.0, 38.0), (0.2, 9.0)):
            with self.subTest(load=load):
                self.load(load)
                self.assertEqual(waiting.wait_until(self.true_after(ready_after), "it",
                                                    timeout=10), "ready")

    def test_a_hang_still_fails_in_bounded_time(self):
        # (tasks per processor, seconds on the clock when the wait gives up)
        for load, gives_up_after in ((0.5, 10.0), (1.0, 10.0), (2.0, 20.0), (4.0, 40.0),
                                     (50.0, 40.0)):
            with self.subTest(load=load):
                self.load(load)
                started = self.time.now
                with self.assertRaises(waiting.WaitTimeout) as raised:
                    waiting.wait_until(lambda: None, "the window", timeout=10)
                self.assertAlmostEqual(self.time.now - started, gives_up_after, delta=0.1)
                self.assertIn("the window", str(raised.exception))

    def test_time_scale_multiplies_every_deadline(self):
        self.load(1.0)
        os.environ["CHATMOCK_E2E_TIME_SCALE"] = "2.5"
        started = self.time.now
        with self.assertRaises(waiting.WaitTimeout):
            waiting.wait_until(lambda: None, "it", timeout=10)
        self.assertAlmostEqual(self.time.now - started, 25.0, delta=0.1)
        self.assertAlmostEqual(waiting.stretched(3.0), 7.5)

    def test_time_scale_that_is_no_factor_is_refused(self):
        self.load(1.0)
        for text in ("fast", "0.5", "nan", "-2"):
            with self.subTest(text=text):
                os.environ["CHATMOCK_E2E_TIME_SCALE"] = text
                with self.assertRaises(ValueError):
                    waiting.wait_until(lambda: "at once", "it")

    def test_blocking_waits_stretch_with_the_load_up_to_the_bound(self):
        for load, seconds in ((0.3, 3.0), (2.0, 6.0), (100.0, 12.0)):
            with self.subTest(load=load):
                self.load(load)
                self.assertAlmostEqual(waiting.stretched(3.0), seconds)


class MachineLoadCases(unittest.TestCase):
    def test_load_is_per_processor_and_unreadable_means_idle(self):
        processors = len(os.sched_getaffinity(0))
        cases = (("4.00 3.00 2.00 1/100 123\n", 4.0 / processors), ("", 1.0), ("busy", 1.0))
        for text, expected in cases:
            with self.subTest(text=text):
                opened = mock.mock_open(read_data=text)
                with mock.patch("builtins.open", opened):
                    self.assertAlmostEqual(waiting.machine_load(), expected)
        with mock.patch.object(waiting, "LOAD_FILE", "/nonexistent/loadavg"):
            self.assertEqual(waiting.machine_load(), 1.0)


if __name__ == "__main__":
    unittest.main()
