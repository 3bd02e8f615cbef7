"""Animation strips: square frames side by side in one picture.

strip = Strip(192, 8)               # frame size, frame count
for i in range(8):
    strip.frame(i, [svg items drawn in frame coordinates 0..192])
render(strip.doc, 'out.png')

Each frame is clipped to its cell minus a transparent gutter, so linear
filtering never pulls a neighbour frame in.
"""

from .svg import Svg, elem, group, num, rrect_d


class Strip:
    def __init__(self, size, count, gutter=1):
        self.size, self.count, self.gutter = size, count, gutter
        self.doc = Svg(size * count, size)

    def frame(self, index, items):
        if not 0 <= index < self.count:
            raise IndexError("frame %d outside 0..%d" % (index, self.count - 1))
        g = self.gutter
        clip = self.doc.clip(rrect_d(g, g, self.size - 2 * g, self.size - 2 * g))
        inner = group(items if isinstance(items, (list, tuple)) else [items],
                      clip_path=clip)
        self.doc.add(elem("g", [inner], transform="translate(%s 0)" % num(index * self.size)))
