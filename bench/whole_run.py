"""Times whole runs of a program, as the tagging benchmarks need them."""
import os
import subprocess
import sys
import time


def timed(argv, folder, before=None, env=None):
    """Wall time and peak resident memory (KiB) of one run; standard input
    empty, standard output and error thrown away."""
    if before:
        before()
    with open(os.devnull, "rb") as nothing, open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        child = subprocess.Popen(argv, cwd=folder, stdin=nothing, stdout=sink,
                                 stderr=sink, start_new_session=True, env=env)
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed with %d" % (argv[0], os.waitstatus_to_exitcode(status)))
    return elapsed, usage.ru_maxrss
