#!/usr/bin/env python3
"""Checks the names of src/: every header opens the namespace of its folder
unless it is listed below with its reason, and no class or struct is named
with a "C" in front but those listed. Prints every line that breaks a rule,
and an entry of a list that nothing needs any more, and fails if any.
"""
import re
import sys

from source_tree import run, source_files

# folder (its first components below src/) -> its namespace
NAMESPACES = {
    "base": "base",
    "job": "job",
    "output": "output",
    "format/zip": "zipformat",
    "format/rar": "rar",
    "jobs": "jobs",
    "dialogs": "dialogs",
    "ui": "ui",
    "settings": "settings",
    "secrets": "secrets",
    "update": "update",
}

# Headers that do not open their folder's namespace, with the reason.
GLOBAL_HEADERS = {
    # The error every layer throws, named the same everywhere.
    "base/JobError.h",
    # The path helpers the whole program calls by their plain names.
    "base/PathHelpers.h",
    # The dialogs' classes, their seams and the application's.
    "dialogs/MPWDialog.h",
    "dialogs/PasswordDialog.h",
    "dialogs/ZiptoDlg.h",
    "ui/PelorixApp.h",
    # The RAR context, its exit codes and its sink's name, at the seam
    # between the RAR job and the format.
    "format/rar/RarContext.h",
    "format/rar/RarExit.h",
    "format/rar/RarSink.h",
    "jobs/rar/RarEngine.h",
    "jobs/rar/RarJobSink.h",
    # The job messages keep their UWM_ names.
    "job/JobMessages.h",
    # The job threads and the ZIP layer's callbacks, at the dialog's seams.
    "jobs/rar/RarJob.h",
    "jobs/extract/ZipExtractThread.h",
    "jobs/zip/ZipCreateThread.h",
    "jobs/zip/ZipArchiveCallback.h",
    # Namespaces of their own for the ZIP record constants, the RAR message
    # table and the settings' key names, which their users read qualified.
    "format/zip/ZipRecords.h",
    "format/zip/CentralDirectory.h",
    "format/rar/RarMessages.h",
    "settings/SettingsRecord.h",
    # The settings store's class, at its seam.
    "settings/BriskRegistry.h",
    # Named by class in the dialog templates (res/*.ui) and their
    # translation contexts.
    "ui/qt/ElidedLabel.h",
    "ui/qt/ProgressWindow.h",
}

# The classes that keep a "C" in front.
C_NAMES = {
    "CPelorixDlg", "CZiptoDlg", "CPasswordDialog", "CMPWDialog", "CCrypto", "CBriskRegistry",
    "CZipArchiveCallback", "CZipActionCallback", "CRarContext", "CZipArchive", "CPelorixApp",
    "CCustomCommandLineInfo",
}

# A folder's namespace, or one nested in it ("rar::decoder").
NAMESPACE = re.compile(r"^namespace (\w+)(?:::\w+)* \{", re.M)
C_CLASS = re.compile(r"^\s*(?:class|struct) (C[A-Z]\w*)\b(?!;)", re.M)


def folder_of(relative):
    parts = relative.split("/")
    for length in (2, 1):
        key = "/".join(parts[:length])
        if key in NAMESPACES and len(parts) > length:
            return key
    return None


def problems(source_root):
    found = []
    globals_used = set()
    c_names_used = set()
    for relative, _, text in source_files(source_root):
        for c_name in C_CLASS.findall(text):
            if c_name in C_NAMES:
                c_names_used.add(c_name)
            else:
                found.append(f"src/{relative}: {c_name} has a C in front")
        if not relative.endswith(".h"):
            continue
        key = folder_of(relative)
        if key is None:
            continue
        if relative in GLOBAL_HEADERS:
            globals_used.add(relative)
        elif NAMESPACES[key] not in NAMESPACE.findall(text):
            found.append(f"src/{relative}: opens no namespace {NAMESPACES[key]}")
    for relative in sorted(GLOBAL_HEADERS - globals_used):
        found.append(f"src/{relative} is listed as global but is not there")
    for c_name in sorted(C_NAMES - c_names_used):
        found.append(f"{c_name} is listed but no class has that name")
    return found


if __name__ == "__main__":
    sys.exit(run(problems))
