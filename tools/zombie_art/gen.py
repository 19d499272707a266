#!/usr/bin/env python3
# Writes assets/sprites/zombie_*.json, status_*.json and assets/templates/zombie_*.json.
import json, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from art import *
import humanoid
import kinds
import kinds2  # noqa: F401  (registers the remaining kinds)
import kinds3  # noqa: F401
import status

ROOT = sys.argv[1] if len(sys.argv) > 1 else '/work/main'
SPR = os.path.join(ROOT, 'assets/sprites')
TPL = os.path.join(ROOT, 'assets/templates')

# Where the status visuals and anchors sit on a standard 1.8-unit zombie (root space, facing +x).
HUMAN_META = dict(
    size=[1.3, 2.1], pivot=[0.5, 0.0],
    body=dict(size=[0.5, 1.72], offset=[0.0, 0.86]),
    particle=[0.07, 1.98], ground=[0.0, 0.04], attack=dict(pos=[0.55, 1.1], size=[0.7, 0.9]),
    barricade=dict(pos=[0.3, 0.9], size=[0.3, 1.2]),
    hp=[0.0, 2.16],
    flame=[0.0, 0.3, 1.0], ice=[0.1, 0.0, 1.0], broken=[0.1, 0.0, 1.0], beartrap=[0.05, 0.0, 1.0],
    mousetrap=[0.13, 0.0, 1.0], net=[0.08, 0.0, 1.0],
    arrows=[([0.1, 1.2], 8), ([0.0, 1.36], -14), ([0.02, 0.95], 4)],
)


FX = [
    ("zombie_fx_dizzy", "status_dizzy", "Three stars circling over a dizzy zombie's head (spawned at its particle point)."),
    ("zombie_fx_dizzy_long", "status_dizzy_long", "Five stars circling over the head: the long dizziness."),
    ("zombie_fx_zzz", "status_sleep", "\"Zz\" rising from a sleeping zombie's head."),
    ("zombie_fx_bubble", "status_bubble", "A soap bubble around the whole zombie; hangs from the particle point."),
    ("zombie_fx_poison", "status_poison", "A green poison cloud around head and shoulders."),
    ("zombie_fx_blood", "zombie_blood", "A splash of blood at a hit zombie (spawned at the zombie, plays once in its first 0.6 s)."),
]


def tpl_child(name, pos, scale=None, rot=None, extra=None):
    o = {"name": name, "position": R(pos)}
    if isinstance(scale, (list, tuple)):
        if list(scale) != [1.0, 1.0]:
            o["scale"] = R(list(scale))
    elif scale is not None and scale != 1.0:
        o["scale"] = R([scale, scale])
    if rot:
        o["rotation"] = R(rot)
    if extra:
        o.update(extra)
    return o


def status_obj(name, sprite, pos, scale=1.0, rot=0, order=2):
    o = tpl_child(name, pos, scale, rot)
    o["active"] = False
    o["components"] = [{"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": "Zombies", "sortingOrder": order},
                       {"type": "Animator", "states": [{"anim": "idle"}]}]
    return o


def children_for(meta):
    m = meta
    ch = [tpl_child("GroundCheck", m["ground"]),
          tpl_child("particlePoint", m["particle"]),
          {"name": "zombiePoint", "tag": m.get("attack_tag", "zombiePoint"), "layer": "Zone", "active": False,
           "position": R(m["attack"]["pos"]),
           "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": R(m["attack"]["size"])}]},
          {"name": "barrikadePoint", "layer": "Enemy", "position": R(m["barricade"]["pos"]),
           "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": R(m["barricade"]["size"])}]},
          {"name": "HealthBar", "position": R(m["hp"]),
           "components": [{"type": "SpriteRenderer", "sprite": "zombie_hpbar", "sortingLayer": "Zombies", "sortingOrder": 4}],
           "children": [{"name": "Fill", "position": [-0.34, 0.0],
                         "components": [{"type": "SpriteRenderer", "sprite": "zombie_hpbar_fill", "color": "#e0402a",
                                         "sortingLayer": "Zombies", "sortingOrder": 5}]}]},
          status_obj("flameEffect", "status_fire", m["flame"][:2], m["flame"][2], order=3),
          status_obj("iceTrap", "status_ice", m["ice"][:2], m["ice"][2], order=3),
          status_obj("iceTombBrocken", "status_ice_broken", m["broken"][:2], m["broken"][2], order=3),
          status_obj("bearTrap", "status_beartrap", m["beartrap"][:2], m["beartrap"][2], order=3),
          status_obj("mouseTrap", "status_mousetrap", m["mousetrap"][:2], m["mousetrap"][2], order=3),
          status_obj("net", "status_net", m["net"][:2], m["net"][2], order=3)]
    for i, (p, r) in enumerate(m["arrows"]):
        # arrows come in from the front and stick with the tip inside the body
        ch.append(status_obj("arrowBow%d" % (i + 1), "status_arrow", p, 1.0, 180 + r, order=1))
    for i, (p, r) in enumerate(m["arrows"]):
        ch.append(status_obj("arrowArbalet%d" % (i + 1), "status_bolt", [p[0] + 0.03, p[1] - 0.08], 1.0, 180 - r, order=1))
    return ch


def base_template():
    m = HUMAN_META
    obj = {
        "name": "zombie",
        "tag": "Enemy",
        "layer": "Enemy",
        "components": [
            {"type": "SpriteRenderer", "sprite": "zombie_standart", "sortingLayer": "Zombies", "sortingOrder": 0},
            {"type": "Animator",
             "states": [{"anim": "climb", "param": "Climb"}, {"anim": "walk", "param": "Walk"}, {"anim": "idle"}],
             "triggers": [{"trigger": "Attack", "anim": "attack"}, {"trigger": "Hurt", "anim": "hurt"},
                          {"trigger": "Death", "anim": "death", "hold": True}]},
            {"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 1, "gravityScale": 1, "constraints": 4},
            {"type": "BoxCollider2D", "size": R(m["body"]["size"]), "offset": R(m["body"]["offset"])},
        ],
        "children": children_for(m),
    }
    return {"version": 1,
            "comment": "What every zombie shares: sprite and animator, the anchors the zombie code uses and the "
                       "status visuals it switches on and off. Kinds extend this and replace sprite, scale and anchors.",
            "object": obj}


def merged_meta(over):
    m = json.loads(json.dumps(HUMAN_META))
    for k, v in (over or {}).items():
        m[k] = v
    return m


def kind_template(k, meta_over):
    obj = {"name": k["field"], "components": [{"type": "SpriteRenderer", "sprite": k["name"]}]}
    if meta_over and "body" in meta_over:
        obj["components"].append({"type": "BoxCollider2D", "size": R(meta_over["body"]["size"]),
                                  "offset": R(meta_over["body"]["offset"])})
    if k["scale"] != 1.0:
        obj["scale"] = [k["scale"], k["scale"]]
    if meta_over:
        # only the anchors this kind moves
        m = merged_meta(meta_over)
        full = children_for(m)
        base = children_for(HUMAN_META)
        diff = []
        for a, b in zip(full, base):
            if a != b:
                d = {"name": a["name"]}
                for key in ("position", "scale", "rotation", "tag"):
                    if a.get(key) != b.get(key):
                        d[key] = a.get(key, [1.0, 1.0] if key == "scale" else 0)
                if a.get("components") != b.get("components") and a["name"] in ("zombiePoint", "barrikadePoint"):
                    d["components"] = a["components"]
                diff.append(d)
        if diff:
            obj["children"] = diff
    return {"version": 1, "comment": "Kind %d: %s." % (k["num"], k["desc"]), "extends": "zombie_base", "object": obj}


def write_json(path, doc):
    with open(path, 'w') as f:
        f.write(cdump(doc) + "\n")


def main():
    os.makedirs(SPR, exist_ok=True)
    os.makedirs(TPL, exist_ok=True)
    for k in kinds.KINDS:
        res = k["build"]()
        meta_over = None
        if len(res) == 3:
            body, anims, meta_over = res
        else:
            body, anims = res
        size = (meta_over or {}).get("size", HUMAN_META["size"])
        pivot = (meta_over or {}).get("pivot", HUMAN_META["pivot"])
        write_sprite(os.path.join(SPR, k["name"] + ".json"), "Kind %d: %s." % (k["num"], k["desc"]), size, pivot,
                     body.part_list(), anims)
        write_json(os.path.join(TPL, k["name"] + ".json"), kind_template(k, meta_over))
    for s in status.STATUS:
        size, pivot, parts, anims = s["build"]()
        write_sprite(os.path.join(SPR, s["name"] + ".json"), s["desc"][0].upper() + s["desc"][1:] + ".", size, pivot,
                     parts, anims)
    write_json(os.path.join(TPL, "zombie_base.json"), base_template())
    # Effects the zombie code spawns at the particle point (attached) or at the zombie.
    for tname, sprite, what in FX:
        write_json(os.path.join(TPL, tname + ".json"), {
            "version": 1, "comment": what,
            "object": {"name": tname, "components": [
                {"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": "Zombies", "sortingOrder": 6},
                {"type": "Animator", "states": [{"anim": "idle"}]}]}})
    print("kinds:", len(kinds.KINDS), "statuses:", len(status.STATUS))


if __name__ == '__main__':
    main()
