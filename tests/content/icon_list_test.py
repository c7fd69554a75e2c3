#!/usr/bin/env python3
"""The views' icons: tools/check-content fails when a view names an icon that is not in the icon list or
whose file is gone, the list is what tools/content/icons.py writes, and the view layout refuses to name an
icon the list does not have. Run: python3 tests/content/icon_list_test.py"""
import importlib.machinery
import importlib.util
import json
import pathlib
import shutil
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"


def load_source(name, path):
    loader = importlib.machinery.SourceFileLoader(name, str(path))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(name, loader))
    loader.exec_module(module)
    return module


check_content = load_source("check_content", ROOT / "tools" / "check-content")
sys.path.insert(0, str(ROOT / "tools" / "content"))
sys.path.insert(0, str(ROOT / "tools" / "views"))
import icons  # noqa: E402
import layout  # noqa: E402


def icon_errors(root):
    check_content.errors.clear()
    check_content.check_icons(str(root))
    return list(check_content.errors)


def name_missing_icon(views):
    """A view whose play button shows an icon nobody drew."""
    path = views / "ScreenRecordView.json"
    template = json.loads(path.read_text())
    text = json.dumps(template).replace('"icons/play.png"', '"icons/no_such_icon.png"')
    assert "no_such_icon" in text, "the fixture expects the record preview to show the play icon"
    path.write_text(text)


def drop_file(views):
    (views / "icons" / "close.png").unlink()


def add_stray(views):
    shutil.copy(views / "icons" / "close.png", views / "icons" / "close-old.png")


def unlist_icon(views):
    index_path = views / "icons" / "index.json"
    index = json.loads(index_path.read_text())
    del index["settings"]
    index_path.write_text(json.dumps(index))


def copy_of_views(folder):
    """The shipped view templates and icons in folder/views."""
    views = pathlib.Path(folder) / "views"
    views.mkdir()
    for template in (CONTENT / "views").glob("*.json"):
        shutil.copy(template, views)
    shutil.copytree(CONTENT / "views" / "icons", views / "icons")
    return views


class IconListTest(unittest.TestCase):
    def test_the_shipped_views_name_only_listed_icons(self):
        self.assertEqual(icon_errors(CONTENT), [])

    def test_a_broken_icon_reference_is_reported(self):
        cases = [
            ("a view names an icon not in the list", name_missing_icon,
             "ScreenRecordView.json: names icon icons/no_such_icon.png"),
            ("a listed icon's file is gone", drop_file, "icon close: file close.png is missing"),
            ("a file lies in the folder unlisted", add_stray, "files not in the icon list: ['close-old.png']"),
            ("a view names an icon dropped from the list", unlist_icon, "names icon icons/settings.png"),
        ]
        for label, breaks, message in cases:
            with self.subTest(label), tempfile.TemporaryDirectory() as folder:
                breaks(copy_of_views(folder))
                errors = icon_errors(folder)
                self.assertTrue(any(message in e for e in errors), "%s: got %s" % (label, errors))

    def test_the_list_is_what_the_icon_tool_writes(self):
        shipped = json.loads((CONTENT / "views" / "icons" / "index.json").read_text())
        self.assertEqual(shipped, {name: name + ".png" for name in icons.ICONS},
                         "content/views/icons is stale: run python3 tools/content/icons.py content")

    def test_the_layout_refuses_an_unlisted_icon(self):
        self.assertEqual(layout.icon("close"), "icons/close.png")
        with self.assertRaises(KeyError):
            layout.icon("no_such_icon")


if __name__ == "__main__":
    unittest.main()
