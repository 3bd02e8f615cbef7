#!/usr/bin/env python3
"""Checks the particle recipe tool: exact byte layout and refusal of bad recipes."""
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../tools/particles"))
import psbuild  # noqa: E402

GOOD = """
emission = 7
lifetime = 0.25
life = 0.5, 1.5
direction = pi/2
spread = 2*pi
relative = 1
speed = 1, 2
gravity = 3, 4
radial = 5, 6
tangential = -8, -7
size = 0.5, 1, 0.25
spin = 1, 2, 0.5
color_start = -1, 0.5, 0.25, 1
color_end = 1, 1, 1, 0
color_var = 0.125
alpha_var = 0.75
"""


def build(text):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(text)
        path = f.name
    try:
        values = psbuild.read_recipe(path)
        psbuild.check(values)
        return psbuild.encode(values)
    finally:
        os.unlink(path)


class Layout(unittest.TestCase):
    def test_fields_land_at_their_offsets(self):
        data = build(GOOD)
        self.assertEqual(len(data), 128)
        self.assertEqual(data[0:4], b"\0\0\0\0")
        self.assertEqual(struct.unpack_from("<i", data, 4)[0], 7)
        f = lambda at: struct.unpack_from("<f", data, at)[0]  # noqa: E731
        self.assertEqual((f(8), f(12), f(16)), (0.25, 0.5, 1.5))
        self.assertAlmostEqual(f(20), 1.5707964, places=6)
        self.assertAlmostEqual(f(24), 6.2831855, places=6)
        self.assertEqual(data[28:32], b"\x01\0\0\0")
        self.assertEqual([f(a) for a in range(32, 64, 4)], [1, 2, 3, 4, 5, 6, -8, -7])
        self.assertEqual([f(a) for a in range(64, 88, 4)], [0.5, 1, 0.25, 1, 2, 0.5])
        self.assertEqual([f(a) for a in range(88, 120, 4)], [-1, 0.5, 0.25, 1, 1, 1, 1, 0])
        self.assertEqual((f(120), f(124)), (0.125, 0.75))

    def test_same_recipe_gives_same_bytes(self):
        self.assertEqual(build(GOOD), build(GOOD))


class Refusals(unittest.TestCase):
    CASES = {
        "missing key": GOOD.replace("alpha_var = 0.75\n", ""),
        "unknown key": GOOD + "colour = 1\n",
        "key twice": GOOD + "emission = 3\n",
        "too few values": GOOD.replace("speed = 1, 2", "speed = 1"),
        "not a number": GOOD.replace("gravity = 3, 4", "gravity = 3, __import__"),
        "infinite": GOOD.replace("gravity = 3, 4", "gravity = 3, inf"),
        "fractional emission": GOOD.replace("emission = 7", "emission = 7.5"),
        "zero lifetime": GOOD.replace("lifetime = 0.25", "lifetime = 0"),
        "life min above max": GOOD.replace("life = 0.5, 1.5", "life = 2, 1"),
        "speed min above max": GOOD.replace("speed = 1, 2", "speed = 3, 2"),
        "relative not 0 or 1": GOOD.replace("relative = 1", "relative = 2"),
        "variation above 1": GOOD.replace("color_var = 0.125", "color_var = 1.5"),
        "line without equals": GOOD + "emission\n",
    }

    def test_bad_recipes_are_refused(self):
        for name, text in self.CASES.items():
            with self.subTest(name):
                with self.assertRaises(psbuild.RecipeError):
                    build(text)


if __name__ == "__main__":
    unittest.main()
