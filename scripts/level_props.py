"""Props of a level's landscape made of the renderer's own shapes: trees,
houses, rocks, hay bales and lamps. Each is one object
with its parts as children, standing on its origin; the parts of the many
small props are drawn only within a distance (the renderer batches the rest)."""

NEAR = 700  # m: trees, rocks and houses are left out beyond this (in the fog by then)
FAR = 1400  # m: lamps, landmarks and the tall buildings of a field
DETAIL = 300  # m: the small parts of a prop (trunks, stones at its foot)


def part(name, shape, size, color, position=(0, 0, 0), euler=(0, 0, 0), unlit=False, reach=NEAR):
    fields = {"shape": shape, "size": [round(v, 2) for v in size], "color": list(color), "max_distance": reach}
    if unlit:
        fields["unlit"] = True
    return {"name": name, "position": [round(v, 2) for v in position], "euler": list(euler),
            "components": [{"class": "MeshRenderer", "fields": fields}]}


def prop(name, position, parts, yaw=0):
    return {"name": name, "position": [round(v, 2) for v in position], "euler": [0, round(yaw, 1), 0], "children": parts}


TRUNK = [0.42, 0.3, 0.2, 1]


def broadleaf(scale, shade):
    green = [0.2 * shade, 0.42 * shade, 0.16 * shade, 1]
    return [part("Trunk", "cylinder", (0.7 * scale, 4 * scale, 0.7 * scale), TRUNK, (0, 2 * scale, 0), reach=DETAIL),
            part("Crown", "sphere", (5 * scale, 5.5 * scale, 5 * scale), green, (0, 5.5 * scale, 0))]


def pine(scale, shade):
    green = [0.12 * shade, 0.3 * shade, 0.16 * shade, 1]
    return [part("Trunk", "cylinder", (0.6 * scale, 3 * scale, 0.6 * scale), TRUNK, (0, 1.5 * scale, 0), reach=DETAIL),
            part("Crown", "cone", (4.2 * scale, 10 * scale, 4.2 * scale), green, (0, 7 * scale, 0))]


def palm(scale, shade):
    green = [0.25 * shade, 0.55 * shade, 0.2 * shade, 1]
    trunk = [0.55, 0.45, 0.32, 1]
    return [part("Trunk", "cylinder", (0.5 * scale, 8 * scale, 0.5 * scale), trunk, (0, 4 * scale, 0), (0, 0, 6), reach=DETAIL),
            part("Leaves", "sphere", (6 * scale, 1.4 * scale, 6 * scale), green, (-0.4 * scale, 8.2 * scale, 0))]


def cactus(scale, shade):
    green = [0.3 * shade, 0.48 * shade, 0.26 * shade, 1]
    return [part("Stem", "cylinder", (1 * scale, 6 * scale, 1 * scale), green, (0, 3 * scale, 0)),
            part("Arm", "cylinder", (0.7 * scale, 2.5 * scale, 0.7 * scale), green, (0.9 * scale, 3.8 * scale, 0), reach=DETAIL)]


def rock(scale, shade, color=(0.5, 0.48, 0.45)):
    c = [color[0] * shade, color[1] * shade, color[2] * shade, 1]
    return [part("Stone", "sphere", (4 * scale, 2.4 * scale, 3 * scale), c, (0, 0.6 * scale, 0)),
            part("Chip", "sphere", (2 * scale, 1.4 * scale, 2 * scale), c, (1.8 * scale, 0.3 * scale, 0.8 * scale), reach=DETAIL)]


def house(scale, wall, roof, lit=False):
    """Walls and a ridged roof (a box turned on its edge, half of it above the walls)."""
    w, d, h = 7 * scale, 9 * scale, 4 * scale
    parts = [part("Walls", "box", (w, h, d), wall, (0, h / 2 - 0.5, 0)),
             part("Roof", "box", (w * 0.72, w * 0.72, d + 0.6), roof, (0, h - 0.5, 0), (0, 0, 45))]
    if lit:
        window = [1, 0.82, 0.45, 1]
        parts += [part("Window%d" % i, "box", (1.1, 1, 0.1), window, (sx * w / 4, h / 2, -d / 2 - 0.06), unlit=True)
                  for i, sx in enumerate((-1, 1))]
    return parts


def hay_bale(scale, shade):
    return [part("Bale", "cylinder", (2.4 * scale, 1.6 * scale, 2.4 * scale), [0.78 * shade, 0.66 * shade, 0.34 * shade, 1],
                 (0, 1 * scale, 0), (90, 0, 0))]


def lamp(name, position, color, size=0.9, reach=FAR):
    return part(name, "sphere", (size, size, size), color, position, unlit=True, reach=reach)
