"""Markings painted on a level's runways for the player's eye."""

ZONE_COLOR = [0.35, 1.0, 0.45, 1]
LINE = 1.2  # width of a painted line (m)


def landing_zone_marks(mesh, zone_offset_z, zone_width, zone_length, top=0.53):
    """The landing zone's outline on its runway, with chevrons leading into it:
    where the aircraft must come to rest. `mesh` makes a mesh object; the
    zone is given in the runway's own frame (its centre `zone_offset_z` along
    the runway, `top` the height of the runway's surface)."""
    hw, hl = zone_width / 2, zone_length / 2
    z0 = zone_offset_z
    marks = [mesh("ZoneLeft", "box", (LINE, 0.05, zone_length), ZONE_COLOR, position=(-hw, top, z0), unlit=True),
             mesh("ZoneRight", "box", (LINE, 0.05, zone_length), ZONE_COLOR, position=(hw, top, z0), unlit=True),
             mesh("ZoneStart", "box", (zone_width, 0.05, LINE * 2), ZONE_COLOR, position=(0, top, z0 - hl), unlit=True),
             mesh("ZoneEnd", "box", (zone_width, 0.05, LINE * 2), ZONE_COLOR, position=(0, top, z0 + hl), unlit=True)]
    for i in range(3):
        z = z0 - hl + 14 + i * 10
        for side, sx in (("L", -1), ("R", 1)):
            marks.append(mesh("ZoneChevron%d%s" % (i, side), "box", (7, 0.05, LINE), ZONE_COLOR,
                              position=(sx * 3, top, z), euler=(0, sx * 35, 0), unlit=True))
    return marks
