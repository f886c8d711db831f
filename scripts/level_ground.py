"""The height of a level's ground where the game draws it, so that props stand
on it: TerrainShape's shaping (value noise, hills, flat pads) sampled on the
TerrainCollider's grid and read between the samples as the terrain mesh is."""
import math

MASK = 0xFFFFFFFF


def _hash01(x, z, seed):
    h = (x * 374761393 + z * 668265263 + seed * 2246822519) & MASK
    h = ((h ^ (h >> 13)) * 1274126177) & MASK
    h ^= h >> 16
    return (h & 0xFFFFFF) / 0xFFFFFF


def _smooth(t):
    return t * t * (3 - 2 * t)


def _value_noise(x, z, seed):
    total = sum_ = 0.0
    amplitude = 1.0
    for octave in range(2):
        x0, z0 = math.floor(x), math.floor(z)
        fx, fz = _smooth(x - x0), _smooth(z - z0)
        a, b = _hash01(x0, z0, seed + octave), _hash01(x0 + 1, z0, seed + octave)
        c, d = _hash01(x0, z0 + 1, seed + octave), _hash01(x0 + 1, z0 + 1, seed + octave)
        ab = a + (b - a) * fx
        v = ab + ((c + (d - c) * fx) - ab) * fz
        sum_ += (v * 2 - 1) * amplitude
        total += amplitude
        amplitude *= 0.5
        x, z = x * 2, z * 2
    return sum_ / total


class Ground:
    """`shape` holds TerrainShape's fields; the grid is the collider's
    (`corner` [x, z], `size` m a side, `resolution` samples a side)."""

    def __init__(self, shape, corner, size, resolution, flat_blend=40.0):
        self.shape, self.corner, self.size, self.n, self.blend = shape, corner, size, resolution, flat_blend
        self._samples = {}

    def shaped(self, x, z):
        s = self.shape
        h = s["base_height"]
        if s["noise_amplitude"] and s["noise_scale"] > 0:
            h += s["noise_amplitude"] * _value_noise(x / s["noise_scale"], z / s["noise_scale"], s["seed"])
        for hx, hz, radius, height in s["hills"]:
            if radius > 0:
                d = math.hypot(x - hx, z - hz) / radius
                if d < 1:
                    h += height * 0.5 * (1 + math.cos(d * math.pi))
        for px, pz, half_w, half_l, top in s["flats"]:
            outside = math.hypot(max(0.0, abs(x - px) - half_w), max(0.0, abs(z - pz) - half_l))
            t = min(max(outside / self.blend, 0.0), 1.0) if self.blend > 0 else float(outside > 0)
            h = top + (h - top) * _smooth(t)
        return h

    def _sample(self, col, row):
        key = (col, row)
        if key not in self._samples:
            step = self.size / (self.n - 1)
            self._samples[key] = self.shaped(self.corner[0] + col * step, self.corner[1] + row * step)
        return self._samples[key]

    def height(self, x, z):
        """The drawn ground's height at (x, z), between the samples round it
        (the mesh's triangles may lie a little off it on a slope)."""
        step = self.size / (self.n - 1)
        u, v = (x - self.corner[0]) / step, (z - self.corner[1]) / step
        col, row = min(max(int(u), 0), self.n - 2), min(max(int(v), 0), self.n - 2)
        fu, fv = u - col, v - row
        a, b = self._sample(col, row), self._sample(col + 1, row)
        c, d = self._sample(col, row + 1), self._sample(col + 1, row + 1)
        return (a * (1 - fu) + b * fu) * (1 - fv) + (c * (1 - fu) + d * fu) * fv
