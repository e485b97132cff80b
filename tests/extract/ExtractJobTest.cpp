// Whole extract and test jobs on archives made by peer tools and by hand.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "ExtractTestSupport.h"
#include "jobs/zip/ZipCreateThread.h"
#include "jobs/extract/ZipExtractThread.h"

using namespace extract_test;
using testing_support::IsolatedSettings;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

constexpr const char* kTestPassed = "Test operation completed without errors";
// Entries are counted from 1; payload.bin is the second of the three that CorruptedStoredArchive
// writes.
constexpr const char* kCrcText = "Crc is mismatched. Entry 2, payload.bin.";

// The tests build archives with zip, 7z, Python's zipfile or the program's own zip job, in some
// cases patch single bytes, and then run a verb on them. Results are judged by comparing snapshots
// of folders and the exact texts shown, so a change of wording in the job breaks tests here.
class ExtractJobTest : public ::testing::Test {
 protected:
  IsolatedSettings settings;
  TempDir work;
};

struct PeerArchive {
  const char* label;
  const char* command;  // run inside the source folder; %A is the archive
  // Null for an archive without encryption; otherwise it must match the password written in the
  // command.
  const char* password;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label instead of the
// raw bytes of the struct.
void PrintTo(const PeerArchive& peer, std::ostream* out) { *out << peer.label; }

// GoogleTest builds a new fixture for each parameter, so every peer works in its own temporary
// folder and the name packed.zip can be used by all.
class PeerArchiveTest : public ExtractJobTest, public ::testing::WithParamInterface<PeerArchive> {};

TEST_P(PeerArchiveTest, ExtractsIdenticalTreeAndTestsClean) {
  const PeerArchive& peer = GetParam();
  const std::string source = work / "source";
  MakeSourceTree(source);
  const std::string archive = work / "packed.zip";
  Pack(source, peer.command, archive);

  ScriptedFrontEnd ui;
  // An answer is queued only for encrypted archives; the check of promptMessages at the end shows
  // that one prompt was enough, and that none came without encryption.
  if (peer.password) ui.passwordAnswers.push_back(std::string(peer.password));
  auto run = RunVerb(ui, "?UnpackToFolder?", archive);
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  // The streamed part is evaluated only when the check fails, so front() is reached only if there
  // is a box.
  EXPECT_TRUE(ui.boxes.empty()) << BoxTexts(ui).front();

  Tree expected = Snapshot(source);
  expected.erase("empty");  // empty folders are not created
  EXPECT_EQ(Snapshot(work / "packed"), expected);
  // Progress must end exactly at the announced total. The check after it keeps two zeros from
  // passing as equal.
  EXPECT_EQ(run.dialog->m_totalBytes, run.dialog->m_doneBytes);
  EXPECT_GT(run.dialog->m_totalBytes, 0);

  ScriptedFrontEnd tester;
  if (peer.password) tester.passwordAnswers.push_back(std::string(peer.password));
  RunVerb(tester, "?Test?", archive);
  // Stops the test here unless there is exactly one box, as boxes[0] is read next.
  ASSERT_EQ(BoxTexts(tester), std::vector<std::string>{kTestPassed});
  EXPECT_EQ(tester.boxes[0].icon, dialogs::BoxIcon::Information);
  EXPECT_EQ(tester.promptMessages.size(), peer.password ? 1u : 0u);
}

// With -y zip stores links as links, which the comparison with the source tree needs; without it
// their targets would be packed. The label also becomes the end of the test's name, so it may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Peers, PeerArchiveTest,
    ::testing::Values(PeerArchive{"zip", "zip -qry %A .", nullptr},
                      // ZIP64 end records, and sizes in each entry's ZIP64 field.
                      PeerArchive{"zipForcedZip64", "zip -qry -fz %A .", nullptr},
                      PeerArchive{"zipCrypto", "zip -qry -P Secret %A .", "Secret"},
                      PeerArchive{"sevenDeflate", "7z a -tzip -bd -y %A . >/dev/null", nullptr},
                      PeerArchive{"sevenBzip2", "7z a -tzip -mm=BZip2 -bd -y %A . >/dev/null",
                                  nullptr},
                      PeerArchive{"sevenZipCrypto",
                                  "7z a -tzip -pSecret -mem=ZipCrypto -bd -y %A . >/dev/null",
                                  "Secret"},
                      PeerArchive{"sevenAes256",
                                  "7z a -tzip -pSecret -mem=AES256 -bd -y %A . >/dev/null",
                                  "Secret"}),
    [](const auto& info) { return std::string(info.param.label); });

// A stored entry whose data lost one byte.
std::string CorruptedStoredArchive(const TempDir& work) {
  // zipfile stores without compression unless told otherwise, so payload.bin lies in the archive
  // as its plain 25600 bytes.
  const std::string archive = work / "damaged.zip";
  RunPython("z = zipfile.ZipFile(" + PyString(archive) + R"(, 'w')
z.writestr('first.txt', b'first entry\n')
z.writestr('payload.bin', bytes(range(256)) * 100)
z.writestr('last.txt', b'last entry\n')
z.close()
)");
  // In a stored entry a changed byte leaves the sizes and the structure intact, so nothing but the
  // CRC can reveal it.
  FlipDataByte(archive, "payload.bin", 1000);
  return archive;
}

// The same archive is run three times: with no earlier payload.bin, with one in place, and as a
// test only. The text stays the same; what differs is the file left on disk.
TEST_F(ExtractJobTest, CrcMismatchKeepsNewFileButNeverReplacesAnEarlierOne) {
  const std::string archive = CorruptedStoredArchive(work);
  {
    ScriptedFrontEnd ui;
    auto run = RunVerb(ui, "?UnpackHere?", archive);
    EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{kCrcText});
    EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
    EXPECT_EQ(ReadFile(work / "first.txt"), "first entry\n");
    // 256 byte values times 100 make 25600, so the damaged file has its full length.
    EXPECT_EQ(ReadFile(work / "payload.bin").size(), 25600u);  // stays as written
    EXPECT_EQ(ReadFile(work / "last.txt"), "last entry\n");    // the run goes on
  }
  // Replaces the damaged file of the first run with short, recognisable content, so the second run
  // has an earlier file it could lose.
  WriteFile(work / "payload.bin", "earlier");
  {
    ScriptedFrontEnd ui;
    RunVerb(ui, "?UnpackHere?", archive);
    EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{kCrcText});
    EXPECT_EQ(ReadFile(work / "payload.bin"), "earlier");
  }
  ScriptedFrontEnd tester;
  RunVerb(tester, "?Test?", archive);
  EXPECT_EQ(BoxTexts(tester), std::vector<std::string>{kCrcText});
}

TEST_F(ExtractJobTest, DamagedDataGivesTheLibraryTexts) {
  const std::string source = work / "source";
  MakeSourceTree(source);
  struct Case {
    const char* command;
    const char* entry;
    // Counted from the start of the entry's packed data. It is used for methods other than
    // deflate; the script damages a deflate stream at its first byte.
    long offset;
    const char* text;
  };
  const Case cases[] = {
      // An invalid block type at the start of the deflate stream.
      {"zip -q %A readme.txt", "readme.txt", 0, "Zlib library error (data error)."},
      {"7z a -tzip -mm=BZip2 -bd -y %A sub/numbers.txt >/dev/null", "sub/numbers.txt", 5000,
       "Bzip2 library error (data error)."},
      // Changed ciphertext fails the authentication code.
      {"7z a -tzip -pSecret -mem=AES256 -bd -y %A random.bin >/dev/null", "random.bin", 5000,
       "Mismatched authentication code in WinZip AEC decrypted data."},
  };
  int number = 0;
  for (const Case& c : cases) {
    const std::string archive = work / ("damaged" + std::to_string(++number) + ".zip");
    Pack(source, c.command, archive);
    // The packed data start after the 30 fixed bytes, the name and the extra field. Both lengths
    // come from the local header, at offsets 26 and 28, as its extra field may differ from the
    // central one. Offset 8 holds the method, 8 for deflate; AES entries carry 99 there and so
    // take the other branch, where the XOR changes the byte whatever it was.
    RunPython("path = " + PyString(archive) + "\nentry = " + PyString(c.entry) + R"(
data = bytearray(open(path, 'rb').read())
at = zipfile.ZipFile(path).getinfo(entry).header_offset
name_length, extra_length = struct.unpack('<HH', data[at + 26:at + 30])
start = at + 30 + name_length + extra_length
if data[at + 8] == 8: data[start] = 0xFF
else: data[start + )" + std::to_string(c.offset) + R"(] ^= 0x55
open(path, 'wb').write(data)
)");
    for (const char* verb : {"?UnpackToFolder?", "?Test?"}) {
      // Data that fail under a password are first taken for a wrong
      // password; the same password failing again is damage. The text goes
      // on with the entry and what is wrong with it.
      ScriptedFrontEnd ui;
      // The cases without encryption leave both answers unused.
      ui.passwordAnswers = {std::string("Secret"), std::string("Secret")};
      RunVerb(ui, verb, archive);
      const std::vector<std::string> texts = BoxTexts(ui);
      ASSERT_EQ(texts.size(), 1u) << c.command << " " << verb;
      // rfind with position 0 can match only at the start, so this is a "starts with" test and
      // leaves the end of the text open. The number is 1 because each archive holds one entry.
      EXPECT_EQ(texts[0].rfind(std::string(c.text) + " Entry 1, " + c.entry, 0), 0u)
          << c.command << " " << verb << ": " << texts[0];
    }
    // Nothing of the failed entry is left behind.
    const std::string folder = work / ("damaged" + std::to_string(number));
    // Either the folder is missing or empty, or it does not hold the entry.
    EXPECT_TRUE(Snapshot(folder).empty() || Snapshot(folder).count(c.entry) == 0) << c.command;
  }
}

TEST_F(ExtractJobTest, NotAZipArchiveGivesTheCentralDirectoryText) {
  // 5000 equal bytes contain no end record, so the search for the central directory finds nothing.
  WriteFile(work / "fake.zip", std::string(5000, 'x'));
  ScriptedFrontEnd ui;
  auto run = RunVerb(ui, "?UnpackHere?", work / "fake.zip");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text,
            "The central directory was not found in the archive (or you were trying to open not "
            "the last volume of a segmented archive).");
  EXPECT_EQ(ui.boxes[0].icon, dialogs::BoxIcon::Error);
  EXPECT_EQ(Snapshot(work.str()).size(), 1u);  // only fake.zip
}

TEST_F(ExtractJobTest, MissingArchiveNamesTheFile) {
  ScriptedFrontEnd ui;
  RunVerb(ui, "?Test?", work / "gone.zip");
  ASSERT_EQ(ui.boxes.size(), 1u);
  // Only the path has to appear; the wording around it is left open.
  EXPECT_NE(ui.boxes[0].text.find(work / "gone.zip"), std::string::npos) << ui.boxes[0].text;
}

// An earlier folder where an entry's file goes is never replaced: the run
// ends there with the removal text, and the folder keeps what it holds.
TEST_F(ExtractJobTest, AFolderWhereAFileGoesEndsTheRunAndStays) {
  const std::string source = work / "source";
  MakeSourceTree(source);
  const std::string archive = work / "folder.zip";
  Pack(source, "zip -q %A readme.txt", archive);
  // The folder takes the very name of the entry, and the file inside shows whether its content
  // survived.
  std::filesystem::create_directory(work / "readme.txt");
  WriteFile(work / "readme.txt/kept.txt", "kept");
  ScriptedFrontEnd ui;
  auto run = RunVerb(ui, "?UnpackHere?", archive);
  EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"Error while removing a file (Is a directory)."});
  EXPECT_EQ(ReadFile(work / "readme.txt/kept.txt"), "kept");
}

// An entry of a method decoded nowhere (JPEG, 96) is passed over with a
// text naming it and its method; the run goes on with the entries after it.
TEST_F(ExtractJobTest, AnUndecodableMethodIsPassedOverAndTheRunGoesOn) {
  const std::string archive = work / "jpeg.zip";
  // The method stands in both headers, at offset 8 of the local one and 10 of the central one, and
  // both are changed so that they agree. The first central signature belongs to photo.jpg because
  // it was written first.
  RunPython("z = zipfile.ZipFile(" + PyString(archive) + R"(, 'w')
z.writestr('photo.jpg', b'not really jpeg data')
z.writestr('after.txt', b'after')
z.close()
data = bytearray(open()" + PyString(archive) + R"(, 'rb').read())
info = zipfile.ZipFile()" + PyString(archive) + R"().getinfo('photo.jpg')
struct.pack_into('<H', data, info.header_offset + 8, 96)
central = data.find(b'PK\x01\x02')
struct.pack_into('<H', data, central + 10, 96)
open()" + PyString(archive) + R"(, 'wb').write(data)
)");
  for (const std::string verb : {"?UnpackToFolder?", "?Test?"}) {
    ScriptedFrontEnd ui;
    auto run = RunVerb(ui, verb, archive);
    EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors) << verb;
    EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{
                                "Cannot decompress photo.jpg: its compression method, JPEG (96), is not supported."})
        << verb;
    // Only the 5 bytes of "after" count as done; the 20 of photo.jpg are not added, though the run
    // went past them.
    EXPECT_EQ(run.dialog->m_doneBytes, 5) << verb;
  }
  // The folder holds after.txt alone, so not even an empty photo.jpg was left.
  EXPECT_EQ(Snapshot(work / "jpeg").size(), 1u);
  EXPECT_EQ(ReadFile(work / "jpeg/after.txt"), "after");
}

// Every damaged entry is named with what is wrong with it; nothing of it is
// kept, and every sound entry after it is written.
TEST_F(ExtractJobTest, TheRunGoesPastEveryDamagedEntry) {
  const std::string archive = work / "several.zip";
  // Three entries are damaged in different ways: crc.txt gets a wrong checksum, inflate.txt an
  // invalid first block, and short.txt half its packed size. "both" writes a field to the local
  // and the central header, where it lies 2 bytes further on: the CRC at 14 and 16, the packed
  // size at 18 and 20. No patch changes a length in the file, so the offsets read before stay
  // valid.
  RunPython("path = " + PyString(archive) + R"(
z = zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED)
for name in ['one.txt', 'crc.txt', 'two.txt', 'inflate.txt', 'short.txt', 'three.txt']:
    z.writestr(name, (name + ' holds some text\n') * 400)
z.close()
data = bytearray(open(path, 'rb').read())
infos = {info.filename: info for info in zipfile.ZipFile(path).infolist()}
def start(name):
    at = infos[name].header_offset
    name_length, extra_length = struct.unpack('<HH', data[at + 26:at + 30])
    return at + 30 + name_length + extra_length
def both(name, local, value):  # a 4-byte field of both headers, by its local offset
    struct.pack_into('<I', data, infos[name].header_offset + local, value)
    central = data.find(b'PK\x01\x02' + data[data.find(b'PK\x01\x02') + 4:][:0])
    at = data.find(b'PK\x01\x02')
    while at >= 0:
        length = struct.unpack('<H', data[at + 28:at + 30])[0]
        if data[at + 46:at + 46 + length] == name.encode(): struct.pack_into('<I', data, at + local + 2, value)
        at = data.find(b'PK\x01\x02', at + 4)
both('crc.txt', 14, infos['crc.txt'].CRC ^ 1)
data[start('inflate.txt')] = 0xFF
both('short.txt', 18, infos['short.txt'].compress_size // 2)
open(path, 'wb').write(data)
)");
  // The numbers 2, 4 and 5 are the places in the script's list of names, so sound entries are
  // counted too.
  const std::vector<std::string> texts = {
      "Crc is mismatched. Entry 2, crc.txt.",
      "Zlib library error (data error). Entry 4, inflate.txt.",
      "Damaged or not a zip file. Entry 5, short.txt: the packed data end before the compressed stream does."};
  ScriptedFrontEnd tester;
  RunVerb(tester, "?Test?", archive);
  ASSERT_EQ(tester.boxes.size(), 1u);
  // All errors of a run share one box, one per line in archive order.
  EXPECT_EQ(tester.boxes[0].text, texts[0] + "\r\n" + texts[1] + "\r\n" + texts[2]);

  ScriptedFrontEnd ui;
  auto run = RunVerb(ui, "?UnpackToFolder?", archive);
  EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
  // The dialog keeps the same texts as separate items, so they can be compared without splitting
  // the box.
  EXPECT_EQ(run.dialog->m_errors, texts);
  const Tree extracted = Snapshot(work / "several");
  std::vector<std::string> names;
  for (const auto& [name, node] : extracted) names.push_back(name);
  // A new file that fails only its CRC stays as written.
  EXPECT_EQ(names, (std::vector<std::string>{"crc.txt", "one.txt", "three.txt", "two.txt"}));
  // The line has 26 characters, so 400 of them make 10400: the last entry came out whole.
  EXPECT_EQ(extracted.at("three.txt").content.size(), std::string("three.txt holds some text\n").size() * 400);
}

TEST_F(ExtractJobTest, NamesInEveryEncodingComeOutAsUtf8) {
  const std::string archive = work / "names.zip";
  // Python flags non-ASCII names as UTF-8; the IBM PC code page name is
  // written by patching an ASCII placeholder of the same length.
  RunPython("z = zipfile.ZipFile(" + PyString(archive) + R"(, 'w')
z.writestr('utf8-\u00e9\u65e5.txt', b'a')
z.writestr('cp437-X.txt', b'b')
with z.open('zip64.txt', 'w', force_zip64=True) as f: f.write(b'c')
z.close()
data = open()" + PyString(archive) + R"(, 'rb').read().replace(b'cp437-X', b'cp437-\x82')
open()" + PyString(archive) + R"(, 'wb').write(data)
)");
  ScriptedFrontEnd ui;
  RunVerb(ui, "?UnpackHere?", archive);
  EXPECT_TRUE(ui.boxes.empty()) << BoxTexts(ui).front();
  EXPECT_EQ(ReadFile(work / "utf8-\u00e9\u65e5.txt"), "a");
  EXPECT_EQ(ReadFile(work / "cp437-\u00e9.txt"), "b");
  EXPECT_EQ(ReadFile(work / "zip64.txt"), "c");
}

TEST_F(ExtractJobTest, FolderEntriesOnlyWriteNothing) {
  const std::string archive = work / "folders.zip";
  RunPython("z = zipfile.ZipFile(" + PyString(archive) + R"(, 'w')
z.writestr('top/', b'')
z.writestr('top/inner/', b'')
z.close()
)");
  ScriptedFrontEnd ui;
  auto run = RunVerb(ui, "?UnpackHere?", archive);
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  EXPECT_TRUE(ui.boxes.empty());
  // With no data at all the total is 0, and the run must still end as a success.
  EXPECT_EQ(run.dialog->m_totalBytes, 0);
  // Only folders.zip itself is there; neither top nor top/inner was created.
  EXPECT_EQ(Snapshot(work.str()).size(), 1u);

  ScriptedFrontEnd tester;
  RunVerb(tester, "?Test?", archive);
  EXPECT_EQ(BoxTexts(tester), std::vector<std::string>{kTestPassed});
}

TEST_F(ExtractJobTest, OnlyTheFirstSelectedArchiveIsProcessed) {
  for (const char* name : {"one", "two"}) {
    // Each archive holds one file named after it, so the files on disk tell which archive was
    // unpacked.
    RunPython("z = zipfile.ZipFile(" + PyString(work / (std::string(name) + ".zip")) +
              ", 'w')\nz.writestr(" + PyString(std::string(name) + ".txt") +
              ", b'x')\nz.close()");
  }
  const std::string list = testing_support::WriteListFile(work, {work / "one.zip", work / "two.zip"});
  ScriptedFrontEnd ui;
  // A list file takes the place of the single archive path here, so the dialog is run directly
  // instead of through RunVerb.
  testing_support::RunDialogKeep(ui, ExtractServices(), {"?UnpackHere?", list});
  EXPECT_TRUE(std::filesystem::exists(work / "one.txt"));
  EXPECT_FALSE(std::filesystem::exists(work / "two.txt"));
}


TEST_F(ExtractJobTest, TheEntryBeingUnpackedIsPublishedWhileItRuns) {
  // Half a gigabyte of zeros: a small archive whose entry takes far longer
  // to unpack than the first tick of the progress timer.
  const std::string archive = work / "large.zip";
  // 512 pieces of 1 MiB are written one by one, so Python never holds the whole entry in memory.
  RunPython("z = zipfile.ZipFile(" + PyString(archive) + R"(, 'w', zipfile.ZIP_DEFLATED)
with z.open('deep/large.bin', 'w') as entry:
    for _ in range(512):
        entry.write(bytes(1 << 20))
z.close()
)");
  ScriptedFrontEnd ui;
  std::string entryAtCancel;
  ui.onProgress = [&entryAtCancel](CPelorixDlg& dlg, int) {
    // Until some bytes are counted no entry is surely being unpacked, so the name is not read yet.
    // After the cancel further ticks are ignored, so the name is taken once and OnCancel is called
    // once.
    if (dlg.m_doneBytes.load() == 0 || dlg.m_cancelRequested) return;
    entryAtCancel = dlg.m_currentEntry.Name();
    dlg.OnCancel();
  };
  RunVerb(ui, "?Test?", archive);
  // If no tick had come while the entry was running, the string would still be empty and this
  // would fail.
  EXPECT_EQ(entryAtCancel, "deep/large.bin");
}

TEST_F(ExtractJobTest, ArchivesOfTheProgramsOwnZipJobRoundTrip) {
  const std::string source = work / "source";
  MakeSourceTree(source);
  std::vector<std::string> items;
  // The order of a directory_iterator is unspecified. That does no harm, as the trees are compared
  // by path and not by entry order.
  for (const auto& item : std::filesystem::directory_iterator(source)) items.push_back(item.path());
  const std::string archive = work / "own.zip";
  {
    ScriptedFrontEnd ui;
    JobServices services;
    // The zip job is the only service this dialog needs; the unpacking below goes through RunVerb.
    services.zipCreate = ZipCreateThread;
    const std::string list = testing_support::WriteListFile(work, items);
    testing_support::RunDialogKeep(ui, std::move(services), {"?Zip?", list, archive});
    // Without a sound archive the rest would only give misleading failures, so the test ends here.
    ASSERT_TRUE(ui.boxes.empty()) << BoxTexts(ui).front();
  }
  ScriptedFrontEnd ui;
  RunVerb(ui, "?UnpackToFolder?", archive);
  EXPECT_TRUE(ui.boxes.empty()) << BoxTexts(ui).front();
  Tree expected = Snapshot(source);
  expected.erase("empty");
  EXPECT_EQ(Snapshot(work / "own"), expected);
}


// The regular files of a tree, each with its size and a hash of its content
// (peers restore no links or modes the same way; a failed comparison of the
// whole contents would print megabytes).
std::map<std::string, std::string> FileContents(const Tree& tree) {
  std::map<std::string, std::string> files;
  for (const auto& [path, node] : tree) {
    if (node.kind != "file") continue;
    // Both trees are hashed in the same process, which is all std::hash needs to give equal values
    // for equal content.
    files[path] = std::to_string(node.content.size()) + " bytes, hash " +
                  std::to_string(std::hash<std::string>{}(node.content));
  }
  return files;
}

// For each method the program's own zip job packs the tree, zipinfo shows how the entries were
// encrypted, other tools unpack them, and the program reads its own archive last. That separates a
// faulty archive from a reader and writer that merely agree with each other.
TEST_F(ExtractJobTest, EncryptedArchivesOfTheZipJobRoundTripWithEitherMethod) {
  struct MethodCase {
    const char* label;
    int encryptionIndex;  // in the zip options' list
    bool aes;
  };
  const MethodCase methods[] = {{"ZipCrypto", 0, false}, {"AES-256", 1, true}};
  // The space and the exclamation mark make the password depend on correct quoting in every shell
  // command below.
  const std::string password = "Secret 9!";
  const std::string source = work / "source";
  MakeSourceTree(source);
  std::vector<std::string> items;
  for (const auto& item : std::filesystem::directory_iterator(source)) items.push_back(item.path());
  Tree expected = Snapshot(source);
  expected.erase("empty");

  for (const auto& method : methods) {
    SCOPED_TRACE(method.label);
    const std::string archive = work / (std::string(method.label) + ".zip");
    {
      ScriptedFrontEnd ui;
      // The password is given twice, as password and confirmation fields of the options; the
      // encryption method is set separately below.
      CZiptoDlg::Fields fields{archive, 3, password, password, false};
      fields.encryptionIndex = method.encryptionIndex;
      ui.zipOptionsAnswers.push_back(fields);
      JobServices services;
      services.zipCreate = ZipCreateThread;
      const std::string list = testing_support::WriteListFile(work, items);
      // The command line names x.zip, but the options answer carries another path, and that is
      // where the archive is looked for afterwards.
      testing_support::RunDialogKeep(ui, std::move(services), {"?ZipTo?", list, work / "x.zip"});
      ASSERT_TRUE(ui.boxes.empty()) << BoxTexts(ui).front();
    }

    // zipinfo names every encrypted entry's method: 99 and the AE-2 field
    // for AES-256 (vendor "AE", strength 3), the deflate of old otherwise.
    std::string details;
    ASSERT_EQ(testing_support::RunCommand("zipinfo -v " + ShellQuote(archive), &details), 0);
    // Counts how often a text occurs in the zipinfo output. The search moves on by one character
    // after each hit.
    const auto count = [&details](const std::string& text) {
      std::size_t found = 0;
      for (auto at = details.find(text); at != std::string::npos; at = details.find(text, at + 1)) ++found;
      return found;
    };
    // The run of spaces must match the column layout of zipinfo exactly, or the count would be 0.
    const std::size_t encrypted = count("file security status:                           encrypted");
    // Every entry with data; no folder or empty file; a link only with
    // ZipCrypto (bsdtar could not read its target under AES).
    EXPECT_EQ(encrypted, method.aes ? 6u : 7u);
    EXPECT_EQ(count("compression method:                             unknown (99)"),
              method.aes ? encrypted : 0u);
    EXPECT_EQ(count("02 00 41 45 03"), method.aes ? encrypted : 0u);
    // Info-ZIP's unzip cannot decrypt AES entries, so it checks the ZipCrypto archive only.
    if (!method.aes) {
      EXPECT_EQ(testing_support::RunCommand("unzip -tqq -P " + ShellQuote(password) + " " +
                                            ShellQuote(archive)),
                0);
    }

    EXPECT_EQ(testing_support::RunCommand("7z t -bd -p" + ShellQuote(password) + " " +
                                          ShellQuote(archive) + " >/dev/null"),
              0);
    // A wrong password has to fail; otherwise the success above would prove nothing about
    // encryption.
    EXPECT_NE(testing_support::RunCommand("7z t -bd -pwrong " + ShellQuote(archive) + " >/dev/null 2>&1"),
              0);
    const std::string bySevenZip = work / (std::string(method.label) + "-7z");
    MustRun("7z x -bd -y -p" + ShellQuote(password) + " -o" + ShellQuote(bySevenZip) + " " +
            ShellQuote(archive) + " >/dev/null");
    // Only regular files are compared for the other tools, by size and hash.
    EXPECT_EQ(FileContents(Snapshot(bySevenZip)), FileContents(expected));
    const std::string byBsdtar = work / (std::string(method.label) + "-bsdtar");
    // bsdtar needs the folder named by -C to exist, while 7z makes its own output folder.
    std::filesystem::create_directories(byBsdtar);
    MustRun("bsdtar -x --passphrase " + ShellQuote(password) + " -C " + ShellQuote(byBsdtar) +
            " -f " + ShellQuote(archive));
    EXPECT_EQ(FileContents(Snapshot(byBsdtar)), FileContents(expected));

    // The program itself: a wrong password leads to the prompt again.
    ScriptedFrontEnd ui;
    ui.passwordAnswers = {std::string("wrong"), password};
    RunVerb(ui, "?UnpackToFolder?", archive);
    EXPECT_TRUE(ui.boxes.empty()) << BoxTexts(ui).front();
    EXPECT_EQ(ui.promptMessages.size(), 2u);
    // For the program itself the full snapshots must agree, links included, not just the contents
    // of the files.
    EXPECT_EQ(Snapshot(work / method.label), expected);
  }
}

// The job function is called directly on this thread with a dialog filled in by hand. The cancel
// is therefore surely in place before the job starts, which a real worker thread could not
// promise.
TEST_F(ExtractJobTest, CancelWhileSizesAreSummedEndsWithoutAMessage) {
  const std::string archive = work / "small.zip";
  RunPython("z = zipfile.ZipFile(" + PyString(archive) + ", 'w')\nz.writestr('a.txt', b'a')\nz.close()");
  // The dialog and the delivery of posted events below rely on a Qt application object, so it has
  // to exist first.
  testing_support::EnsureApplication();
  ScriptedFrontEnd ui;
  CPelorixDlg dialog(ui, ExtractServices());
  dialog.m_paths = {archive};
  dialog.m_destination = work.str();
  dialog.m_cancelRequested = 1;  // as Escape sets it before the worker reads the sizes
  ZipExtractThread(dialog);
  // Delivers whatever the job posted to the dialog. Without this an end message would still be
  // waiting in the queue, and the next check would pass for the wrong reason.
  QCoreApplication::sendPostedEvents(&dialog);
  EXPECT_FALSE(dialog.Ended());  // no UWM_JOB_END arrived
  EXPECT_TRUE(ui.promptMessages.empty());
  EXPECT_TRUE(dialog.m_errors.empty());
  EXPECT_FALSE(std::filesystem::exists(work / "a.txt"));
}

}  // namespace
