"""The aircraft's looks in their templates: objects that take the tree of
content/models/<name>.glb (made by scripts/make_models) one node to one
object, each drawing its node's faces, with the components that move the
parts: control surfaces and the cockpit's yoke with the stick, the propeller
turning and blurring into a disc at speed.

Imported by scripts/make_levels; the aircraft are in the store's order.
"""
from model_objects import model_roots

# content/models/<name>.glb of each aircraft, in the store's order.
MODEL_NAMES = ["sparrow", "kestrel", "heron", "albatross"]

# Degrees each surface turns at full stick (right, up), about its hinge
# (its local x; the rudder's local y). The right aileron rises for a roll to
# the right; the elevator's trailing edge drops as the stick goes forward.
SURFACES = {
    "AileronLeft": {"roll": -18, "pitch": 0, "axis": [1, 0, 0]},
    "AileronRight": {"roll": 18, "pitch": 0, "axis": [1, 0, 0]},
    "Elevator": {"roll": 0, "pitch": -20, "axis": [1, 0, 0]},
    "Rudder": {"roll": -15, "pitch": 0, "axis": [0, 1, 0]},
}
YOKE = {"MaxPitchTranslationMeters": 0.08, "MaxRollDeflectionDegrees": 40, "PitchAxis": [0, 0, 1], "RollAxis": [0, 0, 1]}
# The cockpit's insides are drawn only for a camera this near (m): from the
# pilot's seat, not from the chase camera.
COCKPIT = ("Panel", "Seat", "Yoke")
COCKPIT_SEEN_WITHIN = 5
PROPELLER_SPEED = 25  # degrees a frame
BLUR_SPEED = 8  # m/s over the ground above which the blades show as a disc


def _roots(index, poses=None):
    poses = poses or {}

    def decorate(o):
        name = o["name"]
        o.update(poses.get(name, {}))
        components = o.setdefault("components", [])
        if name in SURFACES:
            components.append({"class": "ControlSurface", "fields": dict(SURFACES[name])})
        if name in COCKPIT:
            components[0]["fields"]["max_distance"] = COCKPIT_SEEN_WITHIN
        if name == "Yoke":
            components.append({"class": "Yoke", "fields": dict(YOKE)})
        if name == "Propeller":
            components += [{"class": "RotateProperller", "fields": {"speed": PROPELLER_SPEED}},
                           {"class": "PropellerBlur", "fields": {"blades": "Blades", "disc": "Disc", "blur_speed": BLUR_SPEED}}]
        if name == "Disc":
            o["active"] = False  # the blades show until the aircraft is moving
        if not components:
            del o["components"]
    return model_roots(MODEL_NAMES[index], decorate)


def body_parts(index, poses=None):
    """The children of aircraft `index`'s "Body" (fuselage, wings, tail, gear, cockpit);
    `poses` adds fields to objects by name ({"WingLeft": {"euler": [0, -85, 0]}})."""
    return _roots(index, poses)["Body"]["children"]


def propeller(index):
    """The aircraft's "Propeller" object, or none for a jet (a list of zero or one)."""
    p = _roots(index).get("Propeller")
    return [p] if p else []


def cockpit_eye(index):
    """Where the cockpit camera sits in the aircraft (m): the model's "Eye"."""
    for part in body_parts(index):
        if part["name"] == "Eye":
            return part["position"]
    raise ValueError("%s.glb has no Eye" % MODEL_NAMES[index])
