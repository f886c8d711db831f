"""The landmarks seen from far off: a banded lighthouse, and a boathouse on a
jetty. Each stands on its origin (the ground). A part called ...Day is for
daylight and its glowing twin ...Night for lit levels: the scene keeps one
(scripts/model_objects.py)."""
import math

from materials import material
from shapes import Solid, box, cylinder, loft, part, sphere


def landmark_materials():
    return {
        "red": material("red", (0.85, 0.15, 0.12), roughness=0.6),
        "white": material("white", (0.95, 0.95, 0.93), roughness=0.7),
        "lens": material("lens", (1, 0.92, 0.6), roughness=0.2),
        "light": material("light", (1, 0.92, 0.6), emission=(1, 0.92, 0.6)),
        "timber": material("timber", (0.5, 0.36, 0.26), roughness=0.9),
        "shingle": material("shingle", (0.3, 0.2, 0.16), roughness=0.9),
        "planks": material("planks", (0.45, 0.32, 0.22), roughness=0.9),
        "window_lit": material("window_lit", (1, 0.82, 0.45), emission=(1, 0.82, 0.45)),
    }


def _around(radius, count, offset=0.0):
    """`count` points (x, z) evenly round a circle."""
    return [(radius * math.cos(2 * math.pi * (i + offset) / count), radius * math.sin(2 * math.pi * (i + offset) / count))
            for i in range(count)]


def lighthouse(m):
    """A tower 25 m tall, tapering from 2.6 m to 1.6 m round, in five white and
    red bands; a gallery, the lantern and a red cap to 30 m."""
    def radius(y):
        return 2.6 - 0.04 * y

    s = cylinder((0, 0.5, 0), 3.2, 1.0, "concrete", axis="y", n=20)
    for i in range(5):
        y0 = i * 5.0
        s.add(cylinder((0, y0 + 2.5, 0), radius(y0), 5.0, "red" if i % 2 else "white", axis="y", n=20,
                       radius_end=radius(y0 + 5)))
    s.add(box((0, 1.9, -radius(1.9)), (1.2, 2.2, 0.3), "frame"))  # the door
    for y in (8, 13, 18):  # a window up each flight of stairs
        s.add(box((0, y, -radius(y)), (0.6, 1.0, 0.2), "glass"))
    s.add(cylinder((0, 25.2, 0), 2.4, 0.4, "frame", axis="y", n=20))  # the gallery
    s.add(loft([((0, 26.25, 0), 2.3, 2.3, 2), ((0, 26.35, 0), 2.3, 2.3, 2)], "frame", n=20, axis="y", caps=False))
    for x, z in _around(2.3, 10):
        s.add(box((x, 25.85, z), (0.08, 0.9, 0.08), "frame"))
    for x, z in _around(1.32, 6, 0.5):  # the lantern's mullions
        s.add(box((x, 26.6, z), (0.12, 2.4, 0.12), "frame"))
    s.add(cylinder((0, 28.8, 0), 1.8, 2.0, "red", axis="y", n=16, radius_end=0.05))
    s.add(sphere((0, 30.0, 0), (0.3, 0.3, 0.3), "frame", n=8, stacks=4))
    root = part("Lighthouse", None, (0, 0, 0), s, m, smooth_angle=30)
    for name, look in (("LampDay", "lens"), ("LampNight", "light")):
        part(name, root, (0, 0, 0), cylinder((0, 26.6, 0), 1.3, 2.4, look, axis="y", n=12), m)


def _gable_roof(eaves, width, depth, ridge, material, gable):
    """A roof with its ridge along z over walls `width` across, and its two gable triangles."""
    s = Solid()
    hw, hd = width / 2 + 0.4, depth / 2 + 0.3
    s.verts = [(-hw, eaves, -hd), (0, ridge, -hd), (hw, eaves, -hd), (-hw, eaves, hd), (0, ridge, hd), (hw, eaves, hd)]
    s.face([0, 3, 4, 1], material)
    s.face([1, 4, 5, 2], material)
    s.face([0, 2, 5, 3], material)  # the underside
    for f in ([0, 1, 2], [3, 5, 4]):
        s.face(f, gable)
    return s


def boathouse(m):
    """A timber house 8.4 m by 10.8 m with its boat door and windows facing -z,
    in the middle of a jetty 40 m long along x."""
    w, d, h = 8.4, 10.8, 4.8
    s = box((0, h / 2 - 0.5, 0), (w, h, d), "timber")
    s.add(_gable_roof(h - 0.5, w, d, h + 2.8, "shingle", "timber"))
    for z in (-d / 2, d / 2):  # a dark trim round the eaves' ends
        s.add(box((0, h - 0.55, z), (w + 0.1, 0.25, 0.12), "frame"))
    s.add(box((0, 1.5, -d / 2 - 0.05), (2.8, 3.2, 0.1), "inside"))  # the boat door, open
    s.add(box((0, 0.55, 0), (40, 0.3, 3), "planks"))  # the jetty's deck
    for i in range(11):  # its posts, down into the lake bed
        for z in (-1.3, 1.3):
            s.add(cylinder((-19.5 + 3.9 * i, -0.75, z), 0.15, 2.4, "planks", axis="y", n=6))
    root = part("Boathouse", None, (0, 0, 0), s, m, smooth_angle=20)
    for name, look in (("WindowsDay", "glass"), ("WindowsNight", "window_lit")):
        panes = Solid()
        for z in (-d / 2 - 0.06, d / 2 + 0.06):
            for x in (-2.9, 2.9):
                panes.add(box((x, h / 2, z), (1.1, 1.0, 0.1), look))
        part(name, root, (0, 0, 0), panes, m)


LANDMARKS = {"lighthouse": lighthouse, "boathouse": boathouse}
