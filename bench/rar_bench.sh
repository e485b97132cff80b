#!/usr/bin/env bash
# Extracts and tests the largest RAR fixtures with pelorix (headless, terminal
# front end), `bsdtar` and `unar`, and prints the best of three wall times and
# the ratios (pelorix / peer; below 1 is faster). bsdtar reads no volume
# sets, so the set is compared with unar only.
#   bench/rar_bench.sh PATH/TO/pelorix [FIXTURES_DIR]
set -euo pipefail

pelorix=$(realpath "${1:?usage: rar_bench.sh PATH/TO/pelorix [FIXTURES_DIR]}")
fixtures=$(realpath "${2:-$(dirname "$0")/../../shared/fixtures/rar}")
work=$(mktemp -d "${TMPDIR:-/tmp}/pelorix-rar-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export PELORIX_UI=console XDG_CONFIG_HOME="$work/config"

# pelorix unpacks next to the archive: link the fixtures into a folder of ours.
mkdir -p "$work/in"
for f in "$fixtures"/test_read_format_rar_ppmd_lzss_conversion.rar \
         "$fixtures"/test_read_format_rar_multivolume.part000*.rar; do
  ln -s "$f" "$work/in/$(basename "$f")"
done

# Best wall time of three runs, in seconds. Before each run the output
# folders are removed and the list file (which pelorix deletes) rewritten.
best_of_three() {
  local best=""
  for _ in 1 2 3; do
    rm -rf "$work/out" "$work/in/"*/ && mkdir -p "$work/out"
    echo "$archive_path" > "$work/list"
    local start end
    start=$(date +%s.%N)
    (cd "$work/out" && "$@" >/dev/null 2>&1 </dev/null)
    end=$(date +%s.%N)
    best=$(python3 -c 'import sys; t = float(sys.argv[2]) - float(sys.argv[1]); b = sys.argv[3]
print(t if not b or t < float(b) else b)' "$start" "$end" "$best")
  done
  echo "$best"
}

# Notes a peer that ends with an error (its time then means little).
peer_status() {
  rm -rf "$work/out" && mkdir -p "$work/out"
  local status=0
  (cd "$work/out" && "$@" >/dev/null 2>&1 </dev/null) || status=$?
  [ "$status" -eq 0 ] || echo "  (the peer failed: exit $status)"
}

report() {
  python3 -c 'import sys; l, o, p, t, n = sys.argv[1:]
print("%-52s pelorix %7.3fs  %-7s %7.3fs  ratio %.2f%s" % (l, float(o), p, float(t), float(o) / float(t), n))' "$@"
}

for archive in test_read_format_rar_ppmd_lzss_conversion.rar \
               test_read_format_rar_multivolume.part0001.rar; do
  archive_path="$work/in/$archive"
  extract=$(best_of_three "$pelorix" '?UnpackToFolder?' "$work/list")
  test=$(best_of_three "$pelorix" '?Test?' "$work/list")
  report "$archive extract" "$extract" unar "$(best_of_three unar -q -f -o "$work/out" "$archive_path")" \
    "$(peer_status unar -q -f -o "$work/out" "$archive_path")"
  report "$archive test" "$test" "lsar -t" "$(best_of_three lsar -t "$archive_path")" \
    "$(peer_status lsar -t "$archive_path")"
  if [[ $archive != *.part0001.rar ]]; then
    report "$archive extract" "$extract" bsdtar "$(best_of_three bsdtar -xf "$archive_path")" \
      "$(peer_status bsdtar -xf "$archive_path")"
    report "$archive test" "$test" "bsdtar" \
      "$(best_of_three bash -c "bsdtar -xOf '$archive_path' >/dev/null")" \
      "$(peer_status bash -c "bsdtar -xOf '$archive_path' >/dev/null")"
  fi
done
