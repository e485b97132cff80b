// Whole RAR jobs on RAR 5 archives of the test writer: the password loop
// over encrypted data and headers, volume sets (both ways of encrypting an
// entry that spans them), hashes, and links of every kind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "RarTestSupport.h"
#include "RarTestWriter.h"

namespace fs = std::filesystem;
using namespace rar_test;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

const std::string kAsk = "Enter password for protected files";
const std::string kWrong = "Password was incorrect\r\nPlease try again";

RarTestOptions Rar5(const std::string& password = "") {
  RarTestOptions options;
  options.format = RarFormat::kRar5;
  options.password = password;
  return options;
}

struct WrittenCase {
  const char* label;
  RarTestOptions options;
};

class Rar5Written : public testing::TestWithParam<WrittenCase> {};

TEST_P(Rar5Written, ExtractsWithItsPasswordAfterOneWrongTry) {
  const RarTestOptions& options = GetParam().options;
  TempDir dir;
  TempDir out;
  const std::string big(70000, 'b');
  RarTestEntry hashed{"hashed.bin", big + "hash", true};
  hashed.blake2 = true;
  const std::vector<RarTestEntry> entries = {
      {"one.txt", "first entry", true}, {"sub/two.bin", big + "tail", true}, hashed, {"three.txt", "", true}};
  const std::string first = dir / (options.volumeSize ? "set.part1.rar" : "set.rar");
  const auto volumes = WriteRarTestArchive(first, entries, options);
  if (options.volumeSize) {
    ASSERT_GT(volumes.size(), 2u);
  }
  ScriptedFrontEnd ui;
  ui.passwordAnswers = {"x" + options.password, options.password};
  RunRarVerb(ui, "?UnpackTo?", volumes.back(), out.str());
  EXPECT_EQ(ui.promptMessages, (std::vector<std::string>{kAsk, kWrong}));
  EXPECT_TRUE(ui.boxes.empty()) << BoxTexts(ui).front();
  EXPECT_EQ(ReadFile(out / "one.txt"), "first entry");
  EXPECT_EQ(ReadFile(out / "sub/two.bin"), big + "tail");
  EXPECT_EQ(ReadFile(out / "hashed.bin"), big + "hash");
  EXPECT_TRUE(fs::exists(out / "three.txt"));
  EXPECT_EQ(Snapshot(out.str()).size(), 4u);
}

RarTestOptions With(RarTestOptions options, const std::function<void(RarTestOptions&)>& change) {
  change(options);
  return options;
}

INSTANTIATE_TEST_SUITE_P(
    Rar5Password, Rar5Written,
    testing::Values(
        WrittenCase{"EncryptedData", Rar5("pw")},
        WrittenCase{"NonAsciiPassword", Rar5("p\xC3\xA4ss\xE2\x82\xAC\xF0\x9F\x94\x91")},
        WrittenCase{"EncryptedHeaders", With(Rar5("pw"), [](auto& o) { o.encryptHeaders = true; })},
        WrittenCase{"NoPasswordCheckValue", With(Rar5("pw"), [](auto& o) { o.passwordCheck = false; })},
        WrittenCase{"Solid", With(Rar5("pw"), [](auto& o) { o.solid = true; })},
        WrittenCase{"DistinctSalts", With(Rar5("pw"), [](auto& o) { o.distinctSalts = true; })},
        WrittenCase{"CommentedVolumeSetInOneChain", With(Rar5("pw"),
                                                         [](auto& o) {
                                                           o.volumeSize = 20011;
                                                           o.comment = "comment";
                                                           o.splitCbc = SplitCbc::kOneStream;
                                                         })},
        WrittenCase{"VolumeSetEncryptedPartByPart", With(Rar5("pw"),
                                                         [](auto& o) {
                                                           o.volumeSize = 20000;
                                                           o.splitCbc = SplitCbc::kFreshPerPart;
                                                         })},
        WrittenCase{"HeaderEncryptedVolumeSet", With(Rar5("pw"),
                                                     [](auto& o) {
                                                       o.volumeSize = 20000;
                                                       o.encryptHeaders = true;
                                                       o.splitCbc = SplitCbc::kOneStream;
                                                     })}),
    [](const testing::TestParamInfo<WrittenCase>& info) { return std::string(info.param.label); });

// The check value tells a wrong password before any data are decoded:
// nothing of the run that had it is left.
TEST(Rar5Run, AWrongPasswordLeavesNothing) {
  for (const bool headers : {false, true}) {
    SCOPED_TRACE(headers ? "headers encrypted" : "data encrypted");
    TempDir dir;
    TempDir out;
    RarTestOptions options = Rar5("right");
    options.encryptHeaders = headers;
    WriteRarTestArchive(dir / "locked.rar", {{"sub/secret.txt", "secret", true}}, options);
    ScriptedFrontEnd ui;
    ui.passwordAnswers = {std::string("wrong")};  // then Cancel
    const auto run = RunRarVerb(ui, "?UnpackTo?", dir / "locked.rar", out.str());
    EXPECT_EQ(ui.promptMessages, (std::vector<std::string>{kAsk, kWrong}));
    EXPECT_EQ(run.status, CPelorixDlg::kOtherEnd);
    EXPECT_TRUE(fs::is_empty(out.path())) << Describe(Snapshot(out.str()));
  }
}

// Under a password the archive vouches for, data that fail their check are
// damaged: asking again would not help.
TEST(Rar5Run, DamageUnderAVerifiedPasswordIsACrcFailure) {
  TempDir dir;
  TempDir out;
  WriteRarTestArchive(dir / "locked.rar", {{"secret.txt", std::string(100, 's'), true}}, Rar5("pw"));
  std::string damaged = ReadFile(dir / "locked.rar");
  damaged[damaged.size() - 8 - 20] ^= 0x01;  // in the entry's data, before the end header
  WriteFile(dir / "locked.rar", damaged);
  ScriptedFrontEnd ui;
  ui.passwordAnswers = {std::string("pw")};
  RunRarVerb(ui, "?UnpackTo?", dir / "locked.rar", out.str());
  EXPECT_EQ(ui.promptMessages, std::vector<std::string>{kAsk});
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"\nsecret.txt           - CRC failed"});
  EXPECT_FALSE(fs::exists(out / "secret.txt"));
}

// A dictionary that cannot be decoded is refused before anything is, with
// what it would need: one larger than the decoder reads, and one larger
// than the machine can give (the program runs under an address space limit
// that makes it so). The entries go on a solid stream, which may reach back
// the whole dictionary whatever the entry's own size.
TEST(Rar5Run, ADictionaryThatCannotBeDecodedIsRefusedWithWhatItNeeds) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' shadow memory does not fit an address space limit";
#endif
  if (testing_support::RunCommand("command -v prlimit >/dev/null") != 0) GTEST_SKIP() << "no prlimit";
  struct Case {
    unsigned exponent;          // the dictionary is 128 KiB << exponent
    const char* addressSpace;   // for prlimit
    const char* text;
  };
  for (const Case& c : {Case{15, "3221225472",
                             "Cannot unpack big.bin: its dictionary of 4096 MiB is larger than the 64 MiB the "
                             "decoder reads"},
                        Case{9, "157286400",
                             "Not enough memory to unpack big.bin: it needs 168 MiB, more than this computer can "
                             "give"}}) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    RarTestEntry big{"big.bin", std::string(1000, 'x')};
    big.compression = (1 << 7) | 0x40 | (c.exponent << 10);  // method 1, solid
    WriteRarTestArchive(dir / "big.rar", {big, {"small.txt", "small"}}, Rar5());
    const std::string list = testing_support::WriteListFile(dir, {dir / "big.rar"});
    std::string output;
    const int status = testing_support::RunCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY PELORIX_UI=console HOME=" + testing_support::ShellQuote(dir.str()) +
            " XDG_CONFIG_HOME=" + testing_support::ShellQuote(dir.str()) + " prlimit --as=" + c.addressSpace + " " +
            testing_support::ShellQuote(PELORIX_BINARY) + " '?Test?' " + testing_support::ShellQuote(list) +
            " </dev/null 2>&1",
        &output);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find(c.text), std::string::npos) << output;
  }
}

// Times (Windows file times, Unix times with nanoseconds) and attributes
// (Windows read-only, Unix modes) as bsdtar restores them, to the second.
TEST(Rar5Run, TimesAndAttributesAreThoseAPeerRestores) {
  SKIP_WITHOUT_RAR5_FIXTURES();
  if (testing_support::RunCommand("command -v bsdtar >/dev/null") != 0) GTEST_SKIP() << "no bsdtar";
  for (const char* name : {"test_read_format_rar5_win32.rar", "rar5-subdirs.rar"}) {
    SCOPED_TRACE(name);
    TempDir ours;
    TempDir peers;
    ScriptedFrontEnd ui;
    RunRarVerb(ui, "?UnpackTo?", FixtureNamed(name).path, ours.str());
    ASSERT_TRUE(ui.boxes.empty()) << BoxTexts(ui).front();
    ASSERT_EQ(testing_support::RunCommand("cd " + testing_support::ShellQuote(peers.str()) +
                                          " && bsdtar -xf " +
                                          testing_support::ShellQuote(FixtureNamed(name).path)),
              0);
    std::size_t compared = 0;
    for (const auto& item : fs::recursive_directory_iterator(peers.path())) {
      const std::string relative = fs::relative(item.path(), peers.path()).string();
      struct stat peer {};
      struct stat mine {};
      ASSERT_EQ(::lstat(item.path().c_str(), &peer), 0);
      ASSERT_EQ(::lstat((ours / relative).c_str(), &mine), 0) << relative;
      EXPECT_EQ(mine.st_mtim.tv_sec, peer.st_mtim.tv_sec) << relative;
      EXPECT_EQ(mine.st_mode & 07777, peer.st_mode & 07777) << relative;
      ++compared;
    }
    EXPECT_GT(compared, 5u);
  }
}

RarTestEntry LinkEntry(const std::string& name, int type, const std::string& target) {
  RarTestEntry entry{name, ""};
  entry.attributes = type == 1 ? 0120777 : 0100644;
  entry.linkType = type;
  entry.linkTarget = target;
  return entry;
}

struct LinkCase {
  const char* label;
  RarTestEntry link;
  // What stands at the link's name afterwards: "link TARGET", "hard" (the
  // same file as data.txt), "copy" (a file of its own with its content) or
  // "" (nothing), and the text the run reports.
  std::string result;
  std::string text;
};

class Rar5Links : public testing::TestWithParam<LinkCase> {};

TEST_P(Rar5Links, AreMadeOnlyInsideTheDestination) {
  const LinkCase& c = GetParam();
  TempDir dir;
  fs::create_directory(dir / "out");
  WriteFile(dir / "out/earlier.txt", "not from the archive");
  WriteRarTestArchive(dir / "links.rar", {{"data.txt", "the data"}, c.link}, Rar5());
  ScriptedFrontEnd ui;
  RunRarVerb(ui, "?UnpackTo?", dir / "links.rar", dir / "out");
  EXPECT_EQ(BoxTexts(ui), c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text});
  const fs::path placed = dir.path() / "out" / c.link.name;
  if (c.result.rfind("link ", 0) == 0) {
    ASSERT_TRUE(fs::is_symlink(placed));
    EXPECT_EQ(fs::read_symlink(placed).string(), c.result.substr(5));
  } else if (c.result == "hard" || c.result == "copy") {
    ASSERT_FALSE(fs::is_symlink(placed));
    EXPECT_EQ(ReadFile(placed.string()), "the data");
    struct stat link {};
    struct stat data {};
    ASSERT_EQ(::stat(placed.c_str(), &link), 0);
    ASSERT_EQ(::stat((dir / "out/data.txt").c_str(), &data), 0);
    EXPECT_EQ(link.st_ino == data.st_ino, c.result == "hard");
  } else {
    EXPECT_FALSE(fs::exists(fs::symlink_status(placed)));
  }
  EXPECT_EQ(ReadFile(dir / "out/earlier.txt"), "not from the archive");
  EXPECT_FALSE(fs::exists(dir / "escaped.txt"));

  // A test checks them all without a word.
  ScriptedFrontEnd test;
  RunRarVerb(test, "?Test?", dir / "links.rar");
  EXPECT_EQ(BoxTexts(test), std::vector<std::string>{"Test operation completed without errors"});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Rar5Links,
    testing::Values(
        LinkCase{"UnixLink", LinkEntry("sub/link", 1, "../data.txt"), "link ../data.txt", ""},
        LinkCase{"WindowsLinkWithBackslashes", LinkEntry("sub/win", 2, "..\\data.txt"),
                 "link ../data.txt", ""},
        LinkCase{"UnixLinkLeavingTheDestination", LinkEntry("up", 1, "../escaped.txt"), "",
                 "Passed over the link up: its target ../escaped.txt leads outside the destination "
                 "folder."},
        LinkCase{"JunctionToAnAbsolutePath", LinkEntry("junction", 3, "\\?" "?\\C:\\Windows"), "",
                 "Passed over the link junction: its target /?" "?/C:/Windows leads outside the "
                 "destination folder."},
        LinkCase{"HardLinkToAnEarlierEntry", LinkEntry("sub/hard", 4, "data.txt"), "hard", ""},
        LinkCase{"CopyOfAnEarlierEntry", LinkEntry("copy.txt", 5, "data.txt"), "copy", ""},
        LinkCase{"HardLinkToAFileTheRunDidNotWrite", LinkEntry("stolen", 4, "earlier.txt"), "",
                 "Passed over the link stolen: its target earlier.txt was not extracted by this run."},
        LinkCase{"CopyOfAFileOutside", LinkEntry("stolen", 5, "../escaped.txt"), "",
                 "Passed over the link stolen: its target ../escaped.txt leads outside the "
                 "destination folder."},
        LinkCase{"LinkOfAnUnknownKind", LinkEntry("odd", 9, "data.txt"), "",
                 "Passed over odd: it is a link of a kind that is never created."}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.label); });

}  // namespace
