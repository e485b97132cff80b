#!/usr/bin/env python3
"""Prints the central directory of a ZIP archive, one entry per line:
name, flag bits, method, size, compressed size, host system, Unix mode,
tab-separated, in archive order. Python's reader is independent of libzip."""
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as archive:
    for info in archive.infolist():
        print("\t".join(str(value) for value in (
            info.filename, info.flag_bits, info.compress_type, info.file_size,
            info.compress_size, info.create_system, info.external_attr >> 16)))
