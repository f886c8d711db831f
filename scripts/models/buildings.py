"""The airfield's buildings: a hangar with an arched roof and its doors open
on the dark inside, and a control tower with a glass cab and a beacon.
Each stands on its origin (the ground) and faces -z (the hangar's doors)."""
import math

from materials import material
from shapes import Solid, box, cylinder, loft, part


def building_materials():
    return {
        "wall": material("wall", (0.78, 0.79, 0.8), roughness=0.8),
        "roof": material("roof", (0.5, 0.55, 0.6), metallic=0.6, roughness=0.5),
        "door": material("door", (0.36, 0.4, 0.46), metallic=0.4, roughness=0.6),
        "inside": material("inside", (0.1, 0.1, 0.11), roughness=1.0),
        "trim": material("trim", (0.85, 0.3, 0.12), roughness=0.6),
        "concrete": material("concrete", (0.7, 0.68, 0.64), roughness=0.9),
        "glass": material("glass", (0.22, 0.35, 0.45), roughness=0.1),
        "frame": material("frame", (0.2, 0.22, 0.25), roughness=0.6),
        "beacon": material("beacon", (1, 0.15, 0.1), emission=(1, 0.15, 0.1)),
        "lamp": material("lamp", (1, 0.95, 0.8), emission=(1, 0.95, 0.8)),
    }


def hangar(m):
    """30 m wide (x), 20 deep (z), walls 6 m and the arch 10 m at its top."""
    w, d, wall, top = 30.0, 20.0, 6.0, 10.0
    s = box((0, wall / 2, 0), (w, wall, d), "wall")
    # The arched roof: a half-ellipse loft along z, over the walls.
    arch = []
    n = 12
    for k in range(n + 1):
        a = math.pi * k / n
        arch.append((math.cos(a) * (w / 2 + 0.4), wall + math.sin(a) * (top - wall)))
    roof = Solid()
    for z0 in (-d / 2 - 0.4, d / 2 + 0.4):
        roof.verts += [(x, y, z0) for x, y in arch]
        roof.verts += [(x * 0.97, wall + (y - wall) * 0.9, z0) for x, y in arch]
    ring = len(arch)
    front, back = 0, 2 * ring
    for i in range(ring - 1):
        roof.face([front + i, front + i + 1, back + i + 1, back + i], "roof")  # outside
        roof.face([front + ring + i, back + ring + i, back + ring + i + 1, front + ring + i + 1], "roof")  # underside
    for i in (0, ring - 1):  # the strips where the arch meets the walls
        roof.face([front + i, back + i, back + ring + i, front + ring + i], "roof")
    for base in (front, back):  # the gable ends
        for i in range(ring - 1):
            roof.face([base + i, base + ring + i, base + ring + i + 1, base + i + 1], "wall")
    s.add(roof)
    # The doorway: the doors slid open to both sides, the dark inside between them.
    s.add(box((0, 4.2, -d / 2 - 0.05), (20, 8.2, 0.1), "inside"))
    for x in (-12.5, 12.5):
        s.add(box((x, 4.2, -d / 2 - 0.35), (5.5, 8.4, 0.3), "door"))
    s.add(box((0, 8.6, -d / 2 - 0.2), (w, 0.5, 0.4), "trim"))
    # Windows along the sides, lamps over the doorway.
    for side in (-1, 1):
        for i in range(5):
            s.add(box((side * (w / 2 + 0.03), 4.3, -7 + i * 3.5), (0.06, 1.2, 2.2), "glass"))
    for x in (-7, 0, 7):
        s.add(box((x, 9.1, -d / 2 - 0.45), (0.8, 0.25, 0.3), "lamp"))
    s.add(box((0, 0.1, -d / 2 - 6), (24, 0.2, 12), "concrete"))  # the apron before the doors
    part("Hangar", None, (0, 0, 0), s, m, smooth_angle=35)


def tower(m):
    """A 4 m square shaft 13 m up to a glass cab 7 m across, its roof, mast and beacon."""
    s = box((0, 6.5, 0), (4.5, 13, 4.5), "wall")
    s.add(box((0, 0.4, 0), (6.5, 0.8, 6.5), "concrete"))
    for i in range(4):  # a band of windows up the shaft
        s.add(box((0, 3 + i * 2.6, -2.28), (1.2, 1.0, 0.06), "glass"))
    s.add(box((0, 13.3, 0), (7.4, 0.6, 7.4), "frame"))  # the cab's floor
    cab = loft([((0, 13.6, 0), 3.4, 3.4, 8), ((0, 16.2, 0), 3.8, 3.8, 8)], "glass", n=8, axis="y")
    s.add(cab)
    for x in (-3.5, 3.5):
        for z in (-3.5, 3.5):
            s.add(box((x, 14.9, z), (0.25, 2.7, 0.25), "frame"))
    s.add(box((0, 16.5, 0), (8.4, 0.6, 8.4), "roof"))
    s.add(cylinder((0, 18.2, 0), 0.08, 2.8, "frame", axis="y", n=6))
    s.add(cylinder((0, 19.7, 0), 0.25, 0.3, "beacon", axis="y", n=8))
    part("Tower", None, (0, 0, 0), s, m, smooth_angle=30)


BUILDINGS = {"hangar": hangar, "tower": tower}
