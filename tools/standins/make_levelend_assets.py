#!/usr/bin/env python3
"""Writes the stand-in assets of the dialogs around a level: the level start dialog (plain and
win-streak variants), the out-of-moves offer and the fail dialog, the win dialog with its coin,
the pause dialog and the booster purchase dialog, and the small nested layouts they play (the
losing figure, the video badge, the coin). We have no art: every picture draws as a placeholder
coloured by the colour word in its name.

Nodes whose own timeline the code plays again ("title_leaf", "anim_lose", "Video") are nested
layouts (ProjectNode) with a tag, so the code finds their timeline under it. The level start
dialog's main "btn_play" is a child of the root itself: a name search looks at the root's own
children first, so it is found before the video variant's "btn_play" inside "nodeVideoStart".
The win dialog's "btn_continue" and "btn_watch" start hidden: the dialog shows them once the
friend, the piggy bank and the lucky-day box are done.

Run from the project folder:  python3 tools/standins/make_levelend_assets.py
"""

import standin_files
from standin_files import frame_sprite, keys, node, sprite, text, timeline

DLG = "images/ui/dlg/"
GOLD = [255, 230, 120]


def write(path, data):
    standin_files.write(path, data, indent=1)


def image(name, picture, size, position, children=(), **extra):
    return node(name, "ImageView", children, image=picture, size=list(size), position=list(position), **extra)


def button(name, picture, size, position, title=None, children=(), **extra):
    return standin_files.button(name, picture, size, position, title, children, title_size=32, **extra)


def nested(name, file, tag, position, **extra):
    return node(name, "ProjectNode", file=file, tag=tag, position=list(position), **extra)


def layer(name, children):
    return node(name, "Layer", children, size=[720, 1280])


def title(words, y, tag):
    """The dialog's title and its swinging leaves."""
    return [nested("title_leaf", "elems/title_leaf.csb", tag, (360, y)),
            text("lbl_title", words, 44, (360, y), (420, 60), GOLD)]


def close_button(x, y):
    return button("btn_close", DLG + "btn_close_red.png", (80, 80), (x, y))


def coin_label(name, position, box=(160, 44)):
    return text(name, "0", 30, position, box)


# ---- nested elements ---------------------------------------------------------------------------

def elements():
    # The losing figure of the continue offers: a sad face that sways.
    write("elems/anim_lose.json", {
        "root": node("anim_lose", children=[sprite("img_lose", DLG + "lose_face_blue.png", (150, 150))]),
        "timeline": timeline(60, [("sway", 0, 60)], [
            {"node": "img_lose", "rotation": keys((0, -6), (30, 6), (60, -6))},
        ]),
    })
    # The badge of a watch-video button: it pulses.
    write("elems/video_badge.json", {
        "root": node("Video", children=[sprite("img_video", DLG + "video_badge_red.png", (56, 40))]),
        "timeline": timeline(40, [("pulse", 0, 40)], [
            {"node": "img_video", "scale": keys((0, 1.0), (20, 1.2), (40, 1.0))},
        ]),
    })
    # One coin of the win dialog's pay-out: it spins (a flat scale swing).
    write("elems/coin_elm.json", {
        "root": node("coin_elm", children=[sprite("img_coin", DLG + "coin_gold.png", (44, 44))]),
        "timeline": timeline(30, [("animation0", 0, 30)], [
            {"node": "img_coin", "scale": keys((0, [1.0, 1.0]), (15, [0.2, 1.0]), (30, [1.0, 1.0]))},
        ]),
    })
    standin_files.write("effects/particles/BombSparkle1.json", {
        "texture": "effects/particles/spark_yellow.png",
        "totalParticles": 16, "duration": -1, "emissionRate": 30,
        "life": 0.35, "lifeVar": 0.1, "speed": 20, "speedVar": 10,
        "angle": 90, "angleVar": 180,
        "startSize": 16, "startSizeVar": 4, "endSize": 2,
        "startColor": [1, 0.95, 0.5, 1], "endColor": [1, 0.8, 0.3, 0],
        "positionType": "free",
    }, indent=1)


def video_button(name, position, size, title, tag, **extra):
    return button(name, DLG + "btn_video_purple.png", size, position, title,
                  [nested("Video", "elems/video_badge.csb", tag, (size[0] - 20, size[1] - 10))], **extra)


# ---- the level start dialog --------------------------------------------------------------------

def play_button(name, position, size=(300, 100)):
    return button(name, DLG + "btn_play_green.png", size, position,
                  children=[text("label", "Play", 40, (size[0] / 2, size[1] / 2), (size[0] - 20, 60))])


def start_items(y):
    return [nested("item%d" % (i + 1), "scene/GameItem.csb", 930 + i, (x, y))
            for i, x in enumerate((220, 360, 500))]


def friend_slot(y):
    return [
        node("friend", position=[360, y], size=[180, 170], anchor=[0.5, 0.5], children=[
            button("button", DLG + "friend_slot_blue.png", (180, 170), (90, 85)),
            node("cat", position=[90, 40]),
            sprite("disabled", DLG + "friend_none_gray.png", (90, 100), (90, 90), visible=False),
        ]),
        frame_sprite("friend_item", "images/game/candy/bomb_red.png", (470, y + 50), scale=0.45),
        button("btn_prev", DLG + "btn_arrow_orange.png", (64, 64), (230, y), title="<"),
        button("btn_next", DLG + "btn_arrow_orange.png", (64, 64), (490, y), title=">"),
    ]


def video_start(y):
    icon_bg = image("imgbg", DLG + "item_bg_blue.png", (70, 70), (40, 50), children=[
        frame_sprite("icon", "images/game/icons/item_start1.png", (35, 35), scale=0.45)])
    watch = button("btn_play_video", DLG + "btn_video_purple.png", (260, 100), (200, y), children=[
        icon_bg, text("label", "Free!", 30, (165, 50), (150, 50)),
        nested("Video", "elems/video_badge.csb", 940, (240, 90))])
    return node("nodeVideoStart", visible=False, children=[watch, play_button("btn_play", (500, y), (240, 100))])


def level_start(streak):
    name = "LevelStartDlg2" if streak else "LevelStartDlg"
    top = 1080 if streak else 1010
    children = [
        image("bg", DLG + "dlg_bg.png", (640, 900 if streak else 760), (360, 640)),
    ] + title("Ready?", top, 920 + streak) + [
        text("lbl_level", "Level 1", 40, (360, top - 90), (360, 56)),
        text("lbl_hard", "Hard level!", 30, (360, top - 140), (300, 40), (255, 120, 100), visible=False),
        close_button(640, top),
        text("lbl_items", "Start with:", 28, (360, 760), (300, 40)),
    ] + start_items(680) + friend_slot(470) + [
        play_button("btn_play", (360, 330)),
        video_start(330),
    ]
    if streak:
        bundles = [node("bundle%d" % n, position=[360, 860], visible=False, children=[
            sprite("img_bundle", DLG + "streak_gift_orange.png", (120, 100), (-60, 0)),
            text("lbl_bundle", "Gift %d" % n, 28, (60, 0), (160, 40))]) for n in range(1, 7)]
        children += [text("lbl_streak", "Streak: 1", 32, (360, 930), (300, 44), GOLD)] + bundles
    write("scene/%s.json" % name, {"root": layer(name, children)})


# ---- the continue offers -----------------------------------------------------------------------

def goals(y):
    """The goal slots: 0 alone in the middle, or 1 and 2 side by side."""
    return [frame_sprite("target%d" % i, "images/game/icons/target_red.png", (x, y), visible=False, children=[
        text("count", "0", 30, (40, -12), (90, 36)),
        sprite("check", "images/game/ui/check_green.png", (44, 44), (40, -12), visible=False)])
        for i, x in ((0, 360), (1, 290), (2, 430))]


def lose_layout(name, words, extra, tag):
    children = [image("img_bg", DLG + "dlg_bg.png", (620, 760), (360, 640))] + title("Out of moves", 990, tag) + [
        text("lbl_text", words, 30, (360, 900), (520, 80)),
        nested("anim_lose", "elems/anim_lose.csb", tag + 1, (360, 770)),
        close_button(630, 990),
    ] + goals(640) + extra
    pulse = [{"node": "lbl_text", "scale": keys((0, 1.0), (30, 1.04), (60, 1.0))}]
    write("scene/%s.json" % name, {"root": layer(name, children), "timeline": timeline(60, [("loop", 0, 60)], pulse)})


def continue_button(y, x=360, size=(300, 100)):
    return button("btn_continue", DLG + "btn_green.png", size, (x, y), children=[
        text("lbl_continue", "Continue", 32, (size[0] / 2 + 30, size[1] / 2 + 16), (200, 40)),
        sprite("img_coin", DLG + "coin_gold.png", (36, 36), (60, 34)),
        coin_label("lbl_coin", (size[0] / 2 + 30, 30), (160, 36))])


OFFERS = ["+5 moves", "+5 moves, Bomb + Rocket", "+5 moves, Rainbow Ball", "+5 moves, Bomb, Rocket",
          "+5 moves, Bomb, Rainbow Ball", "+15 moves, Rocket, Rainbow Ball"]


def continue_offers():
    tries = [node("try%d" % (k + 1), position=[360, 520], visible=False, children=[
        sprite("img_offer", DLG + "offer_bg_yellow.png", (460, 70)),
        text("lbl_offer", words, 28, (0, 0), (440, 60), [90, 50, 20])]) for k, words in enumerate(OFFERS)]
    lose_layout("OutofMovesDlg", "You ran out of moves!", tries + [
        continue_button(400, 220, (280, 100)),
        video_button("btn_watch", (510, 400), (240, 100), "+5 free", 952),
    ], 950)
    lose_layout("LevelFailDlg", "The level is lost!", [
        text("lbl_offer", "Play on with the moves you have", 28, (360, 520), (480, 60)),
        continue_button(400),
    ], 960)


# ---- the win dialog ----------------------------------------------------------------------------

def level_complete():
    stars = [node("win_star_%d" % (i + 1), position=[x, y], children=[
        sprite("img_star_bg", DLG + "star_slot_gray.png", (110, 110)),
        sprite("star", DLG + "star_gold.png", (100, 100))]) for i, (x, y) in enumerate(((230, 1000), (360, 1040), (490, 1000)))]
    children = [
        image("img_bg", DLG + "win_bg_blue.png", (640, 980), (360, 620)),
        button("btn_coin", DLG + "coin_bar_brown.png", (230, 64), (360, 1200), children=[
            sprite("img_coin", DLG + "coin_gold.png", (52, 52), (30, 32)),
            coin_label("count", (130, 32))]),
        node("score_panel", position=[360, 880], children=[
            text("lbl_title", "Level 1", 44, (0, 40), (400, 60), GOLD),
            text("lbl_score_title", "Score", 26, (0, -10), (200, 34)),
            text("txt_score", "0", 40, (0, -52), (300, 50)),
        ]),
        node("cat", position=[200, 470]),
        node("panel", position=[460, 560], children=[
            sprite("img_coin", DLG + "coin_gold.png", (60, 60), (-50, 80)),
            text("txt_coin", "0", 40, (40, 80), (140, 50)),
            sprite("img_piggy", DLG + "piggy_pink.png", (60, 56), (-50, 0)),
            text("lbl_piggy", "500", 34, (40, 0), (140, 44)),
            button("btn_rate", DLG + "btn_rate_orange.png", (150, 60), (0, -90), title="Rate us"),
        ]),
        node("piggy_bar", position=[360, 350], children=[
            sprite("img_piggy", DLG + "piggy_pink.png", (56, 52), (-170, 0)),
            image("img_bar_bg", DLG + "bar_bg_brown.png", (300, 34), (0, 0)),
            node("prog_bar", "LoadingBar", image=DLG + "bar_pink.png", size=[290, 26], position=[0, 0], percent=0),
            text("count", "0", 26, (0, 0), (200, 30)),
        ]),
        button("btn_continue", DLG + "btn_green.png", (260, 100), (230, 220), "Continue", visible=False),
        video_button("btn_watch", (490, 220), (260, 100), "Double", 972, visible=False),
    ] + stars
    # "start" brings the stars in; "winning" keeps them glowing.
    tracks = [{"node": "win_star_%d" % (i + 1), "scale": keys((0, 0.0), (10 + 8 * i, 0.0), (20 + 8 * i, 1.2),
                                                                (28 + 8 * i, 1.0), (60, 1.0), (75, 1.1), (90, 1.0))}
              for i in range(3)]
    write("scene/LevelCompleteDlg_0.json", {
        "root": layer("LevelCompleteDlg_0", children),
        "timeline": timeline(90, [("start", 0, 60), ("winning", 60, 90)], tracks),
    })


# ---- the pause and purchase dialogs -------------------------------------------------------------

def switch_pair(kind, y, words):
    return [button("btn_%s_on" % kind, DLG + "switch_on_green.png", (300, 90), (360, y), words + ": on"),
            button("btn_%s_off" % kind, DLG + "switch_off_gray.png", (300, 90), (360, y), words + ": off",
                   visible=False)]


def settings():
    children = [image("img_bg", DLG + "dlg_bg.png", (560, 640), (360, 640))] + title("Paused", 900, 980) + [
        close_button(600, 900),
    ] + switch_pair("music", 770, "Music") + switch_pair("sound", 660, "Sound") + [
        button("btn_exit", DLG + "btn_red.png", (300, 90), (360, 520), "Quit level"),
        button("btn_rateus", DLG + "btn_rate_orange.png", (200, 70), (360, 420), "Rate us"),
    ]
    write("scene/SettingDlg.json", {"root": layer("SettingDlg", children)})


def buy_booster():
    children = [image("img_bg", DLG + "dlg_bg.png", (580, 700), (360, 640))] + title("Booster", 930, 990) + [
        close_button(610, 930),
        button("btn_coin", DLG + "coin_bar_brown.png", (240, 64), (360, 1080), children=[
            sprite("img_coin", DLG + "coin_gold.png", (52, 52), (30, 32)),
            coin_label("count", (130, 32)),
            button("btn_plus", DLG + "btn_plus_green.png", (52, 52), (228, 32), "+")]),
        image("img_booster_bg", DLG + "item_bg_blue.png", (190, 190), (360, 760)),
        frame_sprite("img_booster", "images/game/icons/item_hammer.png", (360, 760), size=[150, 150]),
        text("lbl_count", "x3", 40, (450, 690), (100, 50)),
        text("lbl_text", "", 30, (360, 590), (500, 90)),
        button("btn_buy", DLG + "btn_green.png", (300, 100), (360, 440), children=[
            sprite("img_coin", DLG + "coin_gold.png", (44, 44), (70, 50)),
            coin_label("lbl_cost", (180, 50))]),
    ]
    write("scene/BuyBoosterDlg.json", {"root": layer("BuyBoosterDlg", children)})


def main():
    elements()
    level_start(False)
    level_start(True)
    continue_offers()
    level_complete()
    settings()
    buy_booster()


if __name__ == "__main__":
    main()
