"""3D models (glTF) and object-tree templates of the monuments and wall animations."""
import json
import os

import figures as F
import gltf

FIGURE_SHADER = "Velmora/Figure"
PORTAL_SHADER = "Unlit/PortalPlane"
MASKED_SHADER = "Velmora/MaskedContent"


def material(name, colour, shader=FIGURE_SHADER, queue=2000, transparency=True, ints=None):
    rgb = gltf._hex(colour)
    return {"name": name, "shader": shader, "queue": queue,
            "floats": {"_Transparency": 1.0} if transparency else {},
            "ints": ints or {}, "colors": {"_Color": [round(c, 4) for c in rgb] + [1.0]}}


class Model:
    """Collects rendered parts: each becomes a glTF mesh/node and a template object with a MeshRenderer."""

    def __init__(self, model_file):
        self.model_file = model_file
        self.parts = []

    def part(self, name, mesh, position, colour, mesh_name=None, tag=None, mat=None, active=True, pitch=0):
        """pitch: a turn in degrees about the object's X axis (as the template's euler [pitch, 0, 0])."""
        import math
        mesh_name = mesh_name or name
        entry = {"name": name, "mesh": mesh, "mesh_name": mesh_name, "translation": position, "colour": colour}
        if pitch:
            half = math.radians(pitch) / 2
            entry["rotation"] = [round(math.sin(half), 7), 0.0, 0.0, round(math.cos(half), 7)]
        self.parts.append(entry)
        obj = {"name": name, "position": [round(v, 4) for v in position],
               "components": [{"type": "MeshRenderer", "model": self.model_file, "mesh": mesh_name,
                               "materials": [mat or material(mesh_name, colour)],
                               "priority": 0, "sortingOrder": 0, "enabled": True}]}
        if pitch:
            obj["euler"] = [pitch, 0, 0]
        if tag:
            obj["tag"] = tag
        if not active:
            obj["active"] = False
        return obj


def shade(colour, factor):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(min(255, int(c * factor)) for c in (r, g, b))


STONE = "#9a9690"
SKIN = "#c69c7b"


def statue(model, n, colour, x=0.0, base_y=0.0, scale=1.0, prefix=""):
    """A standing figure: legs, coat, arms, head, a hat or hair and the item of its artifact."""
    s = scale
    out = []
    p = lambda name, mesh, pos, col, mesh_name=None: out.append(
        model.part(prefix + name, mesh, (x + pos[0] * s, base_y + pos[1] * s, pos[2] * s), col,
                   mesh_name=(prefix + (mesh_name or name))))
    p("Legs", gltf.cylinder(0.16 * s, 0.18 * s, 0.8 * s, 10), (0, 0.4, 0), shade(colour, 0.6))
    p("Coat", gltf.cylinder(0.3 * s, 0.2 * s, 0.75 * s, 12), (0, 1.15, 0), colour)
    p("ArmLeft", gltf.box(0.1 * s, 0.62 * s, 0.12 * s), (-0.28, 1.2, 0), shade(colour, 0.85))
    p("ArmRight", gltf.box(0.1 * s, 0.62 * s, 0.12 * s), (0.28, 1.2, -0.04), shade(colour, 0.85))
    p("Head", gltf.sphere(0.13 * s), (0, 1.68, 0), SKIN)
    style = n % 3
    if style == 0:
        p("Hat", gltf.cylinder(0.12 * s, 0.12 * s, 0.16 * s, 10), (0, 1.86, 0), "#2b2b2b")
    elif style == 1:
        p("Hat", gltf.cylinder(0.22 * s, 0.0, 0.14 * s, 12), (0, 1.84, 0), "#5a3d2b")
    else:
        p("Hair", gltf.sphere(0.135 * s, 4, 8), (0, 1.72, 0.02), "#3b2a1e")
    item = n % 4
    if item == 0:
        p("Item", gltf.box(0.18 * s, 0.24 * s, 0.05 * s), (0.28, 1.0, -0.14), "#7b2d26")
    elif item == 1:
        p("Item", gltf.cylinder(0.025 * s, 0.025 * s, 1.5 * s, 6), (0.36, 0.75, -0.1), "#6b4f2a")
    elif item == 2:
        p("Item", gltf.sphere(0.08 * s, 4, 8), (0.3, 0.88, -0.14), "#f4d35e")
    else:
        p("Item", gltf.cylinder(0.07 * s, 0.07 * s, 0.12 * s, 8), (0.3, 0.86, -0.14), "#d9a441")
    return out


def gizmo(name, kind, position, radius):
    return {"name": name, "active": False, "position": position,
            "components": [{"type": "SphereCollider", "center": [0, 0, 0], "radius": radius},
                           {"type": "MeshRenderer",
                            "materials": [{"name": "Gizmo" + kind, "shader": "Velmora/Handle", "queue": 3000,
                                           "floats": {}, "ints": {}, "colors": {"_Color": [1, 1, 1, 1]}}],
                            "priority": 0, "sortingOrder": 0, "enabled": True},
                           {"type": "EditGizmo", "gizmoType": kind}]}


def painted_animation(model, name, centre, frames_per_layer, colour, baked, position_of):
    """QuillAnimComponent object: [BakedMesh/]Root/Layer*/Frame* objects, one frame shown at a time."""
    spark = gltf.sphere(0.035, 3, 6)
    layers = []
    for li, count in enumerate(frames_per_layer):
        frames = []
        for fi in range(count):
            obj = model.part("%s_L%dF%d" % (name, li + 1, fi + 1), spark, position_of(li, fi, count),
                             shade(colour, 1.0 + 0.15 * li), mesh_name=name + "Spark")
            obj["name"] = "Frame%02d" % (fi + 1)
            frames.append(obj)
        layers.append({"name": "Layer%d" % (li + 1), "children": frames})
    root = {"name": "Root", "children": layers}
    return {"name": name, "position": centre,
            "components": [{"type": "QuillAnimComponent", "frameRate": 12, "persistFrames": baked}],
            "children": [{"name": "BakedMesh", "children": [root]}] if baked else [root]}


def spinner(model, name, centre, radius, count, speed, colour):
    import math
    mote = gltf.sphere(0.03, 3, 6)
    motes = []
    for i in range(count):
        a = 2 * math.pi * i / count
        pos = (radius * math.cos(a), 0.1 * math.sin(3 * a), radius * math.sin(a))
        obj = model.part("%sMote%02d" % (name, i + 1), mote, pos, colour, mesh_name=name + "Mote")
        motes.append(obj)
    return {"name": name, "position": centre,
            "components": [{"type": "MonumentParticleSystem", "rotationSpeed": speed}], "children": motes}


def effects_timeline(target):
    """Opening section of 2.5 s (the glow grows), a pause signal holds it; from 200 s it shrinks away."""
    return {"type": "PlayableDirector", "duration": 202.0, "playOnAwake": False,
            "signals": [{"time": 2.5, "receiver": "MonumentEffects", "method": "OnPauseSignal"}],
            "tracks": [{"target": target, "property": "scale",
                        "keys": [{"time": 0.0, "value": [0.01, 0.01, 0.01]}, {"time": 2.5, "value": [1, 1, 1]},
                                 {"time": 200.0, "value": [1, 1, 1]}, {"time": 202.0, "value": [0.01, 0.01, 0.01]}]},
                       {"target": target, "property": "active",
                        "keys": [{"time": 0.0, "value": True}, {"time": 202.0, "value": False}]}]}


def portal(model, n, colour):
    """A doorway: frame, decorations, front/back portal planes and the two content sets behind them."""
    frame_col, mask, mask_b = "#5b4636", {"_StencilRef": 1, "_StencilComp": 3}, {"_StencilRef": 2, "_StencilComp": 3}
    objs = [
        model.part("PostLeft", gltf.box(0.12, 2.2, 0.12), (-0.6, 1.1, 0.5), frame_col, tag="PortalFrame"),
        model.part("PostRight", gltf.box(0.12, 2.2, 0.12), (0.6, 1.1, 0.5), frame_col, tag="PortalFrame"),
        model.part("Lintel", gltf.box(1.32, 0.14, 0.14), (0, 2.24, 0.5), frame_col, tag="PortalFrame"),
        model.part("Lantern", gltf.sphere(0.07, 4, 8), (0.6, 2.38, 0.5), "#ffd166", tag="PortalDecoration"),
        model.part("Banner", gltf.box(0.5, 0.3, 0.02), (0, 1.95, 0.44), shade(colour, 1.2), tag="PortalDecoration2"),
    ]
    # The portal surfaces stand up from the XZ plane, so their local +y (the side test's axis) points to the
    # front, towards -Z where the placing camera stands. The back plane and the back content share the
    # back side's stencil reference (the render sorter gives "SideB" parts the even reference).
    plane = gltf.quad_xz(1.08, 2.1)
    front = model.part("FrontPlane", plane, (0, 1.05, 0.5), "#000000", mesh_name="PortalPlane", pitch=-90,
                       mat=material("PortalPlaneFront", "#ffffff", PORTAL_SHADER, 1990, False, {"_StencilRef": 1}))
    back = model.part("BackPlane", plane, (0, 1.05, 0.5), "#000000", mesh_name="PortalPlane", pitch=-90,
                      tag="SideB",
                      mat=material("PortalPlaneBack", "#ffffff", PORTAL_SHADER, 1990, False, {"_StencilRef": 2}),
                      active=False)
    content_a = {"name": "ContentA", "children": [
        model.part("SunA", gltf.sphere(0.3), (0.2, 1.7, 2.0), "#ffb703", tag="PortalContentA",
                   mat=material("SunA", "#ffb703", MASKED_SHADER, 2001, True, mask)),
        model.part("HillA", gltf.cylinder(1.2, 0.0, 0.9, 8), (0, 0.45, 2.4), "#2a9d8f", tag="PortalContentA",
                   mat=material("HillA", "#2a9d8f", MASKED_SHADER, 2001, True, mask))]}
    content_b = {"name": "ContentB", "active": False, "children": [
        model.part("MoonB", gltf.sphere(0.25), (-0.2, 1.8, -1.2), "#e0e1dd", tag="SideB",
                   mat=material("MoonB", "#e0e1dd", MASKED_SHADER, 2001, True, mask_b)),
        model.part("SeaB", gltf.box(2.0, 0.1, 1.6), (0, 0.05, -1.4), "#1d3557", tag="PortalContentB",
                   mat=material("SeaB", "#1d3557", MASKED_SHADER, 2001, True, mask_b))]}
    frame = {"name": "Portal", "children": objs + [front, back]}
    component = {"type": "TwoWayPortal", "FrontPortalPlane": "Portal/FrontPlane",
                 "BackPortalPlane": "Portal/BackPlane", "FrontObject": ["ContentA"], "BackObject": ["ContentB"],
                 "Monument23TrunkFront": None, "Monument23TrunkBack": None,
                 "Monument23TrunkFrontGoal": 1999, "Monument23TrunkBackGoal": 1999}
    return [frame, content_a, content_b], component


def build_monument(n, colour, kind, folder, model_file):
    name = F.name_of(n)
    model = Model(model_file)
    children, components = [], []
    pedestal_h = 0.5
    if kind == "statue":
        children.append(model.part("Pedestal", gltf.box(0.8, pedestal_h, 0.8), (0, pedestal_h / 2, 0), STONE))
        children += statue(model, n, colour, base_y=pedestal_h)
        collider = {"center": [0, 1.2, 0], "size": [0.9, 2.45, 0.9]}
    elif kind == "group":
        children.append(model.part("Pedestal", gltf.box(2.0, 0.3, 0.7), (0, 0.15, 0), STONE))
        for i, x in enumerate((-0.6, 0.0, 0.6)):
            children += statue(model, n + i, shade(colour, 0.8 + 0.15 * i), x=x, base_y=0.3, scale=0.85,
                               prefix="Keeper%d" % (i + 1))
        collider = {"center": [0, 1.0, 0], "size": [2.0, 2.0, 0.8]}
    else:  # village
        children.append(model.part("Green", gltf.box(2.6, 0.05, 2.6), (0, 0.025, 0), "#6a994e"))
        roof = gltf.cylinder(0.42, 0.0, 0.3, 4)
        for i, (x, z) in enumerate(((-0.8, -0.7), (0.8, -0.7), (-0.8, 0.8), (0.85, 0.75))):
            children.append(model.part("House%d" % (i + 1), gltf.box(0.5, 0.4, 0.5), (x, 0.25, z), "#e9d8a6",
                                       mesh_name="HouseBody"))
            children.append(model.part("Roof%d" % (i + 1), roof, (x, 0.6, z), "#9b2226", mesh_name="HouseRoof"))
        children.append(model.part("OakCanopy", gltf.sphere(0.45), (0, 1.05, 0), "#386641"))
        collider = {"center": [0, 0.6, 0], "size": [2.6, 1.3, 2.6]}
    if n in F.PORTALS or n == 23:
        parts, portal_component = portal(model, n, colour)
        children += parts
        if n == 23:
            trunk = gltf.cylinder(0.09, 0.07, 0.8, 8)
            children.append(model.part("TrunkFront", trunk, (0, 0.45, -0.04), "#6f4518", mesh_name="OakTrunk"))
            children.append(model.part("TrunkBack", trunk, (0, 0.45, 0.04), "#6f4518", mesh_name="OakTrunk"))
            portal_component["Monument23TrunkFront"] = "TrunkFront"
            portal_component["Monument23TrunkBack"] = "TrunkBack"
        components.append(portal_component)
    children.insert(0, {"name": "TouchCollider", "components": [dict({"type": "BoxCollider"}, **collider)]})
    top = collider["center"][1] + collider["size"][1] / 2
    children += [gizmo("MoveGizmo", "Move", [0, 0.03, -0.55], 0.25),
                 gizmo("RotateGizmo", "Rotate", [0.6, 0.9, 0], 0.22),
                 gizmo("ScaleGizmo", "Scale", [0, round(top + 0.2, 3), 0], 0.2)]
    has_effects = n in F.EFFECTS
    if has_effects:
        glow = {"name": "Effects", "position": [0, 0, 0], "children": [
            model.part("Glow", gltf.cylinder(0.55, 0.55, 0.02, 16), (0, 0.01, 0), "#fff3b0")]}
        children.append(glow)
    if n in F.QUILL:
        import math
        children.append(painted_animation(
            model, "PaintedAura", [0, 1.2, 0], (6, 4), "#ffafcc", baked=(n == 22),
            position_of=lambda li, fi, count: (0.5 * math.cos(2 * math.pi * fi / count + li),
                                               0.3 * li + 0.05 * fi, 0.5 * math.sin(2 * math.pi * fi / count + li))))
    if n in F.SPINNERS:
        children.append(spinner(model, "Particles", [0, 1.5, 0], 0.6, 8, [0, 30, 0], "#caf0f8"))
    gca_scale, image_scale = 1.0, 1.0
    if n in (22, 23, 24):  # pedestal exhibits: tiny on arrival, grow once the visitor steps back
        gca_scale, image_scale = 0.05, {22: 0.3, 23: 0.12, 24: 0.25}[n]
    placeable = {"type": "PlaceableModel", "Monument": name, "_colliders": ["TouchCollider"],
                 "monumentEFX": "" if has_effects else None,
                 "imageMakerScaleFactor": image_scale, "googleCloudAnchorScaleFactor": gca_scale}
    finger_filter = {"filter": "AllTouches", "requiredFingerCount": 2, "ignoreStartedOverGui": True}
    components = [placeable,
                  {"type": "PinchScale", "fingerFilter": finger_filter, "camera": None, "relative": True,
                   "sensitivity": 1.0, "dampening": 10.0},
                  {"type": "TwistRotate", "fingerFilter": finger_filter, "axis": [0, 1, 0], "space": "Self",
                   "sensitivity": 1.0}] + components
    if has_effects:
        components += [effects_timeline("Effects"), {"type": "MonumentEffects"}]
    if n in F.LEVITATE:
        components.append({"type": "LevitateModelOnPlace"})
    template = {"name": name, "tag": "Monument", "active": True, "position": [0, 0, 0], "euler": [0, 0, 0],
                "scale": [1, 1, 1], "components": components, "children": children}
    tris = gltf.write(os.path.join(folder, model_file), model.parts)
    with open(os.path.join(folder, name + ".template.json"), "w") as f:
        json.dump(template, f, indent=1)
    return tris


def build_wall_animation(number, folder):
    """A canvas lying in the XZ plane (facing +Y); the spawner turns it 90 degrees onto the wall."""
    import math
    name = "Monument%dAnimation" % number
    model = Model(name + ".gltf")
    colour = {22: "#355070", 23: "#a98467", 24: "#e9c46a"}[number]
    children = [model.part("Canvas", gltf.box(1.2, 0.02, 0.9), (0, 0, 0), "#f8f4e3"),
                model.part("Frame", gltf.box(1.3, 0.03, 1.0), (0, -0.012, 0), "#5b4636")]
    children.append(painted_animation(
        model, "Strokes", [0, 0.03, 0], (8, 5, 3), colour, baked=(number == 23),
        position_of=lambda li, fi, count: (-0.45 + 0.9 * fi / max(1, count - 1), 0.0,
                                           -0.3 + 0.3 * li + 0.08 * math.sin(fi))))
    if number == 24:
        children.append(spinner(model, "Fireflies", [0, 0.05, 0], 0.35, 6, [0, 45, 0], "#ffd166"))
    template = {"name": name, "tag": "WallAnimation", "active": True,
                "components": [{"type": "PlaceableAnimation", "_animation": "Monument%dCanvas" % number}],
                "children": children}
    tris = gltf.write(os.path.join(folder, name + ".gltf"), model.parts)
    with open(os.path.join(folder, name + ".template.json"), "w") as f:
        json.dump(template, f, indent=1)
    return tris


def build_edit_handles(path):
    """Handle shapes the AR content manager hands to edit gizmos at run time (_moveMesh and siblings)."""
    parts = [{"name": "MoveHandle", "mesh_name": "MoveHandle", "mesh": gltf.cylinder(0.25, 0.25, 0.02, 20),
              "translation": (0, 0, 0), "colour": "#ffffff"},
             {"name": "RotateHandle", "mesh_name": "RotateHandle", "mesh": gltf.cylinder(0.2, 0.2, 0.05, 16),
              "translation": (0, 0, 0), "colour": "#ffffff"},
             {"name": "ScaleHandle", "mesh_name": "ScaleHandle", "mesh": gltf.box(0.2, 0.2, 0.2),
              "translation": (0, 0, 0), "colour": "#ffffff"}]
    return gltf.write(path, parts)
