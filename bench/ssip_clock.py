#!/usr/bin/env python3
"""A speech server on the Unix socket given that answers as the real one does and prints,
for each phrase, the wall-clock time at which its text arrived (seconds since the epoch).
Its output module has a voice for each of the game's languages, and lists only the
language asked for, as newer servers do."""
import socket
import sys
import threading
import time


def talk(conn):
    f = conn.makefile("rwb", buffering=0)
    in_text = False
    while True:
        line = f.readline()
        if not line:
            return
        line = line.rstrip(b"\r\n")
        if in_text:
            if line == b".":
                in_text = False
                conn.sendall(b"225-1\r\n225 OK MESSAGE QUEUED\r\n")
            else:
                print(f"{time.time():.4f} {line.decode(errors='replace')}", flush=True)
        elif line == b"SPEAK":
            in_text = True
            conn.sendall(b"230 OK RECEIVING DATA\r\n")
        elif line == b"GET OUTPUT_MODULE":
            conn.sendall(b"251-clock\r\n251 OK GET RETURNED\r\n")
        elif line.startswith(b"LIST SYNTHESIS_VOICES"):
            language = (line.split(b" ") + [b"", b""])[2]
            if language in (b"it", b"en", b"fr", b"de", b"es"):
                conn.sendall(b"249-Voice\t" + language + b"\tnone\r\n")
            conn.sendall(b"249 OK VOICE LIST SENT\r\n")
        else:
            conn.sendall(b"200 OK\r\n")


server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(16)
while True:
    c, _ = server.accept()
    threading.Thread(target=talk, args=(c,), daemon=True).start()
