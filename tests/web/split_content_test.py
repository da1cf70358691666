"""The browser build's content split: where each file lands, and the faults
of a split that the build refuses (tools/web/split_content.py)."""
import json
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "web"))
import split_content as split  # noqa: E402

# A small cooked tree: a title that uses its atlas, rooms 1, 2 and 10.
FILES = {
    "Scenes/TitleScene.json": {"nodes": [{"atlas": "Images/Title"}]},
    "Images/Title.json": {"pages": ["Title.qoi", "Title_2.qoi"]},
    "Images/Title.qoi": None,
    "Images/Title_2.qoi": None,
    "Images/Room1.json": {"pages": ["Room1.qoi"]},
    "Images/Room1.qoi": None,
    "Images/Room10.json": {"pages": ["Room10.qoi"]},
    "Images/Room10.qoi": None,
    "Images/Room2.json": {"pages": ["Room2.qoi", "Room2_2.qoi"]},
    "Images/Room2.qoi": None,
    "Images/Room2_2.qoi": None,
    "Prefabs/Room2/Room2.json": {"root": {"atlas": "Images/Room2"}},
    "Sounds/SE/pyoko.ogg": None,
}


class Split(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.content = self.dir.name
        for name, data in FILES.items():
            path = os.path.join(self.content, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(json.dumps(data) if data is not None else "x")
        self.files = split.cooked_files(self.content)

    def tearDown(self):
        self.dir.cleanup()

    def place(self, takes, first_takes=None, first_name="content"):
        first = {"name": first_name}
        if first_takes:
            first["takes"] = first_takes
        packages = [first, {"name": "later", "takes": takes}]
        placed = split.assign(self.files, packages)
        split.check_order(self.content, placed, packages)
        return placed

    def test_each_file_lands_in_one_package(self):
        placed = self.place(["Prefabs/Room{2..2}/", "Images/Room2", "Images/Room1{0..0}"])
        later = sorted(f for f, i in placed.items() if i == 1)
        self.assertEqual(later, ["Images/Room10.json", "Images/Room10.qoi", "Images/Room2.json", "Images/Room2.qoi",
                                 "Images/Room2_2.qoi", "Prefabs/Room2/Room2.json"])
        self.assertEqual(placed["Images/Room1.json"], 0, "Room1 is not a part of Room10's name")
        self.assertEqual(set(placed), set(self.files))

    def test_faults_of_a_split(self):
        cases = [
            (["Images/Room3"], None, "'Images/Room3' takes no cooked file"),
            (["Images/Room2", "Images/Room2"], None, "Images/Room2.json is taken by later and by later"),
            (["Images/Title"], None, "Scenes/TitleScene.json (content) refers to Images/Title, which comes later"),
            (["Images/Room2"], None, "Prefabs/Room2/Room2.json (content) refers to Images/Room2"),
            (["Prefabs/Room2/", "Images/Room2_2"], None, "the atlas Images/Room2.json is split"),
            (["Images/Room{3..2}"], None, "the count runs backwards"),
            (["Images/Room2"], ["Images/Title"], "the first package (content) takes what the others leave"),
        ]
        for takes, first_takes, fault in cases:
            with self.subTest(takes=takes, first=first_takes):
                with self.assertRaises(split.SplitError) as raised:
                    self.place(takes, first_takes)
                self.assertIn(fault, str(raised.exception))
        with self.assertRaises(split.SplitError) as raised:
            self.place(["Images/Room2"], first_name="start")
        self.assertIn("the first package is named content", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
