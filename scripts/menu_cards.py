"""Additions of our own to the menu's panels: the level cards' locks, the choice
of the next level, the refill countdown, the first-flight shortcut, the loading progress."""

LOCK_SIZE = 64


def add_card_lock(card, level, path):
    """A lock in the card's upper-right corner, shown while its level cannot
    be started (LevelCardLock); `path` is the card's path in the scene."""
    half = LOCK_SIZE / 2
    lock = {"name": "Lock", "active": False, "components": [
        {"class": "UiRect", "fields": {"anchor_min": [1, 1], "anchor_max": [1, 1],
                                       "offset_min": [-half - 14, -half - 14], "offset_max": [half - 14, half - 14]}},
        {"class": "Image", "fields": {"sprite": "lock"}}]}
    card["children"].append(lock)
    card["components"].append({"class": "LevelCardLock", "fields": {"level": level, "lock": path + "/Lock"}})


def add_next_level_choice(levels_panel):
    """Back from a level, the selection opens on the level to fly next (NextLevelChoice)."""
    levels_panel["components"].append({"class": "NextLevelChoice",
                                       "fields": {"carousel": "Canvas/LevelsPanel/Carousel"}})


def add_refill_countdown(life_dialog):
    """A line under the life-cash dialog's text: the time to the next refill,
    or that one is ready (RefillCountdown)."""
    life_dialog["children"].append({"name": "NextRefill", "components": [
        {"class": "UiRect", "fields": {"anchor_min": [0.5, 0.5], "anchor_max": [0.5, 0.5],
                                       "offset_min": [-340, -66], "offset_max": [340, -30]}},
        {"class": "Label", "fields": {"text": "", "font_size": 22}},
        {"class": "TextStyle", "fields": {"color": [1.0, 0.85, 0.3, 1], "bold": True}},
        {"class": "RefillCountdown"}]})


def add_first_flight_button(main_page, menu, green):
    """One press to the first level for a new player (FirstFlightOffer): level 1
    chosen, then started as the selection's start control does."""
    main_page["children"].append({"name": "FirstFlight", "components": [
        {"class": "UiRect", "fields": {"anchor_min": [1, 0], "anchor_max": [1, 0],
                                       "offset_min": [-430, 70], "offset_max": [-70, 154]}},
        {"class": "Image", "fields": {"sprite": "button", "color": green}},
        {"class": "Button", "fields": {"on_click": [{"target": menu, "call": "Menu_Manager.level1_Button"},
                                                    {"target": menu, "call": "Menu_Manager.load_level"}]}},
        {"class": "FirstFlightOffer"}],
        "children": [
            {"name": "Caption", "components": [
                {"class": "UiRect", "fields": {"anchor_min": [0, 1], "anchor_max": [1, 1],
                                               "offset_min": [0, 4], "offset_max": [0, 34]}},
                {"class": "Label", "fields": {"text": "NEW HERE?", "font_size": 20}},
                {"class": "TextStyle", "fields": {"bold": True, "color": [0.7, 0.82, 1.0, 1]}}]},
            {"name": "Text", "components": [
                {"class": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1]}},
                {"class": "Label", "fields": {"text": "FIRST FLIGHT", "font_size": 34}},
                {"class": "TextStyle", "fields": {"bold": True}}]}]})


def add_loading_progress(loading, seconds):
    """A ring round the loading propeller that fills over the `seconds` the
    level takes to start (TimedProgress)."""
    loading["children"].append({"name": "Progress", "components": [
        {"class": "UiRect", "fields": {"anchor_min": [0.5, 0.5], "anchor_max": [0.5, 0.5],
                                       "offset_min": [-105, -65], "offset_max": [105, 145]}},
        {"class": "Image", "fields": {"sprite": "circle", "fill_method": "radial360", "fill": 0}},
        {"class": "TimedProgress", "fields": {"seconds": seconds}}]})
