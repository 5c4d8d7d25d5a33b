#!/usr/bin/env python3
"""Writes the stand-in assets of the start-up and the level scene: the splash, the level scene's
bars with their goal panels and booster buttons, the character that collects bonus coins, the
scene's built-in effects, the tutorial step (text box, hand, outline pieces), the two goals
banners and the banners' skeleton. We have no art: every picture draws as a placeholder coloured
by the colour word in its name.

The level scene takes four parts out of "scene/GameScene.csb" and keeps their layout positions:
the top bar (moves, level, goals, score and stars), the bottom bar (the friend, its charge, five
booster buttons, the panel's "btn_more" and the pause button), the skip button and the character.
Nodes that play their own timeline again ("FileNode_1", "anim_win", the goal panels' check) are
nested layouts (ProjectNode) with a tag, so the code finds their timeline under it.

Run from the project folder:  python3 tools/standins/make_level_assets.py
"""

import standin_files
from standin_files import frame_sprite, keys, node, sprite, text, timeline

WHITE = [255, 255, 255]
DARK = [70, 40, 20]
CELL = 122  # the art is drawn for cells of 122 units


def write(path, data):
    standin_files.write(path, data, indent=1)








def image(name, picture, size, position, children=(), **extra):
    return node(name, "ImageView", children, image=picture, size=list(size), position=list(position), **extra)




def button(name, picture, size, position, title=None, children=(), **extra):
    return standin_files.button(name, picture, size, position, title, children, title_size=26, **extra)


def bar(name, picture, size, position, **extra):
    return node(name, "LoadingBar", image=picture, size=list(size), position=list(position), percent=0,
                **extra)


def nested(name, file, tag, position, **extra):
    return node(name, "ProjectNode", file=file, tag=tag, position=list(position), **extra)


def layer(name, children):
    return node(name, "Layer", children, size=[720, 1280])






def skeleton(path, width, height, animations):
    write(path + ".json", {"skeleton": {"width": width, "height": height},
                           "animations": {name: {"duration": d} for name, d in animations}})
    standin_files.write(path + ".atlas", "%s.png\n" % path.split("/")[-1])


# ---- the splash ------------------------------------------------------------------------------

def splash():
    write("scene/StartLoading.json", {"root": layer("StartLoading", [
        image("img_bg", "images/ui/start/loading_bg_green.png", (720, 1280), (360, 640)),
        image("img_logo", "images/ui/start/logo_yellow.png", (520, 280), (360, 860)),
        image("img_bar_bg", "images/ui/start/loading_bar_bg_brown.png", (520, 44), (360, 300)),
        bar("loadingbar", "images/ui/start/loading_bar_gold.png", (500, 30), (360, 300)),
        text("lbl_loading", "Loading...", 30, (360, 240), (400, 50)),
    ])})


# ---- the level scene -------------------------------------------------------------------------

def goal_panel():
    # Run by the goal bar on each panel: "accept" pulses the icon when the count changes.
    write("elems/target.json", {
        "root": node("target", children=[
            sprite("bg", "images/game/ui/target_bg_white.png", (104, 104), opacity=90),
            frame_sprite("icon", "images/game/icons/target_red.png", (0, 10)),
            text("count", "0", 28, (0, -40), (100, 36)),
            nested("completed", "elems/check.csb", 41, (26, -36), visible=False),
        ]),
        "timeline": timeline(20, [("accept", 0, 20)], [
            {"node": "icon", "scale": keys((0, 1.0), (8, 1.3), (20, 1.0))},
        ]),
    })
    write("elems/check.json", {
        "root": node("check", children=[sprite("img_check", "images/game/ui/check_green.png", (44, 44))]),
        "timeline": timeline(15, [("on", 0, 15)], [
            {"node": "img_check", "scale": keys((0, 0.0), (10, 1.25), (15, 1.0))},
        ]),
    })


def top_bar():
    # Node coordinates: the bar spans 0..720 by 0..240 from its origin at (0, 1040).
    star_y = 56
    bar_left, bar_width = 520, 180
    stars = [sprite("star%d" % (i + 1), "images/game/ui/star_gold.png", (34, 34),
                    (bar_left + bar_width * share / 100.0, star_y + 22), visible=False)
             for i, share in enumerate((45, 67, 85))]
    return node("top_bar", position=[0, 1040], size=[720, 240], children=[
        image("img_top_bg", "images/game/ui/top_bar_brown.png", (720, 240), (360, 120)),
        text("lbl_level", "~ 1 ~", 26, (360, 214), (200, 34)),
        image("img_moves_bg", "images/game/ui/moves_bg_orange.png", (150, 150), (90, 110)),
        text("lbl_moves_title", "Moves", 24, (90, 162), (140, 30)),
        text("lbl_move", "0", 60, (90, 100), (140, 70)),
        nested("target0", "elems/target.csb", 30, (360, 120), visible=False),
        nested("target1", "elems/target.csb", 31, (300, 120), visible=False),
        nested("target2", "elems/target.csb", 32, (420, 120), visible=False),
        text("lbl_score_title", "Score", 24, (610, 162), (160, 30)),
        text("lbl_score", "0", 34, (610, 118), (180, 40)),
        image("img_score_bg", "images/game/ui/score_bar_bg_brown.png", (bar_width + 8, 30),
              (bar_left + bar_width / 2, star_y)),
        bar("score_bar", "images/game/ui/score_bar_yellow.png", (bar_width, 22), (bar_left + bar_width / 2, star_y)),
    ] + stars)


def item_button():
    # One booster button; the level scene nests it five times as "item1".."item5".
    write("scene/GameItem.json", {"root": node("item", size=[84, 84], children=[
        button("button", "images/game/ui/item_bg_blue.png", (84, 84), (0, 0)),
        node("nodebooster", children=[
            frame_sprite("icon", "images/game/icons/item_hammer.png", (0, 2), scale=0.55),
            sprite("num_bg", "images/game/ui/num_bg_red.png", (34, 34), (30, -30)),
            text("txt_count", "0", 22, (30, -30), (34, 30)),
            sprite("num_plus", "images/game/ui/num_plus_green.png", (34, 34), (30, -30), visible=False),
            sprite("selected", "images/game/ui/item_selected_yellow.png", (96, 96), (0, 0), visible=False, z=-1),
            sprite("imgFree", "images/game/ui/img_free_green.png", (50, 26), (-22, 32), visible=False),
        ]),
        node("nodelock", visible=False, children=[
            sprite("img_lock", "images/game/ui/item_lock_gray.png", (46, 50), (0, 10)),
            text("lbllock", "Level 1", 15, (0, -28), (84, 24)),
        ]),
    ])})


def bottom_bar():
    # Node coordinates: the bar spans 0..720 by 0..210 from its origin at (0, 0).
    items = [nested("item%d" % (i + 1), "scene/GameItem.csb", 50 + i, (x, 100))
             for i, x in enumerate((232, 318, 410, 496, 582))]
    return node("bottom_bar", position=[0, 0], size=[720, 210], children=[
        image("img_bottom_bg", "images/game/ui/bottom_bar_brown.png", (720, 210), (360, 105)),
        # The friend stands below its charge: the piece colour that charges it, the bar, the count.
        node("friend", position=[96, -24]),
        frame_sprite("f_candy_icon", "images/game/candy/simple_red.png", (28, 188), scale=0.3),
        image("img_charge_bg", "images/game/ui/charge_bar_bg_brown.png", (128, 26), (116, 188)),
        bar("f_candy_bar", "images/game/ui/charge_bar_green.png", (120, 20), (116, 188)),
        text("f_candy_label", "0/0", 18, (116, 188), (120, 22)),
        button("btn_more", "images/game/ui/btn_more_green.png", (84, 84), (275, 100), title="+"),
        button("btn_setting", "images/game/ui/btn_setting_blue.png", (84, 84), (668, 100), title="II"),
    ] + items)


def game_scene():
    goal_panel()
    item_button()
    write("scene/GameScene.json", {"root": layer("GameScene", [
        top_bar(),
        bottom_bar(),
        button("btn_skip", "images/game/ui/btn_skip_green.png", (240, 90), (360, 300), title="Skip", visible=False),
        nested("character", "scene/character.csb", 60, (610, 250), visible=False),
    ])})
    write("scene/character.json", {
        "root": node("character", children=[
            sprite("img_character", "images/game/ui/character_orange.png", (140, 150), (0, 0)),
            node("enter_point", position=[0, 40]),
            sprite("img_coin", "images/ui/dlg/coin_gold.png", (36, 36), (-34, -62)),
            text("lbl_coin", "0", 26, (14, -62), (80, 32)),
        ]),
        "timeline": timeline(70, [("show", 0, 20), ("idle", 20, 50), ("hide", 50, 70)], [
            {"node": "img_character",
             "scale": keys((0, 0.0), (20, 1.0), (28, 1.12), (36, 0.94), (50, 1.0), (70, 0.0))},
        ]),
    })
    # The scene's built-in effects, each an animation of one timeline. A played animation holds its
    # last frame, so every text is hidden at the end frame of each range.
    effects = [("normal", "lbl_ready", "Go!", 0, 40), ("game_over", "lbl_game_over", "Out of moves", 40, 160),
               ("awesome", "lbl_awesome", "Awesome!", 160, 230), ("excellent", "lbl_excellent", "Excellent!", 230, 300)]
    tracks = []
    for _, label, _, start, end in effects:
        shown = [(0, False)] if start > 0 else []
        tracks.append({"node": label,
                       "visible": keys(*(shown + [(start + 1, True), (end, False)]), tween=False),
                       "scale": keys((start + 1, 0.4), (start + 25, 1.1), (end - 1, 1.0))})
    write("effects/GameScene_effects.json", {
        "root": node("GameScene_effects", children=[
            text(label, words, 80, (360, 740), (600, 120), visible=False) for _, label, words, _, _ in effects]),
        "timeline": timeline(300, [(name, start, end) for name, _, _, start, end in effects], tracks),
    })


# ---- tutorial steps --------------------------------------------------------------------------

def tutorial():
    write("scene/TutorialDlg.json", {"root": layer("TutorialDlg", [
        image("label_bg", "images/ui/dlg/tutorial_box_white.png", (640, 170), (360, 330), children=[
            nested("FileNode_1", "scene/TutorialGuide.csb", 71, (56, 120), play={"loop": True}),
            text("label", "", 28, (340, 92), (520, 110), colour=DARK),
            text("img_continue", "Tap to continue", 20, (520, 20), (220, 26), colour=DARK, visible=False),
            button("btn_skip", "images/ui/dlg/btn_skip_green.png", (96, 44), (588, 150), title="Skip"),
        ]),
        node("anchor_bottom", position=[360, 250]),
    ])})
    write("scene/TutorialGuide.json", {
        "root": node("TutorialGuide", children=[sprite("img_guide", "images/ui/dlg/guide_owl_brown.png", (80, 90))]),
        "timeline": timeline(60, [("idle", 0, 60)], [
            {"node": "img_guide", "position": keys((0, [0, 0]), (30, [0, 8]), (60, [0, 0]))},
        ]),
    })
    # The hand's fingertip sits on the cell; a swipe travels one cell.
    step = 80
    moves = [("up", [0, step]), ("right", [step, 0]), ("left", [-step, 0]), ("down", [0, -step])]
    animations, tracks_pos, tracks_scale = [("click", 0, 40)], [], keys((0, 1.0), (15, 0.85), (30, 1.0))
    start = 40
    for name, offset in moves:
        animations.append((name, start, start + 60))
        tracks_pos += keys((start, [18, -40]), (start + 40, [18 + offset[0], -40 + offset[1]]),
                           (start + 59, [18 + offset[0], -40 + offset[1]]))
        start += 60
    write("scene/TutorialHand.json", {
        "root": node("TutorialHand", children=[
            sprite("img_hand", "images/ui/dlg/tutorial_hand_white.png", (70, 90), (18, -40))]),
        "timeline": timeline(start, animations, [
            {"node": "img_hand", "position": keys((0, [18, -40]), (39, [18, -40])) + tracks_pos,
             "scale": tracks_scale},
        ]),
    })
    half = CELL // 2
    glow = timeline(60, [("glow", 0, 60)], [{"node": "root", "opacity": keys((0, 255), (30, 150), (60, 255))}])
    # The top side of a cell, its corner at the right end.
    write("scene/tutorial_line.json", {"root": node("tutorial_line", children=[node("root", children=[
        sprite("line", "images/ui/dlg/tutorial_line_yellow.png", (CELL, 6), (0, half)),
        sprite("straight", "images/ui/dlg/tutorial_line_yellow.png", (8, 6), (half, half)),
        sprite("down", "images/ui/dlg/tutorial_corner_yellow.png", (6, 12), (half, half - 3)),
        sprite("up", "images/ui/dlg/tutorial_corner_yellow.png", (6, 12), (half, half + 3)),
    ])]), "timeline": glow})
    # The right side of a cell, its corner at the bottom end.
    write("scene/tutorial_line_v.json", {"root": node("tutorial_line_v", children=[node("root", children=[
        sprite("line", "images/ui/dlg/tutorial_line_yellow.png", (6, CELL), (half, 0)),
        sprite("straight", "images/ui/dlg/tutorial_line_yellow.png", (6, 8), (half, -half)),
        sprite("down", "images/ui/dlg/tutorial_corner_yellow.png", (12, 6), (half - 3, -half)),
        sprite("up", "images/ui/dlg/tutorial_corner_yellow.png", (12, 6), (half + 3, -half)),
    ])]), "timeline": glow})


# ---- goals banners ---------------------------------------------------------------------------

def banners():
    shine = {
        "root": node("GoalsShine", children=[sprite("img_shine", "images/ui/dlg/shine_yellow.png", (420, 420),
                                                    opacity=120)]),
        "timeline": timeline(120, [("spin", 0, 120)], [
            {"node": "img_shine", "rotation": keys((0, 0), (120, 360))},
        ]),
    }
    write("scene/GoalsShine.json", shine)
    pulse = [{"node": "lbl_title", "scale": keys((0, 1.0), (30, 1.08), (60, 1.0))}]

    def backgrounds():
        return [image("bg_normal", "images/ui/dlg/goals_bg_blue.png", (620, 400), (360, 700)),
                image("bg_hard", "images/ui/dlg/goals_bg_red.png", (620, 400), (360, 700), visible=False)]

    goals = [frame_sprite("target%d" % i, "images/game/icons/target_red.png", (x, 690), visible=False,
                          children=[text("count", "0", 30, (40, -12), (90, 36))])
             for i, x in ((0, 360), (1, 280), (2, 440))]
    write("scene/StartGoalsDlg.json", {
        "root": layer("StartGoalsDlg", [nested("anim_win", "scene/GoalsShine.csb", 81, (360, 700))] +
                      backgrounds() + [
                          text("lbl_title", "Goals", 48, (360, 850), (400, 60)),
                          node("Node_1", custom="goals_fairy", position=[160, 560]),
                      ] + goals),
        "timeline": timeline(60, [("loop", 0, 60)], pulse),
    })
    write("scene/EndGoalsDlg.json", {
        "root": layer("EndGoalsDlg", [nested("anim_win", "scene/GoalsShine.csb", 82, (360, 700))] +
                      backgrounds() + [
                          text("lbl_title", "Well done!", 48, (360, 830), (400, 60)),
                          text("lbl_text", "Every goal is reached!", 34, (360, 700), (520, 80)),
                          node("Node_5", custom="goals_fairy", position=[160, 560]),
                      ]),
        "timeline": timeline(60, [("loop", 0, 60)], pulse),
    })
    # The banners' figure: one play of "idle" is as long as a banner stays.
    skeleton("spine/goals_fairy", 160, 200, [("idle", 2.0)])


def main():
    splash()
    game_scene()
    tutorial()
    banners()


if __name__ == "__main__":
    main()
