"""Run by scripts/make_models inside Blender (background mode): builds each
model in an empty scene and exports it as glTF binary.

Arguments after "--": the models directory and the test fixtures' directory.
"""
import importlib.machinery
import os
import sys

import bpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, SCRIPTS)

import aircraft  # noqa: E402
import airfield  # noqa: E402
import aircraft_looks  # noqa: E402
import buildings  # noqa: E402
import fixtures  # noqa: E402
import landmarks  # noqa: E402
from materials import make_materials  # noqa: E402



def levels_script():
    """scripts/make_levels: the store's aircraft table (span, length, wing height,
    colours) and where the templates hinge the wings and gear."""
    return importlib.machinery.SourceFileLoader("make_levels", os.path.join(SCRIPTS, "make_levels")).load_module()


def empty_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def export(path):
    # Modifiers applied; no cameras, lights or animation: the game moves the parts.
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_apply=True, export_yup=True,
                              export_cameras=False, export_lights=False, export_animations=False,
                              export_colors=True, export_extras=False)


def main():
    content, fixture_dir = sys.argv[sys.argv.index("--") + 1:][:2]
    made = []
    levels = levels_script()
    for spec, model, file in zip(levels.AIRCRAFT, aircraft.MODELS, aircraft_looks.MODEL_NAMES):
        empty_scene()
        aircraft.build(spec, model, make_materials(spec), levels)
        name = file + ".glb"
        export(os.path.join(content, name))
        made.append(name)
    for name, build in {**buildings.BUILDINGS, **landmarks.LANDMARKS, **airfield.FIXTURES}.items():
        empty_scene()
        build({**buildings.building_materials(), **landmarks.landmark_materials(), **airfield.airfield_materials()})
        export(os.path.join(content, name + ".glb"))
        made.append(name + ".glb")
    empty_scene()
    fixtures.build()
    export(os.path.join(fixture_dir, "textured_part.glb"))
    print("make_models: " + ", ".join(made))


main()
