#!/usr/bin/env python3
"""Lays a plain window over a part of the screen for a moment, then takes it away, as a
window dragged over another and off again: X X Y W H [SECONDS]."""
import sys
import time

from Xlib import X, display

x, y, w, h = (int(v) for v in sys.argv[1:5])
seconds = float(sys.argv[5]) if len(sys.argv) > 5 else 0.5
d = display.Display()
screen = d.screen()
cover = screen.root.create_window(x, y, w, h, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
                                  background_pixel=screen.white_pixel, override_redirect=True)
cover.map()
d.sync()
time.sleep(seconds)
cover.destroy()
d.sync()
