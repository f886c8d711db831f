"""The flight's story on the level's complete and failed dialogs: a chart of
height, speed and fuel over the run (FlightStory, LineChart) at the bottom of
the screen, with a legend and a summary line above it."""

CHART = "HUD/FlightChart"
LEGEND = [("HEIGHT", [0.45, 0.78, 1.0, 1]), ("SPEED", [1.0, 0.84, 0.3, 1]), ("FUEL", [0.4, 0.9, 0.45, 1])]


def _label(name, text, lo, hi, size, color, align):
    return {"name": name, "components": [
        {"class": "UiRect", "fields": {"anchor_min": [0, 1], "anchor_max": [0, 1], "offset_min": lo, "offset_max": hi}},
        {"class": "Label", "fields": {"text": text, "font_size": size}},
        {"class": "TextStyle", "fields": {"color": color, "align": align}}]}


def hud_children():
    """The chart, a child of the HUD: hidden until a dialog shows it."""
    legend = [_label("Legend%s" % text.title(), text, [360 + 80 * i, 2], [436 + 80 * i, 26], 15, color, "right")
              for i, (text, color) in enumerate(LEGEND)]
    return [{"name": "FlightChart", "active": False, "components": [
        {"class": "UiRect", "fields": {"anchor_min": [0.5, 0], "anchor_max": [0.5, 0],
                                       "offset_min": [-300, 12], "offset_max": [300, 122]}},
        {"class": "Image", "fields": {"color": [0.05, 0.09, 0.2, 0.85]}},
        {"class": "LineChart", "fields": {"line_width": 2.5, "mark_width": 2, "margin": [10, 8]}},
        # Beside the medium rectangle in the corner where the two would meet (a 4:3 screen).
        {"class": "RectangleAdClearance", "fields": {"margin": 12}}],
        "children": [_label("Summary", "", [4, 2], [360, 26], 16, [1, 1, 1, 1], "left")] + legend + [_replay_button()]}]


def _replay_button():
    """Plays the run back in a window of its own (the window mode only)."""
    return {"name": "ReplayButton", "components": [
        {"class": "UiRect", "fields": {"anchor_min": [1, 0], "anchor_max": [1, 0],
                                       "offset_min": [12, 30], "offset_max": [132, 80]}},
        {"class": "Image", "fields": {"sprite": "button", "color": [0.16, 0.45, 0.88, 1]}},
        {"class": "Button", "fields": {"on_click": [{"target": "/FlightStory", "call": "FlightStory.replay"}]}}],
        "children": [{"name": "Caption", "components": [
            {"class": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1]}},
            {"class": "Label", "fields": {"text": "REPLAY", "font_size": 22}},
            {"class": "TextStyle", "fields": {"bold": True}}]}]}


def story_object():
    """The component that samples the flight and fills the chart."""
    return {"name": "FlightStory", "components": [{"class": "FlightStory", "fields": {
        "chart": CHART, "summary": CHART + "/Summary",
        "completeDialogue": "HUD/CompleteDialogue", "failedDialogue": "HUD/FailedDialogue"}}]}
