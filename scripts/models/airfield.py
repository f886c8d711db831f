"""The small things of an airfield beside its hangar and tower: a terminal, a
fuel tank, a windsock, a radio mast and a floodlight. Each stands on its
origin (the ground) and faces -z; ...Day and ...Night parts are twins as in
landmarks.py."""
from materials import material
from shapes import Solid, box, cylinder, loft, part


def airfield_materials():
    return {
        # The sock is open at both ends: its cloth is seen from inside too.
        "sock_orange": material("sock_orange", (1, 0.45, 0.1), roughness=0.8, double_sided=True),
        "sock_white": material("sock_white", (0.95, 0.95, 0.93), roughness=0.8, double_sided=True),
        "tank": material("tank", (0.9, 0.9, 0.86), metallic=0.3, roughness=0.5),
        "steel": material("steel", (0.5, 0.5, 0.52), metallic=0.6, roughness=0.5),
        "beacon_off": material("beacon_off", (1, 0.2, 0.15), roughness=0.4),
        "glass_lit": material("glass_lit", (1, 0.85, 0.5), emission=(1, 0.85, 0.5)),
    }


def terminal(m):
    """A hall 60 m long (x), 18 deep and 8.5 high under a flat roof, its glass front facing -z."""
    s = box((0, 4, 0), (60, 9, 18), "wall")
    s.add(box((0, 8.8, 0), (64, 0.8, 21), "roof"))
    s.add(box((0, 6.9, -9.15), (60, 0.8, 0.3), "trim"))  # the band over the glass
    for x in range(-28, 29, 4):  # the front's mullions
        s.add(box((x, 4, -9.25), (0.3, 4, 0.2), "frame"))
    s.add(box((0, 1.5, -9.3), (8, 3, 0.2), "inside"))  # the doors
    s.add(box((0, 4.4, -10.5), (10, 0.3, 3), "roof"))  # the canopy over them
    for x in (-16, 6, 20):  # the plant on the roof
        s.add(box((x, 9.9, 3), (5, 1.4, 4), "steel"))
    root = part("Terminal", None, (0, 0, 0), s, m, smooth_angle=20)
    for name, look in (("GlassDay", "glass"), ("GlassNight", "glass_lit")):
        part(name, root, (0, 0, 0), box((0, 4, -9.1), (56, 4, 0.2), look), m)


def fuel_tank(m):
    """A tank 5 m across and 4 high with a domed top, a red band and a ladder."""
    s = box((0, 0.15, 0), (6, 0.3, 6), "concrete")
    s.add(cylinder((0, 2.15, 0), 2.5, 3.7, "tank", axis="y", n=20))
    s.add(loft([((0, 4.0, 0), 2.5, 2.5, 2), ((0, 4.4, 0), 1.9, 1.9, 2), ((0, 4.6, 0), 0.0, 0.0, 2)],
               "tank", n=20, axis="y", caps=False))
    s.add(cylinder((0, 3, 0), 2.55, 0.6, "trim", axis="y", n=20))
    for x in (-0.3, 0.3):  # the ladder up its side
        s.add(box((x, 2.3, -2.6), (0.06, 4.1, 0.06), "steel"))
    for i in range(8):
        s.add(box((0, 0.6 + i * 0.5, -2.6), (0.6, 0.05, 0.05), "steel"))
    s.add(cylinder((2.9, 0.6, 0), 0.15, 1.2, "steel", axis="x", n=8))  # the outlet pipe
    part("FuelTank", None, (0, 0, 0), s, m, smooth_angle=35)


def windsock(m):
    """A mast 7 m high, its sock in orange and white bands streaming along +z."""
    s = cylinder((0, 3.5, 0), 0.1, 7, "white", axis="y", n=8)
    s.add(box((0, 0.1, 0), (1, 0.2, 1), "concrete"))
    bands = 5
    for i in range(bands):
        z0, z1 = 0.15 + i * 0.8, 0.15 + (i + 1) * 0.8
        r0, r1 = 0.6 - i * 0.07, 0.6 - (i + 1) * 0.07
        s.add(loft([((0, 6.6, z0), r0, r0, 2), ((0, 6.6, z1), r1, r1, 2)], "sock_orange" if i % 2 == 0 else "sock_white",
                   n=12, axis="z", caps=False))
    part("Windsock", None, (0, 0, 0), s, m, smooth_angle=40)


def radio_mast(m):
    """A lattice mast 24 m high, in red and white bands, a beacon on its top."""
    s = box((0, 0.2, 0), (2.4, 0.4, 2.4), "concrete")
    step = 4.0
    for i in range(6):
        y0 = i * step
        w0, w1 = 0.7 - i * 0.07, 0.7 - (i + 1) * 0.07
        s.add(loft([((0, y0, 0), w0, w0, 2), ((0, y0 + step, 0), w1, w1, 2)], "red" if i % 2 else "white",
                   n=3, axis="y"))
    s.add(cylinder((0, 24.6, 0), 0.05, 1.2, "steel", axis="y", n=6))
    root = part("RadioMast", None, (0, 0, 0), s, m, smooth_angle=10)
    for name, look in (("BeaconDay", "beacon_off"), ("BeaconNight", "beacon")):
        part(name, root, (0, 0, 0), cylinder((0, 24.4, 0), 0.5, 0.8, look, axis="y", n=10), m)


def floodlight(m):
    """A pole 12 m high with two lamps on a bar, facing -z."""
    s = cylinder((0, 6, 0), 0.2, 12, "steel", axis="y", n=8, radius_end=0.14)
    s.add(box((0, 0.2, 0), (1, 0.4, 1), "concrete"))
    s.add(box((0, 12.1, 0), (2.8, 0.15, 0.15), "steel"))
    for x in (-0.8, 0.8):
        s.add(box((x, 12.4, 0.15), (1.2, 0.8, 0.4), "frame"))
        s.add(box((x, 12.4, -0.08), (1.0, 0.6, 0.08), "lamp"))
    part("Floodlight", None, (0, 0, 0), s, m, smooth_angle=20)


FIXTURES = {"terminal": terminal, "fuel_tank": fuel_tank, "windsock": windsock, "radio_mast": radio_mast,
            "floodlight": floodlight}
