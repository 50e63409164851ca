#!/usr/bin/python3
"""The game as a screen reader meets it: the real program on an X display with an
accessibility bus, read and played through AT-SPI (pyatspi) only.

Run by run_a11y.sh, inside a session bus of its own, with the program and the English
catalogue named on the command line. Checks:
  - the board and its 14 cells: roles, names, values, words, states and actions;
  - Left, Right, Home and End move the focus over the Player's pits, Enter plays the
    focused pit, and assistive technology is told where the focus is;
  - a press action plays its pit: the board changes, the record takes the move (Undo
    becomes available), value events arrive during the playback, the status bar's
    text changes and what the move did is announced;
  - a whole game played by press actions alone, every value and every announcement
    checked against a model of the rules.
Exits 0 when every check passed, 1 otherwise.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 30.0  # seconds any one awaited thing may take
TITLE = "Tirsu - Quorvel"

PITS = 12
ROW = 6
CELLS = 14
SEEDS = 48


# --- The rules, as the game plays a move out -----------------------------------------

def play(board, pit):
    """The position after `pit` is played on `board` (12 pits, then 2 stores):
    sowing passes over the emptied pit, and the last seed on the opponent's row that
    leaves 2 or 3 captures them and those of the pits before it while each holds 2
    or 3."""
    board = list(board)
    side = pit // ROW
    hand = board[pit]
    board[pit] = 0
    at = pit
    while hand:
        at = (at + 1) % PITS
        if at == pit:
            continue
        board[at] += 1
        hand -= 1
    while at // ROW != side and board[at] in (2, 3):
        board[PITS + side] += board[at]
        board[at] = 0
        at -= 1
        if at < 0:
            break
    return board


def outcome(board):
    if board[PITS] > 24:
        return "I lost"
    if board[PITS + 1] > 24:
        return "I've won!"
    if board[PITS] + board[PITS + 1] > 42:
        return "The game is finished"
    return None


def cell_name(cell):
    if cell == PITS:
        return "Your store"
    if cell == PITS + 1:
        return "Computer's store"
    return ("Your pit %d" if cell < ROW else "Computer's pit %d") % (cell % ROW + 1)


def seeds_in_words(count):
    return "1 seed" if count == 1 else "%d seeds" % count


# --- Waiting on the bus ---------------------------------------------------------------

class Failure(Exception):
    pass


def pump_until(predicate, what, timeout=TIMEOUT):
    """Runs the main loop, which delivers the events, until `predicate` holds."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    woken = []
    source = GLib.timeout_add(50, lambda: woken.append(1) or True)
    try:
        while True:
            result = predicate()
            if result:
                return result
            if time.monotonic() > deadline:
                raise Failure("waited %.0f s in vain for %s" % (timeout, what))
            context.iteration(True)
    finally:
        GLib.source_remove(source)


class Recorder:
    """The events of the game's objects, in the order they came."""

    def __init__(self):
        self.events = []
        self.types = [
            "focus:",
            "object:state-changed:focused",
            "object:state-changed:enabled",
            "object:property-change:accessible-value",
            "object:property-change:accessible-name",
            "object:text-changed:insert",
            "object:state-changed:showing",
        ]
        for kind in self.types:
            pyatspi.Registry.registerEventListener(self.on_event, kind)

    def on_event(self, event):
        try:
            role = event.source.getRole()
            name = event.source.name
        except Exception:  # an object gone meanwhile
            return
        data = event.any_data if isinstance(event.any_data, str) else None
        self.events.append((event.type, role, name, event.detail1, data, event.source))

    def mark(self):
        return len(self.events)

    def since(self, mark, kind=None):
        return [e for e in self.events[mark:] if kind is None or e[0].startswith(kind)]

    def close(self):
        for kind in self.types:
            pyatspi.Registry.deregisterEventListener(self.on_event, kind)


# --- The program ----------------------------------------------------------------------

class Game:
    def __init__(self, program, catalogue):
        self.home = tempfile.mkdtemp(prefix="tirsu-a11y-")
        work = os.path.join(self.home, "work")
        os.makedirs(work)
        os.makedirs(os.path.join(self.home, "runtime"), mode=0o700)
        shutil.copy(catalogue, os.path.join(work, "language.ini"))
        # Quick sowing: a step every 100 ms.
        settings = os.path.join(self.home, ".config", "Quorvel")
        os.makedirs(settings)
        with open(os.path.join(settings, "tovik.conf"), "w") as f:
            f.write("[General]\nquickSowing=true\n")
        env = dict(os.environ)
        env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_RUNTIME_DIR": os.path.join(self.home, "runtime"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local/share"),
            "XDG_DATA_DIRS": os.path.join(self.home, "no-data"),
            "QT_QPA_PLATFORM": "xcb",
            "QT_ACCESSIBILITY": "1",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "LANG": "C.UTF-8",
        })
        for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            env.pop(name, None)
        self.process = subprocess.Popen([program], cwd=work, env=env)
        self.app = pump_until(self.find_app, "the program on the accessibility bus")
        self.frame = pump_until(lambda: self.find(self.app, pyatspi.ROLE_FRAME, TITLE),
                                "the window")
        self.board = pump_until(lambda: self.find(self.frame, pyatspi.ROLE_PANEL, "Board"),
                                "the board")
        status_bar = pump_until(lambda: self.find(self.frame, pyatspi.ROLE_STATUS_BAR),
                                "the status bar")
        self.message = self.find(status_bar, pyatspi.ROLE_LABEL)
        self.announcement = self.find(status_bar, pyatspi.ROLE_NOTIFICATION)
        self.undo = pump_until(
            lambda: self.find(self.frame, pyatspi.ROLE_MENU_ITEM, "Undo\tCtrl+Z"), "Undo")

    def find_app(self):
        if self.process.poll() is not None:
            raise Failure("the program ended with %s" % self.process.returncode)
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "tirsu":
                return app
        return None

    @staticmethod
    def find(root, role, name=None):
        return pyatspi.findDescendant(
            root, lambda o: o.getRole() == role and (name is None or o.name == name))

    def cells(self):
        return [self.board.getChildAtIndex(i) for i in range(self.board.childCount)]

    def values(self):
        return [int(c.queryValue().currentValue) for c in self.cells()]

    def window(self):
        out = subprocess.check_output(
            ["xdotool", "search", "--onlyvisible", "--name", "^%s$" % TITLE])
        return out.split()[0].decode()

    def keys(self, *keys):
        window = self.window()
        subprocess.check_call(["xdotool", "windowfocus", "--sync", window])
        subprocess.check_call(["xdotool", "key", "--delay", "60"] + list(keys))

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def states(obj):
    return obj.getState()


def can_press(cell):
    try:
        action = cell.queryAction()
    except NotImplementedError:
        return False
    return any(action.getName(i) == "Press" for i in range(action.nActions))


def press(cell):
    action = cell.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            if not action.doAction(i):
                raise Failure("the press of %s was refused" % cell.name)
            return
    raise Failure("%s has no press action" % cell.name)


# --- The checks -----------------------------------------------------------------------

checks = []


def check(function):
    checks.append(function)
    return function


def expect(condition, message):
    if not condition:
        raise Failure(message)


@check
def the_board_has_its_fourteen_cells(game, recorder):
    cells = game.cells()
    expect(len(cells) == CELLS, "the board has %d children, not 14" % len(cells))
    for cell, obj in enumerate(cells):
        name = cell_name(cell)
        expect(obj.name == name, "child %d is %r, not %r" % (cell, obj.name, name))
        seeds = 4 if cell < PITS else 0
        value = obj.queryValue().currentValue
        expect(value == seeds, "%s holds %s, not %d" % (name, value, seeds))
        expect(obj.description == seeds_in_words(seeds),
               "%s says %r, not %r" % (name, obj.description, seeds_in_words(seeds)))
        role = pyatspi.ROLE_PUSH_BUTTON if cell < PITS else pyatspi.ROLE_LABEL
        expect(obj.getRole() == role, "%s is a %s" % (name, obj.getRoleName()))
        state = states(obj)
        mine = cell < ROW
        expect(state.contains(pyatspi.STATE_ENABLED) == (mine or cell >= PITS),
               "%s enabled: %s" % (name, state.contains(pyatspi.STATE_ENABLED)))
        expect(state.contains(pyatspi.STATE_FOCUSABLE) == mine,
               "%s focusable: %s" % (name, state.contains(pyatspi.STATE_FOCUSABLE)))
        expect(can_press(obj) == mine, "%s can be pressed: %s" % (name, can_press(obj)))


def focused_cell(game):
    for obj in game.cells():
        if states(obj).contains(pyatspi.STATE_FOCUSED):
            return obj.name
    return None


@check
def the_focus_keys_move_over_the_players_pits(game, recorder):
    # The window takes the keyboard: the board has it, on the Player's first pit.
    mark = recorder.mark()
    game.keys("Home")
    pump_until(lambda: any(e[2] == "Your pit 1" for e in recorder.since(mark, "focus:"))
               or focused_cell(game) == "Your pit 1", "the focus on Your pit 1")
    for keys, wanted in ((["Right"], "Your pit 2"), (["Right", "Right"], "Your pit 4"),
                         (["End"], "Your pit 6"), (["Right"], None), (["Left"], "Your pit 5"),
                         (["Home"], "Your pit 1"), (["Left"], None)):
        mark = recorder.mark()
        game.keys(*keys)
        if wanted is None:  # at the end of the row: the focus stays
            continue
        pump_until(lambda: [e for e in recorder.since(mark, "focus:") if e[2] == wanted],
                   "a focus event for %s after %s" % (wanted, " ".join(keys)))
        expect(focused_cell(game) == wanted,
               "after %s the focused cell is %r" % (" ".join(keys), focused_cell(game)))


def wait_for_turn(game, recorder, mark):
    """Until the Player is to move again or the game is over; the announcements."""
    def done():
        said = [e[4] for e in recorder.since(mark, "object:text-changed:insert")
                if e[1] == pyatspi.ROLE_NOTIFICATION]
        if said and (outcome_in(said[-1]) or said[-1].startswith("Sorry")):
            return said
        if any(can_press(c) for c in game.cells()[:ROW]) and any(
                t.startswith("I played") for t in said):
            return said
        return None
    return pump_until(done, "the Player's turn or the end of the game")


def outcome_in(text):
    return any(text.endswith(end) for end in ("I lost", "I've won!", "The game is finished"))


REPORT = re.compile(r"^(You played pit|I played my pit) (\d): (\d+) seeds?(, captured (\d+))?\. ")


def check_report(text, board, pit):
    """`text` reports the move of `pit` on `board`; the position after it."""
    match = REPORT.match(text)
    expect(match, "a move report like no other: %r" % text)
    mine = match.group(1) == "You played pit"
    expect(mine == (pit < ROW) and int(match.group(2)) == pit % ROW + 1,
           "%r does not report pit %d" % (text, pit))
    expect(int(match.group(3)) == board[pit], "%r: pit %d held %d" % (text, pit, board[pit]))
    after = play(board, pit)
    side = PITS + pit // ROW
    captured = after[side] - board[side]
    expect(int(match.group(5) or 0) == captured,
           "%r: the move captured %d" % (text, captured))
    return after


def computer_pit(text):
    match = REPORT.match(text)
    expect(match and match.group(1) == "I played my pit", "not the computer's move: %r" % text)
    return ROW + int(match.group(2)) - 1


@check
def enter_plays_the_focused_pit(game, recorder):
    board = game.values()
    mark = recorder.mark()
    game.keys("Home", "Right", "Right", "Return")  # Your pit 3
    said = wait_for_turn(game, recorder, mark)
    mine = [t for t in said if t.startswith("You played")]
    expect(mine, "no report of the Player's move in %r" % said)
    board = check_report(mine[0], board, 2)
    expect(mine[0].endswith("I'm thinking over..."), "%r names no next turn" % mine[0])
    theirs = [t for t in said if t.startswith("I played")]
    expect(theirs, "no report of the computer's move in %r" % said)
    pit = computer_pit(theirs[0])
    board = check_report(theirs[0], board, pit)
    expect(game.values() == board, "the board shows %s, not %s" % (game.values(), board))
    game.model = board


@check
def a_press_plays_its_pit_with_events(game, recorder):
    board = getattr(game, "model", game.values())
    pit = next(p for p in range(ROW) if board[p])
    mark = recorder.mark()
    press(game.cells()[pit])
    said = wait_for_turn(game, recorder, mark)
    after = check_report(next(t for t in said if t.startswith("You played")), board, pit)
    # Every cell the move changed told its change as it was drawn.
    told = {e[2] for e in recorder.since(mark, "object:property-change:accessible-value")}
    for cell in range(CELLS):
        if after[cell] != board[cell]:
            expect(cell_name(cell) in told, "%s told no value change" % cell_name(cell))
    names = [e for e in recorder.since(mark, "object:property-change:accessible-name")
             if e[1] == pyatspi.ROLE_LABEL]
    expect(names, "the status bar's text never changed")
    shown = [e for e in recorder.since(mark, "object:state-changed:showing")
             if e[1] == pyatspi.ROLE_NOTIFICATION]
    expect(shown, "the announcement was never shown")
    expect(states(game.undo).contains(pyatspi.STATE_ENABLED), "Undo is not available")
    theirs = next(t for t in said if t.startswith("I played"))
    game.model = check_report(theirs, after, computer_pit(theirs))
    expect(game.values() == game.model, "the board shows %s" % game.values())


@check
def a_whole_game_by_press_actions(game, recorder):
    board = getattr(game, "model", game.values())
    moves = 0
    while True:
        expect(moves < 200, "the game does not end")
        playable = [p for p in range(ROW) if board[p]]
        if not playable:
            return  # the Player has no move: the game waits for New game
        pit = playable[-1]
        cells = game.cells()
        expect(can_press(cells[pit]), "%s cannot be pressed" % cell_name(pit))
        for p in range(ROW):
            expect(can_press(cells[p]) == bool(board[p]),
                   "%s can be pressed: %s" % (cell_name(p), can_press(cells[p])))
        mark = recorder.mark()
        press(cells[pit])
        said = wait_for_turn(game, recorder, mark)
        board = check_report(next(t for t in said if t.startswith("You played")), board, pit)
        moves += 1
        theirs = [t for t in said if t.startswith("I played")]
        if not theirs:
            ended = outcome(board)
            if ended:
                expect(said[-1].endswith(ended), "%r does not end with %r" % (said[-1], ended))
            else:
                expect(said[-1] == "Sorry, illegal move", "unexpected %r" % said[-1])
            break
        board = check_report(theirs[0], board, computer_pit(theirs[0]))
        moves += 1
        expect(game.values() == board, "after %d moves the board shows %s, not %s"
               % (moves, game.values(), board))
        if outcome(board):
            expect(theirs[0].endswith(outcome(board)), "%r: the game is over" % theirs[0])
            break
    expect(game.values() == board, "the final board shows %s, not %s" % (game.values(), board))
    # Over: no pit can be pressed.
    expect(not any(can_press(c) for c in game.cells()), "a pit can be pressed after the end")
    print("a whole game: %d moves, stores %d and %d" % (moves, board[PITS], board[PITS + 1]))


def main():
    program, catalogue = sys.argv[1], sys.argv[2]
    recorder = Recorder()
    game = Game(program, catalogue)
    passed = failed = 0
    try:
        for function in checks:
            started = time.monotonic()
            try:
                function(game, recorder)
                passed += 1
                print("ok   %s (%.1f s)" % (function.__name__, time.monotonic() - started))
            except Failure as failure:
                failed += 1
                print("FAIL %s: %s" % (function.__name__, failure))
                break  # the later checks go on from the game this one left
    finally:
        recorder.close()
        game.close()
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed or passed != len(checks) else 0


if __name__ == "__main__":
    sys.exit(main())
