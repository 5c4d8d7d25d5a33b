#!/usr/bin/env python3
"""Writes the stand-in assets of the board: the piece layouts under assets/elems/, the board's
decorations, the pooled and wall effects under assets/effects/, five sprite sheets under
assets/images/ (the sixth, the chapter navigator's, is written by make_map_assets.py) and the
score font. We have no art: sheets name their frames without a texture,
so every picture draws as a placeholder of its name.

Run from the project folder:  python3 tools/standins/make_board_assets.py
"""

import sys

from standin_files import timeline, write

COLOURS = ["red", "yellow", "green", "blue", "purple", "cyan"]
CELL = 122  # the art is drawn for cells of 122 units


def sprite(name, frame, **extra):
    node = {"kind": "Sprite", "name": name, "spriteFrame": frame}
    node.update(extra)
    return node


def node(name, children=(), **extra):
    result = {"kind": "Node", "name": name}
    result.update(extra)
    if children:
        result["children"] = list(children)
    return result




# A pulse of the picture: the usual appear ("spawn") and idle loop ("normal").
def piece_timeline(extra=(), target="img"):
    animations = [("spawn", 0, 10), ("normal", 10, 70)]
    end = 70
    for name, length in extra:
        animations.append((name, end, end + length))
        end += length
    tracks = [
        {"node": target, "scale": [{"frame": 0, "value": 0.6}, {"frame": 10, "value": 1.0},
                                   {"frame": 40, "value": 1.03}, {"frame": 70, "value": 1.0}]},
    ]
    return timeline(end, animations, tracks)


def piece(name, picture, children=(), extra=()):
    body = node("body", [sprite("img", picture)] + list(children))
    return {"root": node(name, [body]), "timeline": piece_timeline(extra)}


def border_layout(name, parts, picture_of):
    return {"root": node(name, [sprite(p, picture_of(p)) for p in parts])}


def pieces():
    for colour in COLOURS:
        write("elems/simple_%s.json" % colour,
              piece("simple_" + colour, "images/game/candy/simple_%s.png" % colour,
                    [sprite("mask", "images/game/candy/simple_mask.png", opacity=0)], [("light", 30)]))
    specials = {"vertical": "vertical", "horizontal": "horizontal", "crossbomb": "bomb", "plane": "plane",
                "rainbow": "rainbow"}
    for layout, picture in specials.items():
        write("elems/%s.json" % layout, piece(layout, "images/game/candy/%s.png" % picture, extra=[("heat", 20)]))
    write("elems/timebomb.json",
          piece("timebomb", "images/game/candy/time_red.png",
                [{"kind": "Text", "name": "time", "text": "0", "fontSize": 36, "position": [0, -20]}],
                [("step", 20), ("urgent", 30)]))
    write("elems/drop.json", piece("drop", "images/game/candy/drop.png"))
    write("elems/telephone.json",
          piece("telephone", "images/game/icons/target_phone.png", extra=[
              ("activate", 20), ("active", 40), ("deactivate", 20), ("explode", 30)]))
    write("elems/harp.json",
          piece("harp", "images/game/candy/harp.png",
                [node("Node_2", [sprite("music", "images/game/icons/target_key.png", visible=False)],
                      position=[0, 40])], [("emit", 30)]))
    write("elems/music.json", piece("music", "images/game/icons/target_key.png"))
    write("elems/lamp.json", piece("lamp", "images/game/icons/target_lamp.png", extra=[("turn_on", 20)]))
    pears = []
    for i in range(8):
        x, y = -60 + i % 4 * 40, 20 - i // 4 * 40
        pears += [sprite("shadow%d" % i, "images/game/candy/pear_shadow.png", position=[x, y - 6]),
                  sprite("pear%d" % i, "images/game/candy/pear1.png", position=[x, y], scale=0.4),
                  sprite("shade%d" % i, "images/game/candy/pear_shade.png", position=[x, y])]
    write("elems/pear_platter.json",
          piece("pear_platter", "images/game/candy/pear_platter.png", pears, [("hit", 20)]))
    write("elems/drop_baker.json",
          piece("drop_baker", "images/game/candy/drop_baker.png",
                [node("pivot", [sprite("led1", "images/game/candy/drop_baker_led.png", position=[-30, 60]),
                                sprite("led2", "images/game/candy/drop_baker_led.png", position=[30, 60]),
                                node("drop", position=[0, 90])])],
                [("step1", 20), ("step2", 20), ("step3", 20), ("step4", 20)]))
    write("elems/magichat.json",
          piece("magichat", "images/game/candy/magichat.png",
                [node("hat", [sprite("icon", "images/game/icons/target_red.png", position=[0, 30]),
                              {"kind": "Text", "name": "count", "text": "0", "fontSize": 36,
                               "position": [0, -30]}])],
                [("accept", 20), ("explode", 40)]))
    write("elems/shutter.json",
          piece("shutter", "images/game/board/shutter_back.png",
                [sprite("mask", "images/shutter_pattern.png"),
                 sprite("bottom", "images/game/board/shutter_bottom.png", visible=False, position=[0, -55])],
                [("rollup", 30)]))

    # Border bodies: grass follows its neighbours edge by edge, oil and bubble show whole, sticky
    # is built of quarters.
    grass_parts = ["bg", "edge_top", "edge_top_link", "corner_lt", "corner_rt", "inner_tl", "inner_tr",
                   "edge_left", "edge_left_link", "inner_lt", "edge_bottom", "edge_bottom_link", "corner_lb",
                   "corner_rb", "edge_right", "edge_right_link", "inner_rt"]
    write("elems/grass.json", border_layout("grass", grass_parts, lambda p: "images/game/effect/grass_%s.png" % p))
    write("elems/oil.json", border_layout("oil", ["bg"], lambda p: "images/game/candy/oil.png"))
    write("elems/bubble.json", border_layout("bubble", ["bg"], lambda p: "images/game/candy/bubble.png"))
    sticky_parts = ["bg_lt", "bg_rt", "bg_lb", "bg_rb", "edge_top_link_l", "edge_top_link_r", "corner_lt",
                    "corner_rt", "inner_tl", "inner_tr", "edge_left_link_t", "edge_left_link_b", "inner_lt",
                    "edge_bottom_link_l", "edge_bottom_link_r", "corner_lb", "corner_rb", "edge_right_link_t",
                    "edge_right_link_b", "inner_rt"]
    write("elems/sticky.json", border_layout("sticky", sticky_parts, lambda p: "images/game/candy/honey_%s.png" % p))
    return grass_parts, sticky_parts


# The cell frame's pictures; the links and inner corners around holes reuse them (CELL_FRAME).
CELL_FRAME_PARTS = ["bg", "edge_top", "corner_lt", "corner_rt", "edge_left", "edge_bottom", "corner_lb", "corner_rb",
                    "edge_right"]
HALF_CELL = 61
# Each part of the cell frame: its name, its picture, and where it differs from the plain sprite.
CELL_FRAME = [("bg", "bg", {}), ("edge_top", "edge_top", {}),
              ("edge_top_link", "edge_top", {"position": [HALF_CELL, 0]}),
              ("corner_lt", "corner_lt", {}), ("corner_rt", "corner_rt", {}),
              ("inner_tl", "corner_rb", {"scale": 0.3}), ("inner_tr", "corner_lb", {"scale": 0.3}),
              ("edge_left", "edge_left", {}), ("edge_left_link", "edge_left", {"position": [0, -HALF_CELL]}),
              ("inner_lt", "corner_rb", {"scale": 0.3}), ("edge_bottom", "edge_bottom", {}),
              ("edge_bottom_link", "edge_bottom", {"position": [HALF_CELL, 0]}),
              ("corner_lb", "corner_lb", {}), ("corner_rb", "corner_rb", {}), ("edge_right", "edge_right", {}),
              ("edge_right_link", "edge_right", {"position": [0, -HALF_CELL]}),
              ("inner_rt", "corner_lt", {"scale": 0.3})]


def decorations(grass_parts):
    write("elems/cell_border.json",
          {"root": node("cell_border", [sprite(name, "images/game/board/cell_%s.png" % picture, **extra)
                                        for name, picture, extra in CELL_FRAME])})
    write("elems/drop_out.json",
          {"root": node("drop_out", [sprite("arrow", "images/game/board/drop_out.png", position=[0, -50])]),
           "timeline": timeline(40, [("normal", 0, 40)], [
               {"node": "arrow", "opacity": [{"frame": 0, "value": 255}, {"frame": 20, "value": 120},
                                             {"frame": 40, "value": 255}]}])})
    for name in ("hole_in", "hole_out"):
        write("elems/%s.json" % name, {"root": node(name, [sprite("ring", "images/game/board/%s_ring.png" % name)])})
    write("elems/wall_top.json", {"root": node("wall_top", [sprite("wall", "images/game/board/wall_h.png",
                                                                   position=[0, CELL / 2])])})
    write("elems/wall_left.json", {"root": node("wall_left", [sprite("wall", "images/game/board/wall_v.png",
                                                                     position=[-CELL / 2, 0])])})
    for name in ("conveyer_l2r", "conveyer_ccw", "conveyer_cw"):
        write("elems/%s.json" % name,
              {"root": node(name, [sprite("belt", "images/game/board/%s.png" % name)]),
               "timeline": timeline(30, [("normal", 0, 30)], [
                   {"node": "belt", "position": [{"frame": 0, "value": [-8, 0]}, {"frame": 30, "value": [8, 0]}]}])})
    write("elems/generator.json",
          {"root": node("generator", [sprite("pipe", "images/game/board/generator.png", position=[0, 50])] +
                        [sprite("candy%d" % i, "images/game/candy/simple_red.png", visible=False,
                                position=[(i - 1) * 30 if i else 0, 50], scale=0.3) for i in range(3)]),
           "timeline": timeline(40, [("normal", 0, 30), ("emit", 30, 40)], [
               {"node": "pipe", "scale": [{"frame": 0, "value": 1.0}, {"frame": 30, "value": 1.0},
                                          {"frame": 35, "value": 1.15}, {"frame": 40, "value": 1.0}]}])})
    write("elems/shutter_box.json",
          {"root": node("shutter_box", [sprite("box", "images/game/board/shutter_box.png", position=[0, 60])]),
           "timeline": timeline(30, [("rollup_explode", 0, 30)], [
               {"node": "box", "opacity": [{"frame": 0, "value": 255}, {"frame": 30, "value": 0}]}])})


def burst(name, picture, frames=24, extra=()):
    """A one-shot effect: a picture that grows and fades."""
    children = [sprite("flash", picture)] + list(extra)
    return {"root": node(name, children),
            "timeline": timeline(frames, [("play", 0, frames)], [
                {"node": "flash", "scale": [{"frame": 0, "value": 0.5}, {"frame": frames, "value": 1.4}],
                 "opacity": [{"frame": 0, "value": 255}, {"frame": frames, "value": 0}]}])}


def smoke(name):
    return {"kind": "Particle", "name": name, "particle": "effects/particles/board_smoke.plist"}


def effects():
    write("effects/particles/board_smoke.json",
          {"totalParticles": 12, "duration": 0.3, "life": 0.4, "speed": 60, "speedVar": 20, "angleVar": 180,
           "startSize": 20, "endSize": 4, "startColor": [1, 1, 1, 0.8], "endColor": [1, 1, 1, 0],
           "positionType": "relative"})
    write("effects/explode_hori_center.json", burst("explode_hori_center", "images/game/effect/line_center.png"))
    write("effects/explode_hori_right.json",
          burst("explode_hori_right", "images/game/effect/line_right.png", extra=[smoke("smoke")]))
    write("effects/explode_plane.json",
          burst("explode_plane", "images/game/effect/plane_takeoff.png", 30,
                [node("plane_flying1", position=[0, 40]), node("plane_flying2", position=[-40, 0], rotation=-90),
                 node("plane_flying3", position=[40, 0], rotation=90)]))
    write("elems/plane_flying.json",
          {"root": node("plane_flying", [sprite("body", "images/game/effect/plane_flying_normal.png"),
                                         smoke("smoke"), smoke("tail")])})
    write("effects/explode_bomb.json", burst("explode_bomb", "images/game/effect/bomb_blast.png", 30))
    write("effects/explode_bomblinear.json", burst("explode_bomblinear", "images/game/effect/bomb_linear.png", 40))
    write("effects/explode_wall_top.json", burst("explode_wall_top", "images/game/board/wall_h.png", 18))
    write("effects/explode_wall_left.json", burst("explode_wall_left", "images/game/board/wall_v.png", 18))
    write("effects/convert_special.json", burst("convert_special", "images/game/effect/convert_ring.png", 12))


def looped(name, picture, frames=30):
    """An effect that turns while it plays, for a caller that loops it and removes it itself."""
    return {"root": node(name, [sprite("glow", picture)]),
            "timeline": timeline(frames, [("play", 0, frames)], [
                {"node": "glow", "rotation": [{"frame": 0, "value": 0}, {"frame": frames, "value": 360}]}])}


def special_effects():
    """The effects of the line, bomb, plane, rainbow and timebomb pieces."""
    write("effects/particles/convert_sparkle.json",
          {"totalParticles": 30, "duration": -1, "emissionRate": 60, "life": 0.3, "lifeVar": 0.1, "speed": 30,
           "speedVar": 10, "angleVar": 180, "startSize": 16, "startSizeVar": 4, "endSize": 2,
           "startColor": [1, 1, 0.8, 1], "endColor": [1, 1, 1, 0], "positionType": "free"})
    write("Gems/effects/explode_rotor.json", burst("explode_rotor", "images/game/effect/line_rotor.png"))
    write("Gems/effects/explode_bomb.json", burst("explode_bomb", "images/game/effect/bomb_blast.png", 30))
    write("effects/explode_by_plane.json", burst("explode_by_plane", "images/game/effect/plane_strike.png"))
    write("effects/explode_bigplane.json",
          burst("explode_bigplane", "images/game/effect/bigplane_takeoff.png", 30,
                [node("plane_flying1", position=[0, 40]), node("plane_flying2", position=[-40, 0], rotation=-90),
                 node("plane_flying3", position=[40, 0], rotation=90)]))
    write("effects/explode_rainbow_simple.json",
          burst("explode_rainbow_simple", "images/game/effect/rainbow_flash.png", 18,
                [sprite("circle", "images/game/effect/rainbow_circle.png"),
                 {"kind": "Particle", "name": "particle", "particle": "effects/particles/convert_sparkle.plist"}]))
    write("Gems/effects/explode_rainbow.json", looped("explode_rainbow", "images/game/effect/rainbow_glow.png"))
    write("effects/explode_rainbow_hit.json", burst("explode_rainbow_hit", "images/game/effect/rainbow_hit.png", 18))
    write("Gems/effects/explode_bigrainbow.json",
          burst("explode_bigrainbow", "images/game/effect/bigrainbow_flash.png", 60))
    for colour in COLOURS:
        write("effects/explode_time_%s.json" % colour,
              burst("explode_time_%s" % colour, "images/game/effect/explode_time_%s.png" % colour, 18))
    write("effects/timebomb_bang.json", burst("timebomb_bang", "images/game/effect/timebomb_bang_red.png", 40))


def sheet(path, image, names, size=CELL):
    per_row = 16
    frames = [{"name": n, "rect": [i % per_row * size, i // per_row * size, size, size]} for i, n in enumerate(names)]
    write(path, {"image": image, "frames": frames})


def sheets(grass_parts, sticky_parts):
    candy = ["images/game/candy/simple_%s.png" % c for c in COLOURS]
    candy += ["images/game/candy/time_%s.png" % c for c in COLOURS]
    candy += ["images/game/candy/%s.png" % n for n in (
        "vertical", "horizontal", "bomb", "plane", "rainbow", "drop", "apple", "apple_", "bubble", "pear1",
        "oil", "honey", "simple_mask", "harp", "pear_platter", "pear_shadow", "pear_shade", "drop_baker",
        "drop_baker_led", "magichat")]
    for name, layers in (("carpetroll", 5), ("sculpture", 4), ("paperbox", 4), ("blocker", 4), ("nut", 4),
                         ("giftbox", 3), ("ribbon", 3), ("marble", 2), ("top_frozen", 3), ("top_tied", 3),
                         ("sticky_inner_", 7)):
        candy += ["images/game/candy/%s%d.png" % (name, i) for i in range(1, layers + 1)]
    candy += ["images/game/candy/honey_%s.png" % p for p in sticky_parts]
    candy += ["images/game/candy/ribbon_line.png"]
    sheet("images/img_game_candy.json", "img_game_candy.png", candy)
    board = ["images/game/board/cell_%s.png" % p for p in CELL_FRAME_PARTS]
    board += ["images/game/board/%s.png" % n for n in (
        "hole_in", "hole_out", "hole_in_ring", "hole_out_ring", "wall_h", "wall_v", "drop_out", "generator",
        "conveyer_l2r", "conveyer_ccw", "conveyer_cw", "shutter_back", "shutter_bottom", "shutter_box")]
    board += ["images/game/effect/grass_%s.png" % p for p in grass_parts] + ["images/game/effect/grass_init.png"]
    board += ["images/game/effect/%s.png" % n for n in (
        "line_center", "line_right", "plane_takeoff", "bomb_blast", "bomb_linear", "convert_ring",
        "plane_flying_normal", "plane_flying_grass", "plane_flying_line", "plane_flying_linegrass",
        "plane_flying_bomb", "plane_flying_bombgrass")]
    board += ["images/shutter_pattern.png"]
    sheet("images/img_game_board.json", "img_game_board.png", board)
    sheet("images/img_game_new.json", "img_game_new.png",
          ["images/newitems/envelope1x1.png", "images/newitems/envelope1x2.png", "images/newitems/envelope2x3.png",
           "images/newitems/envelope3x4.png"], 244)
    icons = ["red", "yellow", "green", "blue", "pink", "cyan", "linear", "bomb", "plane", "rainbow", "special",
             "apple", "pear", "sculpture", "paperbox", "drop", "blocker", "nut", "bubble", "grass", "gold", "tied",
             "frozen", "hvmix", "linebomb", "bigbomb", "marble", "phone", "key", "lamp", "envelop"]
    # The level bonus dialog's box shows this frame in challenge mode.
    sheet("images/img_ui_level.json", "img_ui_level.png",
          ["images/game/icons/target_%s.png" % i for i in icons] + ["images/ui/level/bonus_cha.png"], 80)
    # The start dialog's background of a hard level is a frame here too.
    sheet("images/img_ui_dlg2.json", "img_ui_dlg2.png",
          ["images/ui/dlg/img_coin_big.png", "images/ui/dlg/bg_02.png"], 80)
    # images/img_mapnav.json, the chapter navigator's sheet, is the map's (make_map_assets.py).


def font():
    write("fonts/fnt_common.fnt",
          'info face="fnt_common" size=40 bold=1 italic=0\n'
          'common lineHeight=48 base=40 scaleW=256 scaleH=256 pages=1\n'
          'page id=0 file="fnt_common.png"\n'
          'chars count=0\n')


def main():
    grass_parts, sticky_parts = pieces()
    decorations(grass_parts)
    effects()
    special_effects()
    sheets(grass_parts, sticky_parts)
    font()
    return 0


if __name__ == "__main__":
    sys.exit(main())
