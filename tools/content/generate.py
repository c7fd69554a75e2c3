#!/usr/bin/env python3
"""Generates Velmora's authored content under content/ (everything except content/views/).

Usage: generate.py CONTENT_DIR
Needs espeak-ng, sox, oggenc, qrencode and ImageMagick's convert. Output is deterministic.
"""
import json
import os
import shutil
import sys

import audio
import figures as F
import hero
import images
import monuments
import worlds
from tooling import ensure_dir, sha256

SFX_FIELDS = [("_swipeRight", "SwipeRightSFX"), ("_swipeLeft", "SwipeLeftSFX"), ("_swipeDown", "SwipeDownSFX"),
              ("_swipeFail", "SwipeFailSFX"), ("_start", "StartButtonSFX"), ("_skip", "SkipButtonSFX"),
              ("_toggleSound", "ToggleSoundSFX"), ("_openSettings", "OpenSettingsSFX"),
              ("_screenshot", "ScreenshotSFX"), ("_placeModel", "PlaceModelSFX"),
              ("_openQuickAdd", "OpenQuickAddSFX"), ("_clearARSpace", "ClearARSpaceSFX"),
              ("_basicButton", "BasicButtonSFX"), ("_chooseMonumentQuickAdd", "ChooseMonumentFromListSFX"),
              ("_selectMonument", "SelectMonumentSFX"), ("_deselectMonument", "DeselectMonumentSFX"),
              ("_deleteMonument", "DeleteMonumentSFX")]
PLACEHOLDER = "NoNarration"


def write_json(path, data, indent=1):
    with open(path, "w") as f:
        json.dump(data, f, indent=indent, ensure_ascii=False)
        f.write("\n")


class Generator:
    def __init__(self, root):
        self.root = root
        self.triangles = {}

    def path(self, *parts):
        full = os.path.join(self.root, *parts)
        ensure_dir(os.path.dirname(full))
        return full

    def rel(self, *parts):
        return "/".join(parts)

    # --- audio -----------------------------------------------------------------------------------
    def audio(self):
        audio.placeholder(self.path("audio", PLACEHOLDER + ".ogg"))
        for _, key in SFX_FIELDS:
            audio.sfx(self.path("audio", "sfx", key + ".ogg"), key)
        write_json(self.path("audio", "SFXAudio.json"),
                   {field: self.rel("audio", "sfx", key + ".ogg") for field, key in SFX_FIELDS})
        for key in audio.MUSIC:
            audio.music(self.path("audio", "music", key + ".ogg"), key)
        write_json(self.path("audio", "music.json"), {
            "baseTrack": self.rel("audio", "music", "BaseTrack.ogg"),
            "spatialSources": [{"tag": "SpatialMusic", "clip": self.rel("audio", "music", k + ".ogg")}
                               for k in audio.MUSIC if k.startswith("SpatialMusic")],
            "splashLoop": self.rel("audio", "music", "SplashLoop.ogg"),
            "placeholderNarration": self.rel("audio", PLACEHOLDER + ".ogg")})

    # --- images ----------------------------------------------------------------------------------
    def image(self, kind, file, make):
        rel = self.rel("images", kind, file)
        make(self.path("images", kind, file))
        return rel

    def knowledge_entries(self, entries, colour):
        out = []
        for e in entries:
            cover = self.image("covers", e["slug"] + ".png",
                               lambda p: images.card(p, e["title"].split(" (")[0][-20:], colour, "120x160",
                                                     "rectangle 20,20 100,110", 9))
            qr = self.image("qr", e["slug"] + "_QR.png", lambda p: images.qr(p, e["link"])) if e["qr"] else ""
            out.append({"title": e["title"], "description": e["description"], "cover": cover, "link": e["link"],
                        "qrCode": qr})
        return out

    def involved_entries(self, entries):
        out = []
        for e in entries:
            logo = self.image("logos", e["slug"] + ".png",
                              lambda p: images.card(p, e["Header"].split()[-1], "#264653", "96x96",
                                                    "circle 48,40 48,18"))
            out.append({"Header": e["Header"], "LogoImage": logo, "BodyText": e["BodyText"], "Link": e["Link"]})
        return out

    # --- records, templates, bundles ----------------------------------------------------------------
    def monument(self, rec):
        n, name, colour = rec["+n"], F.name_of(rec["+n"]), rec["+colour"]
        out = {k: v for k, v in rec.items() if not k.startswith("+")}
        # Drawn from the monument's model after the models are written (tools/build-content runs the
        # portrait painter); the record names it now.
        out["_image"] = self.rel("images", "portraits", name + ".png")
        for i in (1, 2):
            has = bool(rec["_artifactText%d" % i])
            out["_artifactSprite%d" % i] = self.image(
                "artifacts", "%s_Artifact%d.png" % (name, i),
                lambda p: images.card(p, "Artifact %d" % i, monuments.shade(colour, 0.7))) if has else ""
            link = rec["_artifactLink%d" % i]
            out["_artifactQRCode%d" % i] = self.image(
                "qr", "%s_Artifact%d_QR.png" % (name, i), lambda p: images.qr(p, link)) if link else ""
        out["_bookKnowledge"] = self.knowledge_entries(rec["+book"], "#6d4c41")
        out["_podcastKnowledge"] = self.knowledge_entries(rec["+podcast"], "#4a4e69")
        out["_watchKnowledge"] = self.knowledge_entries(rec["+watch"], "#22577a")
        out["_getInvolvedList"] = self.involved_entries(rec["+involved"])
        out["_learnAudio"], out["_prefab"] = "", ""

        clip_file = name + "_Narration.ogg"
        if n in F.BUILT_IN:
            folder = os.path.join(self.root, "monuments", name)
            ensure_dir(folder)
            self.triangles[name] = monuments.build_monument(n, colour, rec["+kind"], folder, name + ".gltf")
            audio.narration(os.path.join(folder, clip_file), rec["+bio"])
            out["_prefab"] = self.rel("monuments", name, name + ".template.json")
            out["_learnAudio"] = self.rel("monuments", name, clip_file)
        else:
            label = F.label_of(n)
            folder = os.path.join(self.root, "bundles", label)
            ensure_dir(folder)
            self.triangles[name] = monuments.build_monument(n, colour, rec["+kind"], folder, name + ".gltf")
            if n in F.NO_NARRATION:
                clip_file = PLACEHOLDER + ".ogg"
                shutil.copyfile(self.path("audio", clip_file), os.path.join(folder, clip_file))
            else:
                audio.narration(os.path.join(folder, clip_file), rec["+bio"])
            if n in F.LEARN_AUDIO_FALLBACK:
                out["_learnAudio"] = self.rel("audio", "narration", name + "_Narration.ogg")
                shutil.copyfile(os.path.join(folder, clip_file), self.path("audio", "narration", clip_file))
            self.manifest(folder, label, name + ".template.json", clip_file)
        order = ["_isCorvane", "_assetLabelReference", "_id", "_name", "_date", "_location", "_description",
                 "_image", "_bioLink", "_artifactText1", "_artifactSprite1", "_artifactQRCode1", "_promptText1",
                 "_artifactLink1", "_artifactText2", "_artifactSprite2", "_artifactQRCode2", "_promptText2",
                 "_artifactLink2", "_zoominText", "_firstName", "_playlist", "_spotifyLink", "_bookKnowledge",
                 "_podcastKnowledge", "_watchKnowledge", "_getInvolvedList", "GetInvolvedTagLine", "_learnAudio",
                 "_isLoadingPromptAfterPlaced", "_loadingPromptIndex", "_prefab"]
        assert set(order) == set(out), set(order) ^ set(out)
        write_json(self.path("catalogue", name + ".json"), {k: out[k] for k in order})

    def manifest(self, folder, label, template, clip):
        files = sorted(f for f in os.listdir(folder) if f != "manifest.json")
        write_json(os.path.join(folder, "manifest.json"), {
            "label": label, "template": template, "clip": clip,
            "files": [{"path": f, "size": os.path.getsize(os.path.join(folder, f)),
                       "sha256": sha256(os.path.join(folder, f))} for f in files]})

    def animations(self):
        folder = os.path.join(self.root, "animations")
        ensure_dir(folder)
        data = {}
        for number in (22, 23, 24):
            key = "Monument%dAnimation" % number
            self.triangles[key] = monuments.build_wall_animation(number, folder)
            data[key] = self.rel("animations", key + ".template.json")
        write_json(self.path("catalogue", "AnimationData.json"), data)
        write_json(self.path("catalogue", "MonumentFigures.json"), {
            "Monument01": self.rel("monuments", "Monument01", "Monument01.template.json"),
            "Monument02": self.rel("monuments", "Monument02", "Monument02.template.json"),
            "Monument03": ""})
        monuments.build_edit_handles(self.path("monuments", "EditHandles.gltf"))
        write_json(self.path("monuments", "EditHandles.json"), {
            "model": "EditHandles.gltf", "_moveMesh": "MoveHandle", "_rotateMesh": "RotateHandle",
            "_scaleMesh": "ScaleHandle"})

    def templates(self):
        """Small shared templates: the marker anchor the image recognition manager spawns."""
        write_json(self.path("templates", "ImageAnchor.template.json"),
                   {"name": "ImageAnchor", "tag": "ImageAnchor", "active": True,
                    "components": [{"type": "ImageAnchor", "_monumentToSpawn": "None", "_animationToSpawn": "None",
                                    "_isHorizontalMarker": True}]})

    def markers(self):
        entries = []
        for n in (22, 23, 24):
            entries.append(("Monument%d_Pedestal" % n, "pedestal", [0.2, 0.2]))
        for n in (22, 23, 24):
            entries.append(("Monument%dCanvas" % n, "canvas", [0.3, 0.3]))
        for n in sorted(f[0] for f in F.FIGURES):
            entries.append((F.name_of(n), "sticker", [0.1, 0.1]))
        index = []
        for name, kind, size in entries:
            images.marker(self.path("markers", name + ".png"), name, name)
            index.append({"name": name, "kind": kind, "image": name + ".png", "size": size})
        write_json(self.path("markers", "index.json"), {"unit": "metres", "markers": index})

    def filestore(self):
        # The stand-in bucket of the demo's events (the default file store base address).
        hero.hero(self.path("filestore", "hero.png"))

    def worlds(self):
        write_json(self.path("worlds", "living-room.json"), worlds.living_room())
        write_json(self.path("worlds", "exhibition-hall.json"), worlds.exhibition_hall())

    def run(self):
        for sub in ("catalogue", "images", "audio", "monuments", "bundles", "animations", "markers", "templates",
                    "filestore"):
            shutil.rmtree(os.path.join(self.root, sub), ignore_errors=True)
        for f in ("worlds/living-room.json", "worlds/exhibition-hall.json"):
            if os.path.exists(os.path.join(self.root, f)):
                os.remove(os.path.join(self.root, f))
        self.audio()
        for rec in F.records():
            self.monument(rec)
        self.animations()
        self.templates()
        self.markers()
        self.worlds()
        self.filestore()
        for name, tris in sorted(self.triangles.items()):
            print("  %-22s %4d triangles" % (name, tris))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    Generator(os.path.abspath(sys.argv[1])).run()
