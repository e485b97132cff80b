#!/usr/bin/env python3
"""Checks the include lines of src/ against the layers the code is built in.

    ui -> dialogs -> jobs -> {format/zip, format/rar, output} -> job -> base

with settings, secrets and update as services that only the dialogs (and
the front ends above them) use. A file includes another folder's header by
its path from src/ ("format/rar/RarVolume.h"), its own folder's by name, and
only from the folders its layer may depend on. Only the dialog logic and
the front ends may include the dialog's header: workers, format libraries
and the output library take a job state or a sink. A few headers cross
the arrows as exceptions, each with its reason; an exception nothing uses
any more is a failure too, so the list stays as short as the code allows.
Prints every line that breaks a rule and fails if any does.
"""
import os
import re
import sys

from source_tree import run, source_files

# layer -> the layers its includes may name
ALLOWED = {
    "base": set(),
    "job": {"base"},
    "output": {"job", "base"},
    "format/zip": {"job", "base"},
    "format/rar": {"job", "base"},
    "settings": {"base"},
    "secrets": {"settings", "base"},
    "update": {"base"},
    "jobs/zip": {"format/zip", "job", "base"},
    "jobs/extract": {"format/zip", "output", "job", "base"},
    "jobs/rar": {"format/rar", "output", "job", "base"},
    "dialogs": {"settings", "secrets", "update", "job", "base"},
    "ui": {"dialogs", "base"},
}
# Headers one layer may include from another it otherwise may not, each
# with the reason it cannot go.
EXCEPTIONS = {
    # The ZIP layer's archive class and its callback serve the zip job and
    # the extract job alike; they live with the zip job, which writes with
    # them, and the extract job reads through them.
    ("jobs/extract", "jobs/zip/ZipArchive.h"),
    ("jobs/extract", "jobs/zip/ZipArchiveCallback.h"),
}
NESTED = ("format", "jobs")  # folders whose subfolders are layers of their own

# The RAR format reaches the job only through its sink.
JOB_STATE_HEADERS = ("job/JobState.h",)
FORMAT_LAYERS = ("format/zip", "format/rar", "output")

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(relative):
    """The layer of a path below src/ ("jobs/zip/ZipArchive.h" -> "jobs/zip")."""
    parts = relative.split("/")
    if len(parts) < 2:
        return None
    if parts[0] in NESTED:
        return "/".join(parts[:2]) if len(parts) > 2 else None
    return parts[0]


def problems(source_root):
    found = []
    used = set()
    for relative, folder, text in source_files(source_root):
        layer = layer_of(relative)
        if layer is None or "/fuzz/" in relative:
            continue  # programs (main, fuzz targets) may include every layer
        allowed = ALLOWED.get(layer)
        if allowed is None:
            found.append(f"src/{relative}: {layer} is not a layer of the layout")
            continue
        for included in INCLUDE.findall(text):
            if "/" not in included:
                if not os.path.exists(os.path.join(folder, included)) and not included.startswith("ui_"):
                    found.append(f"src/{relative}: includes {included} without naming its folder")
                continue
            if os.path.exists(os.path.join(folder, included)):
                continue  # a subfolder of its own folder
            target = layer_of(included)
            if target is None or target not in ALLOWED:
                continue  # a generated header or a library's
            if (layer, included) in EXCEPTIONS:
                used.add((layer, included))
            elif target != layer and target not in allowed:
                found.append(f"src/{relative}: includes {included}, but {layer} may not depend on {target}")
            if layer in FORMAT_LAYERS and included in JOB_STATE_HEADERS:
                found.append(f"src/{relative}: includes the job state; it reports through a sink")
            if included.endswith("PelorixDlg.h") and layer not in ("dialogs", "ui"):
                found.append(f"src/{relative}: includes the dialog; it should take the job state")
    for layer, included in sorted(EXCEPTIONS - used):
        found.append(f"the exception for {layer} including {included} is no longer needed")
    return found


if __name__ == "__main__":
    sys.exit(run(problems))
