"""A tiny glTF 2.0 writer for figures made of primitives (boxes, cylinders, cones, spheres, quads).

Every mesh is built around its own origin; the object that renders it carries the translation (the
same translation is written to the glTF node, so the file also looks right in a plain viewer).
The buffer is embedded as a base64 data URI so one .gltf file is the whole model.
"""
import base64
import json
import math
import struct


def _hex(colour):
    colour = colour.lstrip("#")
    return [int(colour[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]


class Mesh:
    def __init__(self):
        self.positions, self.normals, self.indices = [], [], []

    def _vertex(self, p, n):
        self.positions.append(tuple(round(v, 4) for v in p))
        self.normals.append(tuple(round(v, 4) for v in n))
        return len(self.positions) - 1

    def quad(self, a, b, c, d, n):
        i = [self._vertex(p, n) for p in (a, b, c, d)]
        self.indices += [i[0], i[1], i[2], i[0], i[2], i[3]]
        return self

    def triangles(self):
        return len(self.indices) // 3


def box(sx, sy, sz, cx=0.0, cy=0.0, cz=0.0):
    m = Mesh()
    hx, hy, hz = sx / 2, sy / 2, sz / 2
    for axis in range(3):
        for sign in (1, -1):
            n = [0, 0, 0]
            n[axis] = sign
            u = [(1, 0, 0), (0, 1, 0), (0, 0, 1)][(axis + 1) % 3]
            v = [(1, 0, 0), (0, 1, 0), (0, 0, 1)][(axis + 2) % 3]
            h = (hx, hy, hz)
            c = [cx + n[0] * hx, cy + n[1] * hy, cz + n[2] * hz]
            du = [u[k] * h[k] for k in range(3)]
            dv = [v[k] * h[k] for k in range(3)]
            corners = [[c[k] + su * du[k] + sv * dv[k] for k in range(3)]
                       for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
            if sign < 0:
                corners.reverse()
            m.quad(*corners, n)
    return m


def cylinder(r_bottom, r_top, height, segments=12, cy=0.0):
    """Along +Y from cy - height/2 to cy + height/2; r_top 0 makes a cone."""
    m = Mesh()
    y0, y1 = cy - height / 2, cy + height / 2
    slope = (r_bottom - r_top) / height
    for i in range(segments):
        a0, a1 = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
        am = (a0 + a1) / 2
        n = [math.cos(am), slope, math.sin(am)]
        ln = math.sqrt(sum(x * x for x in n))
        n = [x / ln for x in n]
        p = lambda r, a, y: (r * math.cos(a), y, r * math.sin(a))
        m.quad(p(r_bottom, a1, y0), p(r_bottom, a0, y0), p(r_top, a0, y1), p(r_top, a1, y1), n)
    for y, r, up in ((y1, r_top, 1), (y0, r_bottom, -1)):
        if r <= 0:
            continue
        centre = m._vertex((0, y, 0), (0, up, 0))
        ring = [m._vertex((r * math.cos(2 * math.pi * i / segments), y, r * math.sin(2 * math.pi * i / segments)),
                          (0, up, 0)) for i in range(segments)]
        for i in range(segments):
            a, b = ring[i], ring[(i + 1) % segments]
            m.indices += [centre, b, a] if up > 0 else [centre, a, b]
    return m


def sphere(radius, rings=6, segments=10):
    m = Mesh()
    grid = []
    for r in range(rings + 1):
        phi = math.pi * r / rings
        row = []
        for s in range(segments + 1):
            theta = 2 * math.pi * s / segments
            n = (math.sin(phi) * math.cos(theta), math.cos(phi), math.sin(phi) * math.sin(theta))
            row.append(m._vertex(tuple(radius * x for x in n), n))
        grid.append(row)
    for r in range(rings):
        for s in range(segments):
            a, b, c, d = grid[r][s], grid[r][s + 1], grid[r + 1][s + 1], grid[r + 1][s]
            if r != 0:
                m.indices += [a, b, d]
            if r != rings - 1:
                m.indices += [b, c, d]
    return m


def quad_xy(width, height):
    """A flat rectangle in the XY plane facing -Z (towards the viewer), both faces."""
    m = Mesh()
    w, h = width / 2, height / 2
    m.quad((-w, -h, 0), (-w, h, 0), (w, h, 0), (w, -h, 0), (0, 0, -1))
    m.quad((w, -h, 0), (w, h, 0), (-w, h, 0), (-w, -h, 0), (0, 0, 1))
    return m


def quad_xz(width, depth):
    """A flat rectangle in the XZ plane facing +Y, both faces (a portal surface stood up by its object)."""
    m = Mesh()
    w, d = width / 2, depth / 2
    m.quad((-w, 0, -d), (-w, 0, d), (w, 0, d), (w, 0, -d), (0, 1, 0))
    m.quad((w, 0, -d), (w, 0, d), (-w, 0, d), (-w, 0, -d), (0, -1, 0))
    return m


def write(path, parts):
    """parts: list of dicts {name, mesh: Mesh, translation, colour, rotation (optional quaternion)}; one glTF mesh and node per part.

    Parts sharing a mesh object share one glTF mesh (named after the first part using it)."""
    blob = bytearray()
    accessors, views, meshes, nodes, materials = [], [], [], [], []
    mesh_index = {}

    def add_view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(views) - 1

    for part in parts:
        mesh = part["mesh"]
        key = id(mesh)
        if key not in mesh_index:
            pos = b"".join(struct.pack("<3f", *p) for p in mesh.positions)
            nor = b"".join(struct.pack("<3f", *n) for n in mesh.normals)
            idx = b"".join(struct.pack("<H", i) for i in mesh.indices)
            lo = [min(p[k] for p in mesh.positions) for k in range(3)]
            hi = [max(p[k] for p in mesh.positions) for k in range(3)]
            accessors.append({"bufferView": add_view(pos, 34962), "componentType": 5126, "count": len(mesh.positions),
                              "type": "VEC3", "min": lo, "max": hi})
            accessors.append({"bufferView": add_view(nor, 34962), "componentType": 5126, "count": len(mesh.normals),
                              "type": "VEC3"})
            accessors.append({"bufferView": add_view(idx, 34963), "componentType": 5123, "count": len(mesh.indices),
                              "type": "SCALAR"})
            materials.append({"name": part.get("material", part["mesh_name"]),
                              "pbrMetallicRoughness": {"baseColorFactor": _hex(part["colour"]) + [1.0],
                                                       "metallicFactor": 0.1, "roughnessFactor": 0.8}})
            meshes.append({"name": part["mesh_name"], "primitives": [{
                "attributes": {"POSITION": len(accessors) - 3, "NORMAL": len(accessors) - 2},
                "indices": len(accessors) - 1, "material": len(materials) - 1}]})
            mesh_index[key] = len(meshes) - 1
        node = {"name": part["name"], "mesh": mesh_index[key]}
        if any(part.get("translation", (0, 0, 0))):
            node["translation"] = list(part["translation"])
        if part.get("rotation"):
            node["rotation"] = list(part["rotation"])
        nodes.append(node)
    doc = {
        "asset": {"version": "2.0", "generator": "velmora tools/content/gltf.py"},
        "scene": 0,
        "scenes": [{"nodes": list(range(len(nodes)))}],
        "nodes": nodes, "meshes": meshes, "materials": materials, "accessors": accessors, "bufferViews": views,
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}],
    }
    with open(path, "w") as f:
        json.dump(doc, f, separators=(",", ":"))
    return sum(len(m["primitives"]) and accessors[m["primitives"][0]["indices"]]["count"] // 3 for m in meshes)
