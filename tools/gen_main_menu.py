#!/usr/bin/env python3
"""Writes assets/scenes/main_menu.json: the title page, the level map, the questions and the
loading screen of the main menu, over the house of the days seen from the yard at dusk.

The house is the days' own: every drawn object of house_base.json (sprites and lights, without
colliders, zones or game components) is copied under "House". The day buttons follow the level
facts of assets/data/levels.json (red, dark and final days), so the map changes with the table.

    tools/gen_main_menu.py        # then tools/format_json.py assets/scenes/main_menu.json
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "assets", "scenes")


def load(path):
    with open(os.path.join(ROOT, path)) as f:
        return json.load(f)


# --- level facts -------------------------------------------------------------------------------
FACTS = load("assets/data/levels.json")
KIND = {row["level"]: row.get("day", "") for row in FACTS["levels"]}
HOUSE = next(w for w in FACTS["worlds"] if w["name"] == "house")
FIRST, LAST = HOUSE["first"], HOUSE["last"]

# --- helpers ------------------------------------------------------------------------------------


def rt(x, y, w, h, ax=0.5, ay=0.5, px=0.5, py=0.5):
    return {"type": "RectTransform", "anchor": [ax, ay], "pivot": [px, py], "anchoredPosition": [x, y],
            "sizeDelta": [w, h]}


def stretch(inset=0):
    return {"type": "RectTransform", "stretch": inset}


def img(color, **kw):
    c = {"type": "Image", "color": color}
    c.update(kw)
    return c


def text(t, size, color="#ffffffff", font="Bold", align="center", shadow="#000000a0", **kw):
    c = {"type": "Text", "text": t, "fontSize": size, "font": font, "color": color, "alignment": align}
    if shadow:
        c["shadowColor"] = shadow
    c.update(kw)
    return c


def obj(name, comps, children=None, active=True, comment=None):
    o = {"name": name}
    if comment:
        o["comment"] = comment
    if not active:
        o["active"] = False
    o["components"] = comps
    if children:
        o["children"] = children
    return o


def icon(name, sprite, x, y, size, color="#ffffffff", ax=0.5, ay=0.5, active=True):
    return obj(name, [rt(x, y, size, size, ax, ay), img(color, sprite=sprite, raycastTarget=False)], active=active)


def call(target, op, arg=None):
    b = {"target": "@" + target, "call": op}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, x, y, w, h, top, bottom, label, calls, icon_sprite=None, size=54, ax=0.5, ay=0.5,
           px=0.5, py=0.5, active=True, font="Title", outline="#ffffffd0", extra=None, label_color="#ffffffff"):
    kids = []
    if icon_sprite:
        isz = min(h * 0.55, 72)
        kids.append(icon(name + "Icon", icon_sprite, -w / 2 + 18 + isz / 2, 0, isz))
        kids.append(obj(name + "Label", [rt(isz / 2 + 6, 0, w - isz - 28, h),
                                         text(label, size, label_color, font)]))
    elif label:
        kids.append(obj(name + "Label", [rt(0, 0, w - 20, h), text(label, size, label_color, font)]))
    comps = [rt(x, y, w, h, ax, ay, px, py),
             img(top, gradientBottom=bottom, cornerRadius=min(h, w) * 0.3, outlineColor=outline, outlineWidth=4),
             {"type": "Button", "onClick": calls}]
    return obj(name, comps, kids + (extra or []), active=active)


def panel_card(name, w, h, title, children, title_color="#ffd98aff"):
    return obj(name, [rt(0, 0, w, h), img("#1c2434f6", cornerRadius=44, outlineColor="#f0b85ac0", outlineWidth=5,
                                           gradientBottom="#0e1420f6")],
               [obj(name + "Title", [rt(0, -h / 2 + 80, w - 60, 110), text(title, 76, title_color, "Title")])]
               + children)


# --- the house, seen from the yard ----------------------------------------------------------------

DRAWN = {"SpriteRenderer", "Light2D", "Animator"}


def drawn_copy(o):
    """The object with only its drawn components and drawn children; None when nothing is drawn."""
    comps = [c for c in o.get("components", []) if c["type"] in DRAWN]
    kids = [k for k in (drawn_copy(c) for c in o.get("children", [])) if k]
    if not comps and not kids:
        return None
    out = {"name": o["name"]}
    for k in ("position", "rotation", "scale", "active"):
        if k in o:
            out[k] = o[k]
    if comps:
        out["components"] = comps
    if kids:
        out["children"] = kids
    return out


def house_objects():
    base = load("assets/scenes/house_base.json")
    skip = {"Main Camera", "Canvas", "Sky", "Sun", "Clouds"}
    out = []
    for o in base["objects"]:
        if o["name"] in skip:
            continue
        c = drawn_copy(o)
        if c:
            out.append(c)
    return out


def world():
    zombies = [("zombie_standart", -21, False), ("zombie_mailman", -17.5, False), ("zombie_fireman", 16, True),
               ("zombie_policeman", 19.5, True), ("zombie_butcher_boss", 24, True)]
    walkers = []
    for i, (sprite, x, flip) in enumerate(zombies):
        walkers.append({"name": "Zombie%d" % (i + 1), "position": [x, -9.4], "scale": [1.4, 1.4],
                        "components": [{"type": "SpriteRenderer", "sprite": sprite, "flipX": flip,
                                        "sortingLayer": "Props", "sortingOrder": 5},
                                       {"type": "Animator", "states": [{"anim": "walk", "speed": 0.6 + 0.1 * (i % 3)}]}]})
    return [
        {"name": "Main Camera", "position": [-13.5, 10],
         "components": [{"type": "Camera2D", "orthographicSize": 21.5, "backgroundColor": "#070b1c",
                         "darkness": "#05081440"}]},
        {"name": "Sky", "position": [0, 12], "scale": [1, 1.2],
         "components": [{"type": "SpriteRenderer", "sprite": "house_sky_night", "sortingLayer": "Background",
                         "sortingOrder": -10}]},
        {"name": "Moon", "position": [17, 23],
         "components": [{"type": "SpriteRenderer", "sprite": "house_moon", "sortingLayer": "Background",
                         "sortingOrder": -8},
                        {"type": "Light2D", "kind": 0, "radius": 9, "color": "#8aa8ff", "intensity": 0.5}]},
        {"name": "Town", "position": [0, -9.6],
         "components": [{"type": "SpriteRenderer", "sprite": "house_city", "sortingLayer": "Background",
                         "sortingOrder": -4, "color": "#8088a8ff"}]},
        {"name": "Hills", "position": [0, -10.2],
         "components": [{"type": "SpriteRenderer", "sprite": "house_hills", "sortingLayer": "Far"}]},
        {"name": "House", "comment": "The house of the days: its drawn objects, copied by tools/gen_main_menu.py.",
         "position": [0, 0], "children": house_objects()},
        {"name": "Yard", "position": [0, 0], "children": walkers},
    ]


# --- the title page -------------------------------------------------------------------------------

LEFT = 90  # left edge of the column of the title page


def entrance(kind, x, y):
    """The sewer or forest entrance: the button, its locked look and its cooldown clock."""
    sewer = kind == "sewer"
    name = "Sewer" if sewer else "Forest"
    title = "SEWER" if sewer else "DARK FOREST"
    op = "MainMenu.BasementLevel" if sewer else "MainMenu.CaveLevel"
    art = "sewer_hatch" if sewer else "forest_stump"
    top, bottom = ("#3f6a78ff", "#1c3440ff") if sewer else ("#3f7040ff", "#1c3a1eff")
    breathe = {"type": "sewerageScale"} if sewer else {"type": "forestImageScale"}
    w, h = 250, 190
    art_size = 150 if sewer else 120
    button_obj = obj(name + "Button", [rt(x, y, w, h, 0, 0, 0, 0),
                                       img(top, gradientBottom=bottom, cornerRadius=34, outlineColor="#ffffffd0",
                                           outlineWidth=4),
                                       {"type": "Button", "onClick": [call("GameManager", op)]}],
                     [obj(name + "Art", [rt(0, -22, art_size, art_size), img("#ffffffff", sprite=art, raycastTarget=False),
                                         breathe]),
                      obj(name + "Label", [rt(0, 62, w - 16, 50), text(title, 34, "#ffffffff", "Title")])])
    locked = obj(name + "Locked", [rt(x, y, w, h, 0, 0, 0, 0),
                                    img("#2a303cf0", gradientBottom="#161a22f0", cornerRadius=34,
                                        outlineColor="#ffffff50", outlineWidth=3)],
                 [icon(name + "LockIcon", "ui_lock", 0, -28, 74),
                  obj(name + "LockedLabel", [rt(0, 40, w - 16, 40), text(title, 30, "#a8b0c0ff", "Title")]),
                  obj(name + "LockedHint", [rt(0, 72, w - 16, 30), text("after day 1", 24, "#8890a0ff", "Default")])],
                 active=False)
    timer = obj(name + "Timer", [rt(x, y, w, h, 0, 0, 0, 0),
                                  img("#2a2438f0", gradientBottom="#14101cf0", cornerRadius=34, outlineColor="#f0b85aa0",
                                      outlineWidth=3)],
                [icon(name + "ClockIcon", "ui_clock", -70, -32, 64),
                 obj(name + "Clock", [rt(38, -32, 140, 64), text("05:00", 50, "#ffd98aff", "Bold")]),
                 obj(name + "TimerLabel", [rt(0, 34, w - 16, 40), text(title, 30, "#c8c0d8ff", "Title")]),
                 obj(name + "TimerHint", [rt(0, 68, w - 16, 30), text("reopens soon", 24, "#a098b0ff", "Default")])],
                active=False)
    return [button_obj, locked, timer]


def wallet(prefix="", with_resources=True):
    def chip(name, sprite, x, label_obj, color):
        return obj(prefix + name, [rt(x, 24, 210, 70, 1, 0, 1, 0),
                                   img("#141a24e0", cornerRadius=24, outlineColor="#ffffff40", outlineWidth=3)],
                   [icon(prefix + name + "Icon", sprite, -72, 0, 50), label_obj(color)])

    chips = [
        chip("CoinsPanel", "ui_coin", -24,
             lambda c: obj(prefix + "CoinsText", [rt(30, 0, 130, 66), text("0", 40, c, "Bold", "left"),
                                                  {"type": "MenuCounter", "what": "coins"}]), "#ffe27aff"),
        chip("ShardsPanel", "ui_crystal", -250,
             lambda c: obj(prefix + "ShardsText", [rt(30, 0, 130, 66), text("0", 40, c, "Bold", "left"),
                                                   {"type": "MenuCounter", "what": "crystals"}]), "#9adcffff"),
    ]
    if with_resources:
        chips += [
            chip("PartsPanel", "icons/screw", -476,
                 lambda c: obj(prefix + "DetailsText", [rt(30, 0, 130, 66), text("0/25", 38, c, "Bold", "left"),
                                                        {"type": "MenuCounter", "what": "parts", "suffix": "/25"}]),
                 "#e0e4ecff"),
            chip("FuelPanel", "icons/oil", -702,
                 lambda c: obj(prefix + "BenzinText", [rt(30, 0, 130, 66), text("0/25", 38, c, "Bold", "left"),
                                                       {"type": "MenuCounter", "what": "fuel", "suffix": "/25"}]),
                 "#ffb070ff"),
        ]
    return obj(prefix + "Wallet", [stretch()], chips)


def title_page():
    col = []
    col.append(obj("Title", [rt(LEFT - 6, 70, 1100, 160, 0, 0, 0, 0),
                             text("LAST STOREY", 132, "#f0dcaaff", "Title", "left", "#000000c0", wrap=False)]))
    col.append(obj("Subtitle", [rt(LEFT + 6, 226, 900, 56, 0, 0, 0, 0),
                                text("Hold the house. Fifty days. Five storeys.", 38, "#b8c4d4ff", "Default", "left")]))
    col.append(obj("Progress", [rt(LEFT + 6, 282, 900, 50, 0, 0, 0, 0),
                                text("Day 1", 34, "#ffd98aff", "Bold", "left"),
                                {"type": "MenuCounter", "what": "day", "prefix": "Reached: day ", "suffix": " of 50"}]))
    y = 360
    col.append(button("PlayButton", LEFT, y, 540, 120, "#4cbc4eff", "#1e7a2aff", "PLAY",
                      [call("GameManager", "MainMenu.PlayGame")], "ui_play", 64, 0, 0, 0, 0))
    col.append(button("MapButton", LEFT, y + 140, 540, 104, "#e0a23aff", "#9a5a14ff", "LEVEL MAP",
                      [call("LevelMap", "MenuPanel.Open")], "ui_house", 50, 0, 0, 0, 0))
    col += entrance("sewer", LEFT, y + 264)
    col += entrance("forest", LEFT + 290, y + 264)
    small_y = y + 478
    col.append(button("RateButton", LEFT, small_y, 172, 84, "#4a5a70ff", "#2a3446ff", "RATE",
                      [call("GameManager", "MainMenu.RateUs")], "ui_star", 30, 0, 0, 0, 0))
    col.append(button("WipeButton", LEFT + 184, small_y, 172, 84, "#4a5a70ff", "#2a3446ff", "RESET",
                      [call("ConfirmWipe", "MenuPanel.Open")], "ui_trash", 30, 0, 0, 0, 0))
    col.append(button("QuitButton", LEFT + 368, small_y, 172, 84, "#6a3a3aff", "#3a1a1aff", "QUIT",
                      [call("GameManager", "MainMenu.QuitGame")], "ui_exit", 30, 0, 0, 0, 0))
    sound = obj("SoundSwitch", [rt(-30, -30, 104, 104, 1, 1, 1, 1),
                                img("#2a3242e8", cornerRadius=52, outlineColor="#ffffffc0", outlineWidth=5,
                                    gradientBottom="#141a24e8"),
                                {"type": "Toggle", "isOn": True, "graphic": "@SoundWaves"},
                                {"type": "ToggleSound", "offGraphic": "@SoundOff"}],
                [icon("SoundIcon", "ui_sound", 0, 0, 64), icon("SoundOff", "ui_sound_off", 0, 0, 64),
                 icon("SoundWaves", "ui_sound_waves", 0, 0, 64)])
    keys = obj("KeysHint", [rt(-30, -150, 560, 40, 1, 1, 1, 1),
                            text("Arrows and Return choose   Esc goes back", 26, "#a8b4c4c0", "Default", "right")])
    return obj("TitlePage", [stretch()],
               [obj("TitleShade", [rt(0, 0, 1040, 1080, 0, 0, 0, 0),
                                   img("#05081400", gradientBottom="#050814e0", raycastTarget=False)]),
                obj("ColumnShade", [rt(0, 0, 700, 1080, 0, 0, 0, 0), img("#060a16b0", raycastTarget=False)]),
                obj("ColumnShadeEdge1", [rt(700, 0, 50, 1080, 0, 0, 0, 0), img("#060a1680", raycastTarget=False)]),
                obj("ColumnShadeEdge2", [rt(750, 0, 50, 1080, 0, 0, 0, 0), img("#060a1650", raycastTarget=False)]),
                obj("ColumnShadeEdge3", [rt(800, 0, 50, 1080, 0, 0, 0, 0), img("#060a1628", raycastTarget=False)])]
               + col + [sound, keys])


# --- the level map --------------------------------------------------------------------------------

CELL_W, CELL_H = 150, 150
TILE = 116


def cell_position(day):
    """Storey by storey up the house: days 1-10 on the bottom row, left to right, 11-20 right to left."""
    row = (day - FIRST) // 10
    col = (day - FIRST) % 10
    if row % 2 == 1:
        col = 9 - col
    x = 960 + (col - 4.5) * CELL_W
    y = 890 - row * CELL_H
    return x, y


def kind_look(day):
    k = KIND.get(day, "")
    if k == "red":
        return "#d8563aff", "#8a2414ff", "#ff9a7aff", "ui_skull"
    if k == "dark":
        return "#3a4a8aff", "#161e44ff", "#9ab0ffff", "ui_moon"
    if k == "final":
        return "#3a7ae0ff", "#163a8aff", "#9ad0ffff", "ui_star"
    return "#e0a848ff", "#8a5a1cff", "#ffffffb0", None


def stars_row(prefix, n, y, size=34, active=True):
    out = []
    for i in range(3):
        out.append(icon("%s%d %d" % (prefix, i + 1, n), "ui_star" if prefix == "Star" else "ui_star_empty",
                        (i - 1) * (size + 2), y, size, active=active))
    return out


def day_cell(day):
    x, y = cell_position(day)
    top, bottom, mark_color, mark = kind_look(day)
    n = str(day)
    final = KIND.get(day) == "final"
    kids = []
    # locked look: a dark window with the lock; red and dark days keep their mark
    lock_kids = [icon("LockIcon " + n, "ui_lock", 0, -8, 54),
                 obj("LockNumber " + n, [rt(0, 36, TILE, 34), text(n, 28, "#8890a0ff", "Bold")])]
    if mark:
        lock_kids.append(icon("LockMark " + n, mark, -TILE / 2 + 20, -TILE / 2 + 20, 30, "#ffffff90"))
    kids.append(obj("Lock " + n, [rt(0, -12, TILE, TILE), img("#1a2030f0", gradientBottom="#10141cf0", cornerRadius=24,
                                                               outlineColor=mark_color if mark else "#ffffff40",
                                                               outlineWidth=3)], lock_kids))
    op = "SecretLevelChoise.LoadSecretLevelFromMainMenu" if final else "LoadLevel.LoadThisLevelFromMainMenu"
    btn_kids = [obj("DayNumber " + n, [rt(0, 4, TILE, 70), text(n, 60, "#ffffffff", "Title")])]
    if mark:  # top left, as on the locked look, clear of the NEW badge at the top right
        btn_kids.append(icon("Mark " + n, mark, -TILE / 2 + 20, -TILE / 2 + 20, 30, mark_color))
    kids.append(obj("Button " + n, [rt(0, -12, TILE, TILE),
                                    img(top, gradientBottom=bottom, cornerRadius=24, outlineColor="#ffffffd0",
                                        outlineWidth=4),
                                    {"type": "Button", "onClick": [call("Day " + n, op)]}], btn_kids, active=False))
    if not final:
        kids.append(obj("Open " + n, [rt(40, -62, 76, 32), img("#3cc04aff", cornerRadius=16, outlineColor="#ffffffd0",
                                                               outlineWidth=2, raycastTarget=False)],
                        [obj("OpenLabel " + n, [rt(0, 0, 76, 32), text("NEW", 22, "#ffffffff", "Bold", shadow=None)])],
                        active=False))
        kids.append(obj("Done " + n, [rt(0, 60, 120, 36)], stars_row("Empty", day, 0)))
    else:
        kids.append(obj("Done " + n, [rt(0, 60, 120, 36)], stars_row("Empty", day, 0)))
    kids += [obj("Stars " + n, [rt(0, 60, 120, 36)], stars_row("Star", day, 0, active=False))]
    if final:
        comp = {"type": "SecretLevelChoise", "LoadLevelAT": day, "mainMenu": "@GameManager",
                "secretZamok": "@Lock " + n, "secretButton": "@Button " + n,
                "Full1": "@Star1 " + n, "Full2": "@Star2 " + n, "Full3": "@Star3 " + n}
    else:
        comp = {"type": "LoadLevel", "LoadLevelAT": day, "mainMenu": "@GameManager", "zamokN": "@Lock " + n,
                "butonN": "@Button " + n, "Open": "@Open " + n, "Done": "@Done " + n,
                "Full1": "@Star1 " + n, "Full2": "@Star2 " + n, "Full3": "@Star3 " + n}
    return obj("Day " + n, [rt(x, y, CELL_W, CELL_H, 0, 0), comp], kids)


def path_segments():
    """The path joining the days in order."""
    segs = []
    for day in range(FIRST, LAST):
        (x1, y1), (x2, y2) = cell_position(day), cell_position(day + 1)
        y1, y2 = y1 - 12, y2 - 12
        if y1 == y2:
            segs.append(obj("Path %d" % day, [rt((x1 + x2) / 2, y1, abs(x2 - x1), 14, 0, 0),
                                              img("#f0c86a50", cornerRadius=7, raycastTarget=False)]))
        else:
            segs.append(obj("Path %d" % day, [rt(x1, (y1 + y2) / 2, 14, abs(y2 - y1), 0, 0),
                                              img("#f0c86a50", cornerRadius=7, raycastTarget=False)]))
    return segs


def level_map():
    storeys = []
    for r in range(5):
        y = 890 - r * CELL_H - 12
        storeys.append(obj("Storey %d" % (r + 1), [rt(960, y, 1560, CELL_H - 8, 0, 0),
                                                  img("#ffffff08" if r % 2 == 0 else "#00000018", cornerRadius=30,
                                                      raycastTarget=False)]))
        storeys.append(obj("StoreyLabel %d" % (r + 1),
                           [rt(960 - 5 * CELL_W - 78, y, 120, 60, 0, 0),
                            text("%d-%d" % (r * 10 + 1, r * 10 + 10), 28, "#f0dcaa90", "Bold")]))
    days = [day_cell(d) for d in range(FIRST, LAST + 1)]
    legend = obj("Legend", [rt(0, -26, 1500, 50, 0.5, 1, 0.5, 1)], [
        icon("LegendRed", "ui_skull", -560, 0, 36, "#ff9a7aff"),
        obj("LegendRedText", [rt(-420, 0, 240, 44), text("boss day", 30, "#f0d0c0ff", "Default", "left")]),
        icon("LegendDark", "ui_moon", -240, 0, 36, "#9ab0ffff"),
        obj("LegendDarkText", [rt(-100, 0, 240, 44), text("dark day", 30, "#c8d0f0ff", "Default", "left")]),
        icon("LegendFinal", "ui_star", 60, 0, 36, "#9ad0ffff"),
        obj("LegendFinalText", [rt(440, 0, 700, 44),
                                text("day 50: every day three-starred, 25 parts, 25 fuel", 30, "#c8e0ffff",
                                     "Default", "left")]),
    ])
    back = button("MapBack", 30, 30, 230, 96, "#4a5a70ff", "#2a3446ff", "BACK",
                  [call("LevelMap", "MenuPanel.Close")], "ui_back", 44, 0, 0, 0, 0)
    title = obj("MapTitle", [rt(300, 22, 700, 110, 0, 0, 0, 0), text("LEVEL MAP", 88, "#ffd98aff", "Title", "left")])
    return obj("LevelMap", [stretch(), img("#070b18ff", gradientBottom="#141c34ff"),
                            {"type": "MenuPanel", "firstSelected": "@Button 1"}],
               [title, back, wallet("Map")] + storeys + path_segments() + days + [legend],
               active=False, comment="The level map (MainMenu's levellingMenu): fifty days, storey by storey.")


# --- questions ------------------------------------------------------------------------------------


def question(name, title, line, yes_label, yes_calls, no_label, yes_top, yes_bottom):
    card = panel_card(name + "Card", 900, 560, title, [
        obj(name + "Text", [rt(0, -50, 800, 140), text(line, 38, "#e0d8d0ff", "Default")]),
        button(name + "Yes", 0, 100, 560, 120, yes_top, yes_bottom, yes_label, yes_calls, None, 54),
        button(name + "No", 0, 220, 400, 90, "#4a5a70ff", "#2a3446ff", no_label,
               [call(name, "MenuPanel.Close")], None, 42),
    ])
    return obj(name, [stretch(), img("#05070cc8"), {"type": "MenuPanel", "firstSelected": "@" + name + "Yes"}],
               [card], active=False)


def continue_question():
    card = panel_card("MenuGameNewCard", 900, 600, "WELCOME BACK", [
        obj("MenuGameNewText", [rt(0, -90, 800, 60), text("", 40, "#e0d8d0ff", "Default"),
                                {"type": "MenuCounter", "what": "day", "prefix": "You held out to day ",
                                 "suffix": "."}]),
        button("ContinueButton", 0, 20, 580, 130, "#4cbc4eff", "#1e7a2aff", "CONTINUE",
               [call("GameManager", "MainMenu.ContinueGame")], "ui_play", 58),
        button("NewGameButton", 0, 170, 580, 110, "#e08a2aff", "#9a4a10ff", "NEW GAME",
               [call("GameManager", "MainMenu.PlayNewGame")], "ui_retry", 50),
        button("MenuGameNewClose", 400, -250, 76, 76, "#4a5a70ff", "#2a3446ff", "X", [call("MenuGameNew", "MenuPanel.Close")],
               None, 40),
        obj("NewGameHint", [rt(0, 250, 800, 40),
                            text("A new game keeps your stars, crystals and outfits.", 28, "#a8b0c0ff", "Default")]),
    ])
    return obj("MenuGameNew", [stretch(), img("#05070cc8"), {"type": "MenuPanel", "firstSelected": "@ContinueButton"}],
               [card], active=False, comment="Continue or start over (MainMenu's menuGameNew).")


# --- loading --------------------------------------------------------------------------------------


def loading_screen():
    return obj("LoadingScreen", [stretch(), img("#0a0e18ff", gradientBottom="#1a1424ff")], [
        icon("LoadingHouse", "ui_house", 0, -200, 220, "#f0dcaa90"),
        obj("LoadingText", [rt(0, -40, 900, 110), text("LOADING", 88, "#ffd98aff", "Title")]),
        obj("BasementLoad", [rt(0, -130, 1200, 70)], [obj("BasementLoadText", [rt(0, 0, 1200, 70),
                                                                              text("Down into the sewer...", 46,
                                                                                   "#9ad0e0ff", "Bold")])],
            active=False),
        obj("CaveLoad", [rt(0, -130, 1200, 70)], [obj("CaveLoadText", [rt(0, 0, 1200, 70),
                                                                      text("Into the dark forest...", 46,
                                                                           "#a8e0a0ff", "Bold")])],
            active=False),
        obj("LoadingBar", [rt(0, 70, 980, 40), {"type": "Slider", "value": 0, "fillColor": "#f0b85aff",
                                                "cornerRadius": 18, "outlineColor": "#ffffff60", "outlineWidth": 3}]),
        obj("PressAnyKey", [rt(0, 150, 1200, 60), text("Tap or press any key", 44, "#ffffffff", "Bold")],
            active=False),
        obj("LoadingTip", [rt(0, -60, 1600, 50, 0.5, 1), text("Red days end with a boss. On dark days the power "
                                                              "is out: bring flares.", 32, "#a8b4c4ff", "Default")]),
        # Walks above the tip line, its legs posed by the zombies' own walk.
        obj("LoadingZombie", [rt(-700, 300, 170, 270), img("#ffffffff", sprite="zombie_standart",
                                                           raycastTarget=False),
                              {"type": "Animator", "states": [{"anim": "idle"}, {"anim": "walk", "param": "Walk"}]},
                              {"type": "boardLoadingScreen", "pointUp": "@LoadingZombieGoal", "speed": 6}]),
        obj("LoadingZombieGoal", [rt(1100, 300, 10, 10)]),
    ], active=False, comment="Shown by MainMenu while the next scene loads; waits at 90 % for a tap.")


def scene():
    menu = {"type": "MainMenu", "loadingScreen": "@LoadingScreen", "bar": "@LoadingBar",
            "pressAnyKey": "@PressAnyKey", "menuGameNew": "@MenuGameNew", "levellingMenu": "@LevelMap",
            "sewerageButtonObject": "@SewerButton", "sewerageButtonObjectMaket": "@SewerLocked",
            "timerForSewerage": "@SewerTimer", "countTimeTextSewerage": "@SewerClock",
            "forestButtonObject": "@ForestButton", "forestButtonObjectMaket": "@ForestLocked",
            "timerForForest": "@ForestTimer", "countTimeTextForest": "@ForestClock",
            "basementLoadScreen": "@BasementLoad", "caveLoadScreen": "@CaveLoad", "cooldownTime": 300}
    gm = obj("GameManager", [menu, {"type": "CoinsSave"}, {"type": "ShardsSave"},
                             {"type": "MoneyPlayer", "shardsText": "@ShardsText", "detailsCountText": "@DetailsText",
                              "benzinCountText": "@BenzinText"},
                             {"type": "MenuKeys", "focusFrame": "@FocusFrame", "firstSelected": "@PlayButton"}],
             comment="Loads, entrances and cooldowns, counters, keyboard play.")
    wipe = question("ConfirmWipe", "START OVER?",
                    "Erase every saved thing: days, stars, coins, crystals and outfits.", "ERASE ALL",
                    [call("GameManager", "MainMenu.DeletePrefs"), call("GameManager", "MainMenu.LoadThisLevel", 0)],
                    "KEEP MY GAME", "#d8402aff", "#8a1a10ff")
    focus = obj("FocusFrame", [rt(0, 0, 10, 10, 0, 0, 0, 0),
                               img("#ffffff00", cornerRadius=36, outlineColor="#ffd24aff", outlineWidth=7,
                                   raycastTarget=False)], active=False)
    canvas = obj("Canvas", [{"type": "Canvas"}],
                 [title_page(), wallet(), continue_question(), level_map(), wipe, loading_screen(), focus])
    audio = obj("AudioManager", [{"type": "AudioManager"}])
    return {"version": 1,
            "comment": ["The main menu: the title page over the house at dusk, the level map, the questions and",
                        "the loading screen. Written by tools/gen_main_menu.py; change the script, not this file."],
            "objects": world() + [gm, audio, canvas]}


def main():
    path = os.path.join(SCENES, "main_menu.json")
    with open(path, "w") as f:
        f.write(compact(scene()) + "\n")


def compact(o, indent=0):
    """One object per line for objects with children; leaves on one line."""
    pad = " " * indent
    if isinstance(o, dict) and ("children" in o or "objects" in o):
        items = []
        for k, v in o.items():
            if k in ("children", "objects"):
                inner = ",\n".join(compact(c, indent + 2) for c in v)
                items.append('"%s":[\n%s]' % (k, inner))
            else:
                items.append('"%s":%s' % (k, json.dumps(v, separators=(",", ":"))))
        return pad + "{" + ",".join(items) + "}"
    return pad + json.dumps(o, separators=(",", ":"))


if __name__ == "__main__":
    main()
