#!/usr/bin/env python3
# Plays an input script through a real window with xdotool, frame times on the wall clock, so
# that the game records a game played as a person plays it (its real clock, its window's
# events). The kept tutorial-window.replay was made so, under Xvfb:
#   DISPLAY=:57 SDL_AUDIODRIVER=dummy tests/replays/play_in_window.py \
#       tests/replays/tutorial-window.input GAME/zelk --windowed --elements 1:1
# with GAME a private copy of the installation; the replay is in GAME/Replays.
import subprocess, sys, time, os
script, game = sys.argv[1], sys.argv[2:]
env = dict(os.environ)
p = subprocess.Popen(game, env=env)
wid = None
for _ in range(100):
    out = subprocess.run(["xdotool", "search", "--name", "zelk"], capture_output=True, text=True).stdout.split()
    if out:
        wid = out[0]; break
    time.sleep(0.1)
start = time.time() + 0.5
def x(*a): subprocess.run(["xdotool", *a])
for line in open(script):
    w = line.split()
    if not w or w[0].startswith('#'): continue
    t = start + int(w[0]) * 0.060
    d = t - time.time()
    if d > 0: time.sleep(d)
    if w[1] == 'mouse': x("mousemove", "--window", wid, w[2], w[3])
    elif w[1] == 'button':
        b = '1' if w[2] == 'left' else '3'
        x("mousedown" if w[3] == 'down' else "mouseup", b)
    elif w[1] == 'key':
        x("keydown" if w[-1] == 'down' else "keyup", "--window", wid, " ".join(w[2:-1]))
time.sleep(8)
x("key", "--window", wid, "Escape")
time.sleep(2)
p.terminate(); p.wait()
