"""A small model for the loader's tests: a textured box with a glowing lamp as its child."""
import bpy

from materials import material
from shapes import box, part


def build():
    # A 2 x 2 texture: red, green / blue, white (rows from the bottom, as Blender stores them).
    image = bpy.data.images.new("checker", 2, 2)
    image.pixels = [1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1]
    image.pack()
    textured = material("textured", (1, 1, 1))
    nodes = textured.node_tree.nodes
    tex = nodes.new("ShaderNodeTexImage")
    tex.image = image
    tex.interpolation = "Closest"
    textured.node_tree.links.new(tex.outputs["Color"], nodes["Principled BSDF"].inputs["Base Color"])
    materials = {"textured": textured, "lamp": material("lamp", (1, 0.5, 0), emission=(1, 0.5, 0))}
    base = part("Base", None, (0, 0, 0), box((0, 0, 0), (2, 1, 1), "textured"), materials)
    # Each corner samples the middle of one texel: as the game sees it, the top
    # face is blue (x > 0) and white (x < 0), the bottom red and green.
    uv = base.data.uv_layers.new(name="UVMap")
    for loop in base.data.loops:
        co = base.data.vertices[loop.vertex_index].co
        uv.data[loop.index].uv = (0.25 if co.x < 0 else 0.75, 0.25 if co.z < 0 else 0.75)
    part("Lamp", base, (0.5, 1.5, -2), box((0, 0, 0), (0.2, 0.2, 0.2), "lamp"), materials)
