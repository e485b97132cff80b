#!/usr/bin/env bash
# Extracts and tests RAR archives with pelorix (headless, terminal front end),
# `bsdtar` and `unar`: the largest RAR 4 fixtures, the RAR 5 fixtures that
# show compression, a solid stream and a volume set, and large RAR 5
# archives of one stored file (plain and encrypted) that the tests' writer
# makes. Prints the best of three wall times, the ratio (pelorix / peer;
# below 1 is faster) and the peak memory of one run of each. bsdtar reads no
# volume sets from their first volume and no RAR 5 encryption: those are
# compared with unar only.
#   bench/rar_bench.sh PATH/TO/pelorix [FIXTURES_DIR]
# FIXTURES_DIR holds rar/ and rar5/. RAR_ARCHIVE_WRITER names the
# rar_memory_bench program, which writes the large archives; without it they
# are left out.
set -euo pipefail

pelorix=$(realpath "${1:?usage: rar_bench.sh PATH/TO/pelorix [FIXTURES_DIR]}")
fixtures=$(realpath "${2:-$(dirname "$0")/../../shared/fixtures}")
work=$(mktemp -d "${TMPDIR:-/tmp}/pelorix-rar-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export PELORIX_UI=console XDG_CONFIG_HOME="$work/config"
password=password

# pelorix unpacks next to the archive: link the archives into a folder of ours.
mkdir -p "$work/in"
for f in "$fixtures"/rar/test_read_format_rar_ppmd_lzss_conversion.rar \
         "$fixtures"/rar/test_read_format_rar_multivolume.part000*.rar \
         "$fixtures"/rar5/test_read_format_rar5_arm.rar \
         "$fixtures"/rar5/test_read_format_rar5_multiple_files_solid.rar \
         "$fixtures"/rar5/test_read_format_rar5_multiarchive_solid.part0*.rar; do
  ln -s "$f" "$work/in/$(basename "$f")"
done
large=()
if [ -n "${RAR_ARCHIVE_WRITER:-}" ]; then
  "$RAR_ARCHIVE_WRITER" --write 5 1 "$work/in/rar5-stored-256m.rar" $((256 << 20))
  "$RAR_ARCHIVE_WRITER" --write 5 1 "$work/in/rar5-encrypted-256m.rar" $((256 << 20)) "$password"
  large=(rar5-stored-256m.rar rar5-encrypted-256m.rar)
fi

# Runs a command in a clean output folder, with the list file (which
# pelorix deletes) written again, in a session of its own whose standard
# input answers pelorix's password prompt.
run_once() {
  rm -rf "$work/out" "$work/in/"*/ && mkdir -p "$work/out"
  echo "$archive_path" > "$work/list"
  (cd "$work/out" && setsid -w "$@" >/dev/null 2>&1 <"$work/answer")
}

# Best wall time of three runs, in seconds.
best_of_three() {
  local best=""
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    run_once "$@" || true
    end=$(date +%s.%N)
    best=$(python3 -c 'import sys; t = float(sys.argv[2]) - float(sys.argv[1]); b = sys.argv[3]
print(t if not b or t < float(b) else b)' "$start" "$end" "$best")
  done
  echo "$best"
}

# Peak resident size of one run, in MiB (GNU time).
peak() {
  rm -f "$work/peak"
  run_once /usr/bin/time -f %M -o "$work/peak" "$@" || true
  python3 -c 'import sys; print(int(open(sys.argv[1]).read().split()[-1]) / 1024)' "$work/peak"
}

# Notes a peer that ends with an error (its time then means little).
peer_status() {
  local status=0
  run_once "$@" || status=$?
  [ "$status" -eq 0 ] || echo "  (the peer failed: exit $status)"
}

# report LABEL PELORIX_TIME PELORIX_PEAK PEER PEER_TIME PEER_PEAK NOTE
report() {
  python3 -c 'import sys; l, o, om, p, t, tm, n = sys.argv[1:]
print("%-52s pelorix %7.3fs %7.1f MiB  %-7s %7.3fs %7.1f MiB  ratio %.2f%s"
      % (l, float(o), float(om), p, float(t), float(tm), float(o) / float(t), n))' "$@"
}

# compare LABEL PEER COMMAND...: one peer's row beside pelorix's figures.
compare() {
  local label=$1 peer=$2
  shift 2
  report "$label" "$mine" "$mine_peak" "$peer" "$(best_of_three "$@")" "$(peak "$@")" "$(peer_status "$@")"
}

for archive in test_read_format_rar_ppmd_lzss_conversion.rar \
               test_read_format_rar_multivolume.part0001.rar \
               test_read_format_rar5_arm.rar \
               test_read_format_rar5_multiple_files_solid.rar \
               test_read_format_rar5_multiarchive_solid.part01.rar \
               "${large[@]}"; do
  archive_path="$work/in/$archive"
  set_of_volumes=false
  [[ $archive == *.part0001.rar || $archive == *.part01.rar ]] && set_of_volumes=true
  encrypted=false
  [[ $archive == *encrypted* ]] && encrypted=true
  unar_password=()
  : > "$work/answer"
  if $encrypted; then
    unar_password=(-p "$password")
    echo "$password" > "$work/answer"
  fi
  for verb in '?UnpackToFolder?' '?Test?'; do
    mine=$(best_of_three "$pelorix" "$verb" "$work/list")
    mine_peak=$(peak "$pelorix" "$verb" "$work/list")
    if [ "$verb" = '?UnpackToFolder?' ]; then
      compare "$archive extract" unar unar -q -f "${unar_password[@]}" -o "$work/out" "$archive_path"
      if ! $set_of_volumes && ! $encrypted; then
        compare "$archive extract" bsdtar bsdtar -xf "$archive_path"
      fi
    else
      compare "$archive test" "lsar -t" lsar -t "${unar_password[@]}" "$archive_path"
      if ! $set_of_volumes && ! $encrypted; then
        compare "$archive test" bsdtar bash -c "bsdtar -xOf '$archive_path' >/dev/null"
      fi
    fi
  done
done
