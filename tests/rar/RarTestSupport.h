// Helpers of the RAR tests: whole RAR jobs through the scripted front end,
// the fixtures' expected contents, and snapshots of extracted trees.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FixtureTree.h"
#include "format/rar/RarSet.h"
#include "TestHarness.h"

namespace rar_test {

using testing_support::Rar5FixturesDir;
using testing_support::RarFixturesDir;

// The services of a real RAR job (and the probe).
JobServices RarServices();

// Runs the dialog on `verb` with a list file naming `archive`; for
// "?UnpackTo?" the classic picker answers `destination`.
testing_support::DialogRun RunRarVerb(ScriptedFrontEnd& ui, const std::string& verb,
                                      const std::string& archive,
                                      const std::string& destination = "");

std::vector<std::string> BoxTexts(const ScriptedFrontEnd& ui);

using Item = testing_support::FixtureItem;
using Tree = testing_support::FixtureTree;
using testing_support::Describe;
using testing_support::Fixture;

// Everything below `root`, as the fixtures' lists describe it.
inline Tree Snapshot(const std::string& root) { return testing_support::SnapshotForFixtures(root); }

// The fixtures listed in the expected.json of the RAR and RAR 5 folders.
std::vector<Fixture> LoadFixtures();
const Fixture& FixtureNamed(const std::string& name);

// A set read whole at once: its start, its items in order and the entries
// among them, and its volumes.
struct WholeSet {
  rar::SetStart start;
  std::vector<rar::SetItem> items;
  std::vector<rar::SetEntry> entries;
  std::vector<std::string> volumes;
};
// Read with `password` (none: no keyring).
WholeSet ReadWholeSet(const std::string& firstVolume, const std::optional<std::string>& password);

}  // namespace rar_test
