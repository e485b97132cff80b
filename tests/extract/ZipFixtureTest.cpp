// Whole ZIP jobs on the real archives of the fixtures folder, one per kind
// of archive that other extractors read: each extracts to exactly the files
// the peers wrote, and tests without errors.
#include <gtest/gtest.h>

#include <cctype>

#include "ExtractTestSupport.h"
#include "FixtureTree.h"

using namespace extract_test;
using testing_support::Fixture;
using testing_support::IsolatedSettings;

namespace {

struct Row {
  const char* archive;  // the part given to the program
  const char* fixture;  // its entry in expected.json
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.archive; }

const Row kRows[] = {
    {"deflate64.zip", "deflate64.zip"},
    {"extra-field-padding.zip", "extra-field-padding.zip"},
    {"implode.zip", "implode.zip"},
    {"java-archive.jar", "java-archive.jar"},
    {"lzma.zip", "lzma.zip"},
    {"pipe-entry.zip", "pipe-entry.zip"},
    {"ppmd.zip", "ppmd.zip"},
    {"prefix-bytes.zip", "prefix-bytes.zip"},
    {"self-extracting", "self-extracting"},
    {"shrink.zip", "shrink.zip"},
    {"split.zip", "split.zip"},
    // Whichever part of a split archive is chosen, the whole set is read.
    {"split.z01", "split.zip"},
    {"split.z02", "split.zip"},
    {"xz.zip", "xz.zip"},
    {"zstd.zip", "zstd.zip"},
};

const Fixture& ZipFixture(const std::string& name) {
  static const std::vector<Fixture> fixtures = testing_support::LoadFixtures(testing_support::ZipFixturesDir());
  for (const Fixture& fixture : fixtures) {
    if (fixture.name == name) return fixture;
  }
  static const Fixture none;
  return none;
}

class ZipFixtureTest : public ::testing::TestWithParam<Row> {
 protected:
  IsolatedSettings settings;
};

TEST_P(ZipFixtureTest, ExtractsExactlyWhatThePeersWroteAndTestsClean) {
  if (testing_support::ZipFixturesDir().empty()) {
    GTEST_SKIP() << "ZIP fixtures not found: set PELORIX_FIXTURES to their folder";
  }
  const Row& row = GetParam();
  const Fixture& fixture = ZipFixture(row.fixture);
  ASSERT_FALSE(fixture.expected.empty()) << row.fixture << " is not in expected.json";
  const std::string archive = testing_support::ZipFixturesDir() + "/" + row.archive;

  TempDir out;
  ScriptedFrontEnd extractor;
  extractor.classicFolderAnswers.push_back(out.str());
  if (fixture.password) extractor.passwordAnswers.push_back(*fixture.password);
  const auto run = RunVerb(extractor, "?UnpackTo?", archive);
  EXPECT_TRUE(extractor.boxes.empty()) << BoxTexts(extractor).front();
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  const testing_support::FixtureTree actual = testing_support::SnapshotForFixtures(out.str());
  EXPECT_EQ(actual, fixture.expected) << "got:\n" << testing_support::Describe(actual);

  ScriptedFrontEnd tester;
  if (fixture.password) tester.passwordAnswers.push_back(*fixture.password);
  RunVerb(tester, "?Test?", archive);
  EXPECT_EQ(BoxTexts(tester), std::vector<std::string>{"Test operation completed without errors"});
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ZipFixtureTest, ::testing::ValuesIn(kRows), [](const auto& info) {
  std::string name = info.param.archive;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

}  // namespace
