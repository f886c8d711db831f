"""What makes each level a place of its own: its airfields (the runway's
surface, width and markings, the buildings beside it), the ground round them
(its colour, the trees, houses, rocks and landmarks scattered over it) and
the opening shot of the chase camera. The route, the landing runway's centre
and the water are the level's own (scripts/make_levels); all runways run
along +z, the aircraft starting at their south end."""
import math
import random

import level_props as props
import model_objects
from level_ground import Ground

GROUND = -0.5  # the flat ground round a runway, in the runway's frame (its box is 1 m tall)
RUNWAY_LENGTH = 320  # m: every runway, long enough to take off from and to hold the landing zone
FIELD_APRON = 90  # m: props keep this far across from a field's runway

WHITE = [0.95, 0.95, 0.95, 1]
YELLOW = [0.95, 0.78, 0.15, 1]

# By level number. surface: the runway's colour; half_width (m); paint: what is
# painted on it; edge: markers along its sides; buildings: [model or prop,
# x across, z along the start runway, yaw]; road: [the axis it runs along,
# where it crosses the other (m), its surface]; scatter: [kind, count, seed];
# camera: the chase camera's first yaw (degrees from behind) and height.
PLACES = {
    1: {"name": "Country airfield", "ground": [0.34, 0.54, 0.22, 1], "surface": [0.22, 0.22, 0.24, 1], "half_width": 15,
        "paint": ["centre", "threshold"], "edge": None,
        "buildings": [["hangar", -58, 40, -90], ["tower", 45, 0, 0], ["windsock", 30, -140, 0], ["fuel_tank", -45, -30, 0]],
        "road": ["x", 230, "asphalt"], "scatter": [["broadleaf", 220, 1], ["village", 16, 2], ["hay_bale", 14, 3]],
        "camera": {"yaw": -35, "height": 5}},
    2: {"name": "Coastal field", "ground": [0.44, 0.56, 0.3, 1], "surface": [0.56, 0.56, 0.53, 1], "half_width": 14,
        "paint": ["centre", "piano"], "edge": None,
        "buildings": [["hangar", -50, -60, -90], ["hangar", -50, 10, -90], ["windsock", 26, -150, 0]],
        "landmark": ["lighthouse", 90, 260], "road": ["x", 260, "asphalt"], "scatter": [["broadleaf", 130, 4], ["village", 20, 5], ["shore_rock", 40, 6]],
        "camera": {"yaw": 70, "height": 7}},
    3: {"name": "Mountain strip", "ground": [0.31, 0.43, 0.25, 1], "surface": [0.46, 0.43, 0.39, 1], "half_width": 10,
        "paint": [], "edge": "boards", "snow": 85, "rock": [0.5, 0.47, 0.44],
        "buildings": [["hut", -32, -40, 90], ["hut", -34, -10, 90], ["mast", 30, 30, 0], ["windsock", 20, -150, 0]],
        "road": ["z", -150, "gravel"], "scatter": [["pine", 300, 7], ["rock", 60, 8]],
        "camera": {"yaw": 25, "height": 9}},
    4: {"name": "Valley grass strip", "ground": [0.38, 0.55, 0.2, 1], "surface": [0.47, 0.64, 0.3, 1], "half_width": 13,
        "paint": [], "edge": "tyres",
        "buildings": [["barn", -40, 20, 0], ["windsock", 24, -140, 0], ["hay_bale", -30, -60, 10], ["hay_bale", -34, -52, 80]],
        "road": ["x", 240, "gravel"], "scatter": [["broadleaf", 240, 9], ["village", 14, 10], ["hay_bale", 24, 11]],
        "camera": {"yaw": -20, "height": 3}},
    5: {"name": "Island airstrip", "ground": [0.36, 0.6, 0.27, 1], "surface": [0.3, 0.3, 0.31, 1], "half_width": 12,
        "paint": ["centre", "edges", "piano"], "edge": None,
        "buildings": [["hangar", 52, 0, 90], ["windsock", -24, -150, 0]],
        "landing_buildings": [["hut", 34, 60, -90], ["hut", 34, 80, -90], ["tower", -40, -40, 0]],
        "landmark": ["lighthouse", 180, 1330], "road": ["x", 230, "asphalt"], "scatter": [["palm", 200, 12], ["shore_rock", 40, 13], ["village", 8, 14]],
        "camera": {"yaw": 120, "height": 6}},
    6: {"name": "Alpine airfield", "ground": [0.27, 0.4, 0.22, 1], "surface": [0.25, 0.25, 0.27, 1], "half_width": 15,
        "paint": ["centre", "threshold", "edges"], "edge": "poles", "snow": 70, "rock": [0.52, 0.5, 0.5],
        "buildings": [["chalet", -38, -30, 90], ["chalet", -40, 0, 90], ["chalet", -36, 30, 90], ["tower", 40, 20, 0]],
        "road": ["z", 150, "gravel"], "scatter": [["pine", 300, 15], ["rock", 50, 16], ["village", 14, 17]],
        "camera": {"yaw": -60, "height": 8}},
    7: {"name": "Lakeside field at dusk", "ground": [0.3, 0.46, 0.22, 1], "surface": [0.3, 0.29, 0.28, 1], "half_width": 15,
        "paint": ["centre", "threshold"], "edge": None, "lit": True,
        "buildings": [["hangar", 56, 20, 90], ["tower", -42, -20, 0], ["house_lit", -40, 60, 90], ["floodlight", 38, -20, 0]],
        "landmark": ["boathouse", -280, 600], "road": ["x", 240, "asphalt"], "scatter": [["broadleaf", 160, 18], ["pine", 80, 19], ["village_lit", 18, 20]],
        "camera": {"yaw": -110, "height": 5}},
    8: {"name": "Night airport", "ground": [0.24, 0.32, 0.2, 1], "surface": [0.15, 0.15, 0.17, 1], "half_width": 22,
        "paint": ["centre", "threshold", "edges", "touchdown"], "edge": None, "lit": True, "taxiway": True, "approach": True,
        "buildings": [["terminal", 135, 40, 90], ["tower", 85, 130, 0], ["hangar", 100, -70, 90], ["floodlight", 62, 0, 0],
                      ["floodlight", 62, 80, 0]],
        "landing_buildings": [["hangar", -60, 40, -90], ["tower", 48, -30, 0], ["floodlight", -40, -60, 0]],
        "road": ["x", 260, "asphalt"], "scatter": [["broadleaf", 130, 21], ["village_lit", 22, 22]],
        "camera": {"yaw": 150, "height": 7}},
    9: {"name": "Desert field", "ground": [0.72, 0.6, 0.4, 1], "surface": [0.62, 0.47, 0.32, 1], "half_width": 18,
        "paint": [], "edge": "cones", "rock": [0.62, 0.4, 0.28],
        "buildings": [["adobe", -40, -30, 90], ["adobe", -44, 0, 90], ["fuel_tank", 36, -60, 0], ["windsock", 30, -150, 0],
                      ["hangar", 58, 40, 90]],
        "road": ["x", 250, "track"], "scatter": [["cactus", 200, 23], ["rock", 90, 24], ["oasis_palm", 50, 25], ["adobe_village", 10, 26]],
        "camera": {"yaw": 40, "height": 4}},
}


def place(n):
    return PLACES[n]


# --- runways --------------------------------------------------------------

def _mesh(name, size, color, position, euler=(0, 0, 0), unlit=False):
    return props.part(name, "box", size, color, position, euler, unlit=unlit, reach=0)


def _paint(p, top):
    hw, hl = p["half_width"], RUNWAY_LENGTH / 2
    marks = []
    if "centre" in p["paint"]:
        marks += [_mesh("Mark%d" % i, (0.8, 0.05, 10), WHITE, (0, top, -hl + 20 + i * 30)) for i in range(11)]
    if "threshold" in p["paint"]:
        marks.append(_mesh("Threshold", (hw * 2 - 6, 0.05, 3), WHITE, (0, top, -hl + 6)))
    if "piano" in p["paint"]:
        marks += [_mesh("Key%d" % i, (1.4, 0.05, 14), WHITE, (-hw + 3 + i * (2 * hw - 6) / 7, top, -hl + 10)) for i in range(8)]
    if "edges" in p["paint"]:
        marks += [_mesh("Edge%s" % side, (0.6, 0.05, hl * 2 - 8), WHITE, (sx * (hw - 1.2), top, 0)) for side, sx in (("L", -1), ("R", 1))]
    if "touchdown" in p["paint"]:
        marks += [_mesh("Touchdown%d%s" % (i, side), (1.8, 0.05, 16), WHITE, (sx * (hw / 2), top, -hl + 40 + i * 30))
                  for i in range(2) for side, sx in (("L", -1), ("R", 1))]
    return marks


def _edge_markers(p, top):
    kind = p["edge"]
    if not kind:
        return []
    hw, hl = p["half_width"], RUNWAY_LENGTH / 2
    out = []
    for side, sx in (("L", -1), ("R", 1)):
        for i in range(9):
            x, z = sx * (hw + 1.5), -hl + 10 + i * 37.5
            name = "Marker%s%d" % (side, i)
            if kind == "boards":
                out.append(props.part(name, "box", (1.8, 0.5, 0.4), [0.95, 0.5, 0.15, 1] if i % 2 else WHITE, (x, GROUND + 0.25, z)))
            elif kind == "tyres":
                out.append(props.part(name, "cylinder", (1.2, 0.4, 1.2), WHITE, (x, GROUND + 0.2, z)))
            elif kind == "poles":
                out.append(props.part(name, "cylinder", (0.25, 2.4, 0.25), [0.9, 0.2, 0.15, 1], (x, GROUND + 1.2, z)))
            else:
                out.append(props.part(name, "cone", (0.9, 1.2, 0.9), [1, 0.5, 0.12, 1], (x, GROUND + 0.6, z)))
    return out


def _lamps(p, approach, top):
    hw, hl = p["half_width"], RUNWAY_LENGTH / 2
    white, green, red = [1, 0.92, 0.7, 1], [0.3, 1, 0.45, 1], [1, 0.25, 0.2, 1]
    lamps = [props.lamp("Edge%s%d" % (side, i), (sx * (hw + 1), top + 0.4, -hl + 10 + i * 30), white)
             for side, sx in (("L", -1), ("R", 1)) for i in range(11)]
    keys = max(int(hw * 2 / 4), 4)
    lamps += [props.lamp("Threshold%d" % i, (-hw + 2 + i * (2 * hw - 4) / (keys - 1), top + 0.4, -hl + 1), green) for i in range(keys)]
    lamps += [props.lamp("End%d" % i, (-hw + 2 + i * (2 * hw - 4) / (keys - 1), top + 0.4, hl - 1), red) for i in range(keys)]
    if approach:
        for i in range(8):
            z = -hl - 20 - i * 25
            lamps.append(props.lamp("Approach%d" % i, (0, top + 0.4, z), white, 1.4))
            if i in (2, 5):  # cross bars
                lamps += [props.lamp("Bar%d%d" % (i, k), (x, top + 0.4, z), white, 1.1) for k, x in enumerate((-9, -6, -3, 3, 6, 9))]
    return lamps


TAXIWAY_OFFSET = 30  # m from the runway's edge to the taxiway's centre
APRON = (60, 120, 40)  # width, length and its centre along the runway (m)


def _taxiway(p):
    """A taxiway beside the runway to the apron, its centre line yellow, blue lamps at its edges."""
    x = p["half_width"] + TAXIWAY_OFFSET
    blue = [0.3, 0.5, 1, 1]
    out = [_mesh("Taxiway", (14, 0.1, 260), p["surface"], (x, GROUND + 0.05, 0)),
           _mesh("TaxiLine", (0.5, 0.05, 260), YELLOW, (x, GROUND + 0.12, 0)),
           _mesh("Apron", (APRON[0], 0.1, APRON[1]), p["surface"], (x + 7 + APRON[0] / 2, GROUND + 0.05, APRON[2]))]
    for i in range(0, 260, 26):
        out += [props.lamp("Taxi%s%d" % (side, i), (x + sx * 7.5, GROUND + 0.4, -130 + i), blue, 0.7) for side, sx in (("L", -1), ("R", 1))]
    for k, z in enumerate((-120, 120)):
        out.append(_mesh("Link%d" % k, (TAXIWAY_OFFSET, 0.1, 12), p["surface"], (p["half_width"] + TAXIWAY_OFFSET / 2, GROUND + 0.06, z)))
    return out


PAD = {"terminal": 36, "hangar": 24}  # half the side of the flat square a building stands on (m); others 14


def pads(p, x, z, buildings, height):
    """TerrainShape flats for a field at (x, z): the runway, its taxiway and apron, and each building's ground."""
    hw = p["half_width"]
    out = [[x, z, hw + 20, RUNWAY_LENGTH / 2 + 40, height]]
    if p.get("taxiway"):
        out.append([x + hw + TAXIWAY_OFFSET + APRON[0] / 2, z, APRON[0] / 2 + 12, RUNWAY_LENGTH / 2, height])
    out += [[x + bx, z + bz, PAD.get(kind, 14), PAD.get(kind, 14), height] for kind, bx, bz, _ in buildings]
    return out


def landing_buildings(p):
    """The buildings of the landing field: the place's own, or the start field's first two across the runway."""
    return p.get("landing_buildings", [[kind, -x, z, -yaw] for kind, x, z, yaw in p["buildings"][:2]])


def runway_parts(p, lit, approach, buildings):
    """The children of a runway object (its origin at the middle of its box, 1 m tall)."""
    top = 0.52
    parts = _paint(p, top) + _edge_markers(p, top)
    if lit:
        parts += _lamps(p, approach, top)
    if p.get("taxiway"):
        parts += _taxiway(p)
    parts += [building(kind, (x, GROUND, z), yaw, lit) for kind, x, z, yaw in buildings]
    return parts


def runway_size(p):
    return [p["half_width"] * 2, 1, RUNWAY_LENGTH]


# --- buildings --------------------------------------------------------------

# A field's kinds of building made as models: the model and the reach it is drawn within (m; 0: any).
FIELD_MODELS = {"hangar": ("hangar", 0), "tower": ("tower", 0), "terminal": ("terminal", props.FAR),
                "mast": ("radio_mast", props.FAR), "floodlight": ("floodlight", props.FAR),
                "windsock": ("windsock", props.NEAR), "fuel_tank": ("fuel_tank", props.NEAR)}


def building(kind, position, yaw, lit):
    if kind in FIELD_MODELS:
        model, reach = FIELD_MODELS[kind]
        return model_objects.placed(model, position=position, euler=(0, yaw, 0), lit=lit, reach=reach)
    if kind == "hay_bale":
        return props.prop("HayBale", position, props.hay_bale(1, 1), yaw)
    # Walls light enough to read in the shade (most of a field's buildings face the chase camera away from the sun).
    houses = {"hut": ([0.78, 0.62, 0.45, 1], [0.5, 0.3, 0.22, 1], 0.9), "barn": ([0.62, 0.16, 0.12, 1], [0.3, 0.3, 0.32, 1], 1.8),
              "chalet": ([0.9, 0.78, 0.6, 1], [0.55, 0.22, 0.16, 1], 1.1), "adobe": ([0.92, 0.78, 0.6, 1], [0.7, 0.5, 0.36, 1], 1.2),
              "house_lit": ([0.85, 0.82, 0.74, 1], [0.55, 0.22, 0.18, 1], 1.0)}
    wall, roof, scale = houses[kind]
    return props.prop(kind.capitalize(), position, props.house(scale, wall, roof, lit or kind == "house_lit"), yaw)


def landmark(p, ground, lit):
    if not p.get("landmark"):
        return []
    kind, x, z = p["landmark"]
    y = ground.height(x, z) - 0.3
    return [model_objects.placed(kind, position=(x, round(y, 2), z), lit=lit, reach=props.FAR)]


# --- the landscape ----------------------------------------------------------

TREE_KINDS = {"broadleaf": props.broadleaf, "pine": props.pine, "palm": props.palm, "oasis_palm": props.palm,
              "cactus": props.cactus, "hay_bale": props.hay_bale}


ROAD_SURFACES = {"asphalt": [0.3, 0.3, 0.31, 1], "gravel": [0.56, 0.52, 0.45, 1], "track": [0.6, 0.48, 0.34, 1]}
ROAD_WIDTH = 7  # m
ROAD_STEEPEST = 0.25  # rise over run: a road leaves out steeper ground (and water)


class Layout:
    """Where props may stand in a level: on the terrain, off the water, the
    fields and the route's corridor, below the snow."""

    def __init__(self, spec, shape, terrain_corner, terrain_size, start_z, snow):
        self.spec, self.start_z, self.snow = spec, start_z, snow
        self.ground = Ground(shape, terrain_corner, terrain_size, 129)
        lx, lz = spec["landing"]
        self.path = [(0, start_z - 200)] + [(x, z) for x, _, z in spec["route"]] + [(lx, lz), (lx, lz + 260)]
        self.fields = [(0, start_z + 100), (lx, lz)]
        self.water = spec["water"] or []
        self.road = []  # the road's segments, [(x0, y0, z0), (x1, y1, z1)] each (set by road())

    def _near_path(self, x, z, clearance):
        for (ax, az), (bx, bz) in zip(self.path, self.path[1:]):
            dx, dz = bx - ax, bz - az
            t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / max(dx * dx + dz * dz, 1e-6)))
            if math.hypot(x - ax - t * dx, z - az - t * dz) < clearance:
                return True
        return False

    def in_water(self, x, z, margin):
        return any(abs(x - w["x"]) < w["w"] / 2 + margin and abs(z - w["z"]) < w["d"] / 2 + margin for w in self.water)

    def free(self, x, z):
        if any(abs(x - fx) < FIELD_APRON + 10 and abs(z - fz) < RUNWAY_LENGTH / 2 + 60 for fx, fz in self.fields):
            return False
        if self.in_water(x, z, 8) or self._near_path(x, z, 40) or self.near_road(x, z, ROAD_WIDTH / 2 + 6):
            return False
        return self.ground.height(x, z) < self.snow - 10

    def near_road(self, x, z, clearance):
        return any(math.hypot(x - (a[0] + b[0]) / 2, z - (a[2] + b[2]) / 2) < clearance + math.dist(a, b) / 2
                   and _off_line(x, z, a, b) < clearance for a, b in self.road)

    def near_water(self, x, z):
        return self.in_water(x, z, 45) and not self.in_water(x, z, 4)


def _off_line(x, z, a, b):
    """How far (x, z) is across the line through a and b, on the ground."""
    dx, dz = b[0] - a[0], b[2] - a[2]
    return abs((x - a[0]) * dz - (z - a[2]) * dx) / max(math.hypot(dx, dz), 1e-6)


def road(p, layout):
    """A road across the landscape along one of the terrain's grid lines, so
    that from sample to sample it lies along the ground as drawn: a box a
    segment, tilted to the slope. It leaves out the fields, water and
    steep ground, and the villages stand beside it."""
    if not p.get("road"):
        return []
    axis, across, surface = p["road"]
    g = layout.ground
    step = g.size / (g.n - 1)
    line = g.corner[1 if axis == "x" else 0] + round((across - g.corner[1 if axis == "x" else 0]) / step) * step
    parts = []
    for i in range(g.n - 1):
        u0, u1 = g.corner[0 if axis == "x" else 1] + i * step, g.corner[0 if axis == "x" else 1] + (i + 1) * step
        a = (u0, 0, line) if axis == "x" else (line, 0, u0)
        b = (u1, 0, line) if axis == "x" else (line, 0, u1)
        a, b = (a[0], g.height(a[0], a[2]), a[2]), (b[0], g.height(b[0], b[2]), b[2])
        mid = [(a[k] + b[k]) / 2 for k in range(3)]
        on_field = any(abs(mid[0] - fx) < FIELD_APRON and abs(mid[2] - fz) < RUNWAY_LENGTH / 2 + 50 for fx, fz in layout.fields)
        if (abs(b[1] - a[1]) > ROAD_STEEPEST * step or on_field or layout.in_water(mid[0], mid[2], 10)
                or max(a[1], b[1]) > layout.snow - 10):
            continue
        layout.road.append((a, b))
        slope = math.degrees(math.atan2(b[1] - a[1], step))
        # Along x a rise turns it about z; along z, about x the other way (the world is left-handed).
        euler = (0, 0, slope) if axis == "x" else (-slope, 0, 0)
        size = (math.hypot(step, b[1] - a[1]) + 0.6, 0.5, ROAD_WIDTH) if axis == "x" else (ROAD_WIDTH, 0.5, math.hypot(step, b[1] - a[1]) + 0.6)
        parts.append(props.part("Segment%d" % i, "box", size, ROAD_SURFACES[surface], (mid[0], mid[1] + 0.05, mid[2]), euler))
    return [{"name": "LandscapeRoad", "children": parts}] if parts else []


def _beside_road(layout, fallback):
    """Spots just off the road, else `fallback`'s."""
    def pick(rng):
        if not layout.road:
            return fallback(rng)
        a, b = rng.choice(layout.road)
        t, side = rng.random(), rng.choice((-1, 1))
        x, z = a[0] + t * (b[0] - a[0]), a[2] + t * (b[2] - a[2])
        along_x = abs(b[0] - a[0]) > abs(b[2] - a[2])
        offset = side * rng.uniform(ROAD_WIDTH / 2 + 8, ROAD_WIDTH / 2 + 30)
        return (x, z + offset) if along_x else (x + offset, z)
    return pick


def _points(rng, layout, count, pick, tries=40):
    out = []
    for _ in range(count * tries):
        if len(out) >= count:
            break
        x, z = pick(rng)
        if layout.free(x, z):
            out.append((x, z))
    return out


def _around_fields(layout, spread):
    def pick(rng):
        fx, fz = rng.choice(layout.fields)
        return fx + rng.uniform(-spread, spread), fz + rng.uniform(-spread, spread)
    return pick


def _near_fields_or_route(layout, reach):
    """Half round the fields, half beside the route, up to `reach` m across it:
    what the player sees on the take-off and on the way."""
    fields = _around_fields(layout, reach)
    legs = list(zip(layout.path, layout.path[1:]))

    def pick(rng):
        if rng.random() < 0.5:
            return fields(rng)
        (ax, az), (bx, bz) = rng.choice(legs)
        t = rng.random()
        return ax + t * (bx - ax) + rng.choice((-1, 1)) * rng.uniform(70, reach), az + t * (bz - az)
    return pick


def _by_water(layout):
    def pick(rng):
        w = rng.choice(layout.water)
        side = rng.randrange(4)
        u = rng.uniform(-0.5, 0.5)
        edge = rng.uniform(-30, 12)  # just inside or outside the water's edge
        if side < 2:
            return w["x"] + u * w["w"], w["z"] + (w["d"] / 2 + 20 + edge) * (1 if side else -1)
        return w["x"] + (w["w"] / 2 + 20 + edge) * (1 if side == 3 else -1), w["z"] + u * w["d"]
    return pick


def _clustered(layout, rng, clusters, spread, reach):
    centres = _points(rng, layout, clusters, _near_fields_or_route(layout, reach), 80)

    def pick(r):
        cx, cz = r.choice(centres) if centres else (0, 0)
        return cx + r.gauss(0, spread), cz + r.gauss(0, spread)
    return pick


def dressing(p, layout, lit):
    """The props of the level's landscape: a root object per kind of prop."""
    roots = road(p, layout)
    for kind, count, seed in p["scatter"]:
        rng = random.Random(seed)
        children = []
        if kind in ("village", "village_lit", "adobe_village"):
            # Houses gathered round a few spots near the fields, facing every way.
            spots = _clustered(layout, rng, 3, 40, 700)
            # Half the houses along the road, the others in hamlets.
            roadside = _beside_road(layout, spots)
            half = count // 2
            for i, (x, z) in enumerate(_points(rng, layout, half, roadside) + _points(rng, layout, count - half, spots)):
                wall = [[0.88, 0.85, 0.78, 1], [0.82, 0.76, 0.62, 1], [0.9, 0.9, 0.9, 1]][i % 3]
                roof = [[0.62, 0.22, 0.16, 1], [0.35, 0.3, 0.3, 1], [0.55, 0.3, 0.2, 1]][i % 3]
                if kind == "adobe_village":
                    wall = roof = [0.8, 0.64, 0.46, 1]
                y = layout.ground.height(x, z)
                children.append(props.prop("House%d" % i, (x, y, z), props.house(rng.uniform(0.9, 1.3), wall, roof,
                                                                             kind == "village_lit" or lit), rng.uniform(0, 360)))
        elif kind == "shore_rock":
            for i, (x, z) in enumerate(_points(rng, layout, count, _by_water(layout))):
                children.append(props.prop("Rock%d" % i, (x, layout.ground.height(x, z) - 0.4, z),
                                           props.rock(rng.uniform(0.8, 2.2), rng.uniform(0.8, 1.1)), rng.uniform(0, 360)))
        elif kind == "rock":
            colour = p.get("rock", (0.5, 0.48, 0.45))
            for i, (x, z) in enumerate(_points(rng, layout, count, _clustered(layout, rng, 8, 90, 1200))):
                children.append(props.prop("Rock%d" % i, (x, layout.ground.height(x, z) - 0.5, z),
                                           props.rock(rng.uniform(1, 3), rng.uniform(0.8, 1.1), colour), rng.uniform(0, 360)))
        else:
            make = TREE_KINDS[kind]
            pick = _by_water(layout) if kind == "oasis_palm" else _clustered(layout, rng, max(9, count // 12), 45 if kind != "hay_bale" else 80, 600)
            for i, (x, z) in enumerate(_points(rng, layout, count, pick)):
                children.append(props.prop("%s%d" % (kind.capitalize(), i), (x, layout.ground.height(x, z) - 0.3, z),
                                           make(rng.uniform(0.8, 1.4), rng.uniform(0.8, 1.15)), rng.uniform(0, 360)))
        if children:
            roots.append({"name": "Landscape%s" % "".join(w.capitalize() for w in kind.split("_")), "children": children})
    return roots + landmark(p, layout.ground, lit)


# --- the opening shot -----------------------------------------------------

def chase_camera_start(p, start):
    """The chase camera's first place: round and above the aircraft, from where it swings in behind."""
    yaw, height = p["camera"]["yaw"], p["camera"]["height"]
    x, y, z = start
    return [round(x - 18 * math.sin(math.radians(yaw)), 2), y + height, round(z - 18 * math.cos(math.radians(yaw)), 2)], [0, yaw, 0]


# --- gates -----------------------------------------------------------------

def race_gate(half, down):
    """The gate the route flies through: two striped pylons standing on the
    ground `down` m below its centre, `half` m either side of it, a banner
    across at the opening's top; the opening is 2 x `half` wide."""
    red, white = [0.9, 0.18, 0.12, 1], [0.96, 0.96, 0.94, 1]
    bands, tall = 8, down + half
    out = []
    for side, sx in (("Left", -1), ("Right", 1)):
        x = sx * (half + 2)
        out += [props.part("%sBand%d" % (side, i), "cylinder", (4, tall / bands, 4), red if i % 2 else white,
                           (x, -down + (i + 0.5) * tall / bands, 0), reach=0) for i in range(bands)]
        out.append(props.part("%sCap" % side, "cone", (4.8, 4, 4.8), red, (x, half + 2, 0), reach=0))
    # The banner chequered red and white, so that from afar it reads as a gate, not a frame.
    squares = 10
    square = (2 * half + 4) / squares
    out += [props.part("Banner%d" % i, "box", (square, 4, 0.8), red if i % 2 else white,
                       (-half - 2 + (i + 0.5) * square, half - 2, 0), reach=0) for i in range(squares)]
    return out
