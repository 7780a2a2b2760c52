"""What the benchmarks share: building the programs they measure, timed runs
that must succeed and do their work, and verdicts from interleaved rounds.

A run's cost is the processor time it used (user and system, from wait4),
which other work on the machine hardly changes, where the wall time also
counts the time spent waiting for a processor. A program and the reference
command it is held against run in turns, round after round, so that both see
the same machine; the verdict is the median of the rounds' ratios, printed
with their spread. Any run that fails or does not do its work ends the
benchmark with exit code 2; a missed target gives exit code 1.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent

# Where a run's standard output goes when nothing checks it.
DISCARD = subprocess.DEVNULL

# Enough rounds that one disturbed round cannot move the median; odd, so
# that the median is one of them.
ROUNDS = int(os.environ.get("BENCH_ROUNDS", "21"))


def fail(message):
    """Ends the benchmark: it measured nothing that can be trusted."""
    print(f"BENCHMARK FAILED: {message}", file=sys.stderr)
    sys.exit(2)


def build(build_dir, programs):
    """Builds `programs` in `build_dir` (configured as a Release build if it
    has no CMake cache yet); returns their paths and a description of the
    build."""
    build_dir = Path(build_dir)
    if not build_dir.is_absolute():
        build_dir = REPO / build_dir
    if not (build_dir / "CMakeCache.txt").exists():
        configure = ["cmake", "-S", REPO, "-B", build_dir, "-DCMAKE_BUILD_TYPE=Release"]
        if subprocess.run(configure, stdout=subprocess.DEVNULL).returncode != 0:
            fail(f"cannot configure {build_dir}")
    command = ["cmake", "--build", build_dir, "-j2", "--target", *programs]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if result.returncode != 0:
        sys.stderr.write(result.stdout.decode(errors="replace")[-3000:])
        fail(f"cannot build {' '.join(programs)} in {build_dir}")
    paths = {name: build_dir / "bin" / name for name in programs}
    for name, path in paths.items():
        if not os.access(path, os.X_OK):
            fail(f"the build made no {path}")
    return paths, describe_build(build_dir)


def describe_build(build_dir):
    cache = (build_dir / "CMakeCache.txt").read_text()
    values = dict(line.split("=", 1) for line in cache.splitlines() if "=" in line
                  and not line.startswith(("#", "//")))
    # An empty build type is the top CMakeLists.txt's default.
    described = values.get("CMAKE_BUILD_TYPE:STRING") or "RelWithDebInfo"
    if values.get("VELMO_SANITIZE:BOOL") == "ON":
        described += ", sanitizers: its times say nothing"
    return f"{build_dir} ({described})"


def scratch_dir():
    """A folder for the benchmark's files, in $TMPDIR or /tmp: on a disk's
    file system, as users' files are, rather than in memory."""
    base = os.environ.get("TMPDIR") or "/tmp"
    return tempfile.TemporaryDirectory(prefix="velmo-bench-", dir=base)


@dataclass
class Cost:
    """What runs took, in seconds: processor time (user and system), which
    the verdicts use, and wall time, shown beside it."""
    cpu: float = 0.0
    wall: float = 0.0

    def __add__(self, other):
        return Cost(self.cpu + other.cpu, self.wall + other.wall)

    def __truediv__(self, count):
        return Cost(self.cpu / count, self.wall / count)


@dataclass
class Run:
    cost: Cost
    output: bytes  # standard output, unless it went elsewhere


def run(command, what, cwd=None, stdout=None, check=None):
    """Runs `command` without a terminal (in a session of its own, standard
    input empty) and returns its cost and output. Standard output is kept unless
    `stdout` names where it goes. A run that exits with any code but 0, or
    whose output `check` finds wrong (it returns what is wrong, or None),
    ends the benchmark."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        target = out if stdout is None else stdout
        started = time.perf_counter()
        try:
            process = subprocess.Popen(command, cwd=cwd, stdin=subprocess.DEVNULL, stdout=target,
                                       stderr=err, start_new_session=True)
        except OSError as error:
            fail(f"{what}: cannot start {command[0]}: {error.strerror}")
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - started
        process.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        err.seek(0)
        output, errors = out.read(), err.read()
    if process.returncode != 0:
        ended = (f"killed by signal {-process.returncode}" if process.returncode < 0 else
                 f"exit code {process.returncode}")
        fail(f"{what}: {ended}\n{errors.decode(errors='replace')[-2000:]}")
    problem = check(output) if check else None
    if problem:
        fail(f"{what}: {problem}")
    return Run(Cost(usage.ru_utime + usage.ru_stime, wall), output)


@dataclass
class Verdict:
    label: str
    program_name: str
    reference_name: str
    target: float  # the highest ratio allowed


def compare(verdict, program, reference, rounds=ROUNDS):
    """Runs `program` and `reference` (each a function that returns the Cost
    of one run) in turns, the first one changing every round, prints the
    medians and the ratios' median and spread, and returns whether the
    median ratio meets the target."""
    program_costs, reference_costs = [], []
    for round_number in range(rounds):
        if round_number % 2 == 0:
            program_costs.append(program())
            reference_costs.append(reference())
        else:
            reference_costs.append(reference())
            program_costs.append(program())
    if min(cost.cpu for cost in reference_costs) <= 0:
        fail(f"{verdict.reference_name} took no measurable time")
    ratios = [p.cpu / r.cpu for p, r in zip(program_costs, reference_costs)]
    wall_ratio = statistics.median(p.wall / r.wall for p, r in zip(program_costs, reference_costs))
    ratio = statistics.median(ratios)
    met = ratio <= verdict.target
    print(f"{verdict.label}\n"
          f"  {verdict.program_name:<44} {_medians(program_costs)}\n"
          f"  {verdict.reference_name:<44} {_medians(reference_costs)}\n"
          f"  ratio {ratio:.2f}, rounds {min(ratios):.2f} to {max(ratios):.2f} "
          f"(wall {wall_ratio:.2f}); target at most {verdict.target}: "
          f"{'met' if met else 'MISSED'}")
    return met


def _medians(costs):
    cpu = statistics.median(cost.cpu for cost in costs) * 1000
    wall = statistics.median(cost.wall for cost in costs) * 1000
    return f"{cpu:8.2f} ms (wall {wall:8.2f} ms)"


def peak_memory_kib(command, what, cwd=None):
    """The peak resident size of one run of `command`, as /usr/bin/time
    tells it: a child of this process would count this process's own."""
    with tempfile.NamedTemporaryFile() as report:
        run(["/usr/bin/time", "-f", "%M", "-o", report.name, *command], what, cwd=cwd,
            stdout=DISCARD)
        return int(Path(report.name).read_text().split()[-1])
