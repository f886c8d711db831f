"""How a level's opening sequence is shown to the player."""

# The bird strike's camera, in the sequence's frame (the aircraft's start):
# low behind the aircraft, looking past it up the runway at the gull coming in.
GULL_CAMERA = {"position": (4, 3.5, -10), "euler": (6, -12, 0)}


def bird_strike_caption():
    """A caption over the bird-strike sequence, gone with the sequence."""
    return {"name": "Caption", "components": [
        {"class": "UiRect", "fields": {"anchor_min": [0.5, 1], "anchor_max": [0.5, 1],
                                       "offset_min": [-420, -150], "offset_max": [420, -70]}},
        {"class": "Image", "fields": {"sprite": "panel_strip"}}],
        "children": [{"name": "Text", "components": [
            {"class": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1]}},
            {"class": "Label", "fields": {"text": "BIRD STRIKE!\nA gull is heading for your aircraft", "font_size": 26}},
            {"class": "TextStyle", "fields": {"bold": True, "color": [1.0, 0.85, 0.3, 1]}}]}]}
