#!/usr/bin/env python3
"""Writes the stand-in assets of the level map: its world (the base picture, four segments of
level buttons with their path and decorations, the lock cloud), the level button, its friend
badge, the level indicator, the HUD with its event buttons, the chapter navigator, the map's
skeleton and the navigator's sprite sheet. We have no art: every picture draws as a placeholder
coloured by the colour word in its name (gold, blue and silver buttons, a white cloud).

Geometry the map relies on: the base is lower than a third of the cycle (the four segments), and
the cycle is tall enough that the tilted view never runs past the recycled segments; segments are
720 wide so that a button's x in its segment is its x on the map, and their pictures are wider, so
that the far edge of the tilted view shows no gap at the sides.

Run from the project folder:  python3 tools/standins/make_map_assets.py
"""

import math
import sys

import standin_files
from standin_files import button, frame_sprite, keys, node, sprite, text, timeline


# The segments of one cycle: height, buttons, ground colour.
SEGMENTS = [(1000, 9, [86, 150, 78]), (1100, 10, [104, 146, 70]), (1200, 11, [78, 138, 96]),
            (1100, 10, [98, 158, 86])]
BASE_HEIGHT = 300
GROUND_WIDTH = 1600
LEVELS_PER_CYCLE = sum(count for _, count, _ in SEGMENTS)
LEVELS_PER_BEND = 8  # the path swings left and right every 8 levels, 5 times a cycle


def write(path, data):
    standin_files.write(path, data, indent=1)


# ---- the world ----------------------------------------------------------------------------

def path_x(k):
    """x of the k-th level of a cycle (from 0): a path swinging between the sides."""
    return round(360 + 190 * math.sin(2 * math.pi * k / LEVELS_PER_BEND), 1)


def segment(i, height, count, ground, first):
    step = height / count
    buttons, stones, decorations = [], [], []
    for j in range(count):
        k = first + j
        y = round((j + 0.5) * step, 1)
        buttons.append(node("level%d" % (j + 1), "ProjectNode", file="scene/LevelButton.csb",
                            position=[path_x(k), y]))
        # Two stepping stones on the way to the next level (which may lie on the next segment).
        for t in (1 / 3, 2 / 3):
            x = path_x(k) + (path_x(k + 1) - path_x(k)) * t
            stones.append(sprite("pebble%d_%d" % (j + 1, int(t * 3)), "images/map/path_pebble_white.png",
                                 (30, 30), (round(x, 1), round(y + step * t, 1))))
        # Trees and birds on the side the path leaves free.
        side = 90 if path_x(k) > 360 else 630
        if j % 3 == 1:
            decorations.append(node("deco%d" % (j + 1), position=[side, y],
                                    custom="tree_sway" if j % 2 else "bird_fly"))
    decorations.append(node("flowers", position=[360, 20], children=[
        sprite("flower%d" % n, "images/map/flower_pink.png", (40, 40), (60 * n - 60, 0)) for n in range(3)]))
    return node("seg%d" % i, size=[720, height], anchor=[0.5, 0.5], position=[360, 0], children=[
        node("ground", "Panel", size=[GROUND_WIDTH, height + 2], anchor=[0.5, 0], position=[360, -1],
             background=ground),
        sprite("title", "images/map/segment_sign_brown.png", (120, 50), (60 if i % 2 else 660, height - 60)),
        node("road", children=stones),
        node("ani", children=decorations),
        node("level", children=buttons),
    ])


def world():
    children = [node("seg0", "Panel", size=[GROUND_WIDTH, BASE_HEIGHT], anchor=[0.5, 0.5],
                     position=[360, BASE_HEIGHT / 2], background=[70, 128, 66], children=[
                         sprite("gate", "images/map/map_gate_brown.png", (300, 200),
                                (GROUND_WIDTH / 2, BASE_HEIGHT / 2))])]
    first = 0
    for i, (height, count, ground) in enumerate(SEGMENTS, start=1):
        children.append(segment(i, height, count, ground, first))
        first += count
    children.append(sprite("maplock", "images/map/cloud_lock_white.png", (1100, 600), (360, 0)))
    write("scene/LevelSelectScene.json", {"root": node("LevelSelectScene", children=children)})


def level_button():
    star_places = [(-46, -66), (0, -74), (46, -66)]
    children = [
        button("button", "", (130, 130)),
        sprite("img_silver", "images/map/level_silver.png", (118, 118)),
        sprite("img_gold", "images/map/level_gold.png", (118, 118)),
        sprite("img_blue", "images/map/level_blue.png", (118, 118)),
        sprite("bg_3star", "images/map/level_3star_back_brown.png", (150, 46), (0, -70)),
    ]
    children += [sprite("star%d" % (k + 1), "images/map/level_star_yellow.png", (42, 42), p)
                 for k, p in enumerate(star_places)]
    children += [text("label", "1", 54, (0, 4), (118, 70)),
                 sprite("bonus", "images/map/level_bonus_gift_red.png", (60, 60), (50, 50))]
    write("scene/LevelButton.json", {
        "root": node("LevelButton", children=children),
        "timeline": timeline(60, [("bonus", 0, 60)],
                             [{"node": "bonus", "scale": keys((0, 1.0), (30, 1.25), (60, 1.0))}]),
    })
    write("scene/LevelButtonFriend.json", {"root": node("LevelButtonFriend", children=[
        button("button", "images/map/friend_badge_orange.png", (70, 70), (-62, 52)),
        node("cat", position=[-62, 30]),
    ])})


def indicator():
    photo = node("node_photo", position=[90, 140], children=[
        node("img_photoicon", "ImageView", image="images/map/photo_frame_gray.png", size=[148, 148])])
    write("scene/LevelIndicator.json", {
        "root": node("LevelIndicator", children=[
            sprite("level_indicator_1", "images/map/level_indicator_red.png", (180, 220), (0, 0),
                   anchor=[0.5, 0], children=[photo])]),
        "timeline": timeline(60, [("idle", 0, 60)], [
            {"node": "level_indicator_1", "position": keys((0, [0, 0]), (30, [0, 24]), (60, [0, 0]))}]),
    })


def skeleton():
    write("spine/map.json", {"skeleton": {"width": 90, "height": 120}, "animations": {
        "tree_sway": {"duration": 2.0}, "bird_fly": {"duration": 1.5}}})
    write("spine/map.atlas", "map.png\nsize: 256,256\n")


# ---- the HUD ------------------------------------------------------------------------------

def pulse(target):
    return timeline(60, [("loop", 0, 60)], [{"node": target, "scale": keys((0, 1.0), (30, 1.08), (60, 1.0))}])


def event_group(name, tag, position, picture, title, extra=(), anim=None):
    """An event button in a nested layout of its own, so that its timeline runs on the group."""
    write("scene/%s.json" % name, {
        "root": node(name, children=[button(name, picture, (100, 100), title=title, children=extra)]
                     + ([text("time", "00:00:00", 22, (0, -66), (140, 30))] if name in TIMED else [])),
        **({"timeline": anim} if anim else {}),
    })
    return node(name, "ProjectNode", file="scene/%s.csb" % name, tag=tag, position=list(position))


TIMED = ("btn_streak", "btn_luckyday")


def hud():
    left, right = 70, 650
    video = timeline(120, [("enable", 0, 60), ("disable", 61, 120)], [
        {"node": "btn_video", "opacity": keys((0, 255), (60, 255), (61, 120), (120, 120)),
         "scale": keys((0, 1.0), (30, 1.1), (60, 1.0), (61, 1.0), (120, 1.0))}])
    piggy = timeline(60, [("full", 0, 60)], [
        {"node": "btn_piggy", "rotation": keys((0, 0), (15, -12), (30, 12), (45, -12), (60, 0))}])
    quest_notice = [sprite("notice", "images/ui/hud_notice_red.png", (30, 30), (84, 84))]
    children = [
        node("btn_heart", position=[130, 1214], children=[
            sprite("heart", "images/ui/hud_heart_red.png", (80, 70)), node("infinite", visible=False)]),
        button("btn_coin", "images/ui/hud_coin_bar_yellow.png", (230, 72), (420, 1214), children=[
            sprite("coin", "images/ui/hud_coin_gold.png", (58, 58), (30, 36)),
            text("count", "0", 34, (116, 36), (120, 50)),
            button("btn_plus", "images/ui/hud_plus_green.png", (52, 52), (203, 36), title="+")]),
        button("btn_setting", "images/ui/hud_setting_gray.png", (86, 86), (655, 1214), title="SET"),
        button("btn_map", "images/ui/hud_map_blue.png", (86, 86), (655, 1104), title="MAP"),
        button("btn_daily", "images/ui/hud_daily_gold.png", (100, 100), (left, 1090), title="DAILY"),
        event_group("btn_video", 301, (left, 975), "images/ui/hud_video_purple.png", "VIDEO", anim=video),
        event_group("btn_onetime", 302, (left, 860), "images/ui/hud_onetime_orange.png", "OFFER",
                    anim=pulse("btn_onetime")),
        event_group("btn_piggy", 303, (left, 745), "images/piggy/savingCoins.png", "PIGGY", anim=piggy),
        event_group("btn_quest", 304, (left, 630), "images/ui/hud_quest_yellow.png", "QUEST", quest_notice,
                    anim=pulse("btn_quest")),
        event_group("btn_friend", 305, (left, 515), "images/ui/hud_friend_pink.png", "FRIEND"),
        event_group("btn_streak", 306, (right, 990), "images/ui/hud_streak_red.png", "STREAK",
                    anim=pulse("btn_streak")),
        button("btn_challenge", "images/ui/hud_challenge_cyan.png", (100, 100), (right, 860), title="CHALL.",
               children=[text("time", "00:00:00", 22, (50, -18), (140, 30))]),
        # Shown by the map's update during the lucky days only.
        dict(event_group("btn_luckyday", 307, (right, 730), "images/ui/hud_luckyday_green.png", "LUCKY",
                         anim=pulse("btn_luckyday")), visible=False),
        event_group("btn_pet", 308, (right, 600), "images/ui/hud_pet_brown.png", "PET", anim=pulse("btn_pet")),
    ]
    write("scene/LevelSelect.json", {"root": node("LevelSelect", "Layer", size=[720, 1280], children=children)})


# ---- the chapter navigator ----------------------------------------------------------------

NAV_FRAMES = [("slide_scene_slice", 740, 124), ("map_line", 260, 8), ("map_level", 120, 64)] + \
             [("Zo_landmark_symbol_%d" % n, 150, 150) for n in range(1, 6)] + \
             [("map_road_%s" % n, 110, 220) for n in ("0a", "0b", "1a", "1b")]


def navigator():
    frames, x, y, row = [], 0, 0, 0
    for name, w, h in NAV_FRAMES:
        if x + w > 1024:
            x, y, row = 0, y + row, 0
        frames.append({"name": "images/mapnav/%s.png" % name, "rect": [x, y, w, h]})
        x, row = x + w, max(row, h)
    write("images/img_mapnav.json", {"image": "img_mapnav.png", "frames": frames})
    write("scene/MapDlgNew.json", {"root": node("MapDlgNew", "Layer", size=[720, 1280], children=[
        node("bg", "Panel", size=[450, 1280], position=[270, 0], background=[34, 52, 44, 235]),
        node("scroll", "ScrollView", size=[450, 1280], innerSize=[450, 1280], position=[270, 0],
             direction="vertical"),
        button("btn_close", "images/ui/btn_close_red.png", (80, 80), (655, 1214), title="X"),
    ])})
    write("scene/MapNavNode.json", {"root": node("MapNavNode", children=[
        button("btn_mapnav", "images/mapnav/Zo_landmark_symbol_1.png", (150, 150), (330, 10)),
        node("label_star", position=[330, -82], children=[
            sprite("star", "images/map/level_star_yellow.png", (34, 34), (-62, 0)),
            text("lbl_starnumber", "0 / 45", 28, (18, 0), (140, 40))]),
    ])})


def main():
    world()
    level_button()
    indicator()
    skeleton()
    hud()
    navigator()
    return 0


if __name__ == "__main__":
    sys.exit(main())
