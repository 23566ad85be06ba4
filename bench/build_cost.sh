#!/usr/bin/env bash
# What a cold build costs: clones the checkout's HEAD into a temporary folder, configures, builds
# everything with no compiler cache, and prints the CPU-seconds (user, system) and wall time of the
# whole build and of each part (stand-in, client library, test programs, benchmarks, the rest),
# then the wall time of the test run.
#
#   bench/build_cost.sh [--cores N] [--no-tests] [--keep]
#
# --cores N runs everything on the first N cores only (as a two-core machine would); --no-tests
# stops after the build; --keep leaves the temporary clone in place and prints where it is.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cores=""
run_tests=1
keep=0
while [ $# -gt 0 ]; do
    case "$1" in
        --cores) cores="$2"; shift 2 ;;
        --no-tests) run_tests=0; shift ;;
        --keep) keep=1; shift ;;
        *) echo "usage: $0 [--cores N] [--no-tests] [--keep]" >&2; exit 2 ;;
    esac
done

if [ -n "$cores" ]; then
    if ! [[ "$cores" =~ ^[1-9][0-9]*$ ]] || [ "$cores" -gt "$(nproc --all)" ]; then
        echo "--cores wants a number from 1 to $(nproc --all)" >&2
        exit 2
    fi
    again=()
    [ $run_tests = 0 ] && again+=(--no-tests)
    [ $keep = 1 ] && again+=(--keep)
    exec taskset -c "0-$((cores - 1))" "$0" "${again[@]}"
fi

"$root/scripts/deps.sh"
work="$(mktemp -d /tmp/torvel-build-cost.XXXXXX)"
[ $keep = 1 ] || trap 'rm -rf "$work"' EXIT
git clone -q --no-hardlinks "$root" "$work/src"
src="$work/src"
log="$work/compile-times.log"
: >"$log"

# Every compile and link goes through this launcher, which appends the command's output file with
# its children's user and system seconds; the build's own total comes from time(1) around it.
launcher="$work/launch.sh"
cat >"$launcher" <<'LAUNCH'
#!/usr/bin/env bash
out=""
prev=""
for a in "$@"; do
    [ "$prev" = "-o" ] && out="$a"
    prev="$a"
done
exec /usr/bin/time -f "$out %U %S" -a -o "$TORVEL_COST_LOG" "$@"
LAUNCH
chmod +x "$launcher"
# Each test program runs under time(1) too: a test whose wall time is far above its CPU time
# spends it waiting.
test_log="$work/test-times.log"
: >"$test_log"
test_launcher="$work/test-launch.sh"
cat >"$test_launcher" <<LAUNCH
#!/usr/bin/env bash
exec /usr/bin/time -f "\$(basename "\$1")/\$2 %e %U %S" -a -o "$test_log" "\$@"
LAUNCH
chmod +x "$test_launcher"
export TORVEL_COST_LOG="$log" CCACHE_DISABLE=1

jobs="$(nproc)"
echo "Cold build of $(git -C "$src" rev-parse --short HEAD) on $jobs cores in $work"
# mold hands its work to a child it does not wait for, whose time no one would count.
link_flags=()
command -v mold >/dev/null && link_flags=("-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=mold -Wl,--no-fork" "-DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=mold -Wl,--no-fork")
/usr/bin/time -f '%U %S %e' -o "$work/configure.time" \
    cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${link_flags[@]}" \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DCMAKE_CXX_LINKER_LAUNCHER="$launcher" \
    -DTORVEL_TEST_LAUNCHER="$test_launcher" >/dev/null
/usr/bin/time -f '%U %S %e' -o "$work/build.time" cmake --build "$src/build" --parallel "$jobs" >"$work/build.out" ||
    { tail -n 40 "$work/build.out"; exit 1; }

python3 - "$log" "$work/configure.time" "$work/build.time" <<'PY'
import sys
def secs(s):
    return float(s)
parts = {"stand-in": [0, 0, 0], "client library": [0, 0, 0], "test programs": [0, 0, 0],
         "benchmarks": [0, 0, 0], "the rest": [0, 0, 0]}
def part(out):
    if out.startswith("svc/") or "TorvelSvc" in out: return "stand-in"
    if out.startswith("tests/"): return "test programs"
    if out.startswith("bench/"): return "benchmarks"
    if out.startswith("UI/") or "torvel_ui" in out or out == "torvel": return "client library"
    return "the rest"
for line in open(sys.argv[1]):
    out, u, s = line.split()
    p = parts[part(out)]
    p[0] += secs(u); p[1] += secs(s); p[2] += 1
cu, cs, cw = map(float, open(sys.argv[2]).read().split())
bu, bs, bw = map(float, open(sys.argv[3]).read().split())
known_u = sum(p[0] for p in parts.values()); known_s = sum(p[1] for p in parts.values())
print(f"{'part':<40}{'user s':>10}{'system s':>10}{'jobs':>7}")
for name, (u, s, n) in parts.items():
    print(f"{name:<40}{u:>10.1f}{s:>10.1f}{n:>7}")
print(f"{'moc, uic, rcc, artwork, translations':<40}{bu - known_u:>10.1f}{bs - known_s:>10.1f}")
print(f"{'configure':<40}{cu:>10.1f}{cs:>10.1f}   wall {cw:.0f} s")
print(f"{'whole build':<40}{bu:>10.1f}{bs:>10.1f}   wall {bw:.0f} s")
print(f"whole build CPU: {bu + bs:.0f} s ({(bu + bs) / 60:.1f} CPU-minutes)")
PY

if [ $run_tests = 1 ]; then
    cd "$src/build"
    start=$(date +%s%N)
    # As scripts/test.sh runs them.
    ctest --output-on-failure --parallel "$((jobs * 2))" >"$work/ctest.out" 2>&1 && rc=0 || rc=$?
    end=$(date +%s%N)
    grep -E 'tests passed|tests failed' "$work/ctest.out" || tail -n 3 "$work/ctest.out"
    echo "test run wall: $(((end - start) / 1000000000)) s (ctest exit $rc)"
    python3 - "$test_log" <<'PY'
import sys
rows = []
for line in open(sys.argv[1]):
    parts = line.split()
    if len(parts) == 4 and not parts[0].startswith("Command"):
        rows.append((parts[0], float(parts[1]), float(parts[2]) + float(parts[3])))
wall = sum(r[1] for r in rows); cpu = sum(r[2] for r in rows)
print(f"test programs: {len(rows)} runs, {wall:.0f} s of test time added up, {cpu:.0f} CPU-seconds")
print("most waiting (wall minus CPU), seconds:")
for name, w, c in sorted(rows, key=lambda r: r[2] - r[1])[:15]:
    print(f"  {name:<60} wall {w:6.1f}  CPU {c:6.1f}  waiting {w - c:6.1f}")
PY
fi
[ $keep = 1 ] && echo "kept: $work"
exit 0
