#!/usr/bin/env python3
"""A speech server on the Unix socket given that answers every command as speech-dispatcher with
espeak-ng would, and says nothing: the game's voice is there, and Voce can be switched."""
import socket
import sys
import threading


def serve(conn):
    data = b""
    speaking = False
    with conn:
        while True:
            chunk = conn.recv(4096)
            if not chunk:
                return
            data += chunk
            while b"\n" in data:
                line, data = data.split(b"\n", 1)
                line = line.rstrip(b"\r")
                if speaking:
                    if line == b".":
                        speaking = False
                        conn.sendall(b"225-1\r\n225 OK MESSAGE QUEUED\r\n")
                elif line.upper() == b"SPEAK":
                    speaking = True
                    conn.sendall(b"230 OK RECEIVING DATA\r\n")
                elif line.upper().startswith(b"GET OUTPUT_MODULE"):
                    conn.sendall(b"251-espeak-ng\r\n251 OK GET RETURNED\r\n")
                elif line.upper().startswith(b"LIST SYNTHESIS_VOICES"):
                    conn.sendall(b"249-it\tit\tnone\r\n249 OK VOICE LIST SENT\r\n")
                else:
                    conn.sendall(b"200 OK\r\n")


server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(16)
while True:
    threading.Thread(target=serve, args=(server.accept()[0],), daemon=True).start()
