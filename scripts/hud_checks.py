"""Checks of the level HUD that the generated flight scenarios make: what a
player reads on it at a moment of the flight."""


def rings_passed(passed, total):
    """The ring counter after `passed` of the route's `total` rings."""
    return {"expect": {"object:HUD/GamePlay/RingCounter.text": "RING %d / %d" % (passed, total)}}


def coach_says(spec, text):
    """The first flight's prompt at this moment; only demo levels coach."""
    if not spec.get("demo"):
        return []
    return [{"expect": {"object:HUD/GamePlay/Coach/Card/Text.text": text}}]
