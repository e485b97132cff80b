#include "RarTestSupport.h"

#include <cstdlib>
#include <filesystem>

#include "jobs/rar/RarJob.h"

namespace fs = std::filesystem;

namespace rar_test {
namespace {

// Jobs run inside the test programs, which do not sit beside the decoder
// helper: they use the one of this build tree.
[[maybe_unused]] const bool kDecoderHelperChosen = [] {
  return ::setenv("PELORIX_RAR_DECODER", PELORIX_RAR_DECODER_BUILT, 0) == 0;
}();

}  // namespace

JobServices RarServices() {
  JobServices services;
  services.rarJob = RarJobThread;
  services.isRarArchive = ProbeRarArchive;
  return services;
}

testing_support::DialogRun RunRarVerb(ScriptedFrontEnd& ui, const std::string& verb,
                                      const std::string& archive,
                                      const std::string& destination) {
  testing_support::TempDir lists;
  const std::string list = testing_support::WriteListFile(lists, {archive});
  if (!destination.empty()) ui.classicFolderAnswers.push_back(destination);
  return testing_support::RunDialogKeep(ui, RarServices(), {verb, list});
}

std::vector<std::string> BoxTexts(const ScriptedFrontEnd& ui) {
  std::vector<std::string> texts;
  for (const auto& box : ui.boxes) texts.push_back(box.text);
  return texts;
}

std::vector<Fixture> LoadFixtures() {
  std::vector<Fixture> fixtures = testing_support::LoadFixtures(RarFixturesDir());
  for (Fixture& fixture : testing_support::LoadFixtures(Rar5FixturesDir())) fixtures.push_back(std::move(fixture));
  return fixtures;
}

const Fixture& FixtureNamed(const std::string& name) {
  static const std::vector<Fixture> fixtures = LoadFixtures();
  for (const Fixture& fixture : fixtures) {
    if (fixture.name == name) return fixture;
  }
  static const Fixture none;
  return none;
}

WholeSet ReadWholeSet(const std::string& firstVolume, const std::optional<std::string>& password) {
  std::optional<rar::RarKeyring> keys;
  if (password) keys.emplace(*password);
  rar::SetReader reader(firstVolume, keys ? &*keys : nullptr, [] {});
  WholeSet set;
  set.start = reader.Start();
  rar::SetItem item;
  while (reader.Next(item)) {
    if (item.kind == rar::SetItem::kEntry) set.entries.push_back(item.entry);
    set.items.push_back(std::move(item));
  }
  set.volumes = reader.Volumes();
  return set;
}

}  // namespace rar_test
