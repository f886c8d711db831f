"""Additions of our own to the menu's panels: the level cards' locks, the choice
of the next level, the refill countdown, the not-enough-cash notice, the
first-flight shortcut, the loading progress."""

import copy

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


def add_cash_notice(store_panel):
    """The not-enough-cash alert held in view for a moment (CashNotice): a
    copy of the alert's face over the alert's place, placed with it; the
    text is the alert's own, taken when it shows."""
    alert = [c for c in store_panel["children"] if c["name"] == "AlertCash"][0]
    face = copy.deepcopy(alert)
    face.update({"name": "Card", "active": False})
    face["children"][0]["components"] = [c for c in face["children"][0]["components"] if c["class"] != "UiRect"]
    face["children"][0]["components"].insert(0, {"class": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1]}})
    face["components"] = [c for c in face["components"] if c["class"] != "UiRect"]
    face["components"].insert(0, {"class": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1]}})
    panel = "Canvas/StorePanel/"
    store_panel["children"].append({"name": "CashNotice", "children": [face], "components": [
        {"class": "CashNotice", "fields": {"alert": panel + "AlertCash", "alert_text": panel + "AlertCash/Text",
                                           "card": panel + "CashNotice/Card", "text": panel + "CashNotice/Card/Text",
                                           "hold": 2.5, "fade": 0.5}}]})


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


# The tallest top banner (the adaptive one) and a margin, in reference pixels.
TOP_BANNER = 90


def add_banner_safe_area(canvas, page, paths, top=TOP_BANNER, name="BannerSafeArea"):
    """Moves a page's top row below the top banner while one may show
    (BannerSafeArea); `paths` are under the page. An element placed only by
    its children gets a rectangle that fills its parent, to be moved whole."""
    page_object = [c for c in canvas["children"] if c["name"] == page][0]
    for path in paths:
        element = page_object
        for part in path.split("/"):
            element = [c for c in element["children"] if c["name"] == part][0]
        components = element.setdefault("components", [])
        if not any(c["class"] == "UiRect" for c in components):
            components.insert(0, {"class": "UiRect", "fields": {}})
    page_object["children"].append({"name": name, "components": [
        {"class": "BannerSafeArea", "fields": {
            "top": top, "elements": ["Canvas/%s/%s" % (page, path) for path in paths]}}]})


def keep_top_rows_clear(canvas):
    """The balances and titles of the menu's pages stay in view under a top banner."""
    balances = ["CashBadge", "Cash", "LifeBadge", "LifeCash"]
    add_banner_safe_area(canvas, "MainPage", balances + ["AddCash", "AddLife"])
    # The title goes down less, under the balances' row but clear of the play button.
    add_banner_safe_area(canvas, "MainPage", ["Title", "Tagline"], top=50, name="BannerSafeAreaTitle")
    for page in ["StorePanel", "LevelsPanel"]:
        add_banner_safe_area(canvas, page, balances + ["Title"])
