#!/usr/bin/env python3
"""Random input for a bounded time against the real program in an X server of its own.

Usage: soak.py PROGRAM WORKDIR. SOAK_SECONDS sets the time (SOAK_DEFAULT_SECONDS, or 90), SOAK_SEED the
seed (a new one otherwise; it is printed, and a failure prints it again to replay the same
input). The program's own random draws (the picture, the targets) are not replayed.

Each step is one random user action: a press of any button anywhere on the program's
windows (sometimes a double click), a brick clicked, Alt+N, Alt+S, Enter or Escape, a
theme and "OK !" in the chooser, a window closed through its frame. After every step the
program must be alive unless it was asked to end (then with status 0, and it is started
again, every other time with a speech server that never answers, and it must end within a
second of the close), every window must answer the window manager's ping within a second, and no failure
report may have appeared on standard error.

From time to time, and at the start of every round, a knock pass checks the round from the
screen: the fills are wiped by unmapping and mapping the game window, every standing brick
(orange texture) is clicked in turn, and each click may make only the clicked brick fall.
The red label is read as a pattern of red pixels: a brick may fall only while the label
shows that brick's own pattern (learnt as bricks fall, the same for the same row and
column in every round), and the brick whose pattern shows must fall when clicked. So two
bricks answering under one name, or a named brick that does not answer, are both caught.
A pass that knocks nothing down while bricks stand fails too. When the last brick falls
the "WOW!" box must show, and not before.
"""
import os
import random
import subprocess
import sys
import time

from Xlib import X, XK, display, protocol
from Xlib.ext import xtest

PROGRAM, WORK = sys.argv[1], sys.argv[2]
# A silent speech server's socket, when the caller started one (SOAK_SILENT_SPEECH).
SILENT_SPEECH = os.environ.get("SOAK_SILENT_SPEECH")
SECONDS = float(os.environ.get("SOAK_SECONDS") or os.environ.get("SOAK_DEFAULT_SECONDS", "90"))
SEED = int(os.environ.get("SOAK_SEED") or random.SystemRandom().randrange(1, 2**31))
rng = random.Random(SEED)

d = display.Display()
# Windows come and go under the soak's feet; a request on one just gone is no fault.
d.set_error_handler(lambda error, request: None)
root = d.screen().root
# Qt answers a ping on the root window to clients that watch its structure.
root.change_attributes(event_mask=X.StructureNotifyMask)
WM_PROTOCOLS = d.intern_atom("WM_PROTOCOLS")
NET_WM_PING = d.intern_atom("_NET_WM_PING")
WM_DELETE_WINDOW = d.intern_atom("WM_DELETE_WINDOW")
NET_WM_PID = d.intern_atom("_NET_WM_PID")
NET_WM_NAME = d.intern_atom("_NET_WM_NAME")

MAIN_TITLES = ("Il tema", "Il gravicchio")

stats = {"events": 0, "steps": 0, "rounds": 0, "walls": 0, "starts": 0, "passes": 0, "peak_kb": 0}
history = []


class SoakFailure(Exception):
    pass


VERBOSE = bool(os.environ.get("SOAK_VERBOSE"))


def note(text):
    history.append(f"{stats['steps']}: {text}")
    if VERBOSE:
        print(history[-1], flush=True)
    del history[:-25]


# ---- the program --------------------------------------------------------------------

class Program:
    def __init__(self):
        self.proc = None
        self.err_path = None
        self.err_seen = 0

    def start(self):
        stats["starts"] += 1
        self.err_path = os.path.join(WORK, f"program-{stats['starts']}.err")
        # Every other start talks to a speech server that takes the connection and never answers.
        env = dict(os.environ)
        # On an Italian desktop, whatever the machine's own: the soak reads the Italian captions.
        env["LANGUAGE"] = "it"
        env["LANG"] = "C.UTF-8"
        if SILENT_SPEECH and stats["starts"] % 2 == 0:
            env["SPEECHD_ADDRESS"] = "unix_socket:" + SILENT_SPEECH
        self.proc = subprocess.Popen([PROGRAM], stdout=subprocess.DEVNULL, stderr=open(self.err_path, "w"),
                                     stdin=subprocess.DEVNULL, env=env)
        note(f"started, pid {self.proc.pid}, speech at {env.get('SPEECHD_ADDRESS')}")
        wait_for(lambda: window_titled("Il tema"), 20, "the chooser did not open at the start")

    def alive(self):
        return self.proc is not None and self.proc.poll() is None

    def pid(self):
        return self.proc.pid

    def memory(self):
        try:
            with open(f"/proc/{self.proc.pid}/status") as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        stats["peak_kb"] = max(stats["peak_kb"], int(line.split()[1]))
        except OSError:
            pass

    def check_errors(self):
        with open(self.err_path, errors="replace") as f:
            text = f.read()
        for bad in ("errore di esecuzione", "AddressSanitizer", "LeakSanitizer", "runtime error:"):
            if bad in text:
                raise SoakFailure(f"failure report on standard error:\n{text[-3000:]}")


program = Program()


# ---- windows --------------------------------------------------------------------------

class Win:
    def __init__(self, xwin, title, x, y, w, h):
        self.xwin, self.title, self.x, self.y, self.w, self.h = xwin, title, x, y, w, h

    def contains(self, px, py):
        return self.x <= px < self.x + self.w and self.y <= py < self.y + self.h


def windows():
    """The program's viewable windows with a title, bottom to top."""
    found = []
    pid = program.pid() if program.alive() else None
    if pid is None:
        return found
    for child in root.query_tree().children:
        try:
            if child.get_attributes().map_state != X.IsViewable:
                continue
            owner = child.get_full_property(NET_WM_PID, X.AnyPropertyType)
            if not owner or owner.value[0] != pid:
                continue
            name = child.get_full_property(NET_WM_NAME, 0)
            title = name.value.decode("utf-8", "replace") if name else ""
            if not title:
                continue
            g = child.get_geometry()
            found.append(Win(child, title, g.x, g.y, g.width, g.height))
        except Exception:  # the window went away meanwhile
            continue
    return found


def window_titled(title):
    for w in windows():
        if w.title == title:
            return w
    return None


def boxes():
    return [w for w in windows() if w.title not in MAIN_TITLES]


def wait_for(condition, seconds, failure):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise SoakFailure(failure)


_ping_serial = 0


def ping(win, timeout=1.0):
    """Sends _NET_WM_PING to the window and waits for the answer on the root window."""
    global _ping_serial
    _ping_serial += 1
    serial = _ping_serial
    event = protocol.event.ClientMessage(window=win.xwin, client_type=WM_PROTOCOLS,
                                         data=(32, [NET_WM_PING, serial, win.xwin.id, 0, 0]))
    win.xwin.send_event(event, event_mask=X.NoEventMask)
    d.flush()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        while d.pending_events():
            e = d.next_event()
            if e.type == X.ClientMessage and e.client_type == WM_PROTOCOLS:
                data = e.data[1]
                if data[0] == NET_WM_PING and data[1] == serial:
                    return True
        time.sleep(0.002)
    return False


def ping_all():
    for w in windows():
        if not ping(w) and program.alive() and window_still_there(w):
            raise SoakFailure(f"window '{w.title}' did not answer the ping within 1 s")


def window_still_there(win):
    try:
        return win.xwin.get_attributes().map_state == X.IsViewable
    except Exception:
        return False


def settle():
    ping_all()
    time.sleep(0.03)
    ping_all()


# ---- input ------------------------------------------------------------------------------

def move(x, y):
    xtest.fake_input(d, X.MotionNotify, x=int(x), y=int(y))
    stats["events"] += 1


def press(button, x, y, double=False):
    move(x, y)
    for _ in range(2 if double else 1):
        xtest.fake_input(d, X.ButtonPress, button)
        xtest.fake_input(d, X.ButtonRelease, button)
        stats["events"] += 2
    d.sync()


def key(*names):
    codes = [d.keysym_to_keycode(XK.string_to_keysym(n)) for n in names]
    for c in codes:
        xtest.fake_input(d, X.KeyPress, c)
    for c in reversed(codes):
        xtest.fake_input(d, X.KeyRelease, c)
    stats["events"] += 2 * len(codes)
    d.sync()


def focus(win):
    """Gives the window the keyboard as a window manager would, always with a focus change:
    without one (the focus already there while Qt thinks another window is active, after
    a modal box went away) Qt would not activate the window, and it takes no shortcuts."""
    if d.get_input_focus().focus == win.xwin:
        root.set_input_focus(X.RevertToParent, X.CurrentTime)
        d.sync()
    win.xwin.set_input_focus(X.RevertToParent, X.CurrentTime)
    d.sync()


def close_through_frame(win):
    event = protocol.event.ClientMessage(window=win.xwin, client_type=WM_PROTOCOLS,
                                         data=(32, [WM_DELETE_WINDOW, X.CurrentTime, 0, 0, 0]))
    win.xwin.send_event(event, event_mask=X.NoEventMask)
    stats["events"] += 1
    d.sync()


# ---- the screen -------------------------------------------------------------------------

class Shot:
    def __init__(self, win):
        self.x, self.y, self.w, self.h = win.x, win.y, win.w, win.h
        img = root.get_image(win.x, win.y, win.w, win.h, X.ZPixmap, 0xFFFFFFFF)
        self.data = img.data

    def save(self, path):
        """Writes the picture as a PPM file, for looking into a failure."""
        with open(path, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (self.w, self.h))
            px = bytearray(self.w * self.h * 3)
            px[0::3], px[1::3], px[2::3] = self.data[2::4], self.data[1::4], self.data[0::4]
            f.write(bytes(px))

    def rgb(self, px, py):
        """The colour at screen point (px, py)."""
        i = ((py - self.y) * self.w + (px - self.x)) * 4
        b, g, r = self.data[i], self.data[i + 1], self.data[i + 2]
        return r, g, b


def after_blink(win):
    """A picture of the window with the label showing: a wrong brick makes the label blink
    twice in a little over half a second."""
    shot = stable_shot(win)
    deadline = time.monotonic() + 0.8
    while time.monotonic() < deadline and current_round.wall.label_pattern(shot) is None:
        time.sleep(0.05)
        shot = stable_shot(win)
    return shot


def stable_shot(win):
    """A picture of the window once it stops changing: repaints still due have happened."""
    shot = Shot(win)
    for _ in range(20):
        time.sleep(0.03)
        again = Shot(win)
        if again.data == shot.data:
            return again
        shot = again
    return shot


def is_orange(c):
    """The bricks' texture, from light yellow-orange to dark orange."""
    r, g, b = c
    return r > 180 and 80 < g < 240 and b < 130 and r - b > 110 and g - b > 50


def is_brick(c):
    """The bricks' texture or the light mortar between its courses."""
    r, g, b = c
    return is_orange(c) or (r > 215 and g > 190 and 110 < b < 190 and r - b > 45)


def is_red(c):
    return c[0] > 140 and c[1] < 60 and c[2] < 60


class Wall:
    """Where the bricks stand, measured from the game window when the whole wall shows."""

    def __init__(self, game):
        # The same plausible box twice in a row: the window has been drawn whole.
        last = None
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            box = self.measure(stable_shot(game))
            if box and box == last:
                break
            last = box
            time.sleep(0.1)
        else:
            raise SoakFailure(f"no whole wall on the game window at the start of a round ({last})")
        self.left, self.top, self.width, self.height = box
        if self.width > self.height:
            self.cols, self.rows = 5, 4
        elif self.width < self.height:
            self.cols, self.rows = 4, 5
        else:
            self.cols = self.rows = 5
        # The target label stands 50 pixels right of the picture, 216 down the client area,
        # whose corner is 96, 80 up and left of the picture.
        self.label = (self.left + self.width + 50 - 12, self.top - 80 + 216 - 12, 81 + 24, 41 + 24)

    @staticmethod
    def measure(shot):
        """The box of the brick-coloured pixels (left, top, width, height), when it is wall-sized."""
        xs, ys = [], []
        for py in range(shot.y, shot.y + shot.h, 2):
            for px in range(shot.x, shot.x + min(shot.w, 700), 2):
                if is_orange(shot.rgb(px, py)):
                    xs.append(px)
                    ys.append(py)
        if len(xs) < 1000:
            return None
        box = (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
        return box if box[2] >= 200 and box[3] >= 200 else None

    def cells(self):
        return [(r, c) for r in range(self.rows) for c in range(self.cols)]

    def centre(self, cell):
        r, c = cell
        return (self.left + (2 * c + 1) * self.width // (2 * self.cols),
                self.top + (2 * r + 1) * self.height // (2 * self.rows))

    def standing(self, shot, covered=()):
        """The cells whose brick shows; cells under another window are left out."""
        out = set()
        sx, sy = self.width // self.cols // 8, self.height // self.rows // 8
        for cell in self.cells():
            cx, cy = self.centre(cell)
            if any(w.contains(cx, cy) for w in covered):
                continue
            hits = sum(is_brick(shot.rgb(cx + i * sx, cy + j * sy)) for i in range(-2, 3) for j in range(-2, 3))
            if hits > 12:
                out.add(cell)
        return out

    def label_pattern(self, shot):
        lx, ly, lw, lh = self.label
        reds = [(px, py) for py in range(ly, ly + lh) for px in range(lx, min(lx + lw, shot.x + shot.w))
                if is_red(shot.rgb(px, py))]
        if not reds:
            return None
        mx, my = min(p[0] for p in reds), min(p[1] for p in reds)
        return hash(tuple(sorted((px - mx, py - my) for px, py in reds)))


def game_identity(game):
    # A program started again may be given the same window numbers as the one before.
    return (program.pid(), game.xwin.id)


class Round:
    def __init__(self, game):
        self.game_id = game_identity(game)
        # A press that came with the one that opened the window may have filled it already.
        wipe_fills(game)
        self.wall = Wall(game)
        stats["rounds"] += 1
        note(f"round {stats['rounds']}: wall {self.wall.cols}x{self.wall.rows} at "
             f"{self.wall.left},{self.wall.top} {self.wall.width}x{self.wall.height}")
        self.done = False


# Row and column of a brick for each label pattern, and back: the same in every round.
label_of_cell = {}
cell_of_label = {}
current_round = None


def track_round():
    """Notices a new game window: a new round, measured while all of its wall shows."""
    global current_round
    game = window_titled("Il gravicchio")
    if game is None or (current_round and current_round.game_id == game_identity(game)):
        return
    current_round = Round(game)
    knock_pass(game)


def wipe_fills(game):
    game.xwin.unmap()
    d.sync()
    time.sleep(0.05)
    game.xwin.map()
    d.sync()
    settle()


def knock_pass(game, targeted=False, wipe=True):
    """Clicks every standing brick once and checks that only the named brick answers; when
    targeted and the label's brick is known, clicks just that brick."""
    global pass_start
    pass_start = None
    try:
        check_knocks(game, targeted, wipe)
    except SoakFailure:
        if pass_start:
            pass_start.save(os.path.join(WORK, "soak-pass-start.ppm"))
        raise


pass_start = None


def check_knocks(game, targeted, wipe):
    global pass_start
    wall = current_round.wall
    if boxes() or current_round.done:
        return
    if wipe:
        wipe_fills(game)
    shot = pass_start = stable_shot(game)
    standing = wall.standing(shot)
    pattern = wall.label_pattern(shot)
    if pattern is None and standing:
        shot = pass_start = after_blink(game)
        pattern = wall.label_pattern(shot)
    if not standing:
        return
    order = rng.sample(sorted(standing), len(standing))
    if targeted and cell_of_label.get(pattern) in standing:
        order = [cell_of_label[pattern]]
        note(f"knock on the named brick {order[0]}")
    else:
        stats["passes"] += 1
        note(f"knock pass over {len(standing)} bricks")
    falls = 0
    for cell in order:
        if cell not in standing:
            continue
        press(1, *wall.centre(cell))
        settle()
        covering = boxes()
        after = stable_shot(game)
        now = wall.standing(after, covering)
        visible_before = {c for c in standing if not any(w.contains(*wall.centre(c)) for w in covering)}
        fell = visible_before - now
        if now - standing:
            raise SoakFailure(f"bricks {sorted(now - standing)} came back")
        if fell - {cell}:
            raise SoakFailure(f"clicking {cell} made {sorted(fell - {cell})} fall")
        wow = window_titled("WOW!")
        if wow and cell not in visible_before:
            # The box covers the clicked brick; it shows only once the last brick is down.
            fell.add(cell)
        if cell in fell:
            falls += 1
            known = cell_of_label.get(pattern)
            if pattern is None:
                raise SoakFailure(f"no target label showing in {wall.label} while bricks stand")
            if known not in (None, cell):
                raise SoakFailure(f"brick {cell} fell while the label named brick {known}")
            if label_of_cell.get(cell) not in (None, pattern):
                raise SoakFailure(f"brick {cell} fell while the label showed another brick's name")
            cell_of_label[pattern], label_of_cell[cell] = cell, pattern
            standing = standing - {cell}
            if wow:
                if standing:
                    raise SoakFailure(f"WOW! while bricks {sorted(standing)} still stand")
                current_round.done = True
                stats["walls"] += 1
                note("the wall is down: WOW!")
                return
            if not standing:
                raise SoakFailure("the last brick fell but no WOW! box showed")
            pattern = wall.label_pattern(after)
            if pattern is None:
                pattern = wall.label_pattern(after_blink(game))
        else:
            if wow:
                raise SoakFailure(f"WOW! although {cell} did not fall")
            if covering:
                raise SoakFailure(f"a box '{covering[-1].title}' opened on a brick click")
            if pattern is not None and cell_of_label.get(pattern) == cell:
                raise SoakFailure(f"the named brick {cell} did not answer")
            if wall.label_pattern(after) != pattern and wall.label_pattern(after_blink(game)) != pattern:
                raise SoakFailure(f"the label changed although {cell} did not fall")
    if falls == 0:
        raise SoakFailure(f"no brick of {sorted(standing)} answered a click")


# ---- actions ----------------------------------------------------------------------------

def random_press():
    wins = windows()
    if not wins:
        return
    w = rng.choice(wins)
    button = rng.choices([1, 2, 3], [7, 2, 2])[0]
    px, py = w.x + rng.randrange(w.w), w.y + rng.randrange(w.h)
    double = rng.random() < 0.15
    note(f"{'double ' if double else ''}press of button {button} at {px},{py} on '{w.title}'")
    press(button, px, py, double)


def brick_click():
    game = window_titled("Il gravicchio")
    if not game or not current_round or current_round.game_id != game_identity(game):
        return
    cell = rng.choice(current_round.wall.cells())
    note(f"click on brick {cell}")
    press(1, *current_round.wall.centre(cell), double=rng.random() < 0.1)


def menu_command(letter):
    game = window_titled("Il gravicchio")
    if not game:
        return
    modal = boxes()
    focus(game)
    note(f"Alt+{letter.upper()}")
    key("Alt_L", letter)
    if modal:
        return
    if letter == "s":
        wait_for(lambda: window_titled("Stampa"), 10, "printing with no print server showed no Stampa box")
    else:
        wait_for(lambda: window_titled("Il tema") and not window_titled("Il gravicchio"), 10,
                 "Nuova immagine did not bring the chooser back")


def box_key():
    bs = boxes()
    name = rng.choice(["Return", "Escape"])
    if bs:
        focus(bs[-1])
    note(f"{name} on '{bs[-1].title if bs else 'no box'}'")
    key(name)


def chooser_choice():
    chooser = window_titled("Il tema")
    if not chooser:
        return
    theme = rng.choice([(112, 64), (112, 64), (112, 120), (112, 176)])
    note(f"theme at {theme}, then OK !")
    press(1, chooser.x + theme[0], chooser.y + theme[1])
    if rng.random() < 0.8:
        press(1, chooser.x + 328, chooser.y + 148)


def close_window():
    wins = windows()
    if not wins:
        return
    modal = boxes()
    w = rng.choice(wins)
    note(f"close '{w.title}' through its frame")
    close_through_frame(w)
    if w.title in MAIN_TITLES and not modal:
        # Closing the one open window ends the program, within a second whatever the
        # speech server does (a sanitized build is given three).
        deadline = time.monotonic() + float(os.environ.get("SOAK_EXIT_SECONDS", "1"))
        while program.alive() and time.monotonic() < deadline:
            time.sleep(0.05)
        if program.alive():
            raise SoakFailure(f"closing '{w.title}' did not end the program")
        status = program.proc.returncode
        program.check_errors()
        if status != 0:
            raise SoakFailure(f"the program ended with status {status}")
        note("ended with status 0; started again")
        program.start()


ACTIONS = [(random_press, 30), (brick_click, 25), (lambda: menu_command("n"), 3), (lambda: menu_command("s"), 3),
           (box_key, 10), (chooser_choice, 12), (close_window, 2), (lambda: knock_now(), 4),
           (lambda: finish_wall(), 2)]


def finish_wall():
    """Plays the round to its end: the named brick when its place is known, else a knock pass."""
    game = window_titled("Il gravicchio")
    if not game or not current_round or current_round.game_id != game_identity(game):
        return
    note("playing the round to its end")
    for i in range(80):
        if current_round.done or boxes():
            return
        knock_pass(game, targeted=True, wipe=i == 0)


def knock_now():
    game = window_titled("Il gravicchio")
    if game and current_round and current_round.game_id == game_identity(game):
        knock_pass(game)


def step():
    stats["steps"] += 1
    action = rng.choices([a for a, _ in ACTIONS], [w for _, w in ACTIONS])[0]
    action()
    if not program.alive():
        program.check_errors()
        raise SoakFailure(f"the program ended on its own with status {program.proc.returncode}")
    settle()
    program.check_errors()
    program.memory()
    track_round()


def finish():
    """Closes every box and then the open window: the program must end with status 0."""
    for _ in range(10):
        bs = boxes()
        if not bs:
            break
        focus(bs[-1])
        key("Escape")
        settle()
    main = [w for w in windows() if w.title in MAIN_TITLES]
    if not main:
        raise SoakFailure("no window left open at the end")
    close_through_frame(main[0])
    deadline = time.monotonic() + 20
    while program.alive() and time.monotonic() < deadline:
        time.sleep(0.05)
    if program.alive():
        raise SoakFailure("closing the last window did not end the program")
    program.check_errors()
    if program.proc.returncode != 0:
        raise SoakFailure(f"the program ended with status {program.proc.returncode}")


def main():
    print(f"soak: seed {SEED}, {SECONDS:.0f} s", flush=True)
    try:
        program.start()
        end = time.monotonic() + SECONDS
        while time.monotonic() < end:
            step()
        finish()
    except SoakFailure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        print("last steps:\n  " + "\n  ".join(history), file=sys.stderr)
        print(f"replay with SOAK_SEED={SEED} (and SOAK_SECONDS={SECONDS:.0f})", file=sys.stderr)
        subprocess.run(["import", "-window", "root", os.path.join(WORK, "soak-failure.png")], check=False)
        print(f"screen at the failure: {os.path.join(WORK, 'soak-failure.png')}", file=sys.stderr)
        if program.alive():
            program.proc.kill()
        return 1
    print(f"soak: seed {SEED}: {stats['steps']} steps, {stats['events']} input events, {stats['rounds']} rounds, "
          f"{stats['walls']} walls knocked down, {stats['passes']} knock passes, {stats['starts']} starts, "
          f"peak memory (VmHWM) {stats['peak_kb'] / 1024:.1f} MiB", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
