#!/usr/bin/env python3
"""Asks the window manager to add or remove states of a window, as its frame's buttons or
keys would: wm_state.py ID add|remove STATE... (_NET_WM_STATE_MAXIMIZED_VERT and the like)."""
import sys

from Xlib import X, display, protocol

d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1]))
action = {"remove": 0, "add": 1}[sys.argv[2]]
states = [d.intern_atom(name) for name in sys.argv[3:5]] + [0, 0]
event = protocol.event.ClientMessage(window=window, client_type=d.intern_atom("_NET_WM_STATE"),
                                     data=(32, [action, states[0], states[1], 1, 0]))
d.screen().root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
d.flush()
