"""The settings page of our own (content/templates/settings_page.json): the
graphics preset, the window, the volumes and the stick, one row a setting
(SettingRow), shown over the menu's settings panel or over a level's pause
dialog (SettingsPage). make_menu writes the template and opens it from the
settings panel; the level HUD opens it from its pause dialog.

The helpers of make_menu come in as `ui` (label, button, image, style, place,
place_button, fill and the colours), so that the page looks like the menu's
own cards."""
import json
import os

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


def page(ui):
    rows = []
    headings = []
    for heading, members in COLUMNS:
        headings.append(ui.label(heading.title(), heading, 18, look=ui.style(ui.PRICE, "left", True)))
        rows += [row(ui, *m) for m in members]
    settings = {"name": ROOT, "generated_by": "scripts/make_menu",
                "components": [{"class": "SettingsPage", "fields": {"page": "Page"}}],
                "children": [{"name": "Page", "active": False, "children": [
                    ui.image("Shade", "", color=[0.0, 0.02, 0.06, 0.55]),
                    ui.image("Card", "panel"),
                    ui.label("Title", "SETTINGS", 48, look=ui.style(bold=True)),
                    {"name": "Headings", "children": headings},
                    {"name": "Rows", "children": rows},
                    ui.label("Note", "Changes are kept at once.", 18, look=ui.style(ui.CAPTION)),
                    ui.button("Back", ".", "SettingsPage.close", text="BACK")]}]}
    return lay_out(ui, settings)


def lay_out(ui, settings):
    w, h = CARD
    ui.fill(settings, "Page")
    ui.fill(settings, "Page/Shade")
    ui.place(settings, "Page/Card", 0.5, 0.5, w, h)
    ui.place(settings, "Page/Title", 0.5, 0.5, 600, 60, 0, h / 2 - 55)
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
    ui.place(settings, "Page/Note", 0.5, 0.5, 400, 24, 255, -180)
    ui.place_button(settings, "Page/Back", 0.5, 0.5, 220, 64, 0, -h / 2 + 60)
    return settings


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
