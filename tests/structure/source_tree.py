"""What the structure checks share: the walk over the sources of src/ and
the way a check reports."""
import os
import sys


def source_files(source_root):
    """Yields (path below src/ with "/", its folder, its text) for every .h
    and .cpp of src/, in a stable order."""
    src = os.path.join(source_root, "src")
    for folder, _, files in sorted(os.walk(src)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as source:
                yield relative, folder, source.read()


def run(problems):
    """Prints every problem that `problems(source_root)` finds in the tree
    named on the command line (or the current folder); fails if any."""
    source_root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    found = problems(source_root)
    for line in found:
        print(line)
    return 1 if found else 0
