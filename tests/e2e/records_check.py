#!/usr/bin/env python3
"""Helpers of records.sh and children.sh: checks an exported CSV file, makes bad records files,
holds a lock, writes a class list."""
import csv
import datetime
import sqlite3
import sys
import uuid

HEADER = "round,machine,user,child,started,level,picture,columns,rows,ended,seq,ms,kind,target,answer".split(",")


def read(path):
    with open(path, newline="", encoding="utf-8") as f:
        raw = f.read()
    assert raw.endswith("\r\n"), "lines end with CR LF"
    rows = list(csv.reader(raw.splitlines(keepends=True)))
    assert rows[0] == HEADER, rows[0]
    return [dict(zip(HEADER, r)) for r in rows[1:]]


def check_round(path, machine, user, typed):
    rows = read(path)
    assert len({r["round"] for r in rows}) == 1, "one round"
    first = rows[0]
    assert first["machine"] == machine and first["user"] == user and first["child"] == "", first
    started = datetime.datetime.strptime(first["started"], "%Y-%m-%dT%H:%M:%SZ")
    age = datetime.datetime.utcnow() - started
    assert datetime.timedelta(0) <= age < datetime.timedelta(minutes=5), first["started"]
    assert first["level"] == "1" and int(first["columns"]) * int(first["rows"]) == 4, first
    assert 1 <= int(first["picture"]) <= 10, first
    assert all(r["ended"] == "wall" for r in rows)
    assert [int(r["seq"]) for r in rows] == list(range(1, len(rows) + 1))
    assert [int(r["ms"]) for r in rows] == sorted(int(r["ms"]) for r in rows)
    # Every typed pair up to the last brick is an event, in the order typed.
    assert [r["answer"] for r in rows] == typed[: len(rows)], ([r["answer"] for r in rows], typed)
    kinds = [r["kind"] for r in rows]
    assert kinds[:2] == ["wrong", "wrong"] and kinds.count("knock") == 4 and kinds[-1] == "knock", kinds
    # A wrong answer's target is the next brick knocked down; a knock-down's answer is its target.
    target = None
    for r in reversed(rows):
        if r["kind"] == "knock":
            assert r["answer"] == r["target"]
            target = r["target"]
        else:
            assert r["target"] == target and r["answer"] != target, r
    assert rows[0]["answer"] == "H1" and rows[1]["answer"] == "H2"


def check_killed(path, db):
    rows = [r for r in read(path) if r["level"] == "3"]
    assert [(r["seq"], r["kind"], r["answer"]) for r in rows] == [
        ("1", "wrong", "H1"), ("2", "wrong", "H2"), ("3", "wrong", "H3")], rows
    assert all(r["ended"] == "" for r in rows)
    con = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
    assert con.execute("PRAGMA integrity_check").fetchone()[0] == "ok"


def make(path, kind):
    con = sqlite3.connect(path)
    if kind == "newer":
        con.execute("PRAGMA user_version = 99")
        con.execute("CREATE TABLE rounds (id TEXT)")
    else:
        con.execute("CREATE TABLE notes (text TEXT)")
        con.execute("INSERT INTO notes VALUES ('the school''s own notes')")
    con.commit()
    con.close()


def lock(path):
    con = sqlite3.connect(path, isolation_level=None)
    con.execute("BEGIN EXCLUSIVE")
    print("locked", flush=True)
    sys.stdin.read()


def write_class(path, names):
    """The class list in a records file the game made, names bound as values, symbols in turn."""
    con = sqlite3.connect(path)
    with con:
        con.execute("DELETE FROM children")
        for i, name in enumerate(names):
            con.execute("INSERT INTO children (id, name, symbol, position) VALUES (?, ?, ?, ?)",
                        (str(uuid.uuid4()), name, (i * 3) % 20, i))
    con.close()


def check_child(path, name, typed):
    """The round of level 1 was played by the child name, with the answers typed; the ones before
    it, of other levels, by nobody. (Two rounds may start within the same second: the level tells
    them apart where the start cannot.)"""
    rows = read(path)
    ones = {r["round"] for r in rows if r["level"] == "1"}
    assert len(ones) == 1, ones
    last = ones.pop()
    mine = [r for r in rows if r["round"] == last]
    assert all(r["child"] == name for r in mine), [r["child"] for r in mine]
    assert [r["answer"] for r in mine] == typed, [r["answer"] for r in mine]
    assert all(r["child"] == "" for r in rows if r["round"] != last), "earlier rounds were nobody's"


def dump(path):
    con = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    for line in con.iterdump():
        print(line)


if __name__ == "__main__":
    what = sys.argv[1]
    try:
        if what == "round":
            check_round(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:])
        elif what == "killed":
            check_killed(sys.argv[2], sys.argv[3])
        elif what == "make":
            make(sys.argv[2], sys.argv[3])
        elif what == "dump":
            dump(sys.argv[2])
        elif what == "lock":
            lock(sys.argv[2])
        elif what == "class":
            write_class(sys.argv[2], sys.argv[3:])
        elif what == "child":
            check_child(sys.argv[2], sys.argv[3], sys.argv[4:])
    except AssertionError as e:
        print(f"FAIL: {e!r}", file=sys.stderr)
        sys.exit(1)
