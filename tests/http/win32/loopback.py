"""Loopback HTTP servers for the WinINet transport's checks, and the probe that fetches through it.

A server listens on 127.0.0.1 with a port of its own, records each request as it arrived and hands the
connection to a behaviour: a function of (Connection, index) that sends whatever it likes. Behaviours for
honest replies, scripts of timed pieces, endless and trickling bodies and silent servers are below.
"""

import os
import select
import socket
import struct
import subprocess
import threading
import time

REQUEST_END = b"\r\n\r\n"
MAX_REQUEST_BYTES = 64 * 1024
REQUEST_READ_SECONDS = 10
ACCEPT_POLL_SECONDS = 0.1
SEND_CHUNK_BYTES = 64 * 1024


class ClientLeft(Exception):
    """The client closed or reset the connection while the server still had something to do."""


class Connection:
    """One accepted connection whose request has been read."""

    def __init__(self, sock, server):
        self.sock = sock
        self.server = server

    def send(self, data):
        try:
            self.sock.sendall(data)
        except OSError as error:
            raise ClientLeft() from error

    def pause(self, seconds):
        """Waits, ending early (with ClientLeft) when the client hangs up or the server stops."""
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return
            if self.server.stopping.is_set():
                raise ClientLeft()
            readable, _, _ = select.select([self.sock], [], [], min(left, ACCEPT_POLL_SECONDS))
            if readable:
                try:
                    if not self.sock.recv(4096, socket.MSG_PEEK):
                        raise ClientLeft()
                    self.sock.recv(4096)  # anything the client sends after its request is not looked at
                except OSError as error:
                    raise ClientLeft() from error

    def reset(self):
        """Ends with a reset instead of an orderly close."""
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))


class Server:
    """Serves connections one after another until stopped; behaviour(connection, index) plays each."""

    def __init__(self, behaviour):
        self.behaviour = behaviour
        self.requests = []
        self.client_left = False
        self.stopping = threading.Event()
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(16)
        self.port = self.listener.getsockname()[1]
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def url(self, path=""):
        return f"http://127.0.0.1:{self.port}{path}"

    def stop(self):
        self.stopping.set()
        self.thread.join()
        self.listener.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def _serve(self):
        index = 0
        while not self.stopping.is_set():
            readable, _, _ = select.select([self.listener], [], [], ACCEPT_POLL_SECONDS)
            if not readable:
                continue
            sock, _ = self.listener.accept()
            with sock:
                request = self._read_request(sock)
                self.requests.append(request)
                try:
                    self.behaviour(Connection(sock, self), index)
                except ClientLeft:
                    self.client_left = True
            index += 1

    @staticmethod
    def _read_request(sock):
        sock.settimeout(REQUEST_READ_SECONDS)
        data = b""
        try:
            while REQUEST_END not in data and len(data) < MAX_REQUEST_BYTES:
                piece = sock.recv(4096)
                if not piece:
                    break
                data += piece
        except OSError:
            pass
        sock.settimeout(None)
        return data


class RefusingPort:
    """A loopback port bound but not listening: connecting to it is refused."""

    def __init__(self):
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.bind(("127.0.0.1", 0))
        self.port = self.sock.getsockname()[1]

    def close(self):
        self.sock.close()


def reply(status, headers=(), body=b""):
    """Status line (e.g. "HTTP/1.0 200 OK"), header lines without CR LF, and the body."""
    head = status + "\r\n" + "".join(h + "\r\n" for h in headers) + "\r\n"
    return head.encode("latin-1") + body


def ok_reply(body):
    return reply("HTTP/1.0 200 OK", [f"Content-Length: {len(body)}"], body)


def answer(data):
    """Sends data and closes."""
    return lambda conn, index: conn.send(data)


def script(pieces, reset=False):
    """Sends each (bytes, pause seconds) piece in turn, then closes or resets."""
    def play(conn, index):
        for data, pause in pieces:
            conn.send(data)
            conn.pause(pause)
        if reset:
            conn.reset()
    return play


def in_turn(*behaviours):
    """The first connection gets the first behaviour, and so on; the last one repeats."""
    return lambda conn, index: behaviours[min(index, len(behaviours) - 1)](conn, index)


def redirect(status, location):
    return answer(reply(status, [f"Location: {location}", "Content-Length: 5"], b"moved"))


def endless_body(chunk_bytes, pause_seconds):
    """A 200 without Content-Length whose body never ends."""
    def play(conn, index):
        conn.send(reply("HTTP/1.0 200 OK"))
        chunk = b"x" * chunk_bytes
        while True:
            conn.send(chunk)
            conn.pause(pause_seconds)
    return play


def streamed_body(total_bytes, announced):
    """total_bytes of body generated as they go out, announced or not."""
    def play(conn, index):
        headers = [f"Content-Length: {total_bytes}"] if announced else []
        conn.send(reply("HTTP/1.0 200 OK", headers))
        chunk = b"y" * SEND_CHUNK_BYTES
        sent = 0
        while sent < total_bytes:
            piece = chunk[: total_bytes - sent]
            conn.send(piece)
            sent += len(piece)
    return play


def trickle(data, pause_seconds, head_first):
    """Sends data one byte at a time with a pause before each; the head at once when head_first."""
    def play(conn, index):
        rest = data
        if head_first:
            head_end = data.index(REQUEST_END) + len(REQUEST_END)
            conn.send(data[:head_end])
            rest = data[head_end:]
        for byte in rest:
            conn.pause(pause_seconds)
            conn.send(bytes([byte]))
    return play


def silent():
    """Reads the request and says nothing until the client leaves."""
    def play(conn, index):
        conn.pause(3600)
    return play


def fnv1a(data):
    value = 0xCBF29CE484222325
    for byte in data:
        value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return value


class Outcome:
    """One fetch as the probe reported it."""

    def __init__(self, line):
        fields = line.split()
        self.seconds = int(fields[0]) / 1000.0
        self.null = fields[1] == "null"
        self.size = None if self.null else int(fields[1])
        self.hash = None if self.null else int(fields[2], 16)
        self.head = b"" if self.null or len(fields) < 4 else bytes.fromhex(fields[3])

    def is_body(self, data):
        return not self.null and self.size == len(data) and self.hash == fnv1a(data)

    def __repr__(self):
        if self.null:
            return f"<null after {self.seconds:.2f} s>"
        return f"<{self.size} bytes starting {self.head[:40]!r} after {self.seconds:.2f} s>"


def wine_environment(proxy=None):
    """The environment for the probe: no proxy unless one is given."""
    env = {k: v for k, v in os.environ.items()
           if k.lower() not in ("http_proxy", "https_proxy", "no_proxy", "all_proxy")}
    if proxy is not None:
        env["http_proxy"] = proxy
    return env


class Pause:
    """Stands among the probe's addresses for a wait of that many seconds between two fetches."""

    def __init__(self, seconds):
        self.seconds = seconds


def probe(addresses, options=(), proxy=None, memory=False, timeout=600):
    """Runs the probe under wine on the addresses (str or bytes), one fetch each, in order; a Pause
    waits instead. Returns (outcomes, peak working set in KiB or None)."""
    program = os.environ["CHATMOCK_HTTP_PROBE"]
    runner = os.environ["CHATMOCK_WINE_RUN"]
    lines = []
    for address in addresses:
        if isinstance(address, Pause):
            lines.append(f"pause {int(address.seconds * 1000)}")
            continue
        data = address.encode("latin-1") if isinstance(address, str) else address
        lines.append(data.hex())
    command = [runner, program, *options] + (["--memory"] if memory else [])
    done = subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True,
                          env=wine_environment(proxy), timeout=timeout)
    if done.returncode != 0:
        raise RuntimeError(f"probe failed ({done.returncode}): {done.stderr}")
    outcomes, peak = [], None
    for line in done.stdout.splitlines():
        if line.startswith("peak_working_set_kib "):
            peak = int(line.split()[1])
        elif line.strip():
            outcomes.append(Outcome(line))
    fetches = [a for a in addresses if not isinstance(a, Pause)]
    if len(outcomes) != len(fetches):
        raise RuntimeError(f"probe answered {len(outcomes)} of {len(fetches)}: {done.stdout}{done.stderr}")
    return outcomes, peak
