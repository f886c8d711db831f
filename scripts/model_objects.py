"""Scene objects from the models in content/models/ (made by scripts/make_models):
one object a node of the model's glTF binary, at the node's place, drawing
the node's faces with a ModelRenderer. Imported by the scripts that write scenes."""
import json
import os
import struct

MODELS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "models")


def read_nodes(model):
    """The nodes of content/models/<model>.glb by index ({"name", "translation", "children", "mesh"}) and its roots."""
    with open(os.path.join(MODELS_DIR, model + ".glb"), "rb") as f:
        data = f.read()
    magic, _, _ = struct.unpack_from("<4sII", data, 0)
    length, kind = struct.unpack_from("<I4s", data, 12)
    if magic != b"glTF" or kind != b"JSON":
        raise ValueError("%s.glb is not a glTF binary" % model)
    doc = json.loads(data[20:20 + length])
    return doc["nodes"], doc["scenes"][doc.get("scene", 0)]["nodes"]


def _position(node):
    # glTF is right-handed: the game's x is mirrored.
    x, y, z = node.get("translation", [0, 0, 0])
    return [round(-x, 4), round(y, 4), round(z, 4)]


def _object(model, nodes, index, decorate):
    node = nodes[index]
    o = {"name": node["name"], "position": _position(node)}
    components = []
    if "mesh" in node:
        components.append({"class": "ModelRenderer", "fields": {"model": model, "node": node["name"]}})
    if components:
        o["components"] = components
    children = [_object(model, nodes, c, decorate) for c in node.get("children", [])]
    if children:
        o["children"] = sorted(children, key=lambda c: c["name"])
    decorate(o)
    return o


def model_roots(model, decorate=lambda o: None):
    """The model's root objects by name; `decorate(object)` may add to each object made."""
    nodes, roots = read_nodes(model)
    return {nodes[r]["name"]: _object(model, nodes, r, decorate) for r in roots}


def _for_place(lit, reach):
    """Keeps a part's ...Night twin on lit levels and its ...Day twin otherwise;
    with a `reach` (m), each part is drawn only within it."""
    unwanted = "Day" if lit else "Night"

    def decorate(o):
        if "children" in o:
            o["children"] = [c for c in o["children"] if not c["name"].endswith(unwanted)]
        if reach:
            for c in o.get("components", []):
                c["fields"]["max_distance"] = reach
    return decorate


def placed(model, name=None, position=(0, 0, 0), euler=(0, 0, 0), scale=None, lit=False, reach=0):
    """The model's root object (the one called `name`, or its only one) standing at `position`,
    lit or not, drawn within `reach` (m; 0: at any distance)."""
    roots = model_roots(model, _for_place(lit, reach))
    o = roots[name] if name else next(iter(roots.values()))
    o["position"] = list(position)
    o["euler"] = list(euler)
    if scale is not None:
        o["scale"] = [scale] * 3
    return o
