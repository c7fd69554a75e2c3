#!/usr/bin/env python3
"""Writes the view templates of content/views/ (the 29 of the registry and the cloud-anchor set-up's
screens), one per screen module in screens/, and the list of
their addressable elements in docs/scenarios.md (the part between the ELEMENTS markers).

Each screen module defines TEMPLATE, one canvas (reference 1080 x 2400) whose root carries the view's
controller. Every button of a view gets the touch-press effect: the controller's "VisualFeedbackButtons"
lists their names, unless the screen gives its own list. Element names are the names of the controller fields that bind them, so a controller finds its
elements by name. Run: python3 tools/views/build_views.py; with --check it writes nothing and fails when
a template or the element list differs from what the screens give.
"""
import argparse
import collections
import importlib.util
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
OUT = ROOT / "content" / "views"
DOC = ROOT / "docs" / "scenarios.md"
BEGIN = "<!-- ELEMENTS BEGIN: written by tools/views/build_views.py from the view templates; do not edit -->"
END = "<!-- ELEMENTS END -->"


def load(screen):
    found = importlib.util.spec_from_file_location(screen.stem, screen)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module.TEMPLATE


def element_names(template):
    """The names below the view's root in tree order, each once, with how often it occurs."""
    names = collections.Counter()

    def walk(node):
        for child in node.get("children", []):
            names[child["name"]] += 1
            walk(child)

    walk(template)
    return names


def element_table(templates):
    rows = ["| View | Elements (tree order; ×n: n elements of that name, addressed by path or `name[i]`) |",
            "|---|---|"]
    for template in templates:
        cells = [f"`{name}`" + (f" ×{count}" if count > 1 else "")
                 for name, count in element_names(template).items()]
        rows.append(f"| `{template['name']}` | {', '.join(cells) or '(none)'} |")
    return "\n".join(rows)


def button_names(template):
    """The names of the elements below the root that carry a button, in tree order, each once."""
    names = []

    def walk(node):
        for child in node.get("children", []):
            if any(c.get("type") == "Button" for c in child.get("components", [])) and child["name"] not in names:
                names.append(child["name"])
            walk(child)

    walk(template)
    return names


def with_feedback_buttons(template):
    """Every button of the view gets the touch-press effect unless the screen names its own list."""
    controllers = [c for c in template.get("components", []) if "Controller" in c.get("type", "")]
    assert len(controllers) == 1, f"{template['name']}: the root must carry exactly one controller"
    names = button_names(template)
    if names and "VisualFeedbackButtons" not in controllers[0]:
        controllers[0]["VisualFeedbackButtons"] = names
    return template


def with_elements(doc, table):
    start, end = doc.find(BEGIN), doc.find(END)
    if start < 0 or end < start:
        sys.exit(f"{DOC}: the markers of the element list are missing")
    return doc[:start + len(BEGIN)] + "\n" + table + "\n" + doc[end:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="write nothing; fail when a file would change")
    args = parser.parse_args()
    sys.path.insert(0, str(HERE))
    screens = sorted((HERE / "screens").glob("*.py"))
    files = {}
    templates = []
    for screen in screens:
        template = with_feedback_buttons(load(screen))
        assert template["name"] == screen.stem, f"{screen.name}: the root must be named {screen.stem}"
        templates.append(template)
        files[OUT / f"{screen.stem}.json"] = json.dumps(template, indent=1) + "\n"
    files[DOC] = with_elements(DOC.read_text(), element_table(templates))

    if args.check:
        stale = [path for path, text in files.items() if not path.exists() or path.read_text() != text]
        for path in stale:
            print(f"{path.relative_to(ROOT)} differs from what tools/views/build_views.py writes")
        sys.exit(1 if stale else 0)
    OUT.mkdir(parents=True, exist_ok=True)
    for path, text in files.items():
        if not path.exists() or path.read_text() != text:
            path.write_text(text)
    print(f"wrote {len(screens)} view templates to {OUT.relative_to(ROOT)} and their elements to "
          f"{DOC.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
