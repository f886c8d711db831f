"""The settings page of our own (content/templates/settings_page.json): the
graphics preset, the window, the volumes and the stick, one row a setting
(SettingRow), shown over the menu's settings panel or over a level's pause
dialog (SettingsPage); and under it the page of key bindings (KeysPage), a
row an action of the desktop controls (KeyBindingRow). make_menu writes the
template and opens it from the settings panel; the level HUD opens it from
its pause dialog.

The actions, their names and captions, are read from their one table in the
game's code (game/common/key_bindings.h, `actions`).

The helpers of make_menu come in as `ui` (label, button, image, style, place,
place_button, fill and the colours), so that the page looks like the menu's
own cards."""
import json
import os
import re
import sys

import level_table

TEMPLATE = "templates/settings_page.json"
ROOT = "Settings"
# Rows by column: (object name, caption, preference key, step).
COLUMNS = [
    ("PICTURE", [("Graphics", "GRAPHICS", "graphics_preset", 1), ("Display", "DISPLAY", "window_mode", 1),
                 ("WindowSize", "WINDOW SIZE", "window_size", 1)]),
    ("SOUND", [("Master", "MASTER VOLUME", "master_volume", 10), ("Music", "MUSIC VOLUME", "music_volume", 10),
               ("Effects", "EFFECTS VOLUME", "effects_volume", 10)]),
    ("CONTROLS", [("Sensitivity", "STICK SENSITIVITY", "stick_sensitivity", 10),
                  ("InvertPitch", "INVERT PITCH", "invert_pitch", 1)]),
]
CARD = (1040, 640)
ROW = (470, 58)
# Where each column's heading sits on the card (centre x, top y), in pixels from the card's centre.
COLUMN_AT = [(-255, 190), (255, 190), (-255, -60)]
KEYS_AT = (255, -60)  # the way to the key bindings, under SOUND

KEY_TABLE = os.path.join("game", "common", "key_bindings.h")
KEY_ROW = (470, 52)
KEY_CELL = (120, 42)
KEY_CELLS_X = [-195, -70]  # each key's cell from the row's right end
KEY_COLOR = [0.22, 0.32, 0.52, 1]


def key_actions():
    """(name, caption) of each action of the key bindings, in the table's order."""
    try:
        with open(os.path.join(level_table.REPO, KEY_TABLE)) as f:
            text = f.read()
    except OSError as e:
        sys.exit("%s: %s" % (KEY_TABLE, e))
    table = re.search(r"KeyAction actions\[\] = \{\n(.*?)\n\};", text, re.S)
    rows = re.findall(r'^\s*\{"([a-z_]+)", "([^"]+)",', table.group(1), re.M) if table else []
    if not rows:
        sys.exit("%s: no rows {\"name\", \"CAPTION\", ...} in `KeyAction actions[] = {...};`" % KEY_TABLE)
    return rows


def row_name(action):
    return "".join(word.title() for word in action.split("_"))


def row(ui, name, caption, key, step):
    path = "Page/Rows/" + name
    return {"name": name, "components": [
        {"class": "SettingRow", "fields": {"key": key, "step": step, "value": path + "/Value"}}],
        "children": [
            ui.image("Strip", "panel_strip"),
            ui.label("Caption", caption, 19, look=ui.style(ui.CAPTION, "left", True)),
            ui.button("Previous", path, "SettingRow.previous", text="<", sprite="round_button", size=28),
            ui.label("Value", "", 22, look=ui.style(align=None, bold=True)),
            ui.button("Next", path, "SettingRow.next", text=">", sprite="round_button", size=28)]}


def key_row(ui, action, caption):
    path = "Keys/Rows/" + row_name(action)
    cells = [ui.button("Key%d" % (slot + 1), "Keys", "KeysPage.choose", [action, slot], text=" ", color=KEY_COLOR,
                       size=18) for slot in range(2)]
    return {"name": row_name(action), "components": [
        {"class": "KeyBindingRow", "fields": {"action": action, "keys": [path + "/Key1/Text", path + "/Key2/Text"]}}],
        "children": [ui.image("Strip", "panel_strip"),
                     ui.label("Caption", caption, 19, look=ui.style(ui.CAPTION, "left", True))] + cells}


def keys_page(ui):
    return {"name": "Keys", "active": False,
            "components": [{"class": "KeysPage", "fields": {"status": "Keys/Status"}}],
            "children": [
                ui.image("Shade", "", color=[0.0, 0.02, 0.06, 0.55]),
                ui.image("Card", "panel"),
                ui.label("Title", "KEYS", 48, look=ui.style(bold=True)),
                {"name": "Headings", "children": [
                    ui.label("%s%d" % (what, column), text, 16, look=ui.style(ui.PRICE, None, True))
                    for column in range(2) for what, text in [("Key", "KEY"), ("Second", "SECOND KEY")]]},
                {"name": "Rows", "children": [key_row(ui, *a) for a in key_actions()]},
                ui.label("Status", "", 18, look=ui.style(ui.CAPTION)),
                ui.button("Reset", "Keys", "KeysPage.reset_keys", text="RESET KEYS", color=ui.GOLD),
                ui.button("Back", ".", "SettingsPage.close_keys", text="BACK")]}


def page(ui):
    rows = []
    headings = []
    for heading, members in COLUMNS:
        headings.append(ui.label(heading.title(), heading, 18, look=ui.style(ui.PRICE, "left", True)))
        rows += [row(ui, *m) for m in members]
    headings.append(ui.label("Keyboard", "KEYBOARD", 18, look=ui.style(ui.PRICE, "left", True)))
    rows.append({"name": "Keys", "children": [
        ui.image("Strip", "panel_strip"),
        ui.label("Caption", "KEY BINDINGS", 19, look=ui.style(ui.CAPTION, "left", True)),
        ui.button("Change", ".", "SettingsPage.open_keys", text="CHANGE", size=20)]})
    settings = {"name": ROOT, "generated_by": "scripts/make_menu",
                "components": [{"class": "SettingsPage", "fields": {"page": "Page", "keys": "Keys"}}],
                "children": [{"name": "Page", "active": False, "children": [
                    ui.image("Shade", "", color=[0.0, 0.02, 0.06, 0.55]),
                    ui.image("Card", "panel"),
                    ui.label("Title", "SETTINGS", 48, look=ui.style(bold=True)),
                    {"name": "Headings", "children": headings},
                    {"name": "Rows", "children": rows},
                    ui.label("Note", "Changes are kept at once.", 18, look=ui.style(ui.CAPTION)),
                    ui.button("Back", ".", "SettingsPage.close", text="BACK")]},
                    keys_page(ui)]}
    lay_out_keys(ui, settings)
    return lay_out(ui, settings)


def lay_out_card(ui, settings, page_name):
    """A page of the settings: its shade over the screen, its card in the
    middle and the title at the card's top."""
    w, h = CARD
    ui.fill(settings, page_name)
    ui.fill(settings, page_name + "/Shade")
    ui.place(settings, page_name + "/Card", 0.5, 0.5, w, h)
    ui.place(settings, page_name + "/Title", 0.5, 0.5, 600, 60, 0, h / 2 - 55)


def lay_out(ui, settings):
    _, h = CARD
    lay_out_card(ui, settings, "Page")
    rw, rh = ROW
    for (heading, members), (x, top) in zip(COLUMNS, COLUMN_AT):
        ui.place(settings, "Page/Headings/" + heading.title(), 0.5, 0.5, rw, 24, x, top)
        for k, (name, _, _, _) in enumerate(members):
            path = "Page/Rows/" + name
            ui.place(settings, path, 0.5, 0.5, rw, rh, x, top - 45 - k * (rh + 10))
            ui.fill(settings, path + "/Strip")
            ui.place(settings, path + "/Caption", 0, 0.5, 210, 26, 20 + 105, 0)
            ui.place_button(settings, path + "/Previous", 1, 0.5, 44, 44, -205, 0)
            ui.place(settings, path + "/Value", 1, 0.5, 126, 30, -120, 0)
            ui.place_button(settings, path + "/Next", 1, 0.5, 44, 44, -32, 0)
    x, top = KEYS_AT
    ui.place(settings, "Page/Headings/Keyboard", 0.5, 0.5, rw, 24, x, top)
    ui.place(settings, "Page/Rows/Keys", 0.5, 0.5, rw, rh, x, top - 45)
    ui.fill(settings, "Page/Rows/Keys/Strip")
    ui.place(settings, "Page/Rows/Keys/Caption", 0, 0.5, 210, 26, 20 + 105, 0)
    ui.place_button(settings, "Page/Rows/Keys/Change", 1, 0.5, 170, 44, -95, 0)
    ui.place(settings, "Page/Note", 0.5, 0.5, 400, 24, 255, -180)
    ui.place_button(settings, "Page/Back", 0.5, 0.5, 220, 64, 0, -h / 2 + 60)
    return settings


def lay_out_keys(ui, settings):
    """Two columns of rows, the first half of the actions on the left."""
    _, h = CARD
    lay_out_card(ui, settings, "Keys")
    actions = key_actions()
    per_column = (len(actions) + 1) // 2
    rw, rh = KEY_ROW
    cw, ch = KEY_CELL
    for column, x in enumerate([-255, 255]):
        for what, dx in [("Key", KEY_CELLS_X[0]), ("Second", KEY_CELLS_X[1])]:
            ui.place(settings, "Keys/Headings/%s%d" % (what, column), 0.5, 0.5, cw + 10, 20, x + rw / 2 + dx, 200)
    for k, (action, _) in enumerate(actions):
        x = -255 if k < per_column else 255
        path = "Keys/Rows/" + row_name(action)
        ui.place(settings, path, 0.5, 0.5, rw, rh, x, 160 - (k % per_column) * (rh + 10))
        ui.fill(settings, path + "/Strip")
        ui.place(settings, path + "/Caption", 0, 0.5, 200, 26, 20 + 100, 0)
        for slot, dx in enumerate(KEY_CELLS_X):
            ui.place_button(settings, "%s/Key%d" % (path, slot + 1), 1, 0.5, cw, ch, dx, 0)
    ui.place(settings, "Keys/Status", 0.5, 0.5, 960, 26, 0, -206)
    ui.place_button(settings, "Keys/Reset", 0.5, 0.5, 240, 64, -135, -h / 2 + 60)
    ui.place_button(settings, "Keys/Back", 0.5, 0.5, 240, 64, 135, -h / 2 + 60)


def add_to_menu(canvas, ui):
    """The page over the menu, opened by a button on the settings panel (the
    panel's back button moves aside for it)."""
    panel = ui.find(canvas, "SettingsPanel")
    panel["children"].append(ui.button("MoreButton", "/Canvas/" + ROOT, "SettingsPage.open", ["Canvas/SettingsPanel"],
                                       text="MORE SETTINGS", color=ui.GOLD))
    ui.place_button(canvas, "SettingsPanel/MoreButton", 0.5, 0.5, 300, 64, 140, -250)
    ui.place_button(canvas, "SettingsPanel/Back", 0.5, 0.5, 220, 64, -170, -250)
    canvas["children"].append({"name": ROOT, "template": TEMPLATE})


def write_template(out_content, ui):
    os.makedirs(os.path.join(out_content, "templates"), exist_ok=True)
    with open(os.path.join(out_content, TEMPLATE), "w") as f:
        json.dump(page(ui), f, indent=1)
        f.write("\n")
    print("make_menu: content/" + TEMPLATE)
