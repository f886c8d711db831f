"""The models' materials: Principled BSDF settings the glTF exporter writes as
base colour, metal and roughness, emission (lamps) and blending (glass)."""
import bpy


def material(name, color, metallic=0.0, roughness=0.6, emission=None, alpha=1.0, double_sided=False):
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*color[:3], 1.0)
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Roughness"].default_value = roughness
    if emission:
        bsdf.inputs["Emission"].default_value = (*emission, 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        m.blend_method = "BLEND"
    m.use_backface_culling = not double_sided
    return m


def make_materials(spec):
    """By the names the models' solids use; paint and trim in the aircraft's colours."""
    return {
        # One-sided: from the cockpit, inside the fuselage, the view ahead is through it.
        "paint": material("paint", spec["color"], roughness=0.35),
        "trim": material("trim", spec["trim"], roughness=0.4),
        # Seen from outside only: its near side, and nothing from the cockpit.
        "glass": material("glass", (0.6, 0.75, 0.86), roughness=0.05, alpha=0.25),
        "window": material("window", (0.1, 0.14, 0.2), roughness=0.1),
        "disc": material("disc", (0.3, 0.3, 0.32), alpha=0.2, double_sided=True),
        "dark": material("dark", (0.08, 0.08, 0.09), roughness=0.5),
        "metal": material("metal", (0.62, 0.64, 0.67), metallic=0.8, roughness=0.35),
        "tyre": material("tyre", (0.05, 0.05, 0.05), roughness=0.9),
        # The cockpit, mostly in the shade of its roof: light enough to read as shapes.
        "panel_face": material("panel_face", (0.85, 0.84, 0.8), roughness=0.8),
        "panel_jet": material("panel_jet", (0.5, 0.56, 0.66), roughness=0.8),
        "coaming": material("coaming", (0.3, 0.3, 0.33), roughness=0.9),
        "yoke": material("yoke", (0.4, 0.4, 0.42), roughness=0.6),
        "switch": material("switch", (0.85, 0.85, 0.85), roughness=0.4),
        "bezel": material("bezel", (0.1, 0.1, 0.11), roughness=0.5),
        # Backlit instrument faces, readable in any light; flat, so seen from either side.
        "dial_face": material("dial_face", (0.05, 0.05, 0.06), emission=(0.05, 0.05, 0.06), double_sided=True),
        "scale": material("scale", (0.95, 0.95, 0.92), emission=(0.95, 0.95, 0.92), double_sided=True),
        "needle": material("needle", (1, 1, 1), emission=(1, 1, 1), double_sided=True),
        "arc_green": material("arc_green", (0.1, 0.8, 0.25), emission=(0.1, 0.8, 0.25), double_sided=True),
        "arc_yellow": material("arc_yellow", (1, 0.75, 0.1), emission=(1, 0.75, 0.1), double_sided=True),
        "arc_red": material("arc_red", (0.95, 0.12, 0.1), emission=(0.95, 0.12, 0.1), double_sided=True),
        "sky": material("sky", (0.2, 0.5, 0.9), emission=(0.2, 0.5, 0.9), double_sided=True),
        "ground": material("ground", (0.55, 0.32, 0.14), emission=(0.55, 0.32, 0.14), double_sided=True),
        "seat": material("seat", (0.35, 0.22, 0.15), roughness=0.9),
        "light_red": material("light_red", (1, 0.1, 0.08), emission=(1, 0.1, 0.08)),
        "light_green": material("light_green", (0.1, 1, 0.3), emission=(0.1, 1, 0.3)),
        "light_white": material("light_white", (1, 1, 0.92), emission=(1, 1, 0.92)),
    }
