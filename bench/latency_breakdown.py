"""The time of each timed input of bench/live_render_timing.sh along the path to the screen, from a trace it
wrote with ORVELLE_LATENCY_TRACE=file: a row per input, each mark's milliseconds after the input was sent
(the first such mark after it), ending at the pixel seen changed.

    latency_breakdown.py TRACE_FILE
"""
import re
import sys

MARKS = ["driver input taken by the server", "sdl button up", "take button up", "render", "rendered",
         "blit composite", "blitted", "present", "presented", "driver sees pixel"]
SHORT = ["taken", "sdl up", "taken up", "render", "rendered", "blit", "blitted", "present", "presented", "seen"]

marks = []
for line in open(sys.argv[1]):
    stamp, _, what = line.partition(" ")
    try:
        # The name without its rectangle and the driver's case label.
        marks.append((float(stamp), re.sub(r" (-?\d+,){3}-?\d+| \(.*\)", "", what.strip())))
    except ValueError:
        pass
marks.sort()
print(" ".join(f"{s:>9}" for s in SHORT))
for i, (sent, what) in enumerate(marks):
    if what != "driver sends input":
        continue
    seen = {}
    for at, name in marks[i + 1:]:
        if name == "driver sends input":
            break
        # The last present before the pixel was seen is the one that showed it; its end may come after.
        if name == "presented" and "present" in seen and seen.get("presented", 0) < seen["present"]:
            seen[name] = at - sent
        elif "driver sees pixel" not in seen and (name == "present" or name not in seen):
            seen[name] = at - sent
    print(" ".join(f"{seen[m]:9.1f}" if m in seen else f"{'-':>9}" for m in MARKS))
