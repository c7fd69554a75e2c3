#!/usr/bin/env python3
"""Runs the soak scenario and prints its figures: the resident memory at each minute marker (minute 10
and the last are the ones judged), the log's error and warning lines, and what the sanitizers reported.

  run_soak.py VELMORA SCENARIO.json OUT_DIR MINUTES

Exit status 0 when the run passed, no error line was logged, the sanitizers reported nothing (leaks
included) and the resident memory at the last minute is within 5 % of that at minute 10.
"""
import json
import os
import re
import subprocess
import sys
import time

MARKER = re.compile(r"Event path for soak-(\d{3}) ")
SANITIZER = re.compile(r"Sanitizer|runtime error:")  # reports, summaries and its own fatal errors
FIRST_JUDGED_MINUTE = 10


def resident_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    velmora, scenario, out, minutes = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    started = time.monotonic()
    process = subprocess.Popen([velmora, "run", scenario, "--out", out, "--verbose"], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True, errors="replace", env=env)
    rss = {}
    sanitizer_lines = []
    last_lines = []
    for line in process.stdout:
        marker = MARKER.search(line)
        if marker:
            minute = int(marker.group(1))
            if minute not in rss:
                rss[minute] = resident_kib(process.pid)
                print("minute %2d: RSS %s KiB (%.0f s of wall time)" % (minute, rss[minute],
                                                                       time.monotonic() - started), flush=True)
        elif SANITIZER.search(line):
            sanitizer_lines.append(line.rstrip())
        if not line.startswith("[info]"):
            last_lines = (last_lines + [line.rstrip()])[-40:]
    status = process.wait()

    levels = {}
    errors = []
    try:
        with open(os.path.join(out, "log.jsonl")) as log:
            for text in log:
                entry = json.loads(text)
                levels[entry["level"]] = levels.get(entry["level"], 0) + 1
                if entry["level"] not in ("info", "debug"):
                    errors.append("%s at %.1f s: %s" % (entry["level"], entry["time"], entry["message"]))
    except (OSError, ValueError) as error:
        errors.append("error: no readable log.jsonl (%s)" % error)

    print("\nexit status: %d (%.0f s of wall time)" % (status, time.monotonic() - started))
    print("log lines by level: %s" % json.dumps(levels, sort_keys=True))
    for line in errors[:20]:
        print("  " + line)
    print("sanitizer report: %s" % ("none" if not sanitizer_lines else "%d lines" % len(sanitizer_lines)))
    for line in sanitizer_lines[:20]:
        print("  " + line)
    if status != 0:
        print("last lines of the run:")
        for line in last_lines[-15:]:
            print("  " + line)

    first, last = rss.get(FIRST_JUDGED_MINUTE), rss.get(minutes)
    flat = False
    if first and last:
        change = 100.0 * (last - first) / first
        flat = abs(change) <= 5.0
        print("RSS minute %d: %d KiB, minute %d: %d KiB, change %+.2f %% (%s)" %
              (FIRST_JUDGED_MINUTE, first, minutes, last, change, "flat" if flat else "NOT flat within 5 %"))
    else:
        print("RSS: no sample at minute %d and minute %d" % (FIRST_JUDGED_MINUTE, minutes))
    error_lines = [line for line in errors if line.startswith("error")]
    ok = status == 0 and not error_lines and not sanitizer_lines and flat
    print("soak: %s" % ("passed" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
