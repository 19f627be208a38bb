#!/usr/bin/env python3
"""Writes the screens' small stand-in pictures and sounds into assets/.

Each picture is a flat shape in one colour; what matters to the engine is the
size its PNG header gives, which the screens' layouts scale from. Buttons
that a sheet holds are packed into that sheet's texture with a .plist of
their frames, in the format of the other sheets under assets/.

Run it again after changing a size below; it rewrites every file it owns.
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Loose files: path under assets/, (width, height), shape, RGBA colour.
FILES = [
    # Home
    ("Assets/image/tessavon/new_design/yellow_round_off.png", (160, 160), "disc", (250, 200, 40, 255)),
    ("Assets/image/tessavon/new_design/yellow_round_on.png", (160, 160), "disc", (220, 170, 20, 255)),
    ("Assets/image/tessavon/new_design/green_round_off.png", (200, 200), "disc", (90, 200, 80, 255)),
    ("Assets/image/tessavon/new_design/green_round_on.png", (200, 200), "disc", (60, 170, 50, 255)),
    ("Assets/image/tessavon/new_design/edit.png", (96, 96), "box", (60, 60, 60, 255)),
    ("Assets/image/tessavon/new_design/progress.png", (96, 96), "box", (60, 60, 160, 255)),
    ("Assets/image/tessavon/new_design/setting.png", (96, 96), "disc", (90, 90, 90, 255)),
    ("Assets/image/tessavon/new_design/play.png", (120, 120), "triangle", (255, 255, 255, 255)),
    ("Assets/image/tessavon/new_design/qz_title.png", (600, 200), "box", (240, 120, 40, 255)),
    ("Assets/image/tessavon/login/backgrounds/play_bg.png", (1024, 576), "box", (30, 40, 90, 255)),
    # The multiplayer home: its background and mode icons
    ("Assets/image/tessavon/login/backgrounds/home_bg.png", (1024, 576), "box", (50, 30, 100, 255)),
    ("Assets/image/tessavon/login/controls/multiplayer_vs_computer.png", (256, 256), "box", (90, 200, 80, 255)),
    ("Assets/image/tessavon/login/controls/split_screen.png", (256, 256), "box", (250, 160, 40, 255)),
    # First-launch screen
    ("Assets/image/tessavon/login/backgrounds/background.png", (1024, 576), "box", (40, 60, 120, 255)),
    ("Assets/image/tessavon/result/counter_background_long.png", (640, 60), "box", (40, 40, 40, 255)),
    ("Assets/image/tessavon/result/candy_counter_bar_long.png", (600, 40), "box", (250, 120, 180, 255)),
    # Planets map
    ("Assets/image/activities/math/pindromenu/planets/background.png", (1024, 576), "box", (10, 10, 40, 255)),
    ("Assets/image/activities/math/pindromenu/planets/monster-planet.png", (256, 256), "disc", (60, 200, 220, 255)),
    ("Assets/image/activities/math/pindromenu/planets/magic-planet.png", (256, 256), "disc", (240, 120, 200, 255)),
    ("Assets/image/activities/math/pindromenu/planets/fire-planet.png", (256, 256), "disc", (230, 100, 40, 255)),
    ("Assets/image/activities/math/pindromenu/planets/light-planet.png", (256, 256), "disc", (250, 230, 90, 255)),
    ("Assets/image/tessavon/video-thumbnails/thumbnail-1.png", (256, 144), "box", (120, 120, 200, 255)),
    ("Assets/image/tessavon/video-thumbnails/thumbnail-2.png", (256, 144), "box", (200, 120, 120, 255)),
    ("Assets/image/tessavon/video-thumbnails/thumbnail-3.png", (256, 144), "box", (120, 200, 120, 255)),
    ("Assets/image/tessavon/video-thumbnails/thumbnail-4.png", (256, 144), "box", (200, 200, 120, 255)),
    # Learner choice: the learners' buttons are plain files, looked up by
    # name in the resolution folders and by path.
    ("hd/button1.png", (300, 200), "box", (80, 160, 240, 255)),
    ("hd/button3.png", (300, 200), "box", (240, 160, 80, 255)),
    ("hd/button4.png", (300, 200), "box", (160, 80, 240, 255)),
    ("hd/button6.png", (300, 200), "box", (80, 200, 120, 255)),
    ("Assets/image/tessavon/buttons/button1.png", (300, 200), "box", (80, 160, 240, 255)),
    ("Assets/image/tessavon/buttons/button3.png", (300, 200), "box", (240, 160, 80, 255)),
    ("Assets/image/tessavon/buttons/button4.png", (300, 200), "box", (160, 80, 240, 255)),
    ("Assets/image/tessavon/buttons/button6.png", (300, 200), "box", (80, 200, 120, 255)),
    # Report e-mail subscription and the first run's e-mail capture; the
    # frosted backdrop, the edit box and the switch serve every screen (the
    # parents' skill pages too).
    ("Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png", (1024, 576), "box", (200, 220, 240, 200)),
    ("Assets/image/tessavon/controls/patch9_1.png", (60, 60), "box", (255, 255, 255, 255)),
    ("Assets/image/tessavon/report/student-Button.png", (300, 120), "box", (60, 140, 220, 255)),
    ("Assets/image/tessavon/controls/controlSwitch/switch-mask.png", (120, 60), "box", (0, 0, 0, 255)),
    ("Assets/image/tessavon/controls/controlSwitch/switch-on.png", (120, 60), "box", (80, 200, 80, 255)),
    ("Assets/image/tessavon/controls/controlSwitch/switch-off.png", (120, 60), "box", (160, 160, 160, 255)),
    ("Assets/image/tessavon/controls/controlSwitch/switch-thumb.png", (60, 60), "disc", (255, 255, 255, 255)),
    ("Assets/image/tessavon/allWorlds/button/rating.png", (160, 160), "disc", (250, 200, 40, 255)),
    # Parents' skill pages: the back button and the report sections' button;
    # the parents' area: its background and its tabs (plain and chosen).
    ("Assets/image/tessavon/report/back.png", (96, 96), "triangle-left", (255, 255, 255, 255)),
    ("Assets/image/tessavon/report/report_background.png", (1024, 684), "box", (40, 70, 110, 255)),
    ("Assets/image/tessavon/report/tab.png", (240, 96), "box", (70, 110, 160, 255)),
    ("Assets/image/tessavon/report/tab-selected.png", (240, 96), "box", (250, 200, 40, 255)),
    ("Assets/image/tessavon/controls/button.png", (60, 30), "box", (255, 255, 255, 255)),
    # Shared by the screens: the mask that closes a pop-up, a learner's
    # delete button, the grade row, the page dots.
    ("Assets/image/tessavon/layermask.png", (64, 64), "box", (0, 0, 0, 110)),
    ("Assets/image/tessavon/allWorlds/button/close.png", (64, 64), "disc", (220, 50, 50, 255)),
    ("Assets/image/tessavon/controls/button.9.png", (140, 70), "box", (90, 140, 220, 255)),
    ("Assets/image/tessavon/controls/buttonHighlighted.9.png", (140, 70), "box", (250, 170, 40, 255)),
    ("Assets/image/tessavon/controls/pagedots_empty_dot.png", (24, 24), "disc", (160, 160, 160, 255)),
    ("Assets/image/tessavon/controls/pagedots_full_dot.png", (24, 24), "disc", (255, 255, 255, 255)),
    # Pop-ups (the planets map's locked world)
    ("ui-assets/popup/popUpBase.png", (128, 128), "box", (255, 255, 255, 255)),
    ("ui-assets/popup/buttonBackground.png", (300, 90), "box", (90, 200, 80, 255)),
    # Parental gate: its panel, the five boxes, the keys 1-9, 11 (zero) and 12 (delete), the X
    ("Assets/image/tessavon/parental_gate/numbers/background.png", (800, 600), "box", (30, 60, 110, 255)),
    ("Assets/image/tessavon/parental_gate/numbers/blank.png", (100, 100), "box", (255, 255, 255, 255)),
    ("Assets/image/tessavon/parental_gate/numbers/X.png", (64, 64), "disc", (220, 50, 50, 255)),
] + [
    (f"Assets/image/tessavon/parental_gate/numbers/{key}.png", (100, 100), "disc", (40 + 15 * key, 160, 240 - 15 * key, 255))
    for key in (1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12)
] + [
    # Loading layer
    ("ui-assets/background.png", (1024, 576), "box", (30, 40, 90, 255)),
    ("Assets/image/tessavon/loading/counter_background_long.png", (640, 60), "box", (40, 40, 40, 255)),
    ("Assets/image/tessavon/loading/candy_counter_bar_long.png", (600, 40), "box", (250, 120, 180, 255)),
    # The two-player result
    ("Assets/image/tessavon/allWorlds/backgrounds/ResultBackground.png", (1024, 576), "box", (40, 30, 80, 255)),
    # Offers of the per-device node builders
    ("Assets/image/tessavon/common/background.png", (1024, 576), "box", (240, 240, 240, 255)),
    ("Assets/image/tessavon/common/closeButton.png", (64, 64), "disc", (220, 50, 50, 255)),
    ("Assets/image/tessavon/talkToDeveloper/offerIcon.png", (128, 128), "disc", (250, 200, 40, 255)),
    ("Assets/image/tessavon/talkToDeveloper/foreground.png", (1024, 576), "box", (255, 255, 255, 120)),
    ("Assets/image/tessavon/talkToDeveloper/offerLinkButton.png", (300, 90), "box", (90, 200, 80, 255)),
    ("Assets/image/tessavon/talkToDeveloper/iteration-3/background.png", (1024, 576), "box", (240, 240, 240, 255)),
    ("Assets/image/tessavon/talkToDeveloper/iteration-3/offerLinkButton.png", (300, 90), "box", (90, 200, 80, 255)),
]

# Sheets: plist path under assets/, frames as (name, (width, height), shape, colour).
SHEETS = [
    # The learner choice's "New", the layer base's exit ("button4") and "Go!",
    # the support tab's copy button.
    ("Assets/image/tessavon/buttons/buttons.plist", [
        ("button8.png", (300, 200), "box", (250, 200, 40, 255)),
        ("button4.png", (300, 100), "box", (160, 80, 240, 255)),
        ("turquoise_blue.webp", (240, 90), "box", (60, 200, 200, 255)),
        ("button3.png", (300, 200), "box", (240, 160, 80, 255)),
        # The multiplayer home's learner and reports icons
        ("switch_user.png", (128, 128), "disc", (250, 200, 40, 255)),
        ("reports.png", (128, 128), "box", (60, 60, 160, 255)),
    ]),
    # The candy counters of the boards and the two-player result.
    ("Assets/image/tessavon/buttons/pixelbuttons.plist", [
        ("counter-candy.png", (64, 64), "disc", (250, 120, 180, 255)),
        ("counter-candy-glow.png", (64, 64), "disc", (255, 200, 230, 255)),
        ("counter-candy-shoot.png", (64, 64), "disc", (250, 80, 80, 255)),
        ("counter-candy-blue.png", (64, 64), "disc", (80, 140, 250, 255)),
        ("counter-candy-yellow.png", (64, 64), "disc", (250, 220, 60, 255)),
    ]),
    # The layer base's back, hand and pause buttons, the board's settings and
    # rewind buttons, the pause menu's and settings panel's buttons.
    ("Assets/image/tessavon/controlbuttons/control-buttons.plist", [
        ("back.png", (96, 96), "triangle-left", (255, 255, 255, 255)),
        ("pause.png", (96, 96), "box", (255, 255, 255, 255)),
        ("settings.png", (96, 96), "disc", (200, 200, 200, 255)),
        ("rewind.png", (96, 96), "triangle-left", (250, 200, 40, 255)),
        ("play.png", (128, 128), "triangle", (90, 200, 80, 255)),
        ("restart.png", (128, 128), "disc", (250, 200, 40, 255)),
        ("exit.png", (128, 128), "box", (220, 50, 50, 255)),
        ("music.png", (128, 128), "disc", (80, 140, 250, 255)),
        ("music off.png", (128, 128), "disc", (120, 120, 120, 255)),
        ("sound.png", (128, 128), "disc", (240, 120, 200, 255)),
        ("sound off.png", (128, 128), "disc", (120, 120, 120, 255)),
    ]),
    # Language choice
    ("Assets/image/tessavon/flags/flags.plist", [
        ("en-US.png", (120, 80), "box", (60, 60, 180, 255)),
        ("en.png", (120, 80), "box", (180, 40, 60, 255)),
    ]),
    # The activity indicator's twelve turns
    ("Assets/image/tessavon/loading/waitspinner.plist", [
        (f"waitspinner_{i}.gif", (64, 64), "disc", (255, 255, 255, 40 + 17 * i)) for i in range(1, 13)
    ]),
]

# Sounds and music: path under assets/ (the code names ".aac" and plays the
# ".mp3" beside it). Each is a few frames of silence, a valid MPEG audio file.
SOUNDS = [
    "Assets/audio/music/background/CandyCollection.mp3",
    "Assets/audio/music/background/Intro.mp3",
    "Assets/audio/music/background/FireLevel.mp3",
    "Assets/audio/music/background/LightLevel.mp3",
    "Assets/audio/music/background/MagicLevel.mp3",
    "Assets/audio/music/background/MonsterLevel.mp3",
    "Assets/audio/music/map/MarimbaMapFinal.mp3",
] + [
    f"Assets/audio/sounds/{name}.mp3"
    for name in ("appear", "bleep", "evil_laugh", "explosion", "fart", "fire_storm_short", "fireball", "laser",
                 "ping", "power-down", "power-up", "star", "suction", "thud", "timer-end", "whip", "win-bonus",
                 "woosh", "woosh-reverse", "zap")
] + [f"Assets/audio/sounds/eat/eat{i}.mp3" for i in range(10)]


# The story home's cross-promotion background, which fades for ever.
CROSS_PROMOTION_FILES = [
    ("Assets/image/tessavon/new_design/background.png", (1024, 576), "box", (70, 130, 200, 255)),
]


def write_cross_promotion_images():
    for path, (w, h), shape, colour in CROSS_PROMOTION_FILES:
        write(path, png(w, h, pixels(w, h, shape, colour)))


def inside(shape, x, y, w, h):
    if shape == "box":
        return True
    if shape == "disc":
        cx, cy, r = (w - 1) / 2, (h - 1) / 2, min(w, h) / 2
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if shape == "triangle":  # pointing right
        return x >= w * 0.2 and abs(y - h / 2) <= (w * 0.8 - x) * 0.6 + 0.5 and x <= w * 0.8
    if shape == "triangle-left":
        return inside("triangle", w - 1 - x, y, w, h)
    raise ValueError(shape)


def pixels(w, h, shape, colour):
    clear = bytes(4)
    solid = bytes(colour)
    return [b"".join(solid if inside(shape, x, y, w, h) else clear for x in range(w)) for y in range(h)]


def png(w, h, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as out:
        out.write(data)


def frame_entry(name, x, w, h):
    return f"""        <key>{name}</key>
        <dict>
            <key>frame</key>
            <string>{{{{{x},0}},{{{w},{h}}}}}</string>
            <key>offset</key>
            <string>{{0,0}}</string>
            <key>rotated</key>
            <false/>
            <key>sourceColorRect</key>
            <string>{{{{0,0}},{{{w},{h}}}}}</string>
            <key>sourceSize</key>
            <string>{{{w},{h}}}</string>
        </dict>
"""


def write_sheet(plist, frames):
    texture = os.path.splitext(os.path.basename(plist))[0] + ".png"
    width = sum(size[0] for _, size, _, _ in frames)
    height = max(size[1] for _, size, _, _ in frames)
    rows = [b"" for _ in range(height)]
    entries = ""
    x = 0
    for name, (w, h), shape, colour in frames:
        drawn = pixels(w, h, shape, colour) + [bytes(4 * w)] * (height - h)
        rows = [row + part for row, part in zip(rows, drawn)]
        entries += frame_entry(name, x, w, h)
        x += w
    write(os.path.join(os.path.dirname(plist), texture), png(width, height, rows))
    write(plist, f"""<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
{entries}    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key>
        <integer>2</integer>
        <key>textureFileName</key>
        <string>{texture}</string>
        <key>size</key>
        <string>{{{width},{height}}}</string>
    </dict>
</dict>
</plist>
""".encode())


def mp3(frames):
    # MPEG-1 layer III, 128 kbit/s, 44.1 kHz, mono: 417 bytes a frame of
    # 1152 samples; zero side information and main data decode as silence.
    header = bytes((0xFF, 0xFB, 0x90, 0xC4))
    return (header + bytes(417 - len(header))) * frames


def main():
    for path, (w, h), shape, colour in FILES:
        write(path, png(w, h, pixels(w, h, shape, colour)))
    for plist, frames in SHEETS:
        write_sheet(plist, frames)
    for path in SOUNDS:
        write(path, mp3(8))
    write_cross_promotion_images()


if __name__ == "__main__":
    main()
