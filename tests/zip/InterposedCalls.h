// System calls of the zip layer seen by the zip tests: this test program
// defines fstatat(), lstat() and umask() itself, so that the code under test
// calls them. fstatat() (and lstat() through it) on a thread other than the
// main one (the zip job's) removes a file
// whose name starts with kVanishingPrefix just before it looks, as if the
// file had gone between the folder's listing and the look; umask() counts
// its calls.
#pragma once

constexpr const char* kVanishingPrefix = "vanishing-";

int UmaskCalls();
