"""The ghost of the level's best run (GhostFlight): a see-through aircraft
shape, hidden until a stored run gives it a track, and the ahead / behind
read-out shown at the rings, under the coach's card."""

GHOST_COLOR = [0.85, 0.93, 1.0, 0.35]


def _part(name, size, center):
    return {"name": name, "position": center,
            "components": [{"class": "MeshRenderer", "fields": {"shape": "box", "size": size, "color": GHOST_COLOR}}]}


def hud_children():
    return [{"name": "GhostReadout", "active": False, "components": [
        {"class": "UiRect", "fields": {"anchor_min": [0.5, 1], "anchor_max": [0.5, 1],
                                       "offset_min": [-150, -232], "offset_max": [150, -196]}},
        {"class": "Label", "fields": {"text": "", "font_size": 28}},
        {"class": "TextStyle", "fields": {"bold": True, "align": "center"}}]}]


def objects():
    ghost = {"name": "Ghost", "active": False, "children": [
        _part("Body", [1.0, 1.0, 7.0], [0, 0.6, 0]),
        _part("Wings", [9.0, 0.15, 1.6], [0, 0.6, 0.6]),
        _part("Tail", [3.2, 0.12, 0.9], [0, 0.8, -3.0]),
        _part("Fin", [0.12, 1.3, 1.0], [0, 1.4, -3.0])]}
    flight = {"name": "GhostFlight", "components": [{"class": "GhostFlight", "fields": {
        "ghost": "Ghost", "readout": "HUD/GhostReadout"}}]}
    return [ghost, flight]
