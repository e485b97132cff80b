#!/usr/bin/env bash
# Zip, extraction and test speed of pelorix against its peers, side by side.
#
# Builds three trees and, in alternating rounds (the order of the tools turns
# each round, so that a busy neighbour on a shared machine hurts every tool
# alike), times:
#   zip:     pelorix ?Zip? (level 6), zip -r -6, bsdtar -a (zip), 7z a -tzip -mmt=2
#   one core (taskset -c 0): pelorix ?Zip? and zip -r -6
#   extract: pelorix ?UnpackToFolder?, unzip, bsdtar -x, 7z x   (archive made by zip -6)
#   test:    pelorix ?Test?, unzip -t, 7z t
# It prints the median wall and CPU time, the peak memory and the archive
# sizes of each, and the ratios pelorix / peer (below 1 is faster or smaller).
# Peak memory needs GNU time (/usr/bin/time, Debian package "time").
#
# Trees:
#   home  ~300 MB like a home folder: 20,000 files of 0-4 KiB (5 % empty,
#         of the rest 85 % text, 15 % random) in 500 nested folders, text
#         files of 1 KiB-2 MiB, incompressible files of 5-40 MB, one 100 MB
#         file of alternating text and random blocks
#   tiny  the 20,000 small files alone
#   system  a copy of /usr/include (real source headers; links kept)
#   many  200,000 small files (0-1 KiB text) in 4,000 nested folders: peak
#         memory must not grow with the number of files (not in the default
#         set: it takes minutes)
#
#   bench/speed_bench.sh PATH/TO/pelorix [ROUNDS] [TREE...]
# ROUNDS defaults to 3; TREE to "home tiny system".
# Environment: BASELINE=PATH/TO/other-pelorix adds that build to every
# comparison (before/after in one run, under the same load); ONLY="label|..."
# runs only the tools whose labels match that regular expression (pelorix
# and zip -r -6 always run); JOBS=read times only extraction and test (the
# archive is made once by zip -6), JOBS=zip only zipping.
set -euo pipefail

pelorix=$(realpath "${1:?usage: speed_bench.sh PATH/TO/pelorix [ROUNDS] [TREE...]}")
rounds=${2:-3}
shift $(( $# >= 2 ? 2 : 1 ))
trees=${*:-home tiny system}
for tool in zip unzip bsdtar 7z taskset python3; do
  command -v "$tool" >/dev/null || { echo "speed_bench: $tool is missing" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/pelorix-speed-XXXXXX")
trap 'rm -rf "$work"' EXIT

baseline=${BASELINE:+$(realpath "$BASELINE")}
python3 - "$pelorix" "$work" "$rounds" "$baseline" "${ONLY:-}" "${JOBS:-zip read}" $trees <<'PY'
import os, random, re, shutil, statistics, subprocess, sys, time

pelorix, work, rounds, baseline, only, jobs, trees = (sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4],
                                                      sys.argv[5], sys.argv[6].split(), sys.argv[7:])
env = dict(os.environ, PELORIX_UI="console")
rng = random.Random(20261216)

# ---- trees ------------------------------------------------------------------
WORDS = ("the of and to in is that for it as with was on be by this are from at or an have not "
         "file folder archive entry report budget meeting invoice photo holiday letter draft final "
         "project notes config value return include static const struct int char void if else "
         "while for switch case break default printf string buffer length offset size count").split()

def make_text_pool(size):
    out, n = [], 0
    while n < size:
        line = " ".join(rng.choice(WORDS) for _ in range(rng.randint(3, 16)))
        if rng.random() < 0.3:
            line += " %d.%02d" % (rng.randint(0, 99999), rng.randint(0, 99))
        line += "\n"
        out.append(line)
        n += len(line)
    return "".join(out).encode()

TEXT = make_text_pool(8 << 20)

def text(size):
    start = rng.randrange(0, len(TEXT) - size) if size < len(TEXT) else 0
    data = TEXT[start:start + size]
    while len(data) < size:
        data += TEXT[:size - len(data)]
    return data

def write(path, data):
    with open(path, "wb") as f:
        f.write(data)

def nested_folders(root, count):
    folders = [root]
    os.makedirs(root, exist_ok=True)
    for i in range(count - 1):
        parent = rng.choice(folders[-60:]) if rng.random() < 0.7 else rng.choice(folders)
        path = os.path.join(parent, "dir%03d" % i)
        os.makedirs(path)
        folders.append(path)
    return folders

def small_files(root, count=20000, folders=500, largest=4096):
    dirs = nested_folders(root, folders)
    for i in range(count):
        folder = rng.choice(dirs)
        r = rng.random()
        if r < 0.05:
            data = b""
        elif r < 0.05 + 0.95 * 0.85:
            data = text(rng.randint(1, largest))
        else:
            data = rng.randbytes(rng.randint(1, largest))
        write(os.path.join(folder, "f%05d.%s" % (i, rng.choice(["txt", "c", "md", "cfg", "bin", "dat"]))), data)

def make_home(root):
    small_files(os.path.join(root, ".cache"))
    docs = nested_folders(os.path.join(root, "Documents"), 40)
    total = 0
    while total < 110 << 20:
        size = int(1024 * (2048 ** rng.random()))      # 1 KiB - 2 MiB, log-uniform
        write(os.path.join(rng.choice(docs), "doc%05d.txt" % total), text(size))
        total += size
    os.makedirs(os.path.join(root, "Media"))
    total = 0
    while total < 60 << 20:
        size = rng.randint(5, 40) * 1000 * 1000
        write(os.path.join(root, "Media", "clip%03d.mp4" % (total >> 20)), rng.randbytes(size))
        total += size
    with open(os.path.join(root, "Media", "disk.img"), "wb") as f:
        for i in range(100):                             # 100 x 1 MiB
            f.write(text(1 << 20) if i % 2 == 0 else rng.randbytes(1 << 20))

def build(tree):
    root = os.path.join(work, tree)
    if tree == "home":
        make_home(root)
    elif tree == "tiny":
        small_files(root)
    elif tree == "many":
        small_files(root, count=200000, folders=4000, largest=1024)
    elif tree == "system":
        shutil.copytree("/usr/include", root, symlinks=True)
    else:
        sys.exit("speed_bench: unknown tree " + tree)
    files = sum(len(f) for _, _, f in os.walk(root))
    size = sum(os.lstat(os.path.join(d, n)).st_size for d, _, fs in os.walk(root) for n in fs)
    print(f"tree {tree}: {files:,} files, {size / 1e6:,.0f} MB", flush=True)
    return root

# ---- running ------------------------------------------------------------------
# A child of this (large) process would report this process's size as its
# peak; GNU time measures the command from a small parent.
GNU_TIME = shutil.which("time")
PEAK = os.path.join(work, "peak")

def run(command, cwd):
    """Wall seconds, CPU seconds (user + system) and peak RSS in MB of one command."""
    if GNU_TIME:
        command = [GNU_TIME, "-f", "%M", "-o", PEAK] + command
    start = time.monotonic()
    child = subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    err = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise SystemExit(f"speed_bench: {command} failed ({child.returncode}): {err[-500:]}")
    peak = float("nan")
    if GNU_TIME:
        with open(PEAK) as f:
            peak = int(f.read().split()[-1]) / 1024
    return wall, usage.ru_utime + usage.ru_stime, peak

def list_file(items):  # pelorix reads the selection from a list file and deletes it
    path = os.path.join(work, "list")
    with open(path, "w") as f:
        f.write("*".join(items))
    return path

def remove(path):
    if os.path.isdir(path):
        shutil.rmtree(path)
    elif os.path.lexists(path):
        os.remove(path)

def zip_tools(tree, root):
    """(label, prepare, command, cwd, archive) of each zip tool."""
    out = os.path.join(work, "out")
    def archive(name):
        return os.path.join(out, f"{tree}-{name}.zip")
    pel = lambda binary, name: (lambda: [binary, "?Zip?", list_file([root]), archive(name)])
    return [
        ("pelorix", pel(pelorix, "pelorix"), None, work, archive("pelorix")),
        ("baseline", pel(baseline, "baseline"), None, work, archive("baseline")),
        ("zip -r -6", None, ["zip", "-r", "-6", "-q", "-y", archive("zip"), tree], work, archive("zip")),
        ("bsdtar", None, ["bsdtar", "-a", "-cf", archive("bsdtar"), tree], work, archive("bsdtar")),
        ("7z -mmt=2", None, ["7z", "a", "-tzip", "-mmt=2", "-bd", archive("7z"), tree], work, archive("7z")),
        ("pelorix 1 core", lambda: ["taskset", "-c", "0"] + pel(pelorix, "pelorix1")(), None, work,
         archive("pelorix1")),
        ("zip -6 1 core", None, ["taskset", "-c", "0", "zip", "-r", "-6", "-q", "-y", archive("zip1"), tree],
         work, archive("zip1")),
    ]

def read_tools(tree):
    out = os.path.join(work, "out")
    source = os.path.join(out, f"{tree}-zip.zip")        # made by zip -6
    x = os.path.join(work, "x")
    copy = os.path.join(x, "a.zip")
    return [
        # ?UnpackToFolder? makes the folder named after the archive, beside it.
        ("pelorix extract", lambda: [pelorix, "?UnpackToFolder?", list_file([copy])], None, x, None),
        ("baseline extract", lambda: [baseline, "?UnpackToFolder?", list_file([copy])], None, x, None),
        ("unzip", None, ["unzip", "-q", "-o", copy, "-d", os.path.join(x, "u")], x, None),
        ("bsdtar -x", None, ["bsdtar", "-xf", copy, "-C", os.path.join(x, "b")], x, None),
        ("7z x", None, ["7z", "x", "-y", "-bd", "-o" + os.path.join(x, "s"), copy], x, None),
        ("pelorix test", lambda: [pelorix, "?Test?", list_file([copy])], None, x, None),
        ("baseline test", lambda: [baseline, "?Test?", list_file([copy])], None, x, None),
        ("unzip -t", None, ["unzip", "-tq", copy], x, None),
        ("7z t", None, ["7z", "t", "-bd", copy], x, None),
    ], source, x

def chosen(tools):
    """The tools this run compares: pelorix, the baseline when given, zip -6 (whose archive
    the extraction reads) and the peers ONLY allows."""
    def wanted(label):
        if label.startswith("baseline"):
            return bool(baseline)
        return label.startswith("pelorix") or label == "zip -r -6" or re.search(only, label)
    return [tool for tool in tools if wanted(tool[0])]

def measure(tools, before=lambda: None):
    times = {label: [] for label, *_ in tools}
    for r in range(rounds):
        shift = r % len(tools)
        for label, prepare, command, cwd, archive in tools[shift:] + tools[:shift]:
            if archive:
                remove(archive)
            before()
            times[label].append(run(prepare() if prepare else command, cwd))
        print(f"  round {r + 1}/{rounds} done", flush=True)
    return {label: tuple(statistics.median(v[i] for v in runs) for i in range(3))
            for label, runs in times.items()}

def report(title, results, sizes, pairs):
    print(f"\n{title}")
    print(f"  {'':18} {'wall s':>8} {'cpu s':>8} {'peak MB':>8} {'archive bytes':>15}")
    for label, (wall, cpu, rss) in results.items():
        size = f"{sizes[label]:15,}" if label in sizes else ""
        print(f"  {label:18} {wall:8.2f} {cpu:8.2f} {rss:8.0f} {size}")
    for ours, peer in pairs:
        if ours not in results or peer not in results:
            continue
        a, b = results[ours], results[peer]
        line = f"  {ours} / {peer}: wall {a[0] / b[0]:.2f}, cpu {a[1] / b[1]:.2f}"
        if ours in sizes and peer in sizes:
            line += f", size {sizes[ours] / sizes[peer]:.3f}"
        print(line)

def read(tree):
    """Times extraction and test of the archive zip -6 made of the tree."""
    tools, source, x = read_tools(tree)
    tools = chosen(tools)
    def fresh_copy():
        remove(x)
        os.makedirs(x)
        for sub in ("u", "b", "s"):
            os.makedirs(os.path.join(x, sub))
        shutil.copyfile(source, os.path.join(x, "a.zip"))
    results = measure(tools, fresh_copy)
    report(f"extract and test of {tree} (archive by zip -6, {os.path.getsize(source):,} bytes)", results, {},
           [("pelorix extract", "bsdtar -x"), ("pelorix extract", "unzip"), ("pelorix extract", "7z x"),
            ("pelorix test", "7z t"), ("pelorix test", "unzip -t"),
            ("baseline extract", "bsdtar -x"), ("baseline test", "7z t"), ("baseline test", "unzip -t")])
    remove(x)

os.makedirs(os.path.join(work, "out"))
print(f"pelorix: {pelorix}\nrounds: {rounds} (medians; tools in turning order)")
for tree in trees:
    root = build(tree)
    tools = chosen(zip_tools(tree, root))
    if "zip" in jobs:
        results = measure(tools)
        sizes = {label: os.path.getsize(archive) for label, *_, archive in tools}
        for label, *_, archive in tools:
            subprocess.run(["unzip", "-tq", archive], stdout=subprocess.DEVNULL, check=True)
        report(f"zip of {tree}", results, sizes,
               [("pelorix", "zip -r -6"), ("pelorix", "bsdtar"), ("pelorix", "7z -mmt=2"),
                ("pelorix 1 core", "zip -6 1 core"), ("baseline", "zip -r -6"), ("pelorix", "baseline")])
    if "read" in jobs:
        if "zip" not in jobs:  # the archive the extraction reads, made once
            _, _, command, cwd, _ = next(tool for tool in tools if tool[0] == "zip -r -6")
            run(command, cwd)
        read(tree)
    remove(root)
    for name in os.listdir(os.path.join(work, "out")):
        os.remove(os.path.join(work, "out", name))
PY
