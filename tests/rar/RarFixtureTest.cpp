// Whole RAR jobs on the real archives of the fixtures folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "RarTestSupport.h"

namespace fs = std::filesystem;
using namespace rar_test;
using testing_support::TempDir;

namespace {

// Archives whose whole content the program can unpack; every volume of a set
// is listed, so that a later volume is also given as the argument.
const char* const kCompleteFixtures[] = {
    "rar202-comment-psw.rar",
    "rar3-comment-hpsw.rar",
    "rar3-comment-psw.rar",
    "rar3-old.rar",
    "rar3-old.r00",
    "rar3-old.r01",
    "rar3-seektest.sfx",
    "rar3-solid.rar",
    "rar3-subdirs.rar",
    "rar3-vols.part1.rar",
    "rar3-vols.part2.rar",
    "rar3-vols.part3.rar",
    "rar3-versions.rar",  // earlier versions of a file are not extracted
    "test_read_format_rar.rar",
    "test_read_format_rar_compress_best.rar",
    "test_read_format_rar_compress_normal.rar",
    "test_read_format_rar_encryption_data.rar",
    "test_read_format_rar_encryption_header.rar",
    "test_read_format_rar_encryption_partially.rar",
    "test_read_format_rar_filter.rar",
    "test_read_format_rar_multivolume.part0001.rar",
    "test_read_format_rar_noeof.rar",
    "test_read_format_rar_sfx.exe",
    "test_read_format_rar_subblock.rar",
    "test_read_format_rar_unicode.rar",
    "unicode.rar",
};

class CompleteFixture : public testing::TestWithParam<const char*> {};

TEST_P(CompleteFixture, ExtractsExactlyTheExpectedTree) {
  SKIP_WITHOUT_RAR_FIXTURES();
  const Fixture& fixture = FixtureNamed(GetParam());
  ASSERT_FALSE(fixture.expected.empty()) << GetParam();
  TempDir out;
  ScriptedFrontEnd ui;
  if (fixture.password) ui.passwordAnswers.push_back(*fixture.password);
  const auto run = RunRarVerb(ui, "?UnpackTo?", RarFixturesDir() + "/" + GetParam(), out.str());
  EXPECT_TRUE(ui.boxes.empty()) << BoxTexts(ui).front();
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  const Tree actual = Snapshot(out.str());
  EXPECT_EQ(actual, fixture.expected) << "got:\n" << Describe(actual);
  // A password is asked for only when the archive needs one.
  EXPECT_EQ(ui.promptMessages.size(), fixture.password ? 1u : 0u);
}

TEST_P(CompleteFixture, TestsWithoutErrors) {
  SKIP_WITHOUT_RAR_FIXTURES();
  const Fixture& fixture = FixtureNamed(GetParam());
  ScriptedFrontEnd ui;
  if (fixture.password) ui.passwordAnswers.push_back(*fixture.password);
  const auto run = RunRarVerb(ui, "?Test?", RarFixturesDir() + "/" + GetParam());
  ASSERT_EQ(BoxTexts(ui), std::vector<std::string>{"Test operation completed without errors"});
  EXPECT_EQ(run.dialog->m_errors.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CompleteFixture, testing::ValuesIn(kCompleteFixtures),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(RarFixtures, LinkPointingOutsideIsNotCreatedAndIsReported) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir out;
  ScriptedFrontEnd ui;
  RunRarVerb(ui, "?UnpackTo?", RarFixturesDir() + "/rar3-symlink-unix.rar", out.str());
  EXPECT_EQ(Snapshot(out.str()), FixtureNamed("rar3-symlink-unix.rar").expected);
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{
                                "Passed over the link random_link: its target ../random123 leads "
                                "outside the destination folder."});
  EXPECT_FALSE(fs::exists(out.path().parent_path() / "random123"));
}

TEST(RarFixtures, Rar5IsRefusedAsUnknownFormat) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir out;
  ScriptedFrontEnd ui;
  const std::string archive = RarFixturesDir() + "/test_read_format_rar5_stored.rar";
  const auto run = RunRarVerb(ui, "?UnpackTo?", archive, out.str());
  EXPECT_EQ(BoxTexts(ui),
            std::vector<std::string>{archive + ": The archive is either in unknown format or damaged"});
  EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
  EXPECT_TRUE(fs::is_empty(out.path()));
}

TEST(RarFixtures, TruncatedEntryReportsCrcAndUnexpectedEndAndLeavesNothing) {
  SKIP_WITHOUT_RAR_FIXTURES();
  for (const char* verb : {"?UnpackTo?", "?Test?"}) {
    TempDir out;
    ScriptedFrontEnd ui;
    RunRarVerb(ui, verb, RarFixturesDir() + "/test_read_format_rar_invalid1.rar", out.str());
    EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"\ntest                 - CRC failed\r\n"
                                                     "\nUnexpected end of archive"})
        << verb;
    EXPECT_TRUE(fs::is_empty(out.path())) << Describe(Snapshot(out.str()));
  }
}

TEST(RarFixtures, Rar15CompressedEntryIsNamedAndStoredOneExtracted) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir out;
  ScriptedFrontEnd ui;
  RunRarVerb(ui, "?UnpackTo?", RarFixturesDir() + "/rar15-comment.rar", out.str());
  Tree expected = FixtureNamed("rar15-comment.rar").expected;
  expected.erase("FILE1.TXT");  // RAR 1.5 compression cannot be unpacked
  EXPECT_EQ(Snapshot(out.str()), expected);
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"\nCannot read contents of FILE1.TXT"});
}

TEST(RarFixtures, LoneArchiveArgumentUnpacksNextToItself) {
  SKIP_WITHOUT_RAR_FIXTURES();
  for (const char* name : {"rar3-subdirs.rar", "rar3-seektest.sfx", "test_read_format_rar_sfx.exe"}) {
    TempDir dir;
    const std::string copy = dir / name;
    fs::copy_file(RarFixturesDir() + "/" + name, copy);
    ScriptedFrontEnd ui;
    const auto run = testing_support::RunDialogKeep(ui, RarServices(), {copy});
    EXPECT_EQ(run.dialog->m_verb, "?UnpackHere?") << name;
    Tree actual = Snapshot(dir.str());
    actual.erase(name);
    EXPECT_EQ(actual, FixtureNamed(name).expected) << name << "\n" << Describe(actual);
    EXPECT_TRUE(ui.boxes.empty()) << name;
  }
}

TEST(RarFixtures, DecompressExtractsIntoTheCurrentFolder) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir here;
  const fs::path previous = fs::current_path();
  fs::current_path(here.path());
  ScriptedFrontEnd ui;
  const auto run = RunRarVerb(ui, "?Decompress?", RarFixturesDir() + "/rar3-subdirs.rar");
  fs::current_path(previous);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  EXPECT_EQ(Snapshot(here.str()), FixtureNamed("rar3-subdirs.rar").expected);
}

TEST(RarFixtures, LoneArgumentThatIsNoArchiveEndsQuietly) {
  TempDir dir;
  testing_support::WriteFile(dir / "notes.rar5", "just text");
  ScriptedFrontEnd ui;
  const auto run = testing_support::RunDialogKeep(ui, RarServices(), {dir / "notes.rar5"});
  EXPECT_EQ(run.status, CPelorixDlg::kOtherEnd);
  EXPECT_TRUE(ui.boxes.empty());
}

// "Open with" on an archive that cannot be handled tells the user why,
// instead of ending as quietly as a success.
TEST(RarFixtures, ALoneRarNamedArgumentThatCannotBeHandledSaysWhy) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir dir;
  fs::copy_file(RarFixturesDir() + "/test_read_format_rar5_stored.rar", dir / "new.rar");
  fs::copy_file(RarFixturesDir() + "/test_read_format_rar5_stored.rar", dir / "comic.cbr");
  testing_support::WriteFile(dir / "damaged.rar", "not an archive at all");
  testing_support::WriteFile(dir / "old.r00", "not an archive at all");
  const struct {
    std::string file;
    std::string text;
  } cases[] = {
      {dir / "new.rar", dir / "new.rar" + ": RAR 5 archives are not supported"},
      {dir / "comic.cbr", dir / "comic.cbr" + ": RAR 5 archives are not supported"},
      {dir / "damaged.rar", dir / "damaged.rar" + ": The archive is either in unknown format or damaged"},
      {dir / "old.r00", dir / "old.r00" + ": The archive is either in unknown format or damaged"},
      {dir / "gone.cbr", "\nCannot open " + dir / "gone.cbr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ScriptedFrontEnd ui;
    const auto run = testing_support::RunDialogKeep(ui, RarServices(), {c.file});
    EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, c.text);
    EXPECT_EQ(ui.boxes[0].icon, BoxIcon::Error);
    EXPECT_FALSE(ui.windowShown);
  }
  EXPECT_EQ(Snapshot(dir.str()).size(), 4u) << "nothing was extracted";
}

TEST(RarFixtures, TotalIsTheSumOfUnpackedSizesOfTheWholeSet) {
  SKIP_WITHOUT_RAR_FIXTURES();
  ScriptedFrontEnd ui;
  const auto run =
      RunRarVerb(ui, "?Test?", RarFixturesDir() + "/test_read_format_rar_multivolume.part0002.rar");
  // Two copies of the page, the big text, test.txt and the link's target.
  const std::int64_t expected = 20111 + 241647978 + 20111 + 20 + 25;
  EXPECT_EQ(run.dialog->m_totalBytes.load(), expected);
  EXPECT_EQ(run.dialog->m_doneBytes.load(), expected);
}

TEST(RarFixtures, CancelDuringALargeEntryLeavesNoPartialFile) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir out;
  ScriptedFrontEnd ui;
  std::string entryAtCancel;
  ui.onProgress = [&entryAtCancel](CPelorixDlg& dlg, int) {
    if (dlg.m_doneBytes.load() == 0 || dlg.m_cancelRequested) return;
    entryAtCancel = dlg.m_currentEntry.Name();
    dlg.m_cancelRequested = 1;
  };
  RunRarVerb(ui, "?UnpackTo?",
             RarFixturesDir() + "/test_read_format_rar_ppmd_lzss_conversion.rar", out.str());
  EXPECT_EQ(entryAtCancel, "ppmd_lzss_conversion_test.txt") << "the entry is published while unpacked";
  EXPECT_TRUE(fs::is_empty(out.path())) << Describe(Snapshot(out.str()));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST(RarFixtures, MissingFirstVolumeStartsAtASameLengthVolumeAndWarns) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir dir;
  TempDir out;
  for (const char* name : {"rar3-vols.part2.rar", "rar3-vols.part3.rar"}) {
    fs::copy_file(RarFixturesDir() + "/" + name, dir / name);
  }
  ScriptedFrontEnd ui;
  RunRarVerb(ui, "?UnpackTo?", dir / "rar3-vols.part3.rar", out.str());
  const std::vector<std::string> boxes = BoxTexts(ui);
  ASSERT_EQ(boxes.size(), 1u);
  // Whichever volume the folder listing gives first, its first entry
  // continues from the missing one.
  EXPECT_NE(boxes[0].find(dir.str() + "/rar3-vols.part"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find(": \nWARNING: You need to start extraction from a previous volume to "
                          "unpack vols\\bigfile.txt"),
            std::string::npos)
      << boxes[0];
  EXPECT_EQ(Snapshot(out.str()).count("vols/bigfile.txt"), 0u);
}

TEST(RarFixtures, MissingLaterVolumeIsReportedAndTheSplitEntryLeavesNothing) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir dir;
  TempDir out;
  fs::copy_file(RarFixturesDir() + "/rar3-old.rar", dir / "rar3-old.rar");
  ScriptedFrontEnd ui;
  RunRarVerb(ui, "?UnpackTo?", dir / "rar3-old.rar", out.str());
  const std::vector<std::string> boxes = BoxTexts(ui);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("\nCannot find volume " + dir / "rar3-old.r00"), std::string::npos)
      << boxes[0];
  EXPECT_TRUE(fs::is_empty(out.path() / "vols")) << Describe(Snapshot(out.str()));
}

}  // namespace
