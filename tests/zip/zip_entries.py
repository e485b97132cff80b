#!/usr/bin/env python3
"""Prints the central directory of a ZIP archive, one entry per line:
name, flag bits, method, size, compressed size, host system, Unix mode,
the stored name's bytes in hex and the DOS date and time
(YYYY-MM-DDTHH:MM:SS), tab-separated, in archive order. Python's reader is
independent of libzip."""
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as archive:
    for info in archive.infolist():
        raw = info.filename.encode("utf-8" if info.flag_bits & 0x800 else "cp437")
        stamp = "%04d-%02d-%02dT%02d:%02d:%02d" % info.date_time
        print("\t".join(str(value) for value in (
            info.filename, info.flag_bits, info.compress_type, info.file_size,
            info.compress_size, info.create_system, info.external_attr >> 16,
            raw.hex(), stamp)))
