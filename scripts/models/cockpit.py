"""The cockpit seen from the "Eye": an instrument panel under a coaming, its
four instruments (each a node, its needle or horizon card a child node that
the FlightInstruments component turns), a seat and the yoke. Built in the
eye's axes (x right, y up, z forward, m).

The instruments are placed by where the cockpit camera shows them
(aircraft_looks.INSTRUMENTS, in pixels): between the HUD's controls.
The props have a light panel of round gauges and a U-shaped yoke; the jet a
dark panel of cased instruments and a ram's-horn yoke.
"""
import math

import aircraft_looks as looks
from shapes import Solid, box, cylinder, loft

PANEL_DEPTH = {False: 0.62, True: 0.72}  # from the eye to the panel's face (m)
PANEL_BOTTOM = -0.55  # m below the eye: under the view's lower edge
COAMING_LOWER_EDGE = 418  # px from the top: just over the instruments; the view ahead is over it

# The attitude indicator's card and its bezel, in window radii: the card fills
# the window however far it moves (attitude_max_travel), and the bezel covers it.
CARD_RADIUS, CARD_RIM = 1.2, 1.4


def screen_to_panel(px, py, depth):
    """The point at `depth` ahead of the eye that the cockpit camera shows at pixel (px, py)."""
    w, h = looks.COCKPIT_SCREEN
    half = math.tan(math.radians(looks.COCKPIT_FIELD_OF_VIEW / 2)) * depth
    return ((px - w / 2) / (h / 2) * half, -(py - h / 2) / (h / 2) * half, depth)


def metres_per_pixel(depth):
    return math.tan(math.radians(looks.COCKPIT_FIELD_OF_VIEW / 2)) * depth / (looks.COCKPIT_SCREEN[1] / 2)


def _disc(z, radius, material, n=20):
    """A flat disc round the z axis, facing the eye (-z)."""
    s = Solid()
    s.verts = [(radius * math.sin(2 * math.pi * i / n), radius * math.cos(2 * math.pi * i / n), z) for i in range(n)]
    s.face(reversed(range(n)), material)
    return s


def _ring(z_front, depth, r_in, r_out, material, n=20):
    """A bezel: a tube round the z axis from `z_front` back by `depth`, open in the middle."""
    z_back = z_front + depth
    return loft([((0, 0, z_back), r_out, r_out, 2), ((0, 0, z_front), r_out, r_out, 2),
                 ((0, 0, z_front), r_in, r_in, 2), ((0, 0, z_back), r_in, r_in, 2),
                 ((0, 0, z_back), r_out, r_out, 2)], material, n=n, caps=False)


def _mark(angle, r0, r1, width, z, material):
    """A tick on a dial from radius r0 out to r1, at `angle` degrees clockwise from twelve o'clock."""
    a = math.radians(angle)
    s, c = math.sin(a), math.cos(a)
    ux, uy = c * width / 2, -s * width / 2  # across the tick
    pts = [(s * r0 - ux, c * r0 - uy), (s * r1 - ux, c * r1 - uy), (s * r1 + ux, c * r1 + uy), (s * r0 + ux, c * r0 + uy)]
    solid = Solid()
    solid.verts = [(x, y, z) for x, y in pts]
    solid.face([3, 2, 1, 0], material)
    return solid


def _arc(start, end, r0, r1, z, material, step=6):
    """A band of colour along the scale, from `start` to `end` degrees."""
    solid = Solid()
    n = max(1, int(math.ceil(abs(end - start) / step)))
    for i in range(n):
        a0, a1 = start + (end - start) * i / n, start + (end - start) * (i + 1) / n
        corners = []
        for a, r in ((a0, r0), (a0, r1), (a1, r1), (a1, r0)):
            corners.append((math.sin(math.radians(a)) * r, math.cos(math.radians(a)) * r, z))
        base = len(solid.verts)
        solid.verts += corners
        solid.face([base + 3, base + 2, base + 1, base], material)
    return solid


def _needle(angle, length, z, material="needle"):
    """A pointer from the dial's centre towards `angle` (its rest: the dial's zero), with a hub."""
    s = _mark(angle, -length * 0.18, length, length * 0.09, z, material)
    s.add(_mark(angle, length * 0.7, length, length * 0.05, z - 0.0005, material))
    s.add(_disc(z - 0.001, length * 0.1, "needle", n=8))
    return s


def _case(radius, rim, jet):
    """The instrument's case and its bezel from the face's `radius` out to `rim` times it."""
    if jet:
        side = radius * 2.3
        case = box((0, 0, 0.012), (side, side, 0.02), "bezel")
        case.add(_ring(-0.006, 0.012, radius, radius * rim, "bezel"))
        for x in (-1, 1):  # two screw heads in the corners
            case.add(cylinder((x * side * 0.4, side * 0.4, 0.0), side * 0.04, 0.006, "metal", n=6))
        return case
    return _ring(-0.006, 0.02, radius, radius * rim, "bezel")


def _dial(name, radius, jet):
    """An instrument's fixed parts (its case, face and scale) and its moving one
    (the needle at its zero), in the instrument's axes: its face at z 0."""
    # The attitude indicator's bezel is broad: it hides the card as far as the card moves.
    fixed = _case(radius, CARD_RIM if name == "Attitude" else 1.12, jet)
    fixed.add(_disc(0.002, radius * 1.01, "dial_face", n=24))
    scales = looks.SCALES
    z = -0.0005
    if name == "Airspeed":
        per_kmh = scales["airspeed_degrees_per_kmh"]
        # Stall speed to cruise in green, on to the top speed in yellow, a red line past it.
        fixed.add(_arc(95 * per_kmh, 200 * per_kmh, radius * 0.8, radius * 0.9, z, "arc_green"))
        fixed.add(_arc(200 * per_kmh, 255 * per_kmh, radius * 0.8, radius * 0.9, z, "arc_yellow"))
        fixed.add(_mark(260 * per_kmh, radius * 0.72, radius * 0.95, radius * 0.06, z - 0.0002, "arc_red"))
        for kmh in range(0, scales["airspeed_max_kmh"] + 1, 20):
            long = kmh % 100 == 0
            fixed.add(_mark(kmh * per_kmh, radius * (0.62 if long else 0.72), radius * 0.92, radius * (0.07 if long else 0.04),
                            z - 0.0004, "scale"))
        needle = _needle(looks.ZERO[name], radius * 0.85, -0.004)
    elif name == "Altimeter":
        per_metre = scales["altimeter_degrees_per_metre"]
        turn = round(360 / per_metre)
        for m in range(0, turn, 10):
            long = m % 50 == 0
            fixed.add(_mark(m * per_metre, radius * (0.62 if long else 0.75), radius * 0.92, radius * (0.07 if long else 0.04),
                            z, "scale"))
        # The ceiling the aircraft cannot climb through.
        fixed.add(_arc(150 * per_metre - 3, 150 * per_metre + 3, radius * 0.62, radius * 0.92, z - 0.0002, "arc_red"))
        needle = _needle(looks.ZERO[name], radius * 0.8, -0.004)
    elif name == "Fuel":
        zero, sweep = looks.ZERO[name], scales["fuel_sweep_degrees"]
        # Red towards empty, white marks at each quarter; the needle's hub low on the face.
        fixed.add(_arc(zero, zero + sweep * 0.2, radius * 0.7, radius * 0.86, z, "arc_red"))
        for q in range(5):
            fixed.add(_mark(zero + sweep * q / 4, radius * (0.56 if q in (0, 4) else 0.66), radius * 0.88,
                            radius * (0.09 if q in (0, 4) else 0.05), z - 0.0002, "scale"))
        needle = _needle(zero, radius * 0.8, -0.004)
    else:  # Attitude: the card moves behind a window; the bank scale and the small aircraft stay.
        for a in (-60, -30, -20, -10, 10, 20, 30, 60):
            fixed.add(_mark(a, radius * 0.86, radius * (1.0 if abs(a) in (30, 60) else 0.95), radius * 0.04, -0.003, "scale"))
        fixed.add(_mark(0, radius * 0.84, radius * 1.0, radius * 0.12, -0.003, "arc_yellow"))
        for x in (-1, 1):  # the wings of the small aircraft, and its dot
            fixed.add(box((x * radius * 0.36, 0, -0.006), (radius * 0.42, radius * 0.06, 0.002), "arc_yellow"))
        fixed.add(_disc(-0.007, radius * 0.05, "arc_yellow", n=8))
        needle = _horizon_card(radius)
    return fixed, needle


def _horizon_card(radius):
    """Sky over ground with a white horizon and pitch lines, larger than its window
    so that it fills it when it moves; the bezel hides what is outside."""
    r = radius * CARD_RADIUS
    card = Solid()
    n = 12
    sky = [(r * math.cos(math.pi * i / n), r * math.sin(math.pi * i / n), 0.0) for i in range(n + 1)]
    card.verts = sky + [(x, -y, z) for x, y, z in sky]
    card.face(reversed(range(n + 1)), "sky")
    card.face(range(n + 1, 2 * n + 2), "ground")
    card.add(box((0, 0, -0.0008), (r * 2, radius * 0.04, 0.0005), "scale"))
    for k in (-2, -1, 1, 2):
        card.add(box((0, k * radius * 0.2, -0.0008), (radius * (0.5 if k % 2 == 0 else 0.3), radius * 0.025, 0.0005), "scale"))
    return card


def instruments(depth, jet):
    """[(name, centre in the eye's axes, fixed solid, needle name, needle solid)]."""
    made = []
    for name, layout in looks.INSTRUMENTS.items():
        centre = screen_to_panel(*layout["at"], depth - 0.012)
        radius = layout["diameter"] / 2 * metres_per_pixel(depth - 0.012)
        if name == "Attitude" and looks.SCALES["attitude_max_travel"] > radius * min(CARD_RADIUS - 1, CARD_RIM - CARD_RADIUS):
            raise ValueError("the attitude card's travel would show its edge: widen CARD_RADIUS and CARD_RIM")
        fixed, needle = _dial(name, radius, jet)
        made.append((name, centre, fixed, layout["needle"], needle))
    return made


def panel(jet):
    """The panel's face, its coaming (the glare shield over it) and a row of switches."""
    depth = PANEL_DEPTH[jet]
    width = 1.5 if jet else 1.1
    top = screen_to_panel(0, COAMING_LOWER_EDGE, depth - 0.02)[1] + 0.012
    face = "panel_jet" if jet else "panel_face"
    p = box((0, (top + PANEL_BOTTOM) / 2, depth + 0.03), (width, top - PANEL_BOTTOM, 0.06), face)
    # The coaming: a rounded lip along the panel's top, higher in the middle.
    sections = []
    for f in (-1, -0.75, -0.4, 0, 0.4, 0.75, 1):
        lift = 0.025 * (1 - f * f)
        sections.append(((f * width / 2, top + lift * 0.4, depth - 0.02), 0.07, 0.012 + lift * 0.4, 3))
    p.add(loft(sections, "coaming", n=12, axis="x"))
    # A dark strip under the instruments, and the switches on it.
    strip_y = screen_to_panel(0, 560, depth)[1]
    p.add(box((0, strip_y, depth - 0.002), (width * 0.96, 0.03, 0.004), "coaming"))
    for i in range(6):
        x = -0.3 + i * 0.06
        p.add(box((x, strip_y, depth - 0.012), (0.012, 0.02, 0.02), "switch"))
    return p


def yoke(jet):
    """The yoke about its hinge (where its column meets the grip) and where the hinge is.
    The grip shows below the instruments, between the HUD's arrow and its buttons."""
    depth = 0.42
    grip_y = screen_to_panel(0, 688, depth)[1]
    hinge = (0, grip_y - 0.02, depth)
    column_length = PANEL_DEPTH[jet] - depth
    y = box((0, 0, column_length / 2), (0.025, 0.025, column_length), "metal")  # the column into the panel
    y.add(box((0, 0.01, 0), (0.04, 0.04, 0.035), "yoke"))  # the hub
    y.add(box((0, 0.02, -0.004), (0.22, 0.018, 0.02), "yoke"))  # the grip's bar
    half = 0.11
    if jet:  # a ram's horn: the horns sweep out and up
        for x in (-1, 1):
            y.add(box((x * (half - 0.01), 0.03, -0.004), (0.04, 0.02, 0.022), "yoke"))
            y.add(box((x * (half + 0.01), 0.055, -0.004), (0.022, 0.045, 0.022), "yoke"))
        y.add(box((0, 0.032, -0.015), (0.036, 0.01, 0.003), "trim"))  # a badge on the hub
    else:  # a U: two upright grips
        for x in (-1, 1):
            y.add(box((x * half, 0.045, -0.004), (0.024, 0.05, 0.024), "yoke"))
        y.add(box((0, 0.03, -0.015), (0.03, 0.01, 0.003), "trim"))
    return y, hinge


def seat(floor):
    s = box((0, floor + 0.2, -0.25), (0.5, 0.12, 0.5), "seat")
    s.add(box((0, floor + 0.55, -0.52), (0.5, 0.7, 0.1), "seat"))
    return s
