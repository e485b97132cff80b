#!/usr/bin/env python3
"""Checks the include lines of src/ against the layers the code is built in.

Each subsystem includes another only by a folder-qualified path
("zip/ZipArchive.h"), and only the subsystems it may depend on; nothing
below the front ends includes them. Only the dialog logic may include the
dialog's header: workers, format layers and the output library take a job
state instead. Prints every line that breaks a rule and fails if any does.
"""
import os
import re
import sys

# subsystem -> the subsystems its includes may name
ALLOWED = {
    "util": set(),
    "settings": {"util"},
    "secrets": {"settings", "util"},
    "output": {"util"},
    "app": {"secrets", "settings", "util"},
    "password": {"app", "secrets", "settings", "util"},
    "update": {"app", "settings", "util"},
    "zip": {"app", "output", "password", "secrets", "settings", "util"},
    "extract": {"app", "output", "password", "secrets", "settings", "util", "zip"},
    "rar": {"app", "output", "util"},
    "ui": {"app", "extract", "password", "rar", "secrets", "settings", "update", "util", "zip"},
}

# The format side of the RAR code: the job state is reached through its sink.
RAR_FORMAT_ALLOWED = {"output", "util"}
RAR_JOB_FILES = {"RarJobThread.cpp", "RarJobSink.cpp", "RarJobSink.h", "RarJob.h"}

# The dialog logic that may take the dialog itself.
DIALOG_USERS = {
    "src/extract/PasswordDialog.cpp",
    "src/password/MPWDialog.cpp",
    "src/update/UpdateCheck.cpp",
    "src/zip/ZiptoDlg.cpp",
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def subsystem_of(path):
    parts = path.split(os.sep)
    return parts[1] if len(parts) > 2 else None


def problems(source_root):
    found = []
    headers = {}  # header name -> the subsystems that have one of that name
    for folder, _, files in os.walk(os.path.join(source_root, "src")):
        for name in files:
            subsystem = subsystem_of(os.path.relpath(os.path.join(folder, name), source_root))
            if name.endswith(".h") and subsystem:
                headers.setdefault(name, set()).add(subsystem)
    for folder, _, files in os.walk(os.path.join(source_root, "src")):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(folder, name), source_root)
            subsystem = subsystem_of(path)
            if subsystem is None or f"{os.sep}fuzz{os.sep}" in path:
                continue  # programs (main, fuzz targets) may include every subsystem
            allowed, layer = ALLOWED.get(subsystem), subsystem
            if subsystem == "rar" and name not in RAR_JOB_FILES:
                allowed, layer = RAR_FORMAT_ALLOWED, "the RAR format library"
            with open(os.path.join(source_root, path), encoding="utf-8", errors="replace") as source:
                text = source.read()
            for included in INCLUDE.findall(text):
                if "/" not in included and headers.get(included, {subsystem}) != {subsystem} \
                        and subsystem not in headers[included]:
                    found.append(f"{path}: includes {included} of {'/'.join(sorted(headers[included]))} "
                                 "without naming its folder")
                target = included.split("/")[0] if "/" in included else subsystem
                if target not in ALLOWED:
                    continue  # a subfolder of this subsystem, or a generated header
                if target != subsystem and (allowed is None or target not in allowed):
                    found.append(f"{path}: includes {included}, but {layer} may not depend on {target}")
                if included.endswith("PelorixDlg.h") and subsystem not in ("app", "ui") \
                        and path not in DIALOG_USERS:
                    found.append(f"{path}: includes the dialog; it should take the job state")
    return found


def main():
    source_root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    found = problems(source_root)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
