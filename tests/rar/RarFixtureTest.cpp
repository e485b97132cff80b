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

// The RAR 5 fixtures list a set under its first volume; a later volume is
// given as "volume=first volume".
const char* const kCompleteRar5Fixtures[] = {
    "rar5-blake.rar",
    "rar5-crc.sfx",
    "rar5-hlink.rar",
    "rar5-hpsw.rar",
    "rar5-psw-blake.rar",
    "rar5-psw.rar",
    "rar5-solid.rar",
    "rar5-subdirs.rar",
    "rar5-versions.rar",  // earlier versions of a file are not extracted
    "rar5-vols.part1.rar",
    "rar5-vols.part2.rar=rar5-vols.part1.rar",
    "rar5-vols.part3.rar=rar5-vols.part1.rar",
    "test_read_format_rar5_arm.rar",
    "test_read_format_rar5_compressed.rar",
    "test_read_format_rar5_multiarchive_solid.part01.rar",
    "test_read_format_rar5_multiarchive_solid.part02.rar=test_read_format_rar5_multiarchive_solid.part01.rar",
    "test_read_format_rar5_multiarchive_solid.part04.rar=test_read_format_rar5_multiarchive_solid.part01.rar",
    "test_read_format_rar5_multiple_files_solid.rar",
    "test_read_format_rar5_win32.rar",
    "test_read_format_rar5_stored.rar",
};

// The archive a parameter names, and the fixture that lists its contents.
struct NamedArchive {
  // Path of the volume the parameter names, which may be a later volume of the set than the one
  // the fixture is listed under.
  std::string path;
  // Stays null when the fixture was not found, and the tests skip on that. It points at the entry
  // FixtureNamed handed out, so that entry must outlive this struct.
  const Fixture* fixture = nullptr;
};

// Splits "volume=first volume" and looks the set up by what follows the sign, since only the first
// volume is listed. For "rar5-vols.part2.rar=rar5-vols.part1.rar" the fixture is that of part1,
// and the path is the folder of part1 joined with rar5-vols.part2.rar.
NamedArchive ArchiveOf(const std::string& param) {
  const std::size_t equals = param.find('=');
  const Fixture& fixture = FixtureNamed(equals == std::string::npos ? param : param.substr(equals + 1));
  // An empty path is how a missing fixture shows; the null pointer returned here carries that on
  // to the caller.
  if (fixture.path.empty()) return {};
  const std::string folder = fs::path(fixture.path).parent_path().string();
  // Without a '=' the position is npos, and substr(0, npos) gives the whole parameter, so both
  // forms share this line.
  return {folder + "/" + param.substr(0, equals), &fixture};
}

// The parameter is an entry of one of the two lists above, either a plain file name or the
// "volume=first volume" form, and has to go through ArchiveOf before use.
class CompleteFixture : public testing::TestWithParam<const char*> {};

// Unpacks the named volume into an empty folder and compares the whole resulting tree with the
// fixture's listing, so a surplus file fails the test as much as a missing one.
TEST_P(CompleteFixture, ExtractsExactlyTheExpectedTree) {
  const NamedArchive archive = ArchiveOf(GetParam());
  if (!archive.fixture) GTEST_SKIP() << GetParam() << " not found: set PELORIX_FIXTURES";
  const Fixture& fixture = *archive.fixture;
  // With an empty listing, a run that extracts nothing would pass the comparison below.
  ASSERT_FALSE(fixture.expected.empty()) << GetParam();
  TempDir out;
  ScriptedFrontEnd ui;
  // The answer is queued before the run, because the scripted front end has to have it ready when
  // the prompt comes.
  if (fixture.password) ui.passwordAnswers.push_back(*fixture.password);
  const auto run = RunRarVerb(ui, "?UnpackTo?", archive.path, out.str());
  // The streamed part is evaluated only when the expectation fails, so front() is not reached
  // while the list of boxes is empty.
  EXPECT_TRUE(ui.boxes.empty()) << BoxTexts(ui).front();
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  const Tree actual = Snapshot(out.str());
  EXPECT_EQ(actual, fixture.expected) << "got:\n" << Describe(actual);
  // A password is asked for only when the archive needs one.
  EXPECT_EQ(ui.promptMessages.size(), fixture.password ? 1u : 0u);
}

// Runs the test verb without a destination. The complete list of boxes is compared, so the success
// message must be the single one shown, and an error box before or after it fails the test.
TEST_P(CompleteFixture, TestsWithoutErrors) {
  const NamedArchive archive = ArchiveOf(GetParam());
  if (!archive.fixture) GTEST_SKIP() << GetParam() << " not found: set PELORIX_FIXTURES";
  ScriptedFrontEnd ui;
  if (archive.fixture->password) ui.passwordAnswers.push_back(*archive.fixture->password);
  const auto run = RunRarVerb(ui, "?Test?", archive.path);
  ASSERT_EQ(BoxTexts(ui), std::vector<std::string>{"Test operation completed without errors"});
  EXPECT_EQ(run.dialog->m_errors.size(), 0u);
}

// Google Test accepts only letters, digits and underscores in a parameter name and wants each name
// unique within a suite. "rar5-vols.part2.rar=rar5-vols.part1.rar" becomes "rar5_vols_part2_rar";
// keeping the part before the '=' is what tells the volumes of one set apart.
std::string ParamName(const testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  name = name.substr(0, name.find('='));
  for (char& c : name) {
    // isalnum is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the cast.
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// Both lists run through the same two tests; the differing prefixes keep the two instantiations
// apart in the test names.
INSTANTIATE_TEST_SUITE_P(Fixtures, CompleteFixture, testing::ValuesIn(kCompleteFixtures), ParamName);
INSTANTIATE_TEST_SUITE_P(Rar5Fixtures, CompleteFixture, testing::ValuesIn(kCompleteRar5Fixtures),
                         ParamName);

// The fixture's listing is compared as it stands here, while the RAR 5 counterpart below has to
// take the link out of its listing first.
TEST(RarFixtures, LinkPointingOutsideIsNotCreatedAndIsReported) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir out;
  ScriptedFrontEnd ui;
  RunRarVerb(ui, "?UnpackTo?", RarFixturesDir() + "/rar3-symlink-unix.rar", out.str());
  EXPECT_EQ(Snapshot(out.str()), FixtureNamed("rar3-symlink-unix.rar").expected);
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{
                                "Passed over the link random_link: its target ../random123 leads "
                                "outside the destination folder."});
  // The target ../random123, followed from the top of the destination, would lie beside the
  // destination folder, so that is the place to look.
  EXPECT_FALSE(fs::exists(out.path().parent_path() / "random123"));
}

TEST(RarFixtures, LinkPointingOutsideIsNotCreatedAndIsReportedForRar5) {
  SKIP_WITHOUT_RAR5_FIXTURES();
  TempDir out;
  ScriptedFrontEnd ui;
  RunRarVerb(ui, "?UnpackTo?", Rar5FixturesDir() + "/rar5-symlink-unix.rar", out.str());
  // A copy of the listing, because the link is removed from it and the shared fixture must stay
  // unchanged for other tests.
  Tree expected = FixtureNamed("rar5-symlink-unix.rar").expected;
  expected.erase("random_link");
  EXPECT_EQ(Snapshot(out.str()), expected);
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{
                                "Passed over the link random_link: its target ../random123 leads "
                                "outside the destination folder."});
  EXPECT_FALSE(fs::exists(out.path().parent_path() / "random123"));
}

// Extraction and testing must give the same text. Both errors are expected in a single box, the
// CRC line first and joined to the next by a carriage return and line feed, so this also fixes how
// collected errors are put together.
TEST(RarFixtures, TruncatedEntryReportsCrcAndUnexpectedEndAndLeavesNothing) {
  SKIP_WITHOUT_RAR_FIXTURES();
  for (const char* verb : {"?UnpackTo?", "?Test?"}) {
    TempDir out;
    ScriptedFrontEnd ui;
    RunRarVerb(ui, verb, RarFixturesDir() + "/test_read_format_rar_invalid1.rar", out.str());
    EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"\ntest                 - CRC failed\r\n"
                                                     "\nUnexpected end of archive"})
        << verb;
    // Checked for the test verb as well, which is handed the same destination and must leave it
    // empty.
    EXPECT_TRUE(fs::is_empty(out.path())) << Describe(Snapshot(out.str()));
  }
}

TEST(RarFixtures, Rar15CompressedEntryIsNamedAndStoredOneExtracted) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir out;
  ScriptedFrontEnd ui;
  RunRarVerb(ui, "?UnpackTo?", RarFixturesDir() + "/rar15-comment.rar", out.str());
  // The listing holds both entries; taking out the compressed one leaves the stored one, which
  // must still be extracted although its neighbour failed.
  Tree expected = FixtureNamed("rar15-comment.rar").expected;
  expected.erase("FILE1.TXT");  // RAR 1.5 compression cannot be unpacked
  EXPECT_EQ(Snapshot(out.str()), expected);
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"\nCannot read contents of FILE1.TXT"});
}

// Gives the dialog nothing but a path, so the verb has to be chosen by the program. The names
// include self-extracting archives, which are recognised without a .rar extension.
TEST(RarFixtures, LoneArchiveArgumentUnpacksNextToItself) {
  SKIP_WITHOUT_RAR_FIXTURES();
  for (const char* name : {"rar3-subdirs.rar", "rar3-seektest.sfx", "test_read_format_rar_sfx.exe",
                           "test_read_format_rar5_stored.rar"}) {
    TempDir dir;
    const std::string copy = dir / name;
    // Unpacking goes next to the archive, so a copy in a temporary folder keeps the output out of
    // the fixtures folder.
    fs::copy_file(FixtureNamed(name).path, copy);
    ScriptedFrontEnd ui;
    const auto run = testing_support::RunDialogKeep(ui, RarServices(), {copy});
    EXPECT_EQ(run.dialog->m_verb, "?UnpackHere?") << name;
    Tree actual = Snapshot(dir.str());
    // The archive itself lies in the folder that is compared and is not part of its own contents.
    actual.erase(name);
    EXPECT_EQ(actual, FixtureNamed(name).expected) << name << "\n" << Describe(actual);
    EXPECT_TRUE(ui.boxes.empty()) << name;
  }
}

// This verb gets no destination and takes the process's current folder, so the test moves there
// for the run. A relative path to the fixtures would then resolve against the temporary folder.
TEST(RarFixtures, DecompressExtractsIntoTheCurrentFolder) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir here;
  const fs::path previous = fs::current_path();
  fs::current_path(here.path());
  ScriptedFrontEnd ui;
  const auto run = RunRarVerb(ui, "?Decompress?", RarFixturesDir() + "/rar3-subdirs.rar");
  // The current folder belongs to the whole process; it is put back before the checks and before
  // the temporary folder is removed, so later tests do not start in a folder that is gone.
  fs::current_path(previous);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  EXPECT_EQ(Snapshot(here.str()), FixtureNamed("rar3-subdirs.rar").expected);
}

// Plain text under the extension .rar5 ends with kOtherEnd and no box. The next test gives equally
// useless content the names .rar and .r00 and expects an error, so the extension decides whether
// the user is told.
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
  // Two files exist with unusable content; gone.cbr is deliberately not created, so its case fails
  // on opening and gets the other text.
  testing_support::WriteFile(dir / "damaged.rar", "not an archive at all");
  testing_support::WriteFile(dir / "old.r00", "not an archive at all");
  const struct {
    std::string file;
    std::string text;
  } cases[] = {
      {dir / "damaged.rar", dir / "damaged.rar" + ": The archive is either in unknown format or damaged"},
      {dir / "old.r00", dir / "old.r00" + ": The archive is either in unknown format or damaged"},
      {dir / "gone.cbr", "\nCannot open " + dir / "gone.cbr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ScriptedFrontEnd ui;
    const auto run = testing_support::RunDialogKeep(ui, RarServices(), {c.file});
    EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
    // Must stop the test on a mismatch, since the next lines index the first box.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, c.text);
    EXPECT_EQ(ui.boxes[0].icon, dialogs::BoxIcon::Error);
    EXPECT_FALSE(ui.windowShown);
  }
  // The two files are the ones written above; a third would have come from one of the runs.
  EXPECT_EQ(Snapshot(dir.str()).size(), 2u) << "nothing was extracted";
}

// Starts from the second volume, yet the total has to cover the whole set: 20111 + 241647978 +
// 20111 + 20 + 25 = 241688245 bytes. The done count must end on the same figure, or the progress
// would stop short of or run past its end.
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
  // Filled by the callback, which captures it by reference, so it has to live until the run is
  // over.
  std::string entryAtCancel;
  ui.onProgress = [&entryAtCancel](CPelorixDlg& dlg, int) {
    // Waits until some bytes are done, so that the cancel falls inside the entry and not before
    // it. Once the cancel is set, further calls return here and the recorded name stays that of
    // the first.
    if (dlg.m_doneBytes.load() == 0 || dlg.m_cancelRequested) return;
    entryAtCancel = dlg.m_currentEntry.Name();
    dlg.m_cancelRequested = 1;
  };
  RunRarVerb(ui, "?UnpackTo?",
             RarFixturesDir() + "/test_read_format_rar_ppmd_lzss_conversion.rar", out.str());
  EXPECT_EQ(entryAtCancel, "ppmd_lzss_conversion_test.txt") << "the entry is published while unpacked";
  // The folder itself belongs to the test and remains; a partly written entry in it would fail
  // this.
  EXPECT_TRUE(fs::is_empty(out.path())) << Describe(Snapshot(out.str()));
  EXPECT_TRUE(ui.boxes.empty());
}

// Only the second and third volumes are copied and the run is started from the third, so the first
// volume cannot be found.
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
  // The warning is matched in two pieces because the volume number between them depends on the
  // order of the folder listing.
  EXPECT_NE(boxes[0].find(": \nWARNING: You need to start extraction from a previous volume to "
                          "unpack vols/bigfile.txt"),
            std::string::npos)
      << boxes[0];
  // The beginning of this entry lies in the missing volume, so no part of it may appear in the
  // destination.
  EXPECT_EQ(Snapshot(out.str()).count("vols/bigfile.txt"), 0u);
}

// Sets renamed as DOS and Windows tools name them: the volumes are found
// whatever the case of their names, from any volume of the set.
TEST(RarFixtures, UpperCaseVolumeSetsExtractWhole) {
  SKIP_WITHOUT_RAR_FIXTURES();
  SKIP_WITHOUT_RAR5_FIXTURES();
  struct Case {
    std::vector<std::pair<const char*, const char*>> renamed;  // fixture -> name
    // Fixture under which the set is listed; it gives both the folder to copy from and the
    // expected tree.
    const char* listedAs;
    std::vector<const char*> startFrom;
  };
  // The sets cover both naming schemes, .RAR with .R00 and numbered parts, as well as first
  // volumes that end in .EXE. Each is started once from its first volume and once from a later
  // one.
  const Case cases[] = {
      {{{"rar3-old.rar", "OLD.RAR"}, {"rar3-old.r00", "OLD.R00"}, {"rar3-old.r01", "OLD.R01"}},
       "rar3-old.rar",
       {"OLD.RAR", "OLD.R01"}},
      {{{"rar3-vols.part1.rar", "VOLS.PART1.EXE"},
        {"rar3-vols.part2.rar", "VOLS.PART2.RAR"},
        {"rar3-vols.part3.rar", "VOLS.PART3.RAR"}},
       "rar3-vols.part1.rar",
       {"VOLS.PART1.EXE", "VOLS.PART3.RAR"}},
      {{{"rar5-vols.part1.rar", "NEW.PART1.RAR"},
        {"rar5-vols.part2.rar", "NEW.PART2.RAR"},
        {"rar5-vols.part3.rar", "NEW.PART3.RAR"}},
       "rar5-vols.part1.rar",
       {"NEW.PART1.RAR", "NEW.PART2.RAR"}},
      {{{"test_read_format_rar5_multiarchive_solid.part01.rar", "SOLID.PART01.EXE"},
        {"test_read_format_rar5_multiarchive_solid.part02.rar", "SOLID.PART02.RAR"},
        {"test_read_format_rar5_multiarchive_solid.part03.rar", "SOLID.PART03.RAR"},
        {"test_read_format_rar5_multiarchive_solid.part04.rar", "SOLID.PART04.RAR"}},
       "test_read_format_rar5_multiarchive_solid.part01.rar",
       {"SOLID.PART01.EXE", "SOLID.PART03.RAR"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const auto& [fixture, name] : c.renamed) {
      // The other volumes have no listing of their own to ask, so the folder is taken from the
      // listed one.
      const std::string folder = fs::path(FixtureNamed(c.listedAs).path).parent_path().string();
      fs::copy_file(folder + "/" + fixture, dir / name);
    }
    for (const char* start : c.startFrom) {
      SCOPED_TRACE(start);
      // A new destination for each start; otherwise files left by the first run could hide a
      // second one that extracted nothing.
      TempDir out;
      ScriptedFrontEnd ui;
      RunRarVerb(ui, "?UnpackTo?", dir / start, out.str());
      EXPECT_TRUE(ui.boxes.empty()) << BoxTexts(ui).front();
      EXPECT_EQ(Snapshot(out.str()), FixtureNamed(c.listedAs).expected);
    }
  }
}

TEST(RarFixtures, MissingLaterVolumeIsReportedAndTheSplitEntryLeavesNothing) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir dir;
  TempDir out;
  // Only the first volume is copied; the next in this naming scheme is rar3-old.r00, which the
  // message must name with its full path.
  fs::copy_file(RarFixturesDir() + "/rar3-old.rar", dir / "rar3-old.rar");
  ScriptedFrontEnd ui;
  RunRarVerb(ui, "?UnpackTo?", dir / "rar3-old.rar", out.str());
  const std::vector<std::string> boxes = BoxTexts(ui);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("\nCannot find volume " + dir / "rar3-old.r00"), std::string::npos)
      << boxes[0];
  // The folder made for the entry goes with it.
  EXPECT_FALSE(fs::exists(out.path() / "vols")) << Describe(Snapshot(out.str()));
}

}  // namespace
