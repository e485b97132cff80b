#!/usr/bin/env bash
# Zips one generated tree (~200 MB of mixed data) with pelorix, headless, and
# with `zip -r -6`, and prints the best of three wall and CPU times, their
# ratios and the archive sizes. With --zip64 it also zips a 5 GB sparse file
# (ZIP64) and tests it with unzip and 7z.
#   bench/zip_bench.sh PATH/TO/pelorix [--zip64]
set -euo pipefail

pelorix=$(realpath "${1:?usage: zip_bench.sh PATH/TO/pelorix [--zip64]}")
zip64=${2:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/pelorix-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "Generating the tree in $work/tree ..."
python3 - "$work/tree" <<'PY'
import os, random, struct, sys
root = sys.argv[1]
rng = random.Random(20261216)
words = [w.strip() for w in """lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod
tempor incididunt ut labore et dolore magna aliqua enim ad minim veniam quis nostrud exercitation
ullamco laboris nisi aliquip ex ea commodo consequat duis aute irure in reprehenderit voluptate velit
esse cillum fugiat nulla pariatur excepteur sint occaecat cupidatat non proident sunt culpa qui officia
deserunt mollit anim id est laborum""".split()]

def text(size):
    out, n = [], 0
    while n < size:
        line = " ".join(rng.choice(words) for _ in range(rng.randint(4, 14))) + "\n"
        out.append(line)
        n += len(line)
    return "".join(out).encode()[:size]

def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)

for i in range(40):                       # ~100 MB of text
    write(f"{root}/docs/part{i % 4}/doc{i:02}.txt", text(2_500_000))
for i in range(20):                       # 40 MB that does not compress
    write(f"{root}/media/blob{i:02}.bin", rng.randbytes(2_000_000))
for i in range(6):                        # ~30 MB of structured binary records
    records = b"".join(struct.pack("<IdH", n, n * 0.25, rng.randrange(64)) for n in range(357_000))
    write(f"{root}/data/table{i}.dat", records)
for i in range(3000):                     # ~30 MB in many small files
    write(f"{root}/src/mod{i % 30:02}/file{i:04}.c", text(rng.randint(1000, 19000)))
PY
du -sh --apparent-size "$work/tree"

echo "Zipping with pelorix and with zip -r -6, three times each ..."
python3 - "$pelorix" "$work" <<'PY'
import os, resource, subprocess, sys, time
pelorix, work = sys.argv[1], sys.argv[2]
env = dict(os.environ, PELORIX_UI="console")

def write_list():  # pelorix deletes its list file after reading it
    with open(f"{work}/list", "w") as f:
        f.write(f"{work}/tree")

def best_of_three(command, archive, cwd, prepare=lambda: None):
    """Best wall time and best CPU time (user + system) of three runs."""
    walls, cpus = [], []
    for _ in range(3):
        if os.path.exists(archive):
            os.remove(archive)
        prepare()
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.monotonic()
        subprocess.run(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL, check=True)
        walls.append(time.monotonic() - start)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpus.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
    subprocess.run(["unzip", "-tq", archive], stdout=subprocess.DEVNULL, check=True)
    return min(walls), min(cpus), os.path.getsize(archive)

ours = best_of_three([pelorix, "?Zip?", f"{work}/list", f"{work}/pelorix.zip"], f"{work}/pelorix.zip", work,
                    write_list)
peer = best_of_three(["zip", "-r", "-6", "-q", "zip.zip", "tree"], f"{work}/zip.zip", work)
print(f"{'':15} {'wall':>8} {'cpu':>8} {'archive bytes':>14}")
for label, (wall, cpu, size) in (("pelorix ?Zip?", ours), ("zip -r -6", peer)):
    print(f"{label:15} {wall:7.2f}s {cpu:7.2f}s {size:14,}")
print(f"ratio pelorix/zip: wall {ours[0] / peer[0]:.2f}, cpu {ours[1] / peer[1]:.2f}, "
      f"size {ours[2] / peer[2]:.3f}")
PY

if [ "$zip64" = "--zip64" ]; then
  echo "ZIP64: zipping a 5 GB sparse file ..."
  rm -rf "$work/tree" "$work"/*.zip
  mkdir "$work/big"
  truncate -s 5G "$work/big/sparse.bin"
  echo "small neighbour" >"$work/big/after.txt"
  printf '%s*%s' "$work/big/sparse.bin" "$work/big/after.txt" >"$work/list"
  start=$(date +%s.%N)
  PELORIX_UI=console "$pelorix" '?Zip?' "$work/list" "$work/big/big.zip" </dev/null
  end=$(date +%s.%N)
  unzip -tq "$work/big/big.zip"
  7z t -bd "$work/big/big.zip" | grep -E "^(Everything is Ok|Size:)"
  unzip -l "$work/big/big.zip" | tail -4
  python3 -c "print(f'ZIP64 archive of 5 GB made in {$end-$start:.1f} s, {$(stat -c %s "$work/big/big.zip"):,} bytes')"
fi
