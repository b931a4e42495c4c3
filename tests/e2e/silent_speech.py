#!/usr/bin/env python3
"""A speech server that takes every connection on the Unix socket given and never answers."""
import socket
import sys

server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(64)
held = []
while True:
    held.append(server.accept()[0])
