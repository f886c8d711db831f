"""The four aircraft of the store, modelled in Blender from a few numbers each.

Each is a tree of named objects that the levels' aircraft templates take
over one for one (content/templates/aircraft_N.json, written by
scripts/make_levels): the wing halves and gear legs the aircraft's clips
move, the control surfaces, yoke and propeller that components move, and
an empty "Eye" where the cockpit camera sits. Every object's rotation stays
at identity: a moving part's origin is its hinge or axle.
"""
import math

import cockpit
from shapes import Solid, box, cylinder, lifting_surface, loft, part, sphere

# The shape of each aircraft beyond the store's table (span, length, wing height, colours),
# in the store's order: fuselage kind, propeller blades (0: a jet), wing chord at root and tip (m),
# sweep of the leading edge at the tip (m), dihedral (rise of the tip, m), tail height.
MODELS = [
    {"kind": "cabin", "blades": 2, "chord": (1.6, 1.25), "sweep": 0.0, "dihedral": 0.12, "fin": 1.3},
    {"kind": "bubble", "blades": 3, "chord": (1.7, 0.95), "sweep": 0.25, "dihedral": 0.1, "fin": 1.1},
    {"kind": "cabin", "blades": 3, "chord": (1.75, 1.3), "sweep": 0.0, "dihedral": 0.18, "fin": 1.5},
    {"kind": "jet", "blades": 0, "chord": (2.8, 1.0), "sweep": 2.6, "dihedral": 0.45, "fin": 2.6},
]


def fuselage(spec, model):
    """The fuselage's solid, where the propeller's hub goes (z), and the cabin's
    middle (z) and floor (y)."""
    L = spec["length"]
    kind = model["kind"]
    if kind == "jet":
        body = loft([((0, 0.55, -L / 2 - 0.3), 0.08, 0.1, 2), ((0, 0.35, -L / 2 + 0.6), 0.32, 0.35, 2),
                     ((0, 0.08, -L / 4), 0.68, 0.74, 2), ((0, 0, 0), 0.74, 0.8, 2), ((0, 0, L / 4), 0.74, 0.8, 2),
                     ((0, -0.03, L / 2 - 0.9), 0.68, 0.72, 2), ((0, -0.1, L / 2), 0.5, 0.5, 2),
                     ((0, -0.16, L / 2 + 0.55), 0.2, 0.18, 2), ((0, -0.18, L / 2 + 0.72), 0, 0, 2)],
                    "paint", n=14)
        # A cheat line along the windows, and the windows on it.
        for x in (-0.745, 0.745):
            body.add(box((x, 0.1, -0.2), (0.02, 0.1, L * 0.78), "trim"))
            for i in range(9):
                body.add(box((x * 1.005, 0.28, -L * 0.32 + i * L * 0.075), (0.02, 0.16, 0.2), "window"))
        return body, L / 2 + 0.7, L / 2 - 1.1, -0.3
    top = 0.42 if kind == "cabin" else 0.4
    body = loft([((0, 0.32, -L / 2 - 0.2), 0.06, 0.1, 2.4), ((0, 0.22, -L / 2 + 0.6), 0.2, 0.26, 2.4),
                 ((0, 0.1, -L * 0.15), 0.45, 0.45, 2.4), ((0, -0.06, L * 0.05), 0.62, (top + 0.64) / 2, 2.6),
                 ((0, -0.06, L * 0.32), 0.62, (top + 0.64) / 2, 2.6), ((0, -0.08, L / 2), 0.52, 0.5, 2.4)],
                "paint", n=14)
    body.add(loft([((0, -0.08, L / 2), 0.52, 0.5, 2.4), ((0, -0.08, L / 2 + 0.35), 0.46, 0.44, 2.4),
                   ((0, -0.06, L / 2 + 0.6), 0.3, 0.3, 2.2)], "trim", n=14))
    # A stripe along each side.
    for x in (-0.6, 0.6):
        body.add(box((x * 1.02, -0.2, 0.2), (0.02, 0.09, L * 0.55), "trim"))
    return body, L / 2 + 0.62, L * 0.16, -0.45


def canopy(spec, model, cabin_z):
    L = spec["length"]
    if model["kind"] == "jet":
        # The flight deck's windows, raised over the nose round the pilot's head.
        return loft([((0, 0.4, L / 2 - 2.3), 0.3, 0.2, 2.5), ((0, 0.45, L / 2 - 1.5), 0.6, 0.44, 2.5),
                     ((0, 0.35, L / 2 - 0.6), 0.5, 0.36, 2.5), ((0, 0.1, L / 2 - 0.05), 0.3, 0.18, 2.5)], "glass", n=16)
    if model["kind"] == "bubble":
        z0, z1 = cabin_z - 1.0, cabin_z + 0.9
        return loft([((0, 0.42, z0), 0, 0, 2), ((0, 0.42, z0 + 0.4), 0.3, 0.3, 2), ((0, 0.42, cabin_z), 0.44, 0.44, 2),
                     ((0, 0.4, z1 - 0.3), 0.38, 0.34, 2), ((0, 0.35, z1), 0, 0, 2)], "glass", n=16)
    # A cabin: windows all round its upper half, under the wing.
    z0, z1 = cabin_z - 1.1, cabin_z + 1.0
    return loft([((0, 0.25, z0), 0.3, 0.25, 3), ((0, 0.3, cabin_z - 0.5), 0.6, 0.38, 3), ((0, 0.3, cabin_z + 0.5), 0.61, 0.38, 3),
                 ((0, 0.15, z1), 0.52, 0.3, 3)], "glass", n=16)


def wing_thickness(model):
    """At the root (m); thinner towards the tip."""
    return 0.34 if model["kind"] == "jet" else 0.21


def wing(spec, model, sx, half):
    """One wing half in its pivot's axes (root at x 0, tip at sx * `half`) and
    its aileron's solid and hinge."""
    root, tip = model["chord"]
    thick = wing_thickness(model)
    dihedral, sweep = model["dihedral"], model["sweep"]

    def station(f):
        chord = root + (tip - root) * f
        lead = (sx * half * f, dihedral * f, root / 2 - sweep * f)
        return (lead, chord, thick * (1 - 0.45 * f))

    split, end = 0.5, 0.96
    hinge_at = 0.72
    solid = lifting_surface([station(0), station(split)], "paint")
    solid.add(lifting_surface([station(split), station(1.0)], "paint", fraction=(0, hinge_at)))
    solid.add(lifting_surface([station(end), station(1.0)], "paint", fraction=(hinge_at, 1.0)))
    # A coloured tip, its navigation light (red on the left, green on the right) and a landing light.
    tip_lead, tip_chord, _ = station(1.0)
    solid.add(box((tip_lead[0] + sx * 0.04, tip_lead[1], tip_lead[2] - tip_chord * 0.45), (0.08, 0.1, tip_chord * 0.9), "trim"))
    light = "light_red" if sx < 0 else "light_green"
    solid.add(sphere((tip_lead[0] + sx * 0.12, tip_lead[1], tip_lead[2] - 0.15), (0.11, 0.1, 0.14), light, n=6, stacks=3))
    if sx < 0:
        lead, _, _ = station(0.3)
        solid.add(sphere((lead[0], lead[1] - 0.02, lead[2] + 0.01), (0.12, 0.06, 0.03), "light_white", n=6, stacks=3))
    if model["kind"] == "jet":
        lead, chord, _ = station(0.38)
        x = lead[0]
        solid.add(cylinder((x, -0.75, lead[2] + 0.2), 0.42, 2.6, "metal", n=12, radius_end=0.3))
        solid.add(cylinder((x, -0.75, lead[2] + 1.52), 0.36, 0.04, "dark", n=14))
        solid.add(box((x, -0.35, lead[2] - 0.2), (0.12, 0.5, 1.6), "metal"))
    hinge_lead, hinge_chord, _ = station((split + end) / 2)
    hinge = (hinge_lead[0], hinge_lead[1], hinge_lead[2] - hinge_chord * hinge_at)
    aileron = lifting_surface([station(split + 0.01), station(end - 0.01)], "trim", fraction=(hinge_at, 1.0))
    return solid, aileron, hinge


def tail(spec, model):
    """The tailplane (centred on its pivot) with its elevator, and the fin with its rudder."""
    L = spec["length"]
    jet = model["kind"] == "jet"
    span = spec["span"] * 0.35 / 2
    root, tipc = (1.9, 0.8) if jet else (1.0, 0.7)
    sweep = 1.0 if jet else 0.15
    hinge_at = 0.66

    def ts(x):
        f = abs(x) / span
        return ((x, 0.0, root / 2 - sweep * f), root + (tipc - root) * f, 0.12 * (1 - 0.4 * f) * (1.6 if jet else 1))

    stations = [ts(-span), ts(0), ts(span)]
    tailplane = lifting_surface(stations[:2], "paint", fraction=(0, hinge_at))
    tailplane.add(lifting_surface(stations[1:], "paint", fraction=(0, hinge_at)))
    elevator = lifting_surface(stations[:2], "trim", fraction=(hinge_at, 1.0))
    elevator.add(lifting_surface(stations[1:], "trim", fraction=(hinge_at, 1.0)))
    elevator_hinge = (0, 0, root / 2 - root * hinge_at)

    h = model["fin"]
    froot, ftip = (2.4, 1.1) if jet else (1.3, 0.7)
    fsweep = 1.5 if jet else 0.55

    def fs(f):
        return ((0, h * f, froot / 2 - fsweep * f), froot + (ftip - froot) * f, 0.14 * (1 - 0.4 * f) * (1.5 if jet else 1))

    fin = lifting_surface([fs(0), fs(1)], "paint", spanwise="y", fraction=(0, hinge_at))
    fin.add(lifting_surface([fs(0.97), fs(1.0)], "paint", spanwise="y", fraction=(hinge_at, 1.0)))
    fin.add(box((0, h + 0.02, froot / 2 - fsweep - ftip * 0.5), (0.1, 0.06, ftip * 1.0), "trim"))
    fin.add(sphere((0, h * 0.15, -froot / 2 - 0.02), (0.08, 0.08, 0.08), "light_white", n=6, stacks=3))
    mid = fs(0.5)
    rudder_hinge = (0, h * 0.5, mid[0][2] - mid[1] * hinge_at)
    rudder = lifting_surface([fs(0.02), fs(0.97)], "trim", spanwise="y", fraction=(hinge_at, 1.0))
    return tailplane, elevator, elevator_hinge, fin, rudder, rudder_hinge


def gear_leg(size):
    """A wheel on its axle at the origin and its strut up to the fuselage."""
    leg = cylinder((0, 0, 0), size / 2, 0.18, "tyre", axis="x", n=8)
    leg.add(cylinder((0, 0, 0), size / 4, 0.2, "metal", axis="x", n=6))
    leg.add(box((0, 0.4, 0), (0.09, 0.7, 0.09), "metal"))
    return leg


PROPELLER_RADIUS = 0.95  # m


def propeller(model):
    """The hub, the blades and the disc they blur into at speed, round the z axis."""
    hub = cylinder((0, 0, 0.12), 0.2, 0.45, "trim", n=10, radius_end=0.02)
    blades = Solid()
    n = model["blades"]
    for i in range(n):
        a = 2 * math.pi * i / n + math.pi / 2
        c, s = math.cos(a), math.sin(a)
        stations = []
        for r, chord in ((0.12, 0.15), (0.5, 0.18), (PROPELLER_RADIUS, 0.09)):
            # Leading edge first, twisted flatter towards the tip.
            twist = math.radians(60 - 35 * r / PROPELLER_RADIUS)
            lead = (c * r - s * chord / 2 * math.cos(twist), s * r + c * chord / 2 * math.cos(twist), chord / 2 * math.sin(twist))
            stations.append((lead, chord, 0.035))
        blade = Solid()
        for (p0, c0, t0), (p1, c1, t1) in zip(stations, stations[1:]):
            blade.add(_blade_panel(p0, c0, p1, c1, (c, s), t0))
        blades.add(blade)
    # One face, seen from both sides: each pixel of it blended once.
    r = PROPELLER_RADIUS + 0.02
    disc = Solid()
    disc.verts = [(r * math.cos(2 * math.pi * i / 24), r * math.sin(2 * math.pi * i / 24), 0) for i in range(24)]
    disc.face(range(24), "disc")
    return hub, blades, disc


def _blade_panel(p0, c0, p1, c1, direction, thickness):
    """A flat blade panel between two chord lines (leading edge at p, trailing edge across)."""
    c, s = direction
    def chord_line(p, chord):
        # The trailing edge lies across the blade's radius, and back along z.
        return p, (p[0] + s * chord * 0.8, p[1] - c * chord * 0.8, p[2] - chord * 0.6)
    a0, b0 = chord_line(p0, c0)
    a1, b1 = chord_line(p1, c1)
    solid = Solid()
    for dz in (-thickness / 2, thickness / 2):
        for p in (a0, b0, b1, a1):
            solid.verts.append((p[0], p[1], p[2] + dz))
    for f in ([0, 1, 2, 3], [7, 6, 5, 4], [0, 4, 5, 1], [1, 5, 6, 2], [2, 6, 7, 3], [3, 7, 4, 0]):
        solid.face(f, "dark")
    return solid


def build(spec, model, materials, levels):
    """The aircraft's objects: "Body" (fuselage, wings, tail, gear, cockpit) and
    "Propeller" (none on a jet). `levels` is scripts/make_levels, whose templates
    fold the wings and move the gear: where they are hinged is declared there."""
    L = spec["length"]
    jet = model["kind"] == "jet"
    wing_y, wing_z, half = levels.wing_layout(spec)
    root_x = levels.WING_ROOT
    body = part("Body", None, (0, 0, 0), None, materials)
    fuse, hub_z, cabin_z, floor = fuselage(spec, model)
    part("Fuselage", body, (0, 0, 0), fuse, materials, smooth_angle=50)
    part("Canopy", body, (0, 0, 0), canopy(spec, model, cabin_z), materials, smooth_angle=60)
    root_chord = model["chord"][0]
    centre = lifting_surface([((-root_x, 0, root_chord / 2), root_chord, wing_thickness(model)),
                              ((root_x, 0, root_chord / 2), root_chord, wing_thickness(model))], "paint")
    part("WingRoot", body, (0, wing_y, wing_z), centre, materials)
    for side, sx in (("Left", -1), ("Right", 1)):
        solid, aileron, hinge = wing(spec, model, sx, half)
        w = part("Wing" + side, body, (sx * root_x, wing_y, wing_z), solid, materials)
        part("Aileron" + side, w, hinge, _moved(aileron, hinge), materials)
    tailplane, elevator, e_hinge, fin, rudder, r_hinge = tail(spec, model)
    tail_y = 0.25 if not jet else 0.45
    tp = part("Tailplane", body, (0, tail_y if not jet else 0.35, -L / 2 + (0.5 if not jet else 0.9)), tailplane, materials)
    part("Elevator", tp, e_hinge, _moved(elevator, e_hinge), materials)
    f = part("Fin", body, (0, tail_y + 0.1, -L / 2 + (0.45 if not jet else 1.1)), fin, materials)
    part("Rudder", f, r_hinge, _moved(rudder, r_hinge), materials)
    for name, down, _, size in levels.gear_poses(spec):
        part(name, body, down, gear_leg(size), materials)
    # The eye sits inside the fuselage, a little under its top, which it sees through.
    eye = (0, 0.4, cabin_z) if not jet else (0, 0.62, L / 2 - 1.5)
    e = part("Eye", body, eye, None, materials)
    panel = part("Panel", e, (0, 0, 0), cockpit.panel(jet), materials)
    for name, centre, fixed, needle_name, needle in cockpit.instruments(cockpit.PANEL_DEPTH[jet], jet):
        dial = part(name, panel, centre, fixed, materials, smooth_angle=30)
        part(needle_name, dial, (0, 0, 0), needle, materials, smooth_angle=30)
    part("Seat", e, (0, 0, 0), cockpit.seat(floor - eye[1]), materials)
    yoke, hinge = cockpit.yoke(jet)
    part("Yoke", e, hinge, yoke, materials)
    if model["blades"]:
        hub, blades, disc = propeller(model)
        p = part("Propeller", None, (0, -0.06, hub_z), hub, materials)
        part("Blades", p, (0, 0, 0), blades, materials)
        part("Disc", p, (0, 0, 0), disc, materials)


def _moved(solid, by):
    """`solid` in the axes of a pivot at `by`."""
    moved = Solid()
    return moved.add(solid, (-by[0], -by[1], -by[2]))
