"""Demo rooms for the simulated device (format in content/worlds/README.md)."""

UP, DOWN = [0, 1, 0], [0, -1, 0]


def surface(name, kind, center, size, normal, color):
    return {"name": name, "kind": kind, "center": center, "size": size, "normal": normal, "color": color}


def walls(half, height, color):
    """Four walls facing the room's centre, each `half` metres from the origin."""
    mid = height / 2
    return [surface("WallFront", "wall", [0, mid, half], [2 * half, height], [0, 0, -1], color),
            surface("WallBack", "wall", [0, mid, -half], [2 * half, height], [0, 0, 1], color),
            surface("WallLeft", "wall", [-half, mid, 0], [2 * half, height], [1, 0, 0], color),
            surface("WallRight", "wall", [half, mid, 0], [2 * half, height], [-1, 0, 0], color)]


def flat_marker(name, surface_name, center, size):
    """A marker lying on a horizontal surface, picture facing up, its top edge towards +Z."""
    return {"name": name, "surface": surface_name, "center": center, "euler": [0, 0, 0], "size": size}


def living_room():
    return {
        "name": "living-room",
        "camera": {"position": [0, 1.4, 0], "euler": [0, 0, 0]},
        "surfaces": [surface("Floor", "floor", [0, 0, 0], [8, 8], UP, [0.62, 0.5, 0.38]),
                     surface("TableTop", "table", [0, 0.75, 1.6], [1.2, 0.8], UP, [0.45, 0.3, 0.2])]
                    + walls(4.0, 2.6, [0.85, 0.83, 0.78]),
        "boxes": [{"name": "TableLegs", "center": [0, 0.36, 1.6], "size": [1.1, 0.72, 0.7], "color": [0.35, 0.24, 0.16]},
                  {"name": "Sofa", "center": [-2.6, 0.4, 0], "size": [0.9, 0.8, 2.0], "color": [0.3, 0.4, 0.55]},
                  {"name": "Shelf", "center": [3.7, 1.0, 2.0], "size": [0.4, 2.0, 1.2], "color": [0.5, 0.36, 0.25]}],
        "markers": [flat_marker("Monument05", "TableTop", [0.3, 0.751, 1.5], [0.1, 0.1])],
    }


def exhibition_hall():
    pedestals, boxes, markers = [], [], []
    for i, x in enumerate((-2.0, 0.0, 2.0)):
        n = 22 + i
        pedestals.append(surface("Pedestal%d" % n, "pedestal", [x, 0.9, 3.0], [0.6, 0.6], UP, [0.9, 0.9, 0.88]))
        boxes.append({"name": "Pedestal%dBody" % n, "center": [x, 0.45, 3.0], "size": [0.6, 0.9, 0.6],
                      "color": [0.8, 0.8, 0.78]})
        markers.append(flat_marker("Monument%d_Pedestal" % n, "Pedestal%d" % n, [x, 0.901, 3.0], [0.2, 0.2]))
    canvases = []
    for i, x in enumerate((-3.0, 0.0, 3.0)):
        n = 22 + i
        canvases.append(surface("Canvas%d" % n, "canvas", [x, 1.6, 5.98], [1.2, 0.9], [0, 0, -1], [0.97, 0.95, 0.9]))
        # Picture facing the room (-Z), top edge up.
        markers.append({"name": "Monument%dCanvas" % n, "surface": "Canvas%d" % n, "center": [x, 1.6, 5.97],
                        "euler": [-90, 0, 0], "size": [0.3, 0.3]})
    table = surface("StickerTable", "table", [3.5, 0.75, 0.0], [1.0, 1.6], UP, [0.4, 0.28, 0.2])
    boxes.append({"name": "StickerTableBody", "center": [3.5, 0.37, 0.0], "size": [0.9, 0.74, 1.5],
                  "color": [0.3, 0.2, 0.14]})
    for j, n in enumerate((7, 12, 15)):
        markers.append(flat_marker("Monument%02d" % n, "StickerTable", [3.5, 0.751, -0.5 + 0.5 * j], [0.1, 0.1]))
    return {
        "name": "exhibition-hall",
        "camera": {"position": [0, 1.4, -1.0], "euler": [0, 0, 0]},
        "surfaces": [surface("Floor", "floor", [0, 0, 0], [12, 12], UP, [0.55, 0.55, 0.58])]
                    + walls(6.0, 3.5, [0.93, 0.92, 0.9]) + pedestals + canvases + [table],
        "boxes": boxes,
        "markers": markers,
    }
