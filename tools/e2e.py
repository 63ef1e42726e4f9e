#!/usr/bin/env python3
"""Plays the real game end to end, as a player would, on the X display it is given (run it under
xvfb-run at 1920 x 1080):

    python3 tools/e2e.py build/release/orvane [shots folder]
    python3 tools/e2e.py <unpacked zip>/orvane.exe [shots folder]     (under Wine)

It starts the game in a temporary folder that holds data/ and no settings file (for the Windows build, a
copy of the unpacked folder, started with `wine`, which must find its prefix ready in WINEPREFIX), with
OpenAL writing its sound into a WAV file; waits for the main menu by looking at the screen; checks the settings file was
written with its defaults; clicks "New game", flies and fires; keeps a screenshot with F12 (a PNG of the
window's size in the screenshots folder); pauses with Escape; opens the settings,
changes the screen mode and applies it (the window is made anew and must keep drawing); quits with
"Quit"; watches the run kept; then, by the keys alone, opens Runs, watches the newest run, keeps a screenshot
with F12, goes back to Runs and the main menu and quits with Escape. It fails unless the game exits with code 0, every screenshot shows a picture, the sound is not
silent and the settings file holds the applied screen mode. On Linux it then ends games with the signals of
a logout, a shutdown and a terminal (SIGTERM, SIGHUP, SIGINT), in play and on the GAME OVER screen: each must
exit with code 0 and keep the run (its records and a replay that verifies). Needs xdotool, xwd and
ImageMagick.
"""

import array
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Failure(Exception):
    pass


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def wait_for(what, test, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = test()
        if result:
            return result
        time.sleep(0.25)
    raise Failure("timed out waiting for " + what)


class Layout:
    """Where the menus put their texts on the 1920 x 1080 design, as game/Menus/MenuLayout.cpp places them with
    a submenu fully shown; keep the two alike."""

    HEIGHT = 1080.0
    LINE = 0.08 * HEIGHT
    SETTINGS_RISE = 0.1
    FIRST_ROW_BELOW_TABS = 1.1
    ROW_SPACING = 0.68
    BUTTONS_BELOW_LAST_ROW = 1.05
    MOST_ROWS_ON_A_PAGE = 5
    # Places on the first page, the video page, which the settings open at.
    SCREEN_MODE_ROW = 1

    @classmethod
    def main_item_y(cls, item):
        return 0.28 * cls.HEIGHT + 2 * cls.LINE + item * cls.LINE

    @classmethod
    def settings_tabs_y(cls):
        return 0.28 * cls.HEIGHT - cls.SETTINGS_RISE * cls.HEIGHT + 2 * cls.LINE

    @classmethod
    def settings_row_y(cls, slot):
        """The line of the row `slot` places down a page."""
        return cls.settings_tabs_y() + (cls.FIRST_ROW_BELOW_TABS + cls.ROW_SPACING * slot) * cls.LINE

    @classmethod
    def settings_button_y(cls):
        return cls.settings_row_y(cls.MOST_ROWS_ON_A_PAGE - 1) + cls.BUTTONS_BELOW_LAST_ROW * cls.LINE


class Screen:
    """A screenshot of the game's window as RGB rows."""

    def __init__(self, window, path):
        raw = path + ".xwd"
        with open(raw, "wb") as out:
            subprocess.run(["xwd", "-id", window, "-silent"], stdout=out, check=True)
        run("convert", "xwd:" + raw, path + ".png")
        ppm = run_bytes("convert", "xwd:" + raw, "ppm:-")
        os.remove(raw)
        self.width, self.height, self.pixels = parse_ppm(ppm)

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return self.pixels[i], self.pixels[i + 1], self.pixels[i + 2]

    def sample(self, left, top, right, bottom, step=4):
        for y in range(int(top * self.height), int(bottom * self.height), step):
            for x in range(int(left * self.width), int(right * self.width), step):
                yield self.pixel(x, y)

    def is_blank(self):
        values = [sum(p) for p in self.sample(0, 0, 1, 1, 16)]
        mean = sum(values) / len(values)
        spread = (sum((v - mean) ** 2 for v in values) / len(values)) ** 0.5
        return spread < 20

    def shows_settings(self):
        # The amber mark under the first tab ("Video"), a little under the tabs' line, left of the middle.
        line = (Layout.settings_tabs_y() + 0.62 * Layout.LINE) / Layout.HEIGHT
        lit = sum(1 for r, g, b in self.sample(0.28, line - 0.02, 0.33, line + 0.02, 2)
                  if r > 190 and 80 < g < 210 and b < 120)
        return lit > 60

    def shows_title(self):
        # The title's green letters top left of the middle.
        green = sum(1 for r, g, b in self.sample(0.25, 0.05, 0.5, 0.3) if g > 170 and r < 150 and g > b)
        return green > 150

    def shows_replay_bar(self):
        # "REPLAY" in white above the interface's bars, left of the middle.
        white = sum(1 for r, g, b in self.sample(0.36, 0.85, 0.45, 0.875, 1) if min(r, g, b) > 200)
        return white > 150

    def shows_main_items(self):
        # The main menu's large light items right of the middle, where the Runs screen has its dark panel.
        light = sum(1 for r, g, b in self.sample(0.55, 0.42, 0.73, 0.8, 2) if min(r, g, b) > 200)
        return light > 1500

    def shows_menu(self):
        # The title over the lit level: the loading card shows the title low on black.
        lit = [sum(p) > 90 for p in self.sample(0, 0.5, 1, 1, 16)]
        return self.shows_title() and sum(lit) > 0.3 * len(lit)


def run_bytes(*command):
    return subprocess.run(command, check=True, capture_output=True).stdout


def parse_ppm(data):
    fields, position = [], 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b"P6":
        raise Failure("unexpected screenshot format")
    return int(fields[1]), int(fields[2]), data[position + 1:]


def is_windows(binary):
    return binary.lower().endswith(".exe")


def game_command(binary, folder, *arguments):
    program = os.path.join(folder, os.path.basename(binary)) if is_windows(binary) else binary
    return (["wine", program] if is_windows(binary) else [program]) + list(arguments)


class Game:
    """The game started in `folder` with `arguments`; its screenshots are numbered from `first_shot` on."""

    def __init__(self, binary, folder, shots, *arguments, first_shot=0):
        self.folder = folder
        self.shots = shots
        self.count = first_shot
        conf = os.path.join(folder, "alsoft.conf")
        with open(conf, "w") as out:
            out.write("[general]\ndrivers = wave\n[wave]\nfile = %s\n" % os.path.join(folder, "sound.wav"))
        env = dict(os.environ, ALSOFT_CONF=conf)
        env.pop("ORVANE_NONINTERACTIVE", None)
        self.process = subprocess.Popen(game_command(binary, folder, *arguments), cwd=folder, env=env)
        self.window = None

    def find_window(self, replacing=None):
        """Waits for the game's window; with `replacing`, for a window other than that one, which may stay
        on screen for a moment while it closes (under Wine it takes seconds)."""
        def search():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Orvane$"],
                                   capture_output=True, text=True).stdout.split()
            found = [window for window in found if window != replacing]
            return found[-1] if found else None

        self.window = wait_for("the game's window", search, 30)
        self.locate()

    def locate(self):
        """Where the window is now: it may still move or grow while the game starts."""
        geometry = {}
        for line in run("xdotool", "getwindowgeometry", "--shell", self.window).splitlines():
            key, _, value = line.partition("=")
            geometry[key] = int(value) if value.isdigit() else value
        self.x, self.y = geometry["X"], geometry["Y"]
        self.width, self.height = geometry["WIDTH"], geometry["HEIGHT"]

    def screen(self, name):
        self.count += 1
        return Screen(self.window, os.path.join(self.shots, "%02d_%s" % (self.count, name)))

    def look(self, name):
        shot = self.screen(name)
        if shot.is_blank():
            raise Failure("the screen is blank: " + name)
        return shot

    def click(self, fx, fy):
        """Clicks at a point of the window given in design pixels of a 1920 x 1080 window."""
        self.locate()
        sx, sy = self.width / 1920.0, self.height / 1080.0
        x, y = self.x + int(fx * sx), self.y + int(fy * sy)
        run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.4)
        # Held across a few frames: the menus read clicks while they draw.
        run("xdotool", "mousedown", "1")
        time.sleep(0.2)
        run("xdotool", "mouseup", "1")
        time.sleep(0.5)

    # Inside the texts the layout places: a little left of the right end of a main item or a settings
    # value, and below its anchor, where the middle of the letters lies.
    def main_item(self, item):
        self.click(960 + 435 - 45, Layout.main_item_y(item) + 35)

    def settings_value(self, row):
        self.click(960 + 500 - 60, Layout.settings_row_y(row) + 20)

    def apply_button(self):
        self.click(960 + 200, Layout.settings_button_y() + 20)

    def key(self, *keys):
        run("xdotool", "key", *keys)


def load_settings(folder):
    with open(os.path.join(folder, "settings.cfg")) as text:
        return json.load(text)


def loudness(path):
    """The loudest sample of a WAV file, 0 ... 1 (OpenAL writes the extensible form, which the wave module
    does not read)."""
    with open(path, "rb") as sound:
        data = sound.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return 0.0
    position, kind, bits, samples = 12, None, None, b""
    while position + 8 <= len(data):
        name, size = data[position:position + 4], struct.unpack("<I", data[position + 4:position + 8])[0]
        body = data[position + 8:position + 8 + size]
        if name == b"fmt ":
            kind, bits = struct.unpack("<H", body[:2])[0], struct.unpack("<H", body[14:16])[0]
            if kind == 0xFFFE:  # extensible: the real format opens the sub-format GUID
                kind = struct.unpack("<H", body[24:26])[0]
        elif name == b"data":
            samples = body
        position += 8 + size + (size & 1)
    if kind == 1 and bits == 16:
        values = array.array("h", samples[: len(samples) // 2 * 2])
        return max((abs(v) for v in values[::7]), default=0) / 32768.0
    if kind == 3 and bits == 32:
        values = array.array("f", samples[: len(samples) // 4 * 4])
        return max((abs(v) for v in values[::7]), default=0.0)
    raise Failure("the sound file has a format this check does not read (%s, %s bits)" % (kind, bits))


def game_folder(binary):
    """A new folder the game starts in, with its data."""
    folder = tempfile.mkdtemp(prefix="orvane-e2e-")
    if is_windows(binary):
        # As a player unpacks it: the program with data/ beside it.
        shutil.copytree(os.path.dirname(binary), folder, dirs_exist_ok=True)
    else:
        os.symlink(os.path.join(REPOSITORY, "data"), os.path.join(folder, "data"))
    return folder


def start_game(game):
    """From the main menu, "New game"."""
    game.find_window()
    wait_for("the main menu", lambda: game.screen("waiting").shows_menu(), 90)
    run("xdotool", "windowfocus", "--sync", game.window)
    game.main_item(0)
    wait_for("the game to start", lambda: not game.screen("starting").shows_menu(), 20)


def records_seconds(folder):
    """The longest time survived in Standard, the game's default, that records.cfg holds, or None without
    the file."""
    try:
        with open(os.path.join(folder, "records.cfg")) as text:
            return json.load(text).get("Standard", {}).get("longestSeconds", 0)
    except FileNotFoundError:
        return None


def terminate(binary, shots, request, on_game_over):
    """Ends a game with `request`, a signal, during play or on the GAME OVER screen: the game must exit
    with code 0 and keep the run."""
    folder = game_folder(binary)
    name = "%s_%s" % (signal.Signals(request).name, "game_over" if on_game_over else "play")
    game = Game(binary, folder, shots, first_shot=200)
    try:
        start_game(game)
        if on_game_over:
            # An idle ship runs out of energy within a minute; its run is kept as it is destroyed.
            wait_for("the ship's destruction", lambda: records_seconds(folder), 120)
            time.sleep(2)
            game.look(name)
        else:
            time.sleep(4)
        game.process.send_signal(request)
        code = game.process.wait(timeout=30)
        if code != 0:
            raise Failure("%s: the game exited with code %d" % (name, code))
        if not records_seconds(folder):
            raise Failure("%s: the run did not reach the records" % name)
        if not os.path.isfile(os.path.join(folder, "settings.cfg")):
            raise Failure("%s: no settings were saved" % name)
        verify_replay(binary, folder, os.path.join(folder, "replays", "last.replay"))
    finally:
        if game.process.poll() is None:
            game.process.kill()
        shutil.rmtree(folder, ignore_errors=True)


def play(binary, shots):
    folder = game_folder(binary)
    try:
        game = Game(binary, folder, shots)
        game.find_window()
        wait_for("the main menu", lambda: game.screen("waiting").shows_menu(), 90)
        game.look("main_menu")
        # As ps, top and killall see it: the program as it was started, not a restarted copy of itself.
        if not is_windows(binary):
            with open("/proc/%d/comm" % game.process.pid) as name:
                if name.read().strip() != os.path.basename(binary)[:15]:
                    raise Failure("the game's process is not called %s" % os.path.basename(binary))

        settings = load_settings(folder)
        for key in ("fullscreen", "resolution", "volume", "screenShake", "reduceFlashes", "screenEffects"):
            if key not in settings:
                raise Failure("the new settings file lacks " + key)
        if settings["fullscreen"] != 0:
            raise Failure("the default screen mode is not windowed")

        run("xdotool", "windowfocus", "--sync", game.window)
        game.main_item(0)  # New game
        wait_for("the game to start", lambda: not game.screen("starting").shows_menu(), 20)
        time.sleep(3)
        run("xdotool", "mousemove", str(game.x + game.width * 3 // 4), str(game.y + game.height // 3))
        run("xdotool", "keydown", "w", "mousedown", "1")
        time.sleep(3)
        run("xdotool", "keyup", "w", "mouseup", "1")
        game.look("flying_and_firing")
        check_screenshot(game, folder)

        game.key("Escape")
        # The pause menu darkens the level, which may lie in the dark where the ship flew: the title tells.
        wait_for("the pause menu", lambda: game.screen("pausing").shows_title(), 20)
        game.look("paused")
        game.main_item(1)  # Settings
        wait_for("the settings", lambda: game.screen("opening_settings").shows_settings(), 20)
        time.sleep(1)  # the settings slide in
        game.look("settings")
        game.settings_value(Layout.SCREEN_MODE_ROW)  # Windowed -> Fullscreen
        game.look("fullscreen_chosen")
        game.apply_button()
        time.sleep(1)
        game.find_window(replacing=game.window)  # made anew
        def shows_the_menu_again():
            shot = game.screen("reopening")
            return not shot.is_blank() and not shot.shows_settings()

        # A new window is black until its first frame is drawn.
        wait_for("the menu in the new window", shows_the_menu_again, 30)
        first = game.look("after_apply")
        time.sleep(1)
        second = game.look("still_drawing")
        if first.pixels == second.pixels:
            raise Failure("the new window does not keep drawing")

        game.main_item(3)  # Quit, on the pause menu
        code = game.process.wait(timeout=20)
        if code != 0:
            raise Failure("the game exited with code %d" % code)
        if load_settings(folder)["fullscreen"] != 1:
            raise Failure("the settings file does not hold the applied screen mode")
        if loudness(os.path.join(folder, "sound.wav")) < 0.01:
            raise Failure("the game was silent")
        replay = os.path.join(folder, "replays", "last.replay")
        if not os.path.isfile(replay):
            raise Failure("the game quit mid-run kept no replay of it")
        verify_replay(binary, folder, replay)
        watch_replay(binary, folder, replay, shots)
        keyboard_pass(binary, folder, shots)
        print("end to end: menu, game, a screenshot, pause, settings applied in a new window, quit, the run's "
              "replay verified and watched at 4x, then by the keys alone: Runs, the run watched, a screenshot, "
              "back to Runs, the main menu, quit — all as expected")
    finally:
        if "game" in locals() and game.process.poll() is None:
            game.process.kill()
        shutil.rmtree(folder, ignore_errors=True)


def png_size(path):
    """The width and height a PNG file's header gives, or None when it is no PNG."""
    with open(path, "rb") as picture:
        head = picture.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_screenshot(game, folder):
    """F12 keeps the frame as a PNG of the window's size in the screenshots folder beside the settings; the
    run it is taken in must still verify (see verify_replay)."""
    screenshots = os.path.join(folder, "screenshots")
    before = set(os.listdir(screenshots)) if os.path.isdir(screenshots) else set()
    game.key("F12")

    def new_pictures():
        if not os.path.isdir(screenshots):
            return None
        # A picture is written beside its name and renamed when whole: only finished ones end in .png.
        return sorted(name for name in set(os.listdir(screenshots)) - before if name.endswith(".png"))

    names = wait_for("the screenshot's file", new_pictures, 30)
    if len(names) != 1 or not names[0].startswith("orvane-"):
        raise Failure("F12 made %s in %s" % (names, screenshots))
    path = os.path.join(screenshots, names[0])
    game.locate()
    if png_size(path) != (game.width, game.height):
        raise Failure("the screenshot %s is %s, the window %dx%d" % (names[0], png_size(path), game.width,
                                                                      game.height))
    # ImageMagick decodes the whole picture: a file cut short or damaged fails here.
    decoded = run("convert", path, "-format", "%wx%h", "info:").strip()
    if decoded != "%dx%d" % (game.width, game.height):
        raise Failure("the screenshot %s does not decode: %s" % (names[0], decoded))
    shutil.copy(path, os.path.join(game.shots, "screenshot_" + names[0]))


def verify_replay(binary, folder, replay):
    """The game checks the run it recorded, unseen: every digest must agree."""
    env = dict(os.environ, ALSOFT_CONF=os.path.join(folder, "alsoft.conf"))
    checked = subprocess.run(game_command(binary, folder, "--replay", replay, "--verify"), cwd=folder, env=env,
                             capture_output=True, text=True, timeout=300)
    if checked.returncode != 0 or "plays back as it was recorded" not in checked.stdout:
        raise Failure("the recorded run does not verify (exit code %d): %s %s"
                      % (checked.returncode, checked.stdout.strip(), checked.stderr.strip()[-500:]))
    print(checked.stdout.strip())


def watch_replay(binary, folder, replay, shots):
    """The game plays the run back for a player, at 4x; Escape leaves it for the main menu."""
    game = Game(binary, folder, shots, "--replay", replay, first_shot=100)
    try:
        game.find_window()
        wait_for("the replay", lambda: game.screen("replay_starting").shows_replay_bar(), 90)
        run("xdotool", "windowfocus", "--sync", game.window)
        time.sleep(2)
        game.key("space")
        time.sleep(0.5)
        game.look("replay_paused")
        game.key("4", "space")
        time.sleep(0.5)
        at4x = game.look("replay_at_4x")
        # A short run may end at 4x before Escape comes; Escape on the main menu would quit the game.
        if at4x.shows_replay_bar():
            game.key("Escape")
        wait_for("the main menu after the replay", lambda: game.screen("after_replay").shows_menu(), 30)
        game.main_item(4)  # Quit: the main menu has "Runs" second
        code = game.process.wait(timeout=20)
        if code != 0:
            raise Failure("the game that played the replay exited with code %d" % code)
    finally:
        if game.process.poll() is None:
            game.process.kill()


def keyboard_pass(binary, folder, shots):
    """A player with no mouse: the main menu's Runs by the arrows and Enter, the newest run watched, F12, Escape
    back to the Runs screen, Escape to the main menu and Escape to quit."""
    game = Game(binary, folder, shots, first_shot=150)
    try:
        game.find_window()
        wait_for("the main menu", lambda: game.screen("waiting").shows_menu(), 90)
        run("xdotool", "windowfocus", "--sync", game.window)
        game.key("Down")  # the first press shows the highlight, on "New game"
        time.sleep(0.3)
        game.key("Down")  # "Runs"
        time.sleep(0.3)
        game.key("Return")
        time.sleep(1.5)
        game.look("runs_by_the_keys")
        game.key("Return")  # the newest run, highlighted as the screen opens
        wait_for("the run chosen on the Runs screen", lambda: game.screen("watching").shows_replay_bar(), 30)
        check_screenshot(game, folder)
        # The run may have ended by now, and the viewer gone back to the Runs screen by itself.
        if game.screen("still_watching").shows_replay_bar():
            game.key("Escape")
        wait_for("the Runs screen after the run", lambda: not game.screen("leaving").shows_replay_bar(), 20)
        time.sleep(1)
        if game.process.poll() is not None:
            raise Failure("leaving the run ended the game instead of going back to the Runs screen")
        if game.look("runs_again").shows_main_items():
            raise Failure("leaving the run went to the main menu, not back to the Runs screen")
        game.key("Escape")
        wait_for("the main menu after Runs", lambda: game.screen("main_again").shows_main_items(), 20)
        if game.process.poll() is not None:
            raise Failure("Escape on the Runs screen ended the game instead of going back to the main menu")
        game.key("Escape")  # quits from the main menu
        code = game.process.wait(timeout=20)
        if code != 0:
            raise Failure("the game driven by the keys exited with code %d" % code)
    finally:
        if game.process.poll() is None:
            game.process.kill()


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    shots = os.path.abspath(argv[2] if len(argv) > 2 else "e2e-shots")
    os.makedirs(shots, exist_ok=True)
    binary = os.path.abspath(argv[1])
    try:
        play(binary, shots)
        if not is_windows(binary):
            for request in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
                for on_game_over in (False, True):
                    terminate(binary, shots, request, on_game_over)
            print("end to end: SIGTERM, SIGHUP and SIGINT, in play and on GAME OVER, each ended the game with "
                  "code 0 and kept the run")
    except (Failure, subprocess.CalledProcessError, subprocess.TimeoutExpired) as failure:
        print("end to end FAILED: %s (screenshots in %s)" % (failure, shots), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
