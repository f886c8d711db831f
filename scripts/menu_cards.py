"""Additions to the level selection's cards."""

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
