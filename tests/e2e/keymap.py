"""Keys for characters the X keyboard map lacks (Chinese text), bound before they are typed.

xdotool types such a character by binding it to a spare keycode for the
moment of the key press and unbinding it right after. A client that reads
the keyboard map only when it gets round to the change notice (Qt does)
may read it after the unbinding, and the character is lost. Binding the
characters for good before typing, and leaving them bound, leaves no such
moment: whenever the program reads the map, the keys are in it.
"""

import re

from x_tools import run_tool

XKBCOMP = "/usr/bin/xkbcomp"
# xdotool still needs one spare keycode of its own for anything unbound.
SPARE_FOR_XDOTOOL = 1
# What a spare key carries while no character of a case is bound to it,
# when every spare key stays bound (for wine): characters of Unicode's
# private use area, which no case types.
PLACEHOLDER_BASE = 0xE000
# wine gives keys of its own key codes to only this many keys beyond the
# keyboard's (found by typing on each spare key of Xvfb's map under wine 8:
# the seventh and later all share one code, and type nothing).
WINE_KEY_LIMIT = 6


def _section(text, name):
    start = text.index(f"xkb_{name}")
    return start, text.index("\n};", start)


def unbound_key_names(keymap):
    """Names of keycodes of the map that carry no symbols, in keycode order."""
    start, end = _section(keymap, "keycodes")
    codes = {m.group(1): int(m.group(2))
             for m in re.finditer(r"<(\w+)>\s*=\s*(\d+);", keymap[start:end])}
    start, end = _section(keymap, "symbols")
    bound = set(re.findall(r"key\s+<(\w+)>", keymap[start:end]))
    return [name for name, _ in sorted(codes.items(), key=lambda item: item[1])
            if name not in bound]


def needs_binding(character):
    return ord(character) > 0x7E


class KeyBinder:
    """Binds characters to the spare keys of one display's keyboard map.

    keep_all_bound is for wine, which gives a key its place in its own key
    tables only when it starts, and only to a key that carries a symbol
    then, and to only a few such keys (WINE_KEY_LIMIT): every spare key in
    use carries one at all times (a placeholder when no character is bound
    to it), so that a character bound while the program runs arrives on a
    key it already knows.
    """

    def __init__(self, display_env, keep_all_bound=False, key_limit=None):
        """key_limit: use at most this many spare keys."""
        self._env = display_env
        self._keep_all_bound = keep_all_bound
        self._key_limit = key_limit
        self._original = None
        self._spare = []
        self._bound = {}  # character -> key name

    def typable_parts(self, text, settled=None):
        """Yields text in parts, each with its characters bound before it is yielded.

        Mostly one part; a text with more distinct characters than there are
        spare keys comes in several, each typed after its own binding. The
        next binding takes keys of the part before, so a caller that types
        each part gives settled, which waits (polling, with a deadline) until
        the program has read the keys typed so far; it is called before each
        binding after the first. Without it nothing is typed between parts
        (the keys are only being bound up front) and nothing is waited for.
        """
        self._load()
        part, distinct = "", set()
        for character in text:
            if needs_binding(character) and character not in distinct:
                if len(distinct) == len(self._spare):
                    self._bind(distinct)
                    yield part
                    if settled is not None:
                        settled()
                    part, distinct = "", set()
                distinct.add(character)
            part += character
        if part:
            self._bind(distinct)
            yield part

    def bind_spare_keys(self):
        """With keep_all_bound, gives every spare key its placeholder now, if none has one yet."""
        first_use = self._original is None
        self._load()
        if self._keep_all_bound and first_use:
            self._upload()

    def _load(self):
        if self._original is None:
            self._original = run_tool([XKBCOMP, "-xkb", self._env["DISPLAY"], "-"],
                                      env=self._env)
            spare = unbound_key_names(self._original)
            self._spare = spare[:max(0, len(spare) - SPARE_FOR_XDOTOOL)][:self._key_limit]
            if not self._spare:
                raise RuntimeError("the keyboard map has no spare keys to bind characters to")

    def _bind(self, characters):
        wanted = sorted(set(characters) - set(self._bound))
        if not wanted:
            return
        if len(self._bound) + len(wanted) > len(self._spare):
            self._bound = {}
        free = [name for name in self._spare if name not in self._bound.values()]
        self._bound.update(zip(wanted, free))
        self._upload()

    def _symbols(self):
        """key name -> the code point it carries."""
        symbols = {name: ord(c) for c, name in self._bound.items()}
        if self._keep_all_bound:
            for index, name in enumerate(self._spare):
                symbols.setdefault(name, PLACEHOLDER_BASE + index)
        return symbols

    def _upload(self):
        _, end = _section(self._original, "symbols")
        lines = "".join(f"\n    key <{name}> {{ [ U{code:04X} ] }};"
                        for name, code in sorted(self._symbols().items()))
        keymap = self._original[:end] + lines + self._original[end:]
        run_tool([XKBCOMP, "-w", "0", "-", self._env["DISPLAY"]], env=self._env,
                 stdin_bytes=keymap.encode())
