// Damaged, truncated and hostile archives: the texts the user sees, nothing
// written outside the destination, no partial files, no crash.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "base/ByteOrder.h"
#include "format/rar/RarContext.h"
#include "format/rar/RarDecoder.h"
#include "jobs/rar/RarEngine.h"
#include "jobs/rar/RarJob.h"
#include "jobs/rar/RarJobSink.h"
#include "RarTestSupport.h"
#include "RarTestWriter.h"
#include "format/rar/RarSet.h"

namespace fs = std::filesystem;
using namespace rar_test;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// What a run leaves behind, copied out because the dialog that collects the errors is gone when
// RunEngine returns.
struct EngineRun {
  // The engine's own return value: 0 for a good run, otherwise a code such as RAR_CRC or
  // RAR_WRITE.
  int code = 0;
  std::vector<std::string> errors;
};

// Runs the engine as the job does, on an archive file.
EngineRun RunEngine(const std::string& archive, const std::string& destination, bool test,
                    const std::string& password = "") {
  // Comes before the dialog is constructed, as in the other tests here that build a CPelorixDlg
  // themselves.
  testing_support::EnsureApplication();
  ScriptedFrontEnd ui;
  CPelorixDlg dialog(ui, JobServices{});
  // The sink refers to the dialog and the context to the sink, so they are declared in this order
  // and destroyed in reverse. Errors the engine reports travel through the sink into m_errors.
  RarJobSink sink(dialog);
  CRarContext context(sink);
  context.m_test = test;
  EngineRun run;
  run.code = RunRarEngine(context, archive, destination, password);
  run.errors = dialog.m_errors;
  return run;
}

// Appends the two low bytes, lowest first: a name length of 5 becomes 05 00. The block fields are
// built with these helpers so that the host's byte order plays no part.
std::string Put16(std::uint32_t v) {
  std::string bytes;
  base::AppendLittleEndian(bytes, v, 2);
  return bytes;
}
// The same with four bytes: the mode 0100644, which is 0x81A4, becomes A4 81 00 00.
std::string Put32(std::uint32_t v) {
  std::string bytes;
  base::AppendLittleEndian(bytes, v, 4);
  return bytes;
}

// A stored entry: its header block followed by its data.
std::string StoredEntry(const std::string& name, const std::string& data, std::uint8_t host,
                        std::uint32_t attr, std::uint32_t dosTime = 0x50220000) {
  // Packed and unpacked size are equal because a stored entry's data is not compressed.
  std::string body = Put32(static_cast<std::uint32_t>(data.size())) +
                     Put32(static_cast<std::uint32_t>(data.size()));
  body += static_cast<char>(host);
  body += Put32(Crc32(data.data(), data.size())) + Put32(dosTime);
  // The version needed to unpack comes before the method byte, where 0x30 means stored. Name
  // length and attributes follow, and the name closes the body.
  body += static_cast<char>(20);
  body += static_cast<char>(0x30);
  body += Put16(static_cast<unsigned>(name.size())) + Put32(attr) + name;
  // The data is appended after the block is built: it follows the header and is not part of it,
  // and the reader finds its end by the packed size.
  return MakeRarBlock(0x74, 0x8000, body) + data;
}

// Wraps entries made by StoredEntry into a complete RAR 4 archive: signature, main header, the
// entries joined one after another, then the end block.
std::string Archive(const std::string& entries) {
  return kRarSignature + MakeRarBlock(0x73, 0, std::string(6, '\0')) + entries +
         MakeRarBlock(0x7B, 0x4000, "");
}

// Searches the whole tree for names that begin with .pelorix-; rfind with position 0 can match
// only at the start. The iterator throws when the root does not exist, so callers pass the test's
// own folder and not the destination, which a failed run may not have made.
bool HasTemporaryFiles(const std::string& root) {
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().filename().string().rfind(".pelorix-", 0) == 0) return true;
  }
  return false;
}

// The fuzz target runs the engine with a sink that does nothing.
TEST(RarHostile, RunsWithoutAJob) {
  TempDir dir;
  WriteFile(dir / "a.rar", Archive(StoredEntry("a.txt", "abc", 3, 0100644)));
  // Forty bytes reach past the signature and main header, 7 and 13 bytes long, and end inside the
  // entry's header.
  WriteFile(dir / "broken.rar", Archive(StoredEntry("b.txt", "abc", 3, 0100644)).substr(0, 40));
  for (const bool test : {true, false}) {
    SCOPED_TRACE(test ? "test" : "extract");
    NullRarSink none;
    // The sink is shared by both runs, but each run gets a context of its own, so nothing the good
    // archive set up can help the broken one.
    CRarContext good(none);
    good.m_test = test;
    EXPECT_EQ(RunRarEngine(good, dir / "a.rar", dir / "out", ""), 0);
    CRarContext broken(none);
    broken.m_test = test;
    EXPECT_NE(RunRarEngine(broken, dir / "broken.rar", dir / "out", ""), 0);
  }
  // Of the runs above only the extracting one writes, and the broken archive sent to the same
  // destination afterwards must not have disturbed its file.
  EXPECT_EQ(ReadFile(dir / "out/a.txt"), "abc");
}

// Cuts each fixture at many lengths and extracts what is left. The error texts are not compared,
// as they differ with the cut; what counts is that every run returns and leaves no temporary file.
TEST(RarHostile, EveryTruncationEndsCleanlyWithoutPartialFiles) {
  SKIP_WITHOUT_RAR_FIXTURES();
  struct Case {
    const char* name;
    const char* password;
    std::size_t step;  // key derivation is slow by design: encrypted ones are cut coarsely
  };
  // The first failing cut ends the sweep of its fixture, not of the others.
  const auto sweep = [](const Case& c) {
    const std::string whole = ReadFile(FixtureNamed(c.name).path);
    ASSERT_FALSE(whole.empty()) << c.name;
    const std::size_t step = c.step;
    // Begins with an empty file and stops short of the full length, so the whole archive is not
    // among the cuts.
    for (std::size_t size = 0; size < whole.size(); size += step) {
      // A folder for each cut, so that a leftover file belongs to the cut named in the message and
      // not to an earlier one.
      TempDir dir;
      WriteFile(dir / "cut.rar", whole.substr(0, size));
      RunEngine(dir / "cut.rar", dir / "out", false, c.password);
      ASSERT_FALSE(HasTemporaryFiles(dir.str())) << "cut at " << size;
    }
  };
  for (const Case& c : {Case{"test_read_format_rar.rar", "", 2}, Case{"rar3-solid.rar", "", 2},
                        Case{"rar3-comment-hpsw.rar", "password", 13},
                        Case{"test_read_format_rar_sfx.exe", "", 211},
                        Case{"rar5-subdirs.rar", "", 5}, Case{"rar5-hpsw.rar", "password", 59},
                        Case{"rar5-symlink-unix.rar", "", 2}}) {
    SCOPED_TRACE(c.name);
    sweep(c);
  }
}

// Like the truncation sweep, but the length stays right and one byte at a time is wrong, so damage
// also reaches sizes, flags and names in the headers.
TEST(RarHostile, EveryFlippedByteEndsCleanly) {
  SKIP_WITHOUT_RAR_FIXTURES();
  // The first failing flip ends the sweep of its fixture, not of the others.
  const auto sweep = [](const std::string& name, std::size_t step) {
    const std::string whole = ReadFile(FixtureNamed(name).path);
    ASSERT_FALSE(whole.empty()) << name;
    for (std::size_t at = 0; at < whole.size(); at += step) {
      std::string damaged = whole;
      // XOR with a value other than zero changes the byte whatever it was, so no round runs on an
      // intact archive.
      damaged[at] = static_cast<char>(damaged[at] ^ 0x41);
      TempDir dir;
      WriteFile(dir / "d.rar", damaged);
      // The password is passed for the unencrypted fixtures too, which lets one sweep serve all of
      // them.
      RunEngine(dir / "d.rar", dir / "out", false, "password");
      ASSERT_FALSE(HasTemporaryFiles(dir.str())) << "flipped at " << at;
    }
  };
  // Key derivation is slow by design: encrypted ones are flipped sparsely.
  const std::pair<const char*, std::size_t> cases[] = {{"test_read_format_rar.rar", 3},
                                                       {"rar3-comment-hpsw.rar", 11},
                                                       {"rar5-subdirs.rar", 5},
                                                       {"rar5-hpsw.rar", 53}};
  for (const auto& [name, step] : cases) {
    SCOPED_TRACE(name);
    sweep(name, step);
  }
}

TEST(RarHostile, DamageIsReportedWithTheTableTexts) {
  SKIP_WITHOUT_RAR_FIXTURES();
  const std::string whole = ReadFile(RarFixturesDir() + "/test_read_format_rar.rar");
  struct Case {
    std::size_t at;  // byte flipped
    std::vector<std::string> errors;
    // Whether the first entry is still extracted: a damaged main header does not cost it, a
    // damaged file header or wrong data does.
    bool testTxtWritten;
  };
  const Case cases[] = {
      {10, {"\nThe archive header is corrupt"}, true},               // main header
      {40, {"\ntest.txt - the file header is corrupt"}, false},      // first file header
      {70, {"\ntest.txt             - CRC failed"}, false},           // its stored data
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::string damaged = whole;
    // Flips a single bit of a fresh copy, so the cases do not add up.
    damaged[c.at] = static_cast<char>(damaged[c.at] ^ 0x10);
    WriteFile(dir / "d.rar", damaged);
    const EngineRun run = RunEngine(dir / "d.rar", dir / "out", false);
    EXPECT_EQ(run.errors, c.errors) << c.at;
    EXPECT_EQ(fs::exists(dir / "out/test.txt"), c.testTxtWritten) << c.at;
    // The entry after the damaged one is expected in all three cases: the engine must find its way
    // to the next header and go on.
    EXPECT_TRUE(fs::exists(dir / "out/testdir/test.txt")) << c.at;
  }
}

// The same texts for a RAR 5 archive: a damaged main header is named and the
// archive read on; a damaged file header or stored data lose their entry.
TEST(RarHostile, Rar5DamageIsReportedWithTheTableTexts) {
  SKIP_WITHOUT_RAR5_FIXTURES();
  const std::string whole = ReadFile(FixtureNamed("rar5-subdirs.rar").path);
  struct Case {
    std::size_t at;  // byte flipped
    std::vector<std::string> errors;
    // The expectation for the extracting run; the test run over the same archive writes nothing.
    bool firstWritten;  // sub/dir2/file2.txt, the first entry
  };
  const Case cases[] = {
      {16, {"\nThe archive header is corrupt"}, true},                       // main header's flags
      {40, {"\nsub/dir2/file2.txt - the file header is corrupt"}, false},    // first file header
      {79, {"\nsub/dir2/file2.txt   - CRC failed"}, false},                  // its stored data
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    TempDir dir;
    std::string damaged = whole;
    damaged[c.at] = static_cast<char>(damaged[c.at] ^ 0x10);
    WriteFile(dir / "d.rar", damaged);
    // Extraction comes first and testing second on the same damaged archive, and both must collect
    // the same texts.
    for (const bool test : {false, true}) {
      const EngineRun run = RunEngine(dir / "d.rar", dir / "out", test);
      EXPECT_EQ(run.errors, c.errors) << (test ? "test" : "extract");
    }
    EXPECT_EQ(fs::exists(dir / "out/sub/dir2/file2.txt"), c.firstWritten);
    // The other entry must come out with its six bytes in every case, so the damage costs no more
    // than the entry it hits.
    EXPECT_EQ(ReadFile(dir / "out/sub/dir1/file1.txt").size(), 6u);
  }
}

// Damages the same data byte as the CRC case above, this time with a file already at the entry's
// path. New data may take that place only after its CRC has been checked, or the earlier file
// would be lost to a bad archive.
TEST(RarHostile, ACrcFailureKeepsAnEarlierFileAtThatPath) {
  SKIP_WITHOUT_RAR_FIXTURES();
  std::string damaged = ReadFile(RarFixturesDir() + "/test_read_format_rar.rar");
  damaged[70] = static_cast<char>(damaged[70] ^ 0x10);
  TempDir dir;
  WriteFile(dir / "d.rar", damaged);
  fs::create_directory(dir / "out");
  WriteFile(dir / "out/test.txt", "earlier");
  RunEngine(dir / "d.rar", dir / "out", false);
  EXPECT_EQ(ReadFile(dir / "out/test.txt"), "earlier");
}

TEST(RarHostile, UnreadableArchiveIsReportedByLookupAndRun) {
  TempDir dir;
  const std::string missing = dir / "missing.rar";
  ScriptedFrontEnd ui;
  const auto run = RunRarVerb(ui, "?Test?", missing);
  // The failure to open is expected twice, followed by the general verdict on the archive. The
  // comparison covers number and order, so an added or dropped attempt to open the file shows up
  // here.
  EXPECT_EQ(run.dialog->m_errors,
            (std::vector<std::string>{"\nCannot open " + missing, "\nCannot open " + missing,
                                      missing + ": The archive is either in unknown format or damaged"}));
}

// The probe only decides whether a file looks like something for this engine. It says yes to the
// old format's mark, which the engine then refuses with a message, and no to the RAR 5 signature.
TEST(RarHostile, ProbeAcceptsRar4Rar14AndStubsAndRefusesTheRest) {
  TempDir dir;
  const std::string archive = Archive(StoredEntry("a.txt", "a", 3, 0100644));
  // One mebibyte of filler. An archive behind this much is still found, while one behind 4194320
  // bytes, 4 MiB and 16, is not, which brackets how far the probe searches.
  const std::string junk(1 << 20, 'J');
  struct Case {
    const char* name;
    std::string content;
    bool accepted;
  };
  const Case cases[] = {
      {"plain.rar", archive, true},
      {"stub.exe", junk + "Rar!\x1A\x07\x00garbage" + archive, true},
      {"far.exe", std::string((4 << 20) + 16, 'J') + archive, false},
      {"old.rar", "RE~^" + junk, true},
      {"rar5.rar", std::string("Rar!\x1A\x07\x01\x00", 8) + junk, false},
      {"text.rar", "hello", false},
      {"empty.rar", "", false},
  };
  testing_support::EnsureApplication();
  ScriptedFrontEnd ui;
  CPelorixDlg dialog(ui, JobServices{});
  for (const Case& c : cases) {
    WriteFile(dir / c.name, c.content);
    EXPECT_EQ(ProbeRarArchive(dialog, dir / c.name), c.accepted) << c.name;
  }
  // A refusal because of the content is silent; only files that cannot be opened, tried next, add
  // an error.
  EXPECT_TRUE(dialog.m_errors.empty());
  // A file that cannot be opened: the extension decides, and the failure is collected.
  EXPECT_TRUE(ProbeRarArchive(dialog, dir / "gone.rar"));
  EXPECT_FALSE(ProbeRarArchive(dialog, dir / "gone.bin"));
  EXPECT_EQ(dialog.m_errors, (std::vector<std::string>{"\nCannot open " + dir / "gone.rar",
                                                        "\nCannot open " + dir / "gone.bin"}));
  // The stub's archive is extracted; the old format is not unpacked.
  EXPECT_EQ(RunEngine(dir / "stub.exe", dir / "out", false).code, 0);
  EXPECT_EQ(ReadFile(dir / "out/a.txt"), "a");
  EXPECT_EQ(RunEngine(dir / "old.rar", dir / "out", false).errors,
            std::vector<std::string>{dir / "old.rar" +
                                     ": The archive is either in unknown format or damaged"});
}

TEST(RarHostile, NamesAndLinksThatLeaveTheDestinationArePassedOver) {
  TempDir dir;
  // Host 2 is Windows and 3 is Unix; mode 0120777 marks a symbolic link whose data is its target.
  // Both links climb one level: from the top, ../outside leaves the destination, while from the
  // folder in, ../ok.txt arrives back at its top and is allowed.
  const std::string archive = Archive(
      StoredEntry("..\\evil.txt", "x", 2, 0x20) + StoredEntry("/abs.txt", "x", 3, 0100644) +
      StoredEntry("up", "../outside", 3, 0120777) + StoredEntry("in\\link", "../ok.txt", 3, 0120777) +
      StoredEntry("ok.txt", "fine", 3, 0100644));
  WriteFile(dir / "h.rar", archive);
  const EngineRun run = RunEngine(dir / "h.rar", dir / "out", false);
  // Backslashes in stored names appear as slashes in the messages. The link in/link is absent from
  // the list because it was created.
  EXPECT_EQ(run.errors,
            (std::vector<std::string>{
                "Passed over ../evil.txt: its path leads outside the destination folder.",
                "Passed over /abs.txt: its path leads outside the destination folder.",
                "Passed over the link up: its target ../outside leads outside the destination folder."}));
  EXPECT_EQ(ReadFile(dir / "out/ok.txt"), "fine");
  EXPECT_EQ(fs::read_symlink(dir / "out/in/link"), "../ok.txt");
  // The parent of the destination is where ..\evil.txt would have landed.
  EXPECT_FALSE(fs::exists(dir / "evil.txt"));
  EXPECT_FALSE(fs::exists("/abs.txt"));
}

// The links are in place before the run, so the archive's own names look harmless. A link to a
// folder in the middle of a path and a link at the final name are handled differently: the first
// makes the entry be passed over, the second is replaced.
TEST(RarHostile, ExistingLinksOnTheWayAreNeverFollowed) {
  TempDir dir;
  fs::create_directories(dir / "out");
  fs::create_directories(dir / "elsewhere");
  fs::create_directory_symlink(dir / "elsewhere", dir / "out/sub");
  WriteFile(dir / "elsewhere/target.txt", "keep");
  fs::create_symlink(dir / "elsewhere/target.txt", dir / "out/file.txt");
  // sub\f.txt would go through the link into the folder elsewhere; file.txt would write into
  // target.txt if the link were followed.
  WriteFile(dir / "h.rar", Archive(StoredEntry("sub\\f.txt", "x", 3, 0100644) +
                                   StoredEntry("file.txt", "new", 3, 0100644)));
  const EngineRun run = RunEngine(dir / "h.rar", dir / "out", false);
  EXPECT_EQ(run.errors, std::vector<std::string>{
                            "Passed over sub/f.txt: a file or a symbolic link stands in its path."});
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere") == false);
  EXPECT_FALSE(fs::exists(dir / "elsewhere/f.txt"));
  // Overwriting replaces the link itself; its target stays as it was.
  EXPECT_FALSE(fs::is_symlink(dir / "out/file.txt"));
  EXPECT_EQ(ReadFile(dir / "out/file.txt"), "new");
  EXPECT_EQ(ReadFile(dir / "elsewhere/target.txt"), "keep");
}

TEST(RarHostile, ModesWithoutSetIdBitsAndTimesAreRestored) {
  TempDir dir;
  // 2020-01-02 03:04:06 local time.
  const std::uint32_t dosTime = (40u << 25) | (1u << 21) | (2u << 16) | (3u << 11) | (4u << 5) | 3u;
  // The DOS time counts years from 1980 and seconds in pairs, so 40 is 2020 and 3 is second 6.
  // Mode 0106755 is a regular file with 0755 plus both set-id bits; attribute 0x21 on a Windows
  // entry is read-only together with archive.
  WriteFile(dir / "m.rar", Archive(StoredEntry("tool", "#!", 3, 0106755, dosTime) +
                                   StoredEntry("ro.txt", "r", 2, 0x21, dosTime)));
  RunEngine(dir / "m.rar", dir / "out", false);
  struct stat info {};
  ASSERT_EQ(::stat((dir / "out/tool").c_str(), &info), 0);
  // The mask keeps the set-id and sticky bits, so equality with 0755 also shows that they were
  // dropped.
  EXPECT_EQ(info.st_mode & 07777, 0755u);
  // A DOS time carries no zone and is taken as local, so the expected value is worked out in the
  // zone of the machine running the test.
  EXPECT_EQ(info.st_mtime, testing_support::LocalTime(2020, 1, 2, 3, 4, 6));
  ASSERT_EQ(::stat((dir / "out/ro.txt").c_str(), &info), 0);
  // Read-only in the Windows attributes must take the write permission from owner, group and
  // others alike.
  EXPECT_EQ(info.st_mode & 0222, 0u);
}

TEST(RarHostile, AbsurdSizesAreBoundedByTheFile) {
  TempDir dir;
  // These are the low halves of both sizes; with the high halves further down each size is
  // 0x3FFFFFFFFFFFFFFF, that is 2^62 - 1 bytes or about 4.6 EB. Only four bytes of data follow the
  // header.
  std::string body = Put32(0xFFFFFFFF) + Put32(0xFFFFFFFF);
  body += static_cast<char>(3);
  body += Put32(0) + Put32(0);
  body += static_cast<char>(29);
  body += static_cast<char>(0x33);
  // The high halves stand between the attributes and the name; flag 0x0100 in the 0x8100 below
  // announces them.
  body += Put16(4) + Put32(0100644) + Put32(0x3FFFFFFF) + Put32(0x3FFFFFFF) + "huge";
  WriteFile(dir / "big.rar", kRarSignature + MakeRarBlock(0x73, 0, std::string(6, '\0')) +
                                 MakeRarBlock(0x74, 0x8100, body) + "tiny");
  const EngineRun test = RunEngine(dir / "big.rar", dir / "out", true);
  // Testing has to end where the file ends and not work through the declared size; with no end
  // block after the data, the early end is reported too.
  EXPECT_EQ(test.errors, (std::vector<std::string>{"\nhuge                 - CRC failed",
                                                   "\nUnexpected end of archive"}));

  // An extraction stops on the declared size before it writes anything.
  const EngineRun extraction = RunEngine(dir / "big.rar", dir / "out", false);
  EXPECT_EQ(extraction.code, RAR_WRITE);
  ASSERT_EQ(extraction.errors.size(), 1u);
  // Compared as a prefix, leaving out the rest of the message after the needed size.
  EXPECT_EQ(extraction.errors[0].rfind("Not enough free space in " + dir / "out" +
                                           ": the archive's files need 4.6 EB, ",
                                       0),
            0u)
      << extraction.errors[0];
  EXPECT_FALSE(fs::exists(dir / "out"));
}

// What reaches our standard error while the engine runs on archives that
// make unarr write diagnostics.
std::string StandardErrorOfRuns(const TempDir& dir) {
  // Redirects descriptor 2 itself and not a C++ stream, so that text printed by a C library is
  // caught as well.
  const std::string captured = dir / "stderr.txt";
  // Text still buffered from earlier would otherwise be written into the captured file.
  std::fflush(stderr);
  // Keeps a second descriptor for the real standard error, which is put back after the runs.
  const int saved = ::dup(2);
  {
    // Creates the file, because the open that follows does not ask for creation.
    std::ofstream touch(captured);
  }
  const int file = ::open(captured.c_str(), O_WRONLY);
  ::dup2(file, 2);
  ::close(file);
  // All three runs only test, so no output files are involved; the wrong password is one way to
  // make the decoder complain.
  RunEngine(RarFixturesDir() + "/test_read_format_rar4_encrypted.rar", dir / "out", true, "wrong");
  RunEngine(RarFixturesDir() + "/rar15-comment.rar", dir / "out", true);
  RunEngine(RarFixturesDir() + "/test_read_format_rar_unbound_staticdata.rar", dir / "out", true);
  // Flushed while the file is still in place; after the switch back, the buffered rest would go to
  // the real standard error and be missing from the result.
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  return ReadFile(captured);
}

TEST(RarHostile, UnarrDiagnosticsNeverReachStandardError) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir dir;
  EXPECT_EQ(StandardErrorOfRuns(dir), "");
}

// The counterpart of the test above: the same runs with the variable set must let the text
// through, which also shows that the capture works and an empty result there means something.
TEST(RarHostile, DebugSwitchKeepsTheDecoderDiagnostics) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir dir;
  ::setenv("PELORIX_RAR_DECODER_STDERR", "1", 1);
  // The variable is set just for these runs and removed before the check, so that it does not
  // reach later tests.
  const std::string diagnostics = StandardErrorOfRuns(dir);
  ::unsetenv("PELORIX_RAR_DECODER_STDERR");
  EXPECT_NE(diagnostics.find("File header without"), std::string::npos) << diagnostics;
}

}  // namespace

namespace {

// Writes the set's entries into a plain archive for `decoder`; answers
// where it finds each.
std::vector<std::uint64_t> PlainArchiveOf(rar::RarDecoder& decoder, const WholeSet& set,
                                          const std::vector<rar::SetEntry>& entries) {
  // The packed size of all parts is added up first because BeginPlainArchive takes it before the
  // first entry is added. An entry split over volumes has several parts.
  std::uint64_t packed = 0;
  for (const rar::SetEntry& entry : entries) {
    for (const rar::EntryPart& part : entry.parts) packed += part.size;
  }
  const std::function<void()> nothing = [] {};
  std::vector<std::uint64_t> offsets;
  // The calls have a fixed order: begin, add every entry, then start. Select can be used on the
  // offsets after that.
  EXPECT_TRUE(decoder.BeginPlainArchive(set.start.signature, set.start.Solid(), packed));
  for (const rar::SetEntry& entry : entries) {
    std::uint64_t offset = 0;
    EXPECT_TRUE(decoder.Add(entry, nullptr, nothing, &offset)) << entry.header.name;
    // One offset is stored per entry, in the same order, so callers can use one index for both
    // lists.
    offsets.push_back(offset);
  }
  EXPECT_TRUE(decoder.StartOnPlainArchive(nothing));
  return offsets;
}

TEST(RarDecoder, LargeSetsAreRewrittenIntoAnUnnamedFileThatLeavesNothing) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir temp;
  const char* previous = std::getenv("TMPDIR");
  // Copied, because the pointer from getenv may no longer be valid once setenv has changed the
  // variable. A null pointer means it was unset, which is restored differently from an empty
  // value.
  const std::string saved = previous ? previous : "";
  ::setenv("TMPDIR", temp.str().c_str(), 1);
  {
    // Set and decoder live in this inner block, so the decoder is destroyed before the last look
    // at the temporary folder.
    const WholeSet set = ReadWholeSet(RarFixturesDir() + "/rar3-vols.part1.rar", std::nullopt);
    ASSERT_EQ(set.volumes.size(), 3u);
    // Present the stored entries as if compressed data, through the file.
    std::vector<rar::SetEntry> entries;
    for (const rar::SetEntry& entry : set.entries) {
      // Directories carry no data to decode and would have nothing to read back.
      if (!entry.header.IsDirectory()) entries.push_back(entry);
    }
    // Given 0 here, unlike the default used in the next test, to send the rewritten archive
    // through a file even though this set is small.
    rar::RarDecoder decoder(0);
    const std::vector<std::uint64_t> offsets = PlainArchiveOf(decoder, set, entries);
    ASSERT_EQ(offsets.size(), entries.size());
    // Checked while the decoder still needs its file: the folder is already empty, so the file has
    // no name that could be left behind.
    EXPECT_TRUE(fs::is_empty(temp.path()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const rar::SetEntry& entry = entries[i];
      ASSERT_TRUE(decoder.Select(offsets[i], entry.header.unpSize)) << entry.header.name;
      std::string data(entry.header.unpSize, '\0');
      ASSERT_TRUE(decoder.Read(data.data(), data.size())) << entry.header.name;
      // The CRC comes from the set's own headers, so a wrong offset or a part joined in the wrong
      // order is noticed.
      EXPECT_EQ(Crc32(data.data(), data.size()), entry.crc) << entry.header.name;
    }
  }
  if (previous) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  // Looked at after the decoder is gone, in case ending it left something.
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

}  // namespace

namespace {

// An entry read only in part is passed over before the next one is decoded.
TEST(RarDecoder, AnEntryLeftUnfinishedDoesNotDisturbTheNext) {
  SKIP_WITHOUT_RAR_FIXTURES();
  const WholeSet set = ReadWholeSet(RarFixturesDir() + "/rar3-vols.part1.rar", std::nullopt);
  std::vector<rar::SetEntry> entries;
  for (const rar::SetEntry& entry : set.entries) {
    // Entries continued from an earlier volume are left out together with directories.
    if (!entry.header.IsDirectory() && !entry.continued) entries.push_back(entry);
  }
  ASSERT_GE(entries.size(), 2u);
  rar::RarDecoder decoder;
  const std::vector<std::uint64_t> offsets = PlainArchiveOf(decoder, set, entries);
  ASSERT_EQ(offsets.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const rar::SetEntry& entry = entries[i];
    SCOPED_TRACE(entry.header.name);
    ASSERT_TRUE(decoder.Select(offsets[i], entry.header.unpSize));
    // Half of the entry, and at most 50000 bytes: a file of 205000 bytes is read for 50000, so the
    // next Select comes while data is still pending.
    std::string part(std::min<std::uint64_t>(entry.header.unpSize, 100000) / 2, '\0');
    ASSERT_TRUE(decoder.Read(part.data(), part.size()));
  }
  // The second pass goes back to the first offset and reads everything; matching CRCs show that no
  // state of the broken-off reads is left.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const rar::SetEntry& entry = entries[i];
    SCOPED_TRACE(entry.header.name);
    ASSERT_TRUE(decoder.Select(offsets[i], entry.header.unpSize));
    std::string data(entry.header.unpSize, '\0');
    ASSERT_TRUE(decoder.Read(data.data(), data.size()));
    EXPECT_EQ(Crc32(data.data(), data.size()), entry.crc);
  }
  EXPECT_FALSE(decoder.Lost());
}

TEST(RarHostile, AFailedWriteIsReportedAndLeavesNoPartialFile) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir dir;
  // Files may not grow past 100 kB for the run: bigfile.txt (205,000 bytes)
  // cannot be written.
  struct rlimit previous {};
  ::getrlimit(RLIMIT_FSIZE, &previous);
  // Going past the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
  // the write fails with an error that the engine can report.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = previous;
  // Only the soft limit is lowered; the hard limit stays, so the old value can be restored without
  // special rights.
  limited.rlim_cur = 100000;
  ::setrlimit(RLIMIT_FSIZE, &limited);
  const EngineRun run = RunEngine(RarFixturesDir() + "/rar3-vols.part1.rar", dir / "out", false);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  // Limit and handler apply to the whole process and are put back before any check, so a failure
  // here cannot affect other tests.
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(run.code, RAR_WRITE);
  EXPECT_EQ(run.errors, std::vector<std::string>{"\nCannot create " + dir / "out/vols/bigfile.txt"});
  EXPECT_FALSE(HasTemporaryFiles(dir.str()));
  EXPECT_FALSE(fs::exists(dir / "out/vols/bigfile.txt"));
}

}  // namespace

namespace {

// Small enough that a few thousand bytes of content need several volumes: 3000 bytes at 1200 a
// volume make at least three.
RarTestOptions SmallVolumes() {
  RarTestOptions options;
  options.volumeSize = 1200;
  return options;
}

RarTestOptions WithPassword(const std::string& password) {
  RarTestOptions options;
  options.password = password;
  return options;
}

TEST(RarHostile, ADecodingFailureLeavesNoFileAndSaysSo) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir dir;
  const EngineRun run =
      RunEngine(RarFixturesDir() + "/test_read_format_rar3_lowdist_reset.rar", dir / "out", false);
  EXPECT_EQ(run.code, RAR_CRC);
  ASSERT_EQ(run.errors.size(), 1u);
  EXPECT_NE(run.errors[0].find("lowdist-reset.bin"), std::string::npos) << run.errors[0];
  // Whatever is written is right; here that is nothing.
  const Tree written = Snapshot(dir / "out");
  const Tree& expected = FixtureNamed("test_read_format_rar3_lowdist_reset.rar").expected;
  for (const auto& [path, item] : written) {
    // A path that is not in the listing is compared with a default Item, so an unexpected file is
    // reported along with wrong content.
    EXPECT_EQ(expected.count(path) ? expected.at(path) : Item{}, item) << path;
  }
  EXPECT_FALSE(HasTemporaryFiles(dir.str()));
}

TEST(RarHostile, AVolumeOfTheSetIsNeverReplacedByAnEntry) {
  for (const RarFormat format : {RarFormat::kRar4, RarFormat::kRar5}) {
    SCOPED_TRACE(format == RarFormat::kRar4 ? "RAR 4" : "RAR 5");
    TempDir dir;
    std::string big(3000, '\0');
    // The values run 3, 10, 17 and so on, so neighbouring bytes differ and a missing or shifted
    // piece changes the content.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + 3);
    RarTestOptions options = SmallVolumes();
    options.format = format;
    // The first entry has the name the second volume gets on disk, and ?UnpackHere? unpacks beside
    // the set, so extracting it would overwrite a volume still to be read.
    const auto volumes = WriteRarTestArchive(
        dir / "set.part1.rar", {{"set.part2.rar", "not a volume"}, {"big.bin", big}}, options);
    ASSERT_GE(volumes.size(), 3u);
    const std::string part2 = ReadFile(volumes[1]);
    ScriptedFrontEnd ui;
    RunRarVerb(ui, "?UnpackHere?", volumes[0]);
    EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{
                                "Passed over set.part2.rar: it would replace the archive being read."});
    // The volume must be byte for byte the same, and big.bin, which runs on through the later
    // volumes, must still come out whole.
    EXPECT_EQ(ReadFile(volumes[1]), part2);
    EXPECT_EQ(ReadFile(dir / "big.bin"), big);
  }
}

TEST(RarHostile, TheFirstVolumeSearchTakesNamesInSortedOrder) {
  TempDir dir;
  const auto volumes = WriteRarTestArchive(dir / "set.part1.rar", {{"big.bin", std::string(5000, 'b')}},
                                           SmallVolumes());
  // With four or more volumes, at least three remain after the first is removed, so the expected
  // answer differs from the volume passed in.
  ASSERT_GE(volumes.size(), 4u);
  fs::remove(volumes[0]);
  testing_support::EnsureApplication();
  ScriptedFrontEnd ui;
  CPelorixDlg dialog(ui, JobServices{});
  RarJobSink sink(dialog);
  CRarContext context(sink);
  // Whatever order the folder lists them in, the first by name is taken.
  EXPECT_EQ(FindFirstVolume(context, volumes.back()), volumes[1]);
}

TEST(RarHostile, DamageUnderTheRightPasswordIsReportedOnTheSecondTry) {
  TempDir dir;
  WriteRarTestArchive(dir / "locked.rar", {{"secret.txt", std::string(100, 's'), true}},
                      WithPassword("pw"));
  std::string damaged = ReadFile(dir / "locked.rar");
  // The last 7 bytes are the end block, so this is the fifth byte from the end of the data. A
  // hundred bytes fill six cipher blocks of 16 and four bytes of a seventh; damage there garbles
  // those four and breaks the CRC.
  damaged[damaged.size() - 7 - 5] ^= 0x01;  // inside the last block of the entry's data
  WriteFile(dir / "locked.rar", damaged);
  ScriptedFrontEnd ui;
  // Three answers are ready but two prompts are expected. A CRC failure may also mean a wrong
  // password, so it is asked for once more; the unused third answer shows that the asking then
  // stops.
  ui.passwordAnswers = {std::string("pw"), std::string("pw"), std::string("pw")};
  RunRarVerb(ui, "?UnpackTo?", dir / "locked.rar", dir / "out");
  EXPECT_EQ(ui.promptMessages.size(), 2u);
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"\nsecret.txt           - CRC failed"});
  EXPECT_FALSE(fs::exists(dir / "out/secret.txt"));
}

TEST(RarHostile, AStopForThePasswordRemovesOnlyTheFoldersTheRunMade) {
  TempDir dir;
  RarTestEntry folder{"made", "", false};
  // Unix directory mode, which with the flags on the next line makes this entry a folder. It is
  // not encrypted, so it can be created before the password is needed for the file inside it.
  folder.attributes = 040755;
  folder.extraFlags = 0x00E0;
  WriteRarTestArchive(dir / "locked.rar", {folder, {"made\\secret.txt", "s", true}},
                      WithPassword("pw"));
  // Made by the test before the run, so the clean-up has to tell it from the folder made, which
  // comes from the archive.
  fs::create_directories(dir / "out/existing");
  ScriptedFrontEnd ui;  // the prompt is cancelled
  RunRarVerb(ui, "?UnpackTo?", dir / "locked.rar", dir / "out");
  EXPECT_EQ(ui.promptMessages.size(), 1u);
  EXPECT_TRUE(fs::exists(dir / "out/existing"));
  EXPECT_FALSE(fs::exists(dir / "out/made"));
}

}  // namespace
