"""The WinINet transport under wine, against loopback servers: what goes over the wire and what comes back.

Each test starts its servers, hands every address to one run of the probe (one wine start for a whole
table of cases) and then compares each request and result with what the case expects.
"""

import unittest

from loopback import (Pause, RefusingPort, Server, answer, in_turn, ok_reply, probe, redirect, reply, script,
                      streamed_body)

USER_AGENT_LINE = b"User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n"
PICTURE_ADDRESS = "http://qlogo.store.qq.com/qzone/1/1/50"
MAX_PATH = 2048
MAX_USER = 128
MAX_PASSWORD = 128
SHORT_BODY_LIMIT = 1 << 20
NOT_FOUND_PAGE = b"<html><body><h1>404 Not Found</h1></body></html>"
# Several times the 10240 bytes read at a time from a body of unknown length.
LARGE_BODY = bytes(ord("a") + i % 26 for i in range(50_000))
LONG_PAUSE = 4.0


def request_line(request):
    return request.split(b"\r\n", 1)[0]


def fetch_each(behaviours, address_of, options=()):
    """One server per behaviour; address_of(server) is what the probe fetches from it.
    Returns [(outcome, requests, client_left)] in order."""
    servers = [Server(b) for b in behaviours]
    try:
        outcomes, _ = probe([address_of(s) for s in servers], options)
    finally:
        for server in servers:
            server.stop()
    return [(o, s.requests, s.client_left) for o, s in zip(outcomes, servers)]


class RequestOnTheWire(unittest.TestCase):

    def test_sends_a_plain_http10_request_and_nothing_more(self):
        [(outcome, requests, _)] = fetch_each([answer(ok_reply(b"GIF89a"))], lambda s: s.url("/qzone/1/1/50"))
        self.assertTrue(outcome.is_body(b"GIF89a"), outcome)
        self.assertEqual(len(requests), 1)
        port = requests[0].split(b"Host: 127.0.0.1:")[1].split(b"\r\n")[0]
        self.assertEqual(requests[0], b"GET /qzone/1/1/50 HTTP/1.0\r\nHost: 127.0.0.1:" + port + b"\r\n" +
                         USER_AGENT_LINE + b"Accept: */*\r\n\r\n")

    def test_request_line_carries_the_encoded_target(self):
        at_limit = "/" + "p" * (MAX_PATH - 1)
        cases = [  # name, typed path (after "http://127.0.0.1:<port>"), request target
            ("fragment cut", "/pic.gif?size=50#frag", "/pic.gif?size=50"),
            ("space encoded", "/my pic.gif", "/my%20pic.gif"),
            ("control byte encoded", "/a\x01z", "/a%01z"),
            ("GBK bytes encoded", "/\xC4\xE3\xBA\xC3.gif", "/%C4%E3%BA%C3.gif"),
            ("line break cannot add headers", "/x\r\nX-Injected: 1", "/x%0D%0AX-Injected:%201"),
            ("escapes, query and slashes pass", "/%41/b?x=/y&z=%zz", "/%41/b?x=/y&z=%zz"),
            ("dot segments resolved", "/a/../b/./c", "/b/c"),
            ("parents stop at the root", "/qzone/../../50", "/50"),
            ("escaped dots pass", "/a/%2e%2e/b", "/a/%2e%2e/b"),
            # wine's WinINet canonicalises the whole target it is given, query included (libcurl sends
            # "/?x=/../y"); the path's own dots are resolved before, the same on both.
            ("query dots resolved by WinINet", "/a/..?x=/../y", "/y"),
            ("over the limit until canonical, sent", "/dots/.." + at_limit, at_limit),
            ("punctuation passes", "/~!$&'()*+,;=:@{}|^`", "/~!$&'()*+,;=:@{}|^`"),
            ("no path is the root", "", "/"),
            ("query after the host is rooted", "?uin=50", "/?uin=50"),
            ("empty number boxes", "/qzone///50", "/qzone///50"),
            ("path at the limit sent", at_limit, at_limit),
        ]
        results = fetch_each([answer(ok_reply(b"ok")) for _ in cases],
                             lambda s, paths=iter(c[1] for c in cases): s.url(next(paths)))
        for (name, _, target), (outcome, requests, _) in zip(cases, results):
            with self.subTest(name):
                self.assertTrue(outcome.is_body(b"ok"), outcome)
                self.assertEqual(len(requests), 1)
                self.assertEqual(request_line(requests[0]).decode("latin-1"), f"GET {target} HTTP/1.0")
                self.assertNotIn(b"\r\nX-Injected", requests[0])

    def test_refused_addresses_send_nothing(self):
        def authority(s):
            return f"127.0.0.1:{s.port}"
        cases = [
            ("path one past the limit", lambda s: s.url("/" + "p" * MAX_PATH)),
            ("user one past the limit", lambda s: f"http://{'u' * (MAX_USER + 1)}@{authority(s)}/"),
            ("password one past the limit", lambda s: f"http://u:{'w' * (MAX_PASSWORD + 1)}@{authority(s)}/"),
            ("ftp scheme", lambda s: f"ftp://{authority(s)}/"),
            ("unknown scheme", lambda s: f"gopher://{authority(s)}/"),
            ("leading space not trimmed", lambda s: " " + s.url("/")),
            ("no scheme", lambda s: f"{authority(s)}/"),
            ("port zero", lambda s: "http://127.0.0.1:0/"),
            ("port past the TCP range", lambda s: f"http://127.0.0.1:{65536 + s.port}/"),
            ("negative port", lambda s: "http://127.0.0.1:-80/"),
            ("empty", lambda s: ""),
        ]
        results = fetch_each([answer(ok_reply(b"should not be fetched")) for _ in cases],
                             lambda s, makers=iter(c[1] for c in cases): next(makers)(s))
        for (name, _), (outcome, requests, _) in zip(cases, results):
            with self.subTest(name):
                self.assertTrue(outcome.null, outcome)
                self.assertEqual(requests, [])

    def test_http_proxy_receives_the_absolute_address(self):
        proxy = Server(answer(ok_reply(b"from proxy")))
        try:
            [outcome], _ = probe([PICTURE_ADDRESS], proxy=proxy.url())
        finally:
            proxy.stop()
        self.assertTrue(outcome.is_body(b"from proxy"), outcome)
        self.assertEqual(len(proxy.requests), 1)
        request = proxy.requests[0]
        # WinINet names the port even when it is the scheme's own; both forms address the same resource.
        self.assertIn(request_line(request), (b"GET http://qlogo.store.qq.com/qzone/1/1/50 HTTP/1.0",
                                              b"GET http://qlogo.store.qq.com:80/qzone/1/1/50 HTTP/1.0"))
        self.assertIn(b"\r\nHost: qlogo.store.qq.com\r\n", request)
        self.assertIn(b"\r\n" + USER_AGENT_LINE, request)
        self.assertIn(b"\r\nAccept: */*\r\n", request)
        self.assertNotIn(b"Referer", request)


def redirection(status, location):
    return redirect(status, location)


class Replies(unittest.TestCase):

    def test_whole_bodies_come_back_whatever_the_status(self):
        cases = [  # name, behaviour, body
            ("announced", answer(ok_reply(b"GIF89a")), b"GIF89a"),
            ("binary with NUL bytes", answer(ok_reply(b"\x89PNG\0\0\r\n")), b"\x89PNG\0\0\r\n"),
            ("not found page as bytes",
             answer(reply("HTTP/1.0 404 Not Found",
                          ["Content-Type: text/html", f"Content-Length: {len(NOT_FOUND_PAGE)}"], NOT_FOUND_PAGE)),
             NOT_FOUND_PAGE),
            ("server error page as bytes", answer(reply("HTTP/1.1 500 Oops", [], b"broken")), b"broken"),
            ("unannounced in paused chunks",
             script([(b"HTTP/1.0 200 OK\r\n\r\n", 0.03), (b"first,", 0.03), (b"second,", 0.03), (b"third", 0)]),
             b"first,second,third"),
            ("head split across chunks",
             script([(b"HTTP/1.0 200 OK\r\nContent-Le", 0.03), (b"ngth: 4\r\n\r\nbo", 0.03), (b"dy", 0)]),
             b"body"),
            ("unannounced past the read size", answer(reply("HTTP/1.0 200 OK", [], LARGE_BODY)), LARGE_BODY),
            ("announced past the largest read size", streamed_body(300_000, announced=True), b"y" * 300_000),
            ("length too long for its buffer",
             answer(reply("HTTP/1.0 200 OK", ["Content-Length: " + "0" * 40 + "6"], b"GIF89a")), b"GIF89a"),
            ("longer than announced is cut",
             answer(reply("HTTP/1.0 200 OK", ["Content-Length: 5"], b"HelloWorld")), b"Hello"),
            ("moved permanently followed",
             in_turn(redirection("HTTP/1.0 301 Moved Permanently", "/next"), answer(ok_reply(b"there"))), b"there"),
            ("found followed", in_turn(redirection("HTTP/1.0 302 Found", "/next"), answer(ok_reply(b"there"))),
             b"there"),
            ("see other followed",
             in_turn(redirection("HTTP/1.1 303 See Other", "/next"), answer(ok_reply(b"there"))), b"there"),
            ("temporary redirect followed",
             in_turn(redirection("HTTP/1.1 307 Temporary Redirect", "/next"), answer(ok_reply(b"there"))), b"there"),
            ("permanent redirect followed",
             in_turn(redirection("HTTP/1.1 308 Permanent Redirect", "next"), answer(ok_reply(b"there"))), b"there"),
            ("ten redirections followed",
             in_turn(*[redirection("HTTP/1.0 302 Found", f"/{i}") for i in range(1, 11)],
                     answer(ok_reply(b"eleventh"))), b"eleventh"),
            ("redirection without a location is the answer",
             answer(reply("HTTP/1.0 302 Found", ["Content-Length: 4"], b"here")), b"here"),
        ]
        results = fetch_each([c[1] for c in cases], lambda s: s.url("/picture"))
        for (name, _, body), (outcome, _, _) in zip(cases, results):
            with self.subTest(name):
                self.assertTrue(outcome.is_body(body), outcome)

    def test_broken_empty_or_refused_replies_give_no_result(self):
        cases = [  # name, behaviour
            ("announced empty body", answer(ok_reply(b""))),
            ("unannounced empty body", answer(b"HTTP/1.0 200 OK\r\n\r\n")),
            ("empty not found", answer(b"HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n")),
            ("closed without reply", answer(b"")),
            ("reset in the announced body",
             script([(b"HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n" + b"x" * 300, 0.05)], reset=True)),
            ("reset in the unannounced body", script([(b"HTTP/1.0 200 OK\r\n\r\n" + b"x" * 300, 0.05)], reset=True)),
            ("shorter than announced", answer(b"HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n" + b"x" * 300)),
            ("redirect to file", redirection("HTTP/1.0 302 Found", "file:///etc/passwd")),
            ("redirect loop", redirection("HTTP/1.0 302 Found", "/picture")),
        ]
        results = fetch_each([c[1] for c in cases], lambda s: s.url("/picture"))
        for (name, _), (outcome, _, _) in zip(cases, results):
            with self.subTest(name):
                self.assertTrue(outcome.null, outcome)

    def test_refused_connection_gives_no_result(self):
        port = RefusingPort()
        try:
            [outcome], _ = probe([f"http://127.0.0.1:{port.port}/picture"])
        finally:
            port.close()
        self.assertTrue(outcome.null, outcome)

    def test_body_cap(self):
        cases = [  # name, behaviour, body or None
            ("unannounced over the cap", streamed_body(SHORT_BODY_LIMIT + 1, announced=False), None),
            ("announced over the cap", streamed_body(SHORT_BODY_LIMIT + 1, announced=True), None),
            ("unannounced at the cap", streamed_body(SHORT_BODY_LIMIT, announced=False), b"y" * SHORT_BODY_LIMIT),
        ]
        results = fetch_each([c[1] for c in cases], lambda s: s.url("/picture"),
                             ["--max-body", str(SHORT_BODY_LIMIT)])
        for (name, _, body), (outcome, _, _) in zip(cases, results):
            with self.subTest(name):
                if body is None:
                    self.assertTrue(outcome.null, outcome)
                else:
                    self.assertTrue(outcome.is_body(body), outcome)

    def test_oversized_announcement_is_refused_before_the_body(self):
        head = f"HTTP/1.0 200 OK\r\nContent-Length: {SHORT_BODY_LIMIT + 1}\r\n\r\n".encode()
        [(outcome, _, client_left)] = fetch_each(
            [script([(head, LONG_PAUSE), (b"x" * (SHORT_BODY_LIMIT + 1), 0)])], lambda s: s.url("/picture"),
            ["--max-body", str(SHORT_BODY_LIMIT)])
        self.assertTrue(outcome.null, outcome)
        self.assertTrue(client_left)
        self.assertLess(outcome.seconds, LONG_PAUSE)

    def test_time_outs(self):
        cases = [  # name, behaviour, options; each must end with no result well before the server's pause
            ("stall before the reply", script([(b"", LONG_PAUSE)]), ["--stall-ms", "1000"]),
            ("stall in the body",
             script([(b"HTTP/1.0 200 OK\r\n\r\nGIF89a", LONG_PAUSE), (b"late", 0)]),
             ["--stall-ms", "1000", "--total-ms", "60000"]),
            ("head trickled past the total time",
             script([(bytes([b]), 0.1) for b in b"HTTP/1.0 200 OK\r\nX-Slow: " + b"s" * 40]),
             ["--total-ms", "700"]),
            ("body trickled past the total time",
             script([(b"HTTP/1.0 200 OK\r\n\r\n", 0)] + [(b"x", 0.1)] * 40), ["--total-ms", "700"]),
        ]
        for name, behaviour, options in cases:
            with self.subTest(name):
                [(outcome, _, _)] = fetch_each([behaviour], lambda s: s.url("/picture"), options)
                self.assertTrue(outcome.null, outcome)
                self.assertLess(outcome.seconds, LONG_PAUSE - 1.0)

    def test_announced_body_ends_the_fetch_before_the_server_closes(self):
        [(outcome, _, client_left)] = fetch_each(
            [script([(b"HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nHello", LONG_PAUSE)])],
            lambda s: s.url("/picture"), ["--stall-ms", "60000", "--total-ms", "60000"])
        self.assertTrue(outcome.is_body(b"Hello"), outcome)
        self.assertLess(outcome.seconds, LONG_PAUSE)


class AbandonedFetches(unittest.TestCase):
    MAX_RUNNING = 16
    TRICKLE_SECONDS = 6.0

    def test_fetches_stuck_past_their_time_hold_no_more_than_their_share(self):
        """Each trickling server holds an abandoned fetch until its head is out. With as many held as
        may run, the next fetch fails at once without going out; once they end, fetches work again."""
        head = b"HTTP/1.0 200 OK\r\nX-Slow: ssssssssss\r\n\r\n"
        pause = self.TRICKLE_SECONDS / len(head)
        tricklers = [Server(script([(bytes([b]), pause) for b in head])) for _ in range(self.MAX_RUNNING)]
        honest = Server(answer(ok_reply(b"GIF89a")))
        try:
            outcomes, _ = probe([t.url("/held") for t in tricklers] + [honest.url("/refused"), Pause(
                self.TRICKLE_SECONDS + 2.0), honest.url("/again")], ["--total-ms", "300"])
        finally:
            for server in tricklers + [honest]:
                server.stop()
        for outcome in outcomes[:self.MAX_RUNNING]:
            self.assertTrue(outcome.null, outcome)
        refused, again = outcomes[self.MAX_RUNNING:]
        self.assertTrue(refused.null, refused)
        # That it never went out, the honest server's log below shows. Its time, beside other suites
        # on a busy machine, shows only that it did not wait out a held fetch's hold.
        self.assertLess(refused.seconds, self.TRICKLE_SECONDS,
                        "the refused fetch took as long as a held fetch holds: it waited for one to end "
                        "instead of failing at once")
        self.assertTrue(again.is_body(b"GIF89a"), again)
        self.assertEqual([request_line(r) for r in honest.requests], [b"GET /again HTTP/1.0"])


class Redirections(unittest.TestCase):

    def test_redirect_to_another_server_is_followed_without_referer(self):
        target = Server(answer(ok_reply(b"moved picture")))
        origin = Server(redirection("HTTP/1.0 302 Found", target.url("/new/place")))
        try:
            [outcome], _ = probe([origin.url("/old/place")])
        finally:
            origin.stop()
            target.stop()
        self.assertTrue(outcome.is_body(b"moved picture"), outcome)
        self.assertEqual(len(target.requests), 1)
        self.assertEqual(request_line(target.requests[0]), b"GET /new/place HTTP/1.0")
        self.assertIn(b"\r\n" + USER_AGENT_LINE, target.requests[0])
        self.assertNotIn(b"Referer", target.requests[0])

    def test_redirections_stop_after_ten(self):
        [(outcome, requests, _)] = fetch_each([redirection("HTTP/1.0 302 Found", "/again")],
                                              lambda s: s.url("/again"))
        self.assertTrue(outcome.null, outcome)
        self.assertEqual(len(requests), 11)

    def test_redirect_to_ftp_is_not_followed(self):
        ftp = Server(answer(b"220 ready\r\n"))
        origin = Server(redirection("HTTP/1.0 301 Moved Permanently", f"ftp://127.0.0.1:{ftp.port}/"))
        try:
            [outcome], _ = probe([origin.url("/picture")])
        finally:
            origin.stop()
            ftp.stop()
        self.assertTrue(outcome.null, outcome)
        self.assertEqual(ftp.requests, [])

    def test_redirect_to_file_is_not_followed_anywhere(self):
        [(outcome, requests, _)] = fetch_each(
            [in_turn(redirection("HTTP/1.0 302 Found", "file:///etc/passwd"), answer(ok_reply(b"no")))],
            lambda s: s.url("/picture"))
        self.assertTrue(outcome.null, outcome)
        self.assertEqual(len(requests), 1)


if __name__ == "__main__":
    unittest.main()
