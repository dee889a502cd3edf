#!/usr/bin/env python3
"""Runs the benchmarks of a release build and prints one table: each figure, its value, the reference it
is judged against in the same run, their ratio and the goal. On a shared machine absolute times drift
with the load; ratios against a reference measured in the same run are what to judge."""
import json
import os
import subprocess
import sys
import tempfile
import time

BENCH_DIR = sys.argv[1] if len(sys.argv) > 1 else "build/release/bench"
REPETITIONS = os.environ.get("BENCH_REPETITIONS", "5")


def run(program, *extra):
    """All runs of one benchmark program by name; medians replace single runs when repeated."""
    path = os.path.join(BENCH_DIR, program)
    if not os.access(path, os.X_OK):
        return None
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        args = [path, f"--benchmark_out={out.name}", "--benchmark_out_format=json", *extra]
        subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        try:
            data = json.load(open(out.name))
        except (OSError, ValueError):
            return None
    runs = {}
    for b in data.get("benchmarks", []):
        # Names without their run settings: "MixVoices/32/1/repeats:5/real_time" -> "MixVoices/32/1/real_time".
        name = "/".join(p for p in b.get("run_name", b["name"]).split("/")
                        if not p.startswith(("repeats:", "min_time:")))
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("run_type") == "aggregate" or name not in runs:
            runs[name] = b
    return runs


def get(runs, name, key):
    if not runs or name not in runs:
        return None
    value = runs[name].get(key)
    return float(value) if value is not None else None


def headless_hour():
    """Simulated seconds per wall second of an hour of bot play in the real executable, headless."""
    exe = os.path.join(BENCH_DIR, "..", "app", "plonkett")
    if not os.access(exe, os.X_OK):
        return None
    with tempfile.TemporaryDirectory() as data:
        start = time.perf_counter()
        done = subprocess.run([exe, "--headless", "--bot", "--seconds", "3600", "--data-dir", data],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        wall = time.perf_counter() - start
    return 3600.0 / wall if done.returncode == 0 else None


def row(figure, value, reference, goal, unit="", ratio_of=None, meets=None):
    ratio = ratio_of(value, reference) if ratio_of and value is not None and reference else None
    verdict = "-" if meets is None or value is None else ("met" if meets(value, ratio) else "NOT MET")
    fmt = lambda v, u=unit: "n/a" if v is None else (f"{v:,.5f}{u}" if 0 < abs(v) < 0.01 else f"{v:,.2f}{u}" if abs(v) < 100 else f"{v:,.0f}{u}")
    return [figure, fmt(value), fmt(reference, ""), "" if ratio is None else f"{ratio:.2f}", goal, verdict]


# The mixer held to each instruction set bench_audio found, against the scalar loop with as many channels
# in the same run; the stereo ratio has a goal for each family of processors.
STEREO_GOALS = {"AVX3": 5.0, "AVX3_DL": 5.0, "AVX2": 4.0, "NEON": 2.5, "SVE": 2.5, "SVE2": 2.5, "WASM": 2.5}


def wasm_mixer_rows(per):
    """The browser build's mixer under node (`make bench-web` builds it), against its scalar loop."""
    script = os.path.join(BENCH_DIR, "..", "..", "web-bench", "mixer-bench.js")
    if not os.path.isfile(script):
        return []
    done = subprocess.run(["node", script], capture_output=True, text=True, check=False)
    rows = []
    for line in done.stdout.splitlines() if done.returncode == 0 else []:
        case = json.loads(line)
        stereo = case["channels"] == 2
        # Renders per second of 512 frames at 48 kHz, as x real time.
        rate = lambda ns: 1e9 / ns * 512 / 48000
        goal = STEREO_GOALS.get(case["target"]) if stereo else None
        rows.append(row(f"32 {'stereo' if stereo else 'mono'} voices on {case['target']} under node vs scalar, "
                        "x real time", rate(case["mixer_ns"]), rate(case["scalar_ns"]),
                        "" if goal is None else f"ratio >= {goal:.2f}", ratio_of=per,
                        meets=None if goal is None else lambda v, r, g=goal: r is not None and r >= g))
    return rows


def mixer_target_rows(audio, per):
    rows = []
    targets = sorted({n.split("/")[1] for n in (audio or {}) if n.startswith("MixVoicesOn/")},
                     key=lambda t: -(get(audio, f"MixVoicesOn/{t}/32/2/real_time", "x_realtime") or 0))
    for target in targets:
        for channels, what in [(1, "mono"), (2, "stereo")]:
            goal = STEREO_GOALS.get(target) if channels == 2 else None
            rows.append(row(f"32 {what} voices on {target} vs scalar, x real time",
                            get(audio, f"MixVoicesOn/{target}/32/{channels}/real_time", "x_realtime"),
                            get(audio, f"ScalarReference/{channels}/real_time", "x_realtime"),
                            "" if goal is None else f"ratio >= {goal:.2f}", ratio_of=per,
                            meets=None if goal is None else lambda v, r, g=goal: r is not None and r >= g))
    return rows


def main():
    rep = [f"--benchmark_repetitions={REPETITIONS}", "--benchmark_report_aggregates_only=true"]
    physics = run("bench_physics", *rep)
    # The mixer and its scalar reference take turns, so that both see the same load.
    audio = run("bench_audio", "--benchmark_enable_random_interleaving=true")
    rnd = run("bench_round", "--benchmark_min_time=3")
    ui = run("bench_ui")
    synth = run("bench_synth")
    boot = run("bench_boot")
    frames = run("bench_frames")
    render = run("bench_render")

    hour = headless_hour()

    per = lambda a, b: a / b
    us = lambda ns: None if ns is None else ns / 1000.0
    # Zero in steady state: a pool or list reaching its long-session size once in many thousand frames is
    # growth, not a recurring cost.
    steady = lambda v, r: v < 0.001
    rows = [
        row("physics step, engine vs raw Box2D (ns)", get(physics, "BM_EngineFixedStep", "real_time"),
            get(physics, "BM_RawBox2DStep", "real_time"), "ratio <= 1.10", ratio_of=per,
            meets=lambda v, r: r is not None and r <= 1.10),
        row("physics step interleaved, engine vs raw Box2D (ns)",
            get(physics, "BM_Interleaved/extra:0/manual_time", "engine_ns_per_step"),
            get(physics, "BM_Interleaved/extra:0/manual_time", "raw_ns_per_step"), "ratio <= 1.10", ratio_of=per,
            meets=lambda v, r: r is not None and r <= 1.10),
        row("physics step interleaved, 80 extra colliders (ns)",
            get(physics, "BM_Interleaved/extra:80/manual_time", "engine_ns_per_step"),
            get(physics, "BM_Interleaved/extra:80/manual_time", "raw_ns_per_step"), "ratio <= 1.10", ratio_of=per,
            meets=lambda v, r: r is not None and r <= 1.10),
        row("physics allocations per step", get(physics, "BM_EngineFixedStep", "allocs_per_step"), None, "0",
            meets=steady),
        row("32 mono voices, x real time", get(audio, "MixVoices/32/1/real_time", "x_realtime"),
            get(audio, "ScalarReference/1/real_time", "x_realtime"), ">= 2,300x", ratio_of=per,
            meets=lambda v, r: v >= 2300),
        row("32 stereo voices, x real time", get(audio, "MixVoices/32/2/real_time", "x_realtime"),
            get(audio, "ScalarReference/2/real_time", "x_realtime"), ">= 1,200x", ratio_of=per,
            meets=lambda v, r: v >= 1200),
        row("32 stereo vs 32 mono voices, x real time", get(audio, "MixVoices/32/2/real_time", "x_realtime"),
            get(audio, "MixVoices/32/1/real_time", "x_realtime"), "ratio >= 0.50", ratio_of=per,
            meets=lambda v, r: r is not None and r >= 0.5),
    ]
    rows += mixer_target_rows(audio, per) + wasm_mixer_rows(per)
    rows += [
        row("mixer allocations per render", get(audio, "MixVoices/32/2/real_time", "allocs/render"), None, "0",
            meets=steady),
        row("audio frame, mixed vs unheard (ns)", get(audio, "FrameWith32SourcesMixed", "real_time"),
            get(audio, "FrameWith32SourcesUnheard", "real_time"), "", ratio_of=per),
        row("headless bot hour, executable, x real time", hour, get(rnd, "BM_BotRoundFrame/level:0", "x_realtime"),
            ">= 5,000x", ratio_of=per, meets=lambda v, r: v >= 5000),
        row("UI frame allocations", get(ui, "BM_UIFrame_200Buttons_Dragging", "allocs/frame"), None, "0",
            meets=steady),
        row("main menu allocations per frame", get(ui, "BM_UIFrame_MainMenu", "allocs/frame"), None, "0",
            meets=steady),
        row("synthesizing the shipped banks at load (ms)", get(synth, "SynthesizeShippedBanksAtLoad", "real_time"),
            None, ""),
        row("longest music piece on first use, 4 threads (ms)",
            max((get(synth, f"RenderMusicPiece/piece:{i}/threads:4/real_time", "real_time") or 0 for i in range(6)),
                default=None), None, ""),
    ]
    # The bot's round on each level, in the catalogue order the benchmark's argument follows.
    for index, level in enumerate(["Original", "Pinball", "EightBit", "MiniGolf", "Dark"]):
        name = f"BM_BotRoundFrame/level:{index}"
        rows.append(row(f"bot round on {level}, CPU per frame (us)", us(get(rnd, name, "cpu_time")), None, ""))
        rows.append(row(f"bot round on {level}, x real time", get(rnd, name, "x_realtime"), None, ">= 5,000x",
                        meets=lambda v, r: v >= 5000))
        rows.append(row(f"bot round on {level}, allocations per frame", get(rnd, name, "allocs/frame"), None,
                        "0", meets=steady))
    # The same sprites axis-aligned, as the game's boxes and panels are, against turned at random.
    rows.append(row("software renderer, 2,000 sprites axis-aligned vs turned (ms)",
                    get(render, "BM_Frame_SoftwareRenderer/aligned:1", "real_time"),
                    get(render, "BM_Frame_SoftwareRenderer/aligned:0", "real_time"), "", ratio_of=per))
    rows.append(row("software renderer, axis-aligned sprites, allocations per frame",
                    get(render, "BM_Frame_SoftwareRenderer/aligned:1", "allocs/frame"), None, "<= 10",
                    meets=lambda v, r: v <= 10))
    # Whole frames through the software renderer: each screen against Original at the same size, in the
    # same run; on a phone's screen every level keeps 0.6 of Original's rate and everything 120 fps.
    for w, h in [(1280, 720), (2340, 1080)]:
        size = f"w:{w}/h:{h}"
        name = lambda bench, level=None: f"{bench}/{size}" + ("" if level is None else f"/level:{level}") + \
            "/iterations:180/real_time"
        original = get(frames, name("BM_RoundFrame", 0), "fps")
        phone = w == 2340
        screens = [("level select", name("BM_MenuFrame_LevelSelect")), ("settings", name("BM_MenuFrame_Settings"))]
        screens += [(level, name("BM_RoundFrame", i))
                    for i, level in enumerate(["Original", "Pinball", "EightBit", "MiniGolf", "Dark"])]
        for what, bench in screens:
            level = what not in ("level select", "settings")
            goal = (">= 120 fps, ratio >= 0.60" if level else ">= 120 fps") if phone else ""
            rows.append(row(f"software frame, {what} at {w}x{h}, fps", get(frames, bench, "fps"),
                            original if level else None, goal, ratio_of=per,
                            meets=(lambda v, r, level=level: v >= 120 and (not level or (r or 0) >= 0.6))
                            if phone else None))
            rows.append(row(f"software frame, {what} at {w}x{h}, allocations", get(frames, bench, "allocs/frame"),
                            None, "<= 10", meets=lambda v, r: v <= 10))
    # The counters bench_boot reports, with the goals that apply to them and the counter of the same run
    # each is judged against: bare process start for the splash, the splash without the PNG for the one
    # with it, the in-process figure for the executable's peak memory, the authored splash length for the
    # menu's first interactive frame.
    boot_goals = {
        "splash_first_frame_ms": ("<= 100 ms", 100, None),
        "process_version_and_exit_ms": ("", None, None),
        "process_to_splash_and_exit_ms": ("<= 100 ms", 100, "process_version_and_exit_ms"),
        "process_to_splash_png_and_exit_ms": ("", None, "process_to_splash_and_exit_ms"),
        "menu_interactive_ms": ("", None, "splash_authored_ms"),
        "process_to_menu_and_exit_ms": ("", None, None),
        "resident_MB_at_menu": ("<= 40 MB", 40, None),
        "process_peak_resident_MB_to_menu": ("<= 40 MB", 40, "resident_MB_at_menu"),
    }
    boot_counters = {}
    for b in (boot or {}).values():
        boot_counters.update({k: float(v) for k, v in b.items() if k in boot_goals})
        # The menu's first interactive frame is judged beside the splash's authored length.
        if "splash_authored_s" in b:
            boot_counters["splash_authored_ms"] = 1000.0 * float(b["splash_authored_s"])
    for key, (goal, limit, reference) in boot_goals.items():
        if key in boot_counters:
            rows.append(row(f"boot: {key}", boot_counters[key], boot_counters.get(reference), goal, ratio_of=per,
                            meets=(lambda v, r, limit=limit: v <= limit) if limit else None))

    header = ["figure", "value", "reference", "ratio", "goal", "verdict"]
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "  ".join(str(c).ljust(w) if i == 0 else str(c).rjust(w) for i, (c, w) in enumerate(zip(r, widths)))
    print(line(header))
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print(line(r))


if __name__ == "__main__":
    main()
