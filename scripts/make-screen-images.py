#!/usr/bin/env python3
"""Writes the navigation screens' small stand-in pictures into assets/.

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
    # Report e-mail subscription and the first run's e-mail capture
    ("Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png", (1024, 576), "box", (200, 220, 240, 200)),
    ("Assets/image/tessavon/controls/patch9_1.png", (60, 60), "box", (255, 255, 255, 255)),
    ("Assets/image/tessavon/report/student-Button.png", (300, 120), "box", (60, 140, 220, 255)),
    ("Assets/image/tessavon/controls/controlSwitch/switch-mask.png", (120, 60), "box", (0, 0, 0, 255)),
    ("Assets/image/tessavon/controls/controlSwitch/switch-on.png", (120, 60), "box", (80, 200, 80, 255)),
    ("Assets/image/tessavon/controls/controlSwitch/switch-off.png", (120, 60), "box", (160, 160, 160, 255)),
    ("Assets/image/tessavon/controls/controlSwitch/switch-thumb.png", (60, 60), "disc", (255, 255, 255, 255)),
    ("Assets/image/tessavon/allWorlds/button/rating.png", (160, 160), "disc", (250, 200, 40, 255)),
]

# Sheets: plist path under assets/, frames as (name, (width, height), shape, colour).
SHEETS = [
    ("Assets/image/tessavon/buttons/buttons.plist", [
        ("button8.png", (300, 200), "box", (250, 200, 40, 255)),
        # The support tab's copy button
        ("button3.png", (300, 200), "box", (240, 160, 80, 255)),
    ]),
    ("Assets/image/tessavon/controlbuttons/control-buttons.plist", [
        ("back.png", (96, 96), "triangle-left", (255, 255, 255, 255)),
    ]),
]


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


def main():
    for path, (w, h), shape, colour in FILES:
        write(path, png(w, h, pixels(w, h, shape, colour)))
    for plist, frames in SHEETS:
        write_sheet(plist, frames)
    write_cross_promotion_images()


if __name__ == "__main__":
    main()
