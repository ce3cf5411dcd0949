"""The WinINet transport under wine against hostile servers, with the production limits: connect 10 s,
10 s without a byte, 20 s a fetch, 16 MiB a body. Every fetch must end within its bound with the result
the case names; the durations and the probe's peak working set are printed for RELIABILITY.md.
"""

import concurrent.futures
import random
import unittest

from loopback import (Server, answer, endless_body, ok_reply, probe, redirect, reply, script, silent,
                      streamed_body, trickle)

HUNDRED_MIB = 100 << 20
# A server that ends the exchange itself is done with well within this.
SERVER_ENDS_BOUND = 10.0
TOTAL_LIMIT = 20.0
STALL_LIMIT = 10.0
# wine's start-up is not in the measured time; this covers a loaded machine.
MARGIN = 4.0
# A time-out holds a fetch its whole limit, give or take this much.
EARLY = 1.0
LATE = 1.0
PICTURE = b"GIF89a" + bytes(range(256)) * 2


def lying_length(value, body=PICTURE):
    return answer(reply("HTTP/1.0 200 OK", [f"Content-Length: {value}"], body))


# name, behaviour, the body expected (None: no result)
ENDING_CASES = [
    ("Content-Length larger than the body", lying_length(len(PICTURE) + 500), None),
    ("Content-Length smaller than the body", lying_length(10, b"0123456789" + PICTURE), b"0123456789"),
    ("Content-Length negative", lying_length(-5), PICTURE),
    ("Content-Length not a number", lying_length("unknown"), PICTURE),
    ("Content-Length too long for its buffer", lying_length("0" * 40 + str(len(PICTURE))), PICTURE),
    ("Content-Length past 64 bits", lying_length("18446744073709551621"), None),
    # Refused on its length, but wine's WinINet reads an announced body to its end when the request
    # closes: only the whole fetch's bound holds for it (see test_servers_only_a_time_out_ends).
    ("100 MiB announced", streamed_body(HUNDRED_MIB, announced=True), None),
    ("100 MiB unannounced", streamed_body(HUNDRED_MIB, announced=False), None),
    ("endless body at full speed", endless_body(64 * 1024, 0), None),
    ("redirect loop", redirect("HTTP/1.0 302 Found", "/again"), None),
    ("redirect to file:", redirect("HTTP/1.0 302 Found", "file:///etc/passwd"), None),
    ("redirect to ftp:", redirect("HTTP/1.0 302 Found", "ftp://127.0.0.1/picture.bmp"), None),
    ("reset in the middle of the body",
     script([(b"HTTP/1.0 200 OK\r\nContent-Length: %d\r\n\r\n" % len(PICTURE) + PICTURE[:200], 0.05)], reset=True),
     None),
    ("reset right after the head",
     script([(b"HTTP/1.0 200 OK\r\nContent-Length: %d\r\n\r\n" % len(PICTURE), 0.05)], reset=True), None),
    ("nothing at all", answer(b""), None),
    ("head that never ends", answer(b"HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\n"), None),
]

READ_TO_ITS_END = {"100 MiB announced"}
READ_TO_ITS_END_BOUND = TOTAL_LIMIT + MARGIN

# Replies that are no HTTP: WinINet takes them as a body without a head, as old HTTP/0.9 servers sent it;
# whatever comes back, the fetch ends at once and the bytes are the server's own.
NOT_HTTP_CASES = [
    ("not HTTP but a banner", b"SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n"),
    ("not HTTP but noise", bytes(random.Random(7).randrange(256) for _ in range(4096))),
]

ONE_BYTE_EVERY_FIVE_SECONDS = 5.0
THREE_GB = 3_000_000_000


def endless_announced_body(conn, index):
    """Announces 3 GB and streams at full speed: wine's WinINet reads an announced body to its end when
    the request closes, so only the fetch's own deadline ends this one."""
    conn.send(reply("HTTP/1.0 200 OK", [f"Content-Length: {THREE_GB}"]))
    chunk = b"x" * (64 * 1024)
    while True:
        conn.send(chunk)


# name, behaviour, the limit that must end it, whether it holds the fetch the whole limit
STALLING_CASES = [
    ("endless slow body", endless_body(256, 0.5), TOTAL_LIMIT, True),
    ("one body byte every 5 s", trickle(ok_reply(PICTURE), ONE_BYTE_EVERY_FIVE_SECONDS, head_first=True),
     TOTAL_LIMIT, True),
    ("one reply byte every 5 s", trickle(ok_reply(PICTURE), ONE_BYTE_EVERY_FIVE_SECONDS, head_first=False),
     TOTAL_LIMIT, True),
    ("accepts and never answers", silent(), STALL_LIMIT, True),
    # wine ends this one itself, anywhere before the bound.
    ("3 GB announced at full speed", endless_announced_body, TOTAL_LIMIT, False),
]


def fetch_from_each(behaviours, memory=False):
    servers = [Server(b) for b in behaviours]
    try:
        return probe([s.url("/picture") for s in servers], memory=memory)
    finally:
        for server in servers:
            server.stop()


class HostileServers(unittest.TestCase):

    def test_servers_that_end_the_exchange(self):
        outcomes, peak = fetch_from_each([c[1] for c in ENDING_CASES], memory=True)
        for (name, _, body), outcome in zip(ENDING_CASES, outcomes):
            print(f"{name}: {outcome}")
            bound = READ_TO_ITS_END_BOUND if name in READ_TO_ITS_END else SERVER_ENDS_BOUND
            with self.subTest(name):
                self.assertLess(outcome.seconds, bound)
                if body is None:
                    self.assertTrue(outcome.null, outcome)
                else:
                    self.assertTrue(outcome.is_body(body), outcome)
        print(f"peak working set of the probe: {peak} KiB")

    def test_replies_that_are_no_http(self):
        outcomes, _ = fetch_from_each([answer(c[1]) for c in NOT_HTTP_CASES])
        for (name, data), outcome in zip(NOT_HTTP_CASES, outcomes):
            print(f"{name}: {outcome}")
            with self.subTest(name):
                self.assertLess(outcome.seconds, SERVER_ENDS_BOUND)
                self.assertTrue(outcome.null or outcome.is_body(data), outcome)

    def test_servers_only_a_time_out_ends(self):
        # Each case in a probe of its own, side by side: they only wait.
        with concurrent.futures.ThreadPoolExecutor(len(STALLING_CASES)) as pool:
            runs = [pool.submit(fetch_from_each, [c[1]]) for c in STALLING_CASES]
            results = [run.result() for run in runs]
        for (name, _, limit, holds_whole_limit), (outcomes, _) in zip(STALLING_CASES, results):
            [outcome] = outcomes
            print(f"{name}: {outcome}")
            with self.subTest(name):
                self.assertTrue(outcome.null, outcome)
                self.assertLessEqual(outcome.seconds, limit + LATE)
                if holds_whole_limit:
                    self.assertGreaterEqual(outcome.seconds, limit - EARLY, "ended before its time-out")


if __name__ == "__main__":
    unittest.main()
