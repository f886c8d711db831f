"""The level table (content/levels.json) as the content generators read it:
one row per level, in order, with its scene, entry price, menu name and
objective. A missing or bad table stops the generator with one line naming
the file and the fault."""
import json
import os
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
PATH = os.path.join("content", "levels.json")
MEMBERS = {"scene": (str, "the scene's name"), "entry_price": (int, "a whole amount of life cash"),
           "name": (str, "the name on its menu card"), "objective": (str, "its objective text")}


def read():
    try:
        with open(os.path.join(REPO, PATH)) as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        sys.exit("%s: %s" % (PATH, e))
    if not isinstance(doc, dict) or not isinstance(doc.get("levels"), list) or not doc["levels"]:
        sys.exit('%s: /: expected {"levels": [{"scene": ..., "entry_price": ..., ...}, ...]}' % PATH)
    for i, row in enumerate(doc["levels"]):
        for member, (kind, what) in MEMBERS.items():
            if not isinstance(row, dict) or not isinstance(row.get(member), kind) or isinstance(row.get(member), bool):
                sys.exit("%s: /levels/%d/%s: expected %s" % (PATH, i, member, what))
    return doc["levels"]


def output_root():
    """The folder the generator writes into as if it were the repository
    (its first argument; the repository itself when there is none)."""
    return os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else REPO
