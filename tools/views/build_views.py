#!/usr/bin/env python3
"""Writes the 29 view templates of content/views/, one per screen module in screens/.

Each screen module defines TEMPLATE, one canvas (reference 1080 x 2400) whose root carries the view's
controller. Element names are the names of the controller fields that bind them, so a controller finds its
elements by name. Run: python3 tools/views/build_views.py
"""
import importlib.util
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE.parents[1] / "content" / "views"


def load(screen):
    found = importlib.util.spec_from_file_location(screen.stem, screen)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module.TEMPLATE


def main():
    sys.path.insert(0, str(HERE))
    OUT.mkdir(parents=True, exist_ok=True)
    screens = sorted((HERE / "screens").glob("*.py"))
    for screen in screens:
        template = load(screen)
        assert template["name"] == screen.stem, f"{screen.name}: the root must be named {screen.stem}"
        (OUT / f"{screen.stem}.json").write_text(json.dumps(template, indent=1) + "\n")
    print(f"wrote {len(screens)} view templates to {OUT}")


if __name__ == "__main__":
    main()
