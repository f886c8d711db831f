"""The aircraft's looks in their templates: objects that take the tree of
content/models/<name>.glb (made by scripts/make_models) one node to one
object, each drawing its node's faces, with the components that move the
parts: control surfaces and the cockpit's yoke with the stick, the cockpit's
instruments with the flight, the propeller turning and blurring into a disc
at speed.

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
YOKE = {"MaxPitchTranslationMeters": 0.08, "MaxRollDeflectionDegrees": 25, "PitchAxis": [0, 0, 1], "RollAxis": [0, 0, 1]}
# The cockpit's insides (everything under the "Eye") are drawn only for a
# camera this near (m): from the pilot's seat, not from the chase camera.
COCKPIT_SEEN_WITHIN = 5
# The cockpit camera's vertical field of view (degrees) and the screen its
# instruments are laid out for (px).
COCKPIT_FIELD_OF_VIEW = 60
COCKPIT_SCREEN = (1280, 720)
# The instruments on the panel: each a node of the models with its needle (or
# the attitude indicator's horizon card) as a child, where its centre shows
# from the eye (px from the top left of COCKPIT_SCREEN: between the HUD's
# throttle on the left, its stick and buttons on the right, its gauges above
# and the yoke below) and its diameter there (px).
INSTRUMENTS = {
    "Fuel": {"needle": "FuelNeedle", "at": (330, 485), "diameter": 96},
    "Airspeed": {"needle": "AirspeedNeedle", "at": (490, 485), "diameter": 116},
    "Attitude": {"needle": "AttitudeCard", "at": (640, 485), "diameter": 116},
    "Altimeter": {"needle": "AltimeterNeedle", "at": (790, 485), "diameter": 116},
}
# The dials' scales, drawn on the faces by scripts/models and turned by the
# FlightInstruments component: needles turn clockwise from their zero, at
# (clockwise from twelve o'clock) ZERO degrees.
SCALES = {
    "airspeed_degrees_per_kmh": 1.0, "airspeed_max_kmh": 300,  # the HUD's km/h
    "altimeter_degrees_per_metre": 1.8,  # a turn each 200 m
    "fuel_sweep_degrees": 90,  # empty to full
    "attitude_metres_per_degree": 0.0005, "attitude_max_travel": 0.006,  # the card's travel with pitch (m)
}
ZERO = {"Airspeed": 0, "Altimeter": 0, "Fuel": -45}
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
        if name == "Eye":
            _seen_close(o)
        if name == "Panel":
            components.append({"class": "FlightInstruments", "fields": _instrument_fields()})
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


def _seen_close(o):
    for c in o.get("components", []):
        if c["class"] == "ModelRenderer":
            c["fields"]["max_distance"] = COCKPIT_SEEN_WITHIN
    for child in o.get("children", []):
        _seen_close(child)


def _instrument_fields():
    """The panel's FlightInstruments: the needles by their paths in the aircraft's template."""
    fields = {"aircraft": "."}
    for name, dial in INSTRUMENTS.items():
        field = "attitude_card" if name == "Attitude" else name.lower() + "_needle"
        fields[field] = "Body/Eye/Panel/%s/%s" % (name, dial["needle"])
    return {**fields, **SCALES}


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
