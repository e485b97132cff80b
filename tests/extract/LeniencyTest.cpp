// Archives that peers read although they bend the format: each row makes
// one, then extracts and tests it through the real job, which must write the
// files the peers write and say what it says (nothing, or which entry is
// damaged and why).
#include <gtest/gtest.h>

#include <filesystem>

#include "ExtractTestSupport.h"

using namespace extract_test;
using testing_support::IsolatedSettings;
using testing_support::ReadFile;
namespace fs = std::filesystem;

namespace {

constexpr const char* kTestPassed = "Test operation completed without errors";

struct Row {
  const char* label;
  // Python that writes the archive at `path` (zipfile, struct and os are
  // imported; `plain(path)` writes a.txt "alpha" and dir/b.txt "beta").
  const char* script;
  const char* archive;  // the part given to the program, below the folder of `path`
  std::vector<std::string> texts;  // what a test and an extraction report, with %D for the archive's folder
  std::map<std::string, std::string> files;  // what the extraction writes: path -> content
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.label; }

const std::map<std::string, std::string> kPlainFiles = {{"a.txt", "alpha"}, {"dir/b.txt", "beta"}};

const char* const kHelpers = R"(
def plain(path, **options):
    z = zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, **options)
    z.writestr('a.txt', b'alpha')
    z.writestr('dir/b.txt', b'beta')
    z.close()
# Cuts the archive at `path` into pieces of 100 bytes, STEM.001, STEM.002, ...
def cut(path, stem):
    data = open(path, 'rb').read()
    os.remove(path)
    for number, start in enumerate(range(0, len(data), 100)):
        open(stem + '.%03d' % (number + 1), 'wb').write(data[start:start + 100])
def end_record(data):
    return data.rfind(b'PK\x05\x06')
)";

class LeniencyTest : public ::testing::TestWithParam<Row> {
 protected:
  IsolatedSettings settings;
  TempDir work;
};

TEST_P(LeniencyTest, ExtractsWhatThePeersExtract) {
  const Row& row = GetParam();
  const std::string path = work / "made/archive.zip";
  fs::create_directories(work / "made");
  RunPython(std::string(kHelpers) + "path = " + PyString(path) + "\n" + row.script);
  const std::string archive = work / ("made/" + std::string(row.archive));
  std::vector<std::string> texts;
  for (std::string text : row.texts) {
    if (const std::size_t at = text.find("%D"); at != std::string::npos) text.replace(at, 2, work / "made");
    texts.push_back(text);
  }

  ScriptedFrontEnd tester;
  RunVerb(tester, "?Test?", archive);
  std::vector<std::string> tested = texts.empty() ? std::vector<std::string>{kTestPassed} : texts;
  if (texts.size() > 1) {
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "" : "\r\n") + text;
    tested = {joined};
  }
  EXPECT_EQ(BoxTexts(tester), tested);

  const std::string out = work / "out";
  ScriptedFrontEnd extractor;
  extractor.classicFolderAnswers.push_back(out);
  auto run = RunVerb(extractor, "?UnpackTo?", archive);
  EXPECT_EQ(run.dialog->m_errors, texts);
  std::map<std::string, std::string> written;
  if (fs::exists(out)) {
    for (const auto& item : fs::recursive_directory_iterator(out)) {
      if (item.is_regular_file()) written[fs::relative(item.path(), out).string()] = ReadFile(item.path());
    }
  }
  EXPECT_EQ(written, row.files);
}

INSTANTIATE_TEST_SUITE_P(
    Archives, LeniencyTest,
    ::testing::Values(
        Row{"AnEntryCountThatIsOff",
            "plain(path)\ndata = bytearray(open(path, 'rb').read())\nat = end_record(data)\n"
            "struct.pack_into('<HH', data, at + 8, 5, 5)\nopen(path, 'wb').write(data)",
            "archive.zip", {}, kPlainFiles},
        Row{"ACommentLengthThatIsOff",
            "plain(path)\ndata = bytearray(open(path, 'rb').read())\n"
            "struct.pack_into('<H', data, end_record(data) + 20, 40)\nopen(path, 'wb').write(data)",
            "archive.zip", {}, kPlainFiles},
        Row{"BytesInFrontWithOffsetsNotAdjusted",
            "plain(path + '.inner')\nopen(path, 'wb').write(os.urandom(3000) + open(path + '.inner', 'rb').read())\n"
            "os.remove(path + '.inner')",
            "archive.zip", {}, kPlainFiles},
        Row{"AFolderEntryWithoutTheFolderBitAndWithData",
            "z = zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED)\n"
            "info = zipfile.ZipInfo('folder/')\ninfo.external_attr = 0o100644 << 16\ninfo.create_system = 3\n"
            "info.compress_type = zipfile.ZIP_DEFLATED\nz.writestr(info, b'')\n"
            "z.writestr('folder/inside.txt', b'in')\nz.close()",
            "archive.zip", {}, {{"folder/inside.txt", "in"}}},
        Row{"ABrokenTimestampField",
            "z = zipfile.ZipFile(path, 'w')\ninfo = zipfile.ZipInfo('a.txt', (2020, 1, 2, 3, 4, 6))\n"
            "info.extra = struct.pack('<HHB', 0x5455, 1, 1)\nz.writestr(info, b'alpha')\nz.close()",
            "archive.zip", {}, {{"a.txt", "alpha"}}},
        Row{"AFirstLocalHeaderWhoseSignatureIsBroken",
            "plain(path)\ndata = bytearray(open(path, 'rb').read())\ndata[0:4] = b'XXXX'\n"
            "open(path, 'wb').write(data)",
            "archive.zip",
            {"Damaged or not a zip file. Entry 1, a.txt: its local header is missing."},
            {{"dir/b.txt", "beta"}}},
        Row{"ALocalHeaderThatNamesAnotherFile",
            "plain(path)\ndata = bytearray(open(path, 'rb').read())\ndata[30:35] = b'b.txt'\n"
            "open(path, 'wb').write(data)",
            "archive.zip",
            {"Damaged or not a zip file. Entry 1, a.txt: its local header names another file."},
            {{"dir/b.txt", "beta"}}},
        // The entries before a broken record are read; the text says how
        // many records there were to read.
        Row{"ACentralDirectoryCutShortByABrokenRecord",
            "z = zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED)\n"
            "for name in ('a.txt', 'b.txt', 'c.txt'): z.writestr(name, name.encode())\n"
            "z.close()\ndata = bytearray(open(path, 'rb').read())\n"
            "at = data.rfind(b'PK\\x01\\x02')\ndata[at:at + 4] = b'XXXX'\nopen(path, 'wb').write(data)",
            "archive.zip",
            {"Damaged or not a zip file. The central directory holds 2 whole records of the 3 it should."},
            {{"a.txt", "a.txt"}, {"b.txt", "b.txt"}}},
        // Sizes from a damaged directory say nothing of what fits: the run
        // names what is wrong instead of the free space it would need.
        Row{"AHugeSizeInADamagedCentralDirectory",
            "z = zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED)\n"
            "for name in ('a.txt', 'b.txt', 'c.txt'): z.writestr(name, name.encode())\n"
            "z.close()\ndata = bytearray(open(path, 'rb').read())\n"
            "start, end = data.find(b'PK\\x01\\x02'), end_record(data)\n"
            "first = data[start:start + 51]\n"
            "struct.pack_into('<IH', first, 24, 0xFFFFFFFF, 5)\nstruct.pack_into('<H', first, 30, 12)\n"
            "central = first + struct.pack('<HHQ', 1, 8, 1 << 60) + data[start + 51:end]\n"
            "at = central.rfind(b'PK\\x01\\x02')\ncentral[at:at + 4] = b'XXXX'\n"
            "tail = data[end:]\nstruct.pack_into('<I', tail, 12, len(central))\n"
            "open(path, 'wb').write(data[:start] + central + tail)",
            "archive.zip",
            {"Damaged or not a zip file. Entry 1, a.txt: its data end after 5 of its 1152921504606846976 bytes.",
             "Damaged or not a zip file. The central directory holds 2 whole records of the 3 it should."},
            {{"b.txt", "b.txt"}}},
        Row{"ACutArchiveChosenByItsSecondPiece",
            "plain(path)\ncut(path, path)",
            "archive.zip.002", {}, kPlainFiles},
        // Only the first piece's bytes say what the set is.
        Row{"ACutArchiveWhoseNameSaysNothing",
            "plain(path)\ncut(path, path[:-4])",
            "archive.003", {}, kPlainFiles},
        // A piece missing from a cut archive is named when one after it is
        // there, whichever piece is chosen.
        Row{"ACutArchiveWithAPieceMissingChosenByTheFirst",
            "plain(path)\ncut(path, path)\nos.remove(path + '.002')",
            "archive.zip.001", {"Cannot find volume %D/archive.zip.002"}, {}},
        Row{"ACutArchiveWithAPieceMissingChosenByALaterPiece",
            "plain(path)\ncut(path, path)\nos.remove(path + '.002')",
            "archive.zip.003", {"Cannot find volume %D/archive.zip.002"}, {}},
        Row{"ASplitArchiveWithAPartMissing",
            "import subprocess\nsource = os.path.dirname(path) + '/source'\nos.makedirs(source)\n"
            "open(source + '/big.bin', 'wb').write(os.urandom(300000))\n"
            "subprocess.run(['zip', '-q', '-s', '100k', path, 'big.bin'], cwd=source, check=True)\n"
            "os.remove(path[:-4] + '.z02')",
            "archive.zip", {"Cannot find volume %D/archive.z02"}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
