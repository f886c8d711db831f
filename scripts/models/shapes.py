"""Solids for the models, built as vertex and face lists in the game's axes
(x right, y up, z forward, metres) and turned into Blender objects by `part`.

Blender is right-handed with z up; the glTF exporter turns its axes into
glTF's, and the game's loader mirrors glTF's x. So a point (x, y, z) of the
game is put at (-x, -z, y) in Blender, and comes back where it started.
"""
import math

import bmesh
import bpy


def to_blender(p):
    x, y, z = p
    return (-x, -z, y)


class Solid:
    """Vertices, faces and a material name per face."""

    def __init__(self):
        self.verts, self.faces, self.materials = [], [], []

    def add(self, other, offset=(0, 0, 0)):
        base = len(self.verts)
        self.verts += [(v[0] + offset[0], v[1] + offset[1], v[2] + offset[2]) for v in other.verts]
        self.faces += [[i + base for i in f] for f in other.faces]
        self.materials += other.materials
        return self

    def face(self, indices, material):
        self.faces.append(list(indices))
        self.materials.append(material)


def _ring(center, half_w, half_h, n, squareness, axis):
    """n points round a superellipse across `axis` ("z": in x and y; "x": in z and y; "y": in x and z)."""
    points = []
    e = 2.0 / squareness
    for i in range(n):
        a = 2 * math.pi * i / n
        c, s = math.cos(a), math.sin(a)
        u = half_w * math.copysign(abs(c) ** e, c)
        v = half_h * math.copysign(abs(s) ** e, s)
        if axis == "z":
            points.append((center[0] + u, center[1] + v, center[2]))
        elif axis == "x":
            points.append((center[0], center[1] + v, center[2] + u))
        else:
            points.append((center[0] + u, center[1], center[2] + v))
    return points


def loft(sections, material, n=16, axis="z", caps=True):
    """A body through cross-sections [(centre (x, y, z), half width, half height, squareness)]
    (squareness 2: an ellipse; higher: squarer). A section of no size closes the body to a point."""
    s = Solid()
    rings = []
    for center, hw, hh, sq in sections:
        if hw <= 1e-4 and hh <= 1e-4:
            s.verts.append(tuple(center))
            rings.append([len(s.verts) - 1])
        else:
            start = len(s.verts)
            s.verts += _ring(center, hw, hh, n, sq, axis)
            rings.append(list(range(start, start + n)))
    for a, b in zip(rings, rings[1:]):
        for i in range(n):
            j = (i + 1) % n
            if len(a) == 1:
                s.face([a[0], b[i], b[j]], material)
            elif len(b) == 1:
                s.face([a[i], a[j], b[0]], material)
            else:
                s.face([a[i], a[j], b[j], b[i]], material)
    if caps:
        for r in (rings[0], rings[-1]):
            if len(r) > 1:
                s.face(r, material)
    return s


def cylinder(center, radius, length, material, axis="z", n=12, radius_end=None):
    half = length / 2
    end = radius if radius_end is None else radius_end
    k = {"x": 0, "y": 1, "z": 2}[axis]
    a, b = list(center), list(center)
    a[k] -= half
    b[k] += half
    return loft([(a, radius, radius, 2), (b, end, end, 2)], material, n=n, axis=axis)


def sphere(center, radii, material, n=12, stacks=8):
    rx, ry, rz = radii
    sections = []
    for i in range(stacks + 1):
        t = math.pi * i / stacks
        z = -math.cos(t) * rz
        r = math.sin(t)
        sections.append(((center[0], center[1], center[2] + z), rx * r, ry * r, 2))
    return loft(sections, material, n=n, caps=False)


def box(center, size, material):
    s = Solid()
    cx, cy, cz = center
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    for x in (-hx, hx):
        for y in (-hy, hy):
            for z in (-hz, hz):
                s.verts.append((cx + x, cy + y, cz + z))
    for f in ([0, 1, 3, 2], [4, 6, 7, 5], [0, 4, 5, 1], [2, 3, 7, 6], [0, 2, 6, 4], [1, 5, 7, 3]):
        s.face(f, material)
    return s


# A symmetric aerofoil round its chord (fractions of the chord from the leading
# edge, half thickness as a fraction of the thickest part).
AEROFOIL = [(0.0, 0.0), (0.04, 0.55), (0.15, 0.92), (0.3, 1.0), (0.5, 0.85), (0.75, 0.45), (1.0, 0.04)]


def _aerofoil(lead, chord, thickness, spanwise, fraction=(0.0, 1.0)):
    """The section's points (upper surface from the front, then lower from the back);
    `spanwise` "x" for wings (chord along -z), "y" for fins. `fraction` trims it to a
    part of the chord (a control surface, or the wing ahead of one)."""
    lo, hi = fraction
    foil = [lo] + [f for f, _ in AEROFOIL if lo + 1e-6 < f < hi - 1e-6] + [hi]
    half = thickness / 2
    upper = [(f, _thickness_at(f) * half) for f in foil]
    lower = [(f, -t) for f, t in reversed(upper)]
    if upper[0][1] < 1e-4:  # a sharp leading edge: one point, not two
        lower = lower[:-1]
    pts = []
    for f, t in upper + lower:
        if spanwise == "x":
            pts.append((lead[0], lead[1] + t, lead[2] - f * chord))
        else:
            pts.append((lead[0] + t, lead[1], lead[2] - f * chord))
    return pts


def _thickness_at(f):
    for (f0, t0), (f1, t1) in zip(AEROFOIL, AEROFOIL[1:]):
        if f0 <= f <= f1:
            return t0 + (t1 - t0) * (f - f0) / (f1 - f0)
    return AEROFOIL[-1][1]


def lifting_surface(stations, material, spanwise="x", fraction=(0.0, 1.0)):
    """A wing, tailplane or fin through stations [(leading edge point, chord, thickness)]."""
    s = Solid()
    rings = []
    for lead, chord, thickness in stations:
        start = len(s.verts)
        s.verts += _aerofoil(lead, chord, thickness, spanwise, fraction)
        rings.append(list(range(start, len(s.verts))))
    n = len(rings[0])
    for a, b in zip(rings, rings[1:]):
        for i in range(n):
            j = (i + 1) % n
            s.face([a[i], a[j], b[j], b[i]], material)
    s.face(rings[0], material)
    s.face(list(reversed(rings[-1])), material)
    return s


def part(name, parent, position, solid, materials, smooth_angle=40.0):
    """An object called `name` at `position` (in its parent's axes; rotations stay
    at identity, so the game can place it from its position alone) with `solid`'s
    faces, or an empty when `solid` is None."""
    if solid is None:
        obj = bpy.data.objects.new(name, None)
    else:
        mesh = bpy.data.meshes.new(name)
        bm = bmesh.new()
        verts = [bm.verts.new(to_blender(v)) for v in solid.verts]
        slots = []
        for f, mat in zip(solid.faces, solid.materials):
            try:
                face = bm.faces.new([verts[i] for i in f])
            except ValueError:  # a repeated face where a section closes to a point
                continue
            if mat not in slots:
                slots.append(mat)
            face.material_index = slots.index(mat)
        bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-5)
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
        for face in bm.faces:
            face.smooth = True
        bm.to_mesh(mesh)
        bm.free()
        for mat in slots:
            mesh.materials.append(materials[mat])
        mesh.use_auto_smooth = True
        mesh.auto_smooth_angle = math.radians(smooth_angle)
        obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    obj.location = to_blender(position)
    if parent is not None:
        obj.parent = parent
    return obj
