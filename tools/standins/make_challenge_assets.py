#!/usr/bin/env python3
"""Writes the stand-in layouts of the challenge page: the page with its nine positions along a
zig-zag path, the bonus gifts beside the even positions, the three flowers and the two cats; the
cats' and the bonus gift's animations; the flower with its "on", "off" and "lose" animations; and
the three challenge dialogs (the notice, the flower-loss warning and the flower refill). We have
no art: every picture draws as a placeholder coloured by the colour word in its name.

Geometry the page relies on: the path climbs from position 1 at the bottom to the goal 9 near the
top, going right from 1 to 3, left from 3 to 5, right from 5 to 7 and left from 7 to 9, so that
the walking cat faces right at 1, 2, 5 and 6 and left at the others.

Run from the project folder:  python3 tools/standins/make_challenge_assets.py
"""

import standin_files
from standin_files import button, keys, node, sprite, text, timeline

UI = "images/ui/challenge/"
DLG = "images/ui/dlg/"

# Where each position of the path stands on the 720 by 1280 page.
PATH = [(160, 250), (360, 330), (560, 420), (360, 510), (160, 600), (360, 690), (560, 780), (360, 870),
        (200, 980)]


def write(path, data):
    standin_files.write(path, data, indent=1)


def flower_button(name, position):
    """A flower that shows whether it is still there: enabled pink, disabled grey."""
    return button(name, UI + "flower_pink.png", (90, 90), position, disabled=UI + "flower_gray.png",
                  touchEnabled=False)


# ---- the page ------------------------------------------------------------------------------

def position_node(p):
    x, y = PATH[p - 1]
    goal = p == 9
    size = (150, 150) if goal else (120, 120)
    picture = UI + ("goal_gold.png" if goal else "level_blue.png")
    label = text("label", str(p), 44, (size[0] / 2, size[1] / 2), (size[0] - 20, 60))
    return node(str(p), position=[x, y], children=[
        button("button", picture, size, disabled=UI + "level_gray.png", tag=p, children=[label]),
    ])


def bonus_mark(p):
    x, y = PATH[p - 1]
    return node("bonus%d" % p, "ProjectNode", file="scene/ChallengeBonus.csb", tag=880 + p,
                position=[x + 95, y + 45])


def page():
    levels = [position_node(p) for p in range(1, 10)] + [bonus_mark(p) for p in (2, 4, 6, 8)]
    road = [sprite("road%d" % p, UI + "road_brown.png", (40, 40),
                   ((PATH[p - 1][0] + PATH[p][0]) / 2, (PATH[p - 1][1] + PATH[p][1]) / 2))
            for p in range(1, 9)]
    x1, y1 = PATH[0]
    x9, y9 = PATH[8]
    children = [
        sprite("img_bg", UI + "bg_green.png", (720, 1280), (360, 640)),
        node("road", children=road),
        node("levels", children=levels),
        node("cats", children=[
            node("cat1", "ProjectNode", file="scene/cat1.csb", tag=891, position=[x9 + 130, y9 + 20]),
            node("cat2", "ProjectNode", file="scene/cat2.csb", tag=892, position=[x1, y1 + 70]),
        ]),
        text("lbl_title", "Challenge", 48, (360, 1210), (400, 70), (255, 230, 120)),
        button("btn_back", UI + "btn_back_orange.png", (100, 100), (70, 1210)),
        node("flowers", position=[360, 1120], children=[
            flower_button("1", (-110, 0)), flower_button("2", (0, 0)), flower_button("3", (110, 0)),
        ]),
    ]
    write("scene/ChallengeScene.json", {"root": node("ChallengeScene", "Layer", size=[720, 1280],
                                                     children=children)})


def cat(name, colour):
    """A cat: it breathes ("idle"), hops once in the second the page moves it ("jump") and
    dances ("happy")."""
    body = sprite("body", UI + "%s_%s.png" % (name, colour), (110, 110), (0, 0))
    tracks = [{"node": "body",
               "scale": keys((0, 1.0), (30, 1.05), (60, 1.0), (61, 1.0), (120, 1.0), (121, 1.0), (140, 1.1),
                             (160, 1.0)),
               "position": keys((0, [0, 0]), (60, [0, 0]), (75, [0, 20]), (90, [0, 60]), (105, [0, 20]),
                                (120, [0, 0]), (160, [0, 0])),
               "rotation": keys((0, 0), (120, 0), (130, -12), (140, 0), (150, 12), (160, 0))}]
    write("scene/%s.json" % name, {
        "root": node(name, children=[body]),
        "timeline": timeline(160, [("idle", 0, 60), ("jump", 60, 120), ("happy", 120, 160)], tracks),
    })


def bonus():
    gift = sprite("gift", UI + "bonus_gift_red.png", (70, 70))
    write("scene/ChallengeBonus.json", {
        "root": node("ChallengeBonus", children=[gift]),
        "timeline": timeline(60, [("bounce", 0, 60)], [
            {"node": "gift", "scale": keys((0, 1.0), (15, 1.15), (30, 1.0), (60, 1.0)),
             "rotation": keys((0, 0), (30, 0), (40, -10), (50, 10), (60, 0))}]),
    })


def flower():
    """One flower of the loss warning: still there ("on"), gone ("off"), being lost ("lose").
    Each animation holds its own last frame, so the keys of the next one start a frame later."""
    write("scene/ChallengeFlower.json", {
        "root": node("ChallengeFlower", children=[
            sprite("flower", UI + "flower_pink.png", (90, 90)),
            sprite("flower_off", UI + "flower_gray.png", (90, 90), visible=False),
        ]),
        "timeline": timeline(81, [("on", 0, 10), ("off", 11, 20), ("lose", 21, 81)], [
            {"node": "flower",
             "visible": keys((0, True), (11, False), (21, True), tween=False),
             "opacity": keys((0, 255), (21, 255), (51, 90), (81, 255)),
             "scale": keys((0, 1.0), (21, 1.0), (51, 0.8), (81, 1.0))},
            {"node": "flower_off", "visible": keys((0, False), (11, True), (21, False), tween=False)}]),
    })


# ---- the dialogs ---------------------------------------------------------------------------

def dialog_top(height, title, leaf_tag, top_y):
    return [
        node("img_bg", "ImageView", image=DLG + "dlg_bg.png", position=[360, 640], size=[620, height]),
        text("lbl_title", title, 44, (360, top_y), (400, 60), (255, 230, 120)),
        node("title_leaf", "ProjectNode", tag=leaf_tag, file="elems/title_leaf.csb", position=[360, top_y]),
        button("btn_close", DLG + "btn_close_red.png", (80, 80), (630, top_y)),
    ]


def notice():
    children = dialog_top(700, "Challenge", 871, 940) + [
        sprite("img_flowers", UI + "flowers_pink.png", (260, 120), (360, 800)),
        text("lbl_text", "Eight special levels, three flowers. Play them all before the challenge ends!", 30,
             (360, 650), (520, 120)),
        text("txt_time", "0:00", 30, (360, 530), (300, 44), (255, 230, 120)),
        button("btn_go", DLG + "btn_green.png", (300, 90), (360, 400), "Go", title_size=34),
    ]
    write("scene/ChallengeNotiDlg.json", {"root": node("ChallengeNotiDlg", "Layer", size=[720, 1280],
                                                       children=children)})


def flower_loss():
    flowers = [node(str(j), "ProjectNode", file="scene/ChallengeFlower.csb", tag=873 + j,
                    position=[360 + 110 * (j - 2), 780]) for j in (1, 2, 3)]
    children = dialog_top(640, "Challenge", 872, 910) + flowers + [
        text("lbl_text", "If you leave now, you will lose a flower!", 30, (360, 640), (520, 100)),
        text("lbl_text1", "This is your last flower! If you leave now, the challenge ends.", 30, (360, 640),
             (520, 100)),
        button("btn_return", DLG + "btn_green.png", (320, 90), (360, 470), "Keep Playing", title_size=34),
    ]
    write("scene/ChallengeFlowerDlg.json", {"root": node("ChallengeFlowerDlg", "Layer", size=[720, 1280],
                                                         children=children)})


def refill():
    coin = text("lbl_coin", "500", 34, (190, 45), (110, 60))
    children = dialog_top(680, "More Flowers", 873 + 4, 930) + [
        node("flowers", position=[360, 790], children=[
            flower_button("1", (-110, 0)), flower_button("2", (0, 0)), flower_button("3", (110, 0)),
        ]),
        text("lbl_text", "New flowers grow in", 30, (360, 660), (500, 50)),
        text("txt_time", "0:00", 34, (360, 600), (300, 50), (255, 230, 120)),
        button("btn_refill", DLG + "btn_green.png", (300, 90), (360, 440), children=[
            sprite("img_coin", DLG + "coin_gold.png", (56, 56), (80, 45)),
            coin,
        ]),
    ]
    write("scene/ChallengeBuyDlg.json", {"root": node("ChallengeBuyDlg", "Layer", size=[720, 1280],
                                                      children=children)})


def main():
    page()
    cat("cat1", "orange")
    cat("cat2", "white")
    bonus()
    flower()
    notice()
    flower_loss()
    refill()


if __name__ == "__main__":
    main()
