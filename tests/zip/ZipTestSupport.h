// Helpers of the zip tests: whole zip jobs through the scripted front end,
// and the archive's entries as an independent reader sees them.
#pragma once

#include <string>
#include <vector>

#include "TestHarness.h"

namespace zip_testing {

struct Entry {
  std::string name;
  unsigned flags = 0;
  int method = 0;
  unsigned long long size = 0;
  unsigned long long compressedSize = 0;
  int hostSystem = 0;
  unsigned mode = 0;
  std::string rawName;   // the name's bytes as stored
  std::string dosTime;   // "YYYY-MM-DDTHH:MM:SS"
  bool encrypted() const { return flags & 0x1; }
  bool utf8Name() const { return flags & 0x800; }
};

// The archive's entries in central directory order; fails the test when the
// archive cannot be read.
std::vector<Entry> ReadEntries(const std::string& archive);
std::vector<std::string> Names(const std::vector<Entry>& entries);
const Entry* Find(const std::vector<Entry>& entries, const std::string& name);

// Runs the program on the verb with the items in a list file (written in
// `scratch`) and the archive path, with the real zip job.
testing_support::DialogRun RunZipVerb(ScriptedFrontEnd& ui, const testing_support::TempDir& scratch,
                                      const std::string& verb, const std::vector<std::string>& items,
                                      const std::string& zipPath);

// Exit status of `unzip -t` (with -P when a password is given) and `7z t`.
int UnzipTest(const std::string& archive, const std::string& password = "");
int SevenZipTest(const std::string& archive, const std::string& password = "");

// Sets a file's (or, without following it, a link's) modification time.
void SetMtime(const std::string& path, long long seconds);
long long Mtime(const std::string& path);

// The names of everything directly in a folder, sorted.
std::vector<std::string> FolderContents(const std::string& folder);

}  // namespace zip_testing
