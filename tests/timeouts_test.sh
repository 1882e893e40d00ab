#!/usr/bin/env bash
# Every ctest entry has a time limit, so a test that hangs fails instead of
# stalling the suite: a test added without one (a new GoogleTest program
# whose cases are discovered without PROPERTIES TIMEOUT) is named here.
#
#   tests/timeouts_test.sh BUILD_DIR
set -u
ctest --test-dir "$1" --show-only=json-v1 | python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
bare = [t["name"] for t in tests
        if not any(p["name"] == "TIMEOUT" and float(p["value"]) > 0 for p in t.get("properties", []))]
for name in bare:
    print("FAIL " + name + " has no TIMEOUT", file=sys.stderr)
sys.exit(1 if bare or not tests else 0)
'
