#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <set>

#include "settings/BriskRegistry.h"
#include "TestHarness.h"

using testing_support::IsolatedSettings;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string StorePath(const IsolatedSettings& settings) {
  return settings.configHome() + "/Vendrax/Morvath.ini";
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// One value of each type the store keeps.
struct Values {
  std::string text;
  std::int32_t number = 0;
  Bytes bytes;
};

void WriteAll(const std::string& prefix, const Values& values) {
  CBriskRegistry registry(CBriskRegistry::Write);
  registry.SetSection("Settings");
  std::string text = values.text;
  std::int32_t number = values.number;
  Bytes bytes = values.bytes;
  EXPECT_EQ(registry.StringValue(prefix + "Text", text), CBriskRegistry::kOk);
  EXPECT_EQ(registry.NumberValue(prefix + "Number", number), CBriskRegistry::kOk);
  EXPECT_EQ(registry.BinaryValue(prefix + "Bytes", bytes), CBriskRegistry::kOk);
}

TEST(SettingsStore, OpeningCreatesAPrivateStoreEvenToRead) {
  IsolatedSettings settings;
  { CBriskRegistry registry(CBriskRegistry::Read); }
  EXPECT_TRUE(std::filesystem::is_regular_file(StorePath(settings)));
  EXPECT_EQ(ModeOf(StorePath(settings)), 0600u);
  EXPECT_EQ(ModeOf(settings.configHome() + "/Vendrax"), 0700u);
}

TEST(SettingsStore, ValuesRoundTripAndKeepTheirTypeInALaterRun) {
  IsolatedSettings writer;
  const Values values{"a,b;c=\"d\"\n@e \\ é", -7, {0x00, 0xFF, '=', '\n', '"', 0x7F}};
  WriteAll("", values);
  WriteAll("Max", {"", std::numeric_limits<std::int32_t>::max(), {}});
  WriteAll("Min", {"5", std::numeric_limits<std::int32_t>::min(), {'5'}});
  WriteAll("Nul", {std::string("ab\0cd", 5), 0, {}});

  // A later run: the file read afresh from another place, so nothing of
  // this process's own copy of the values is used.
  IsolatedSettings reader;
  std::filesystem::create_directories(reader.configHome() + "/Vendrax");
  std::filesystem::copy_file(StorePath(writer), StorePath(reader));

  CBriskRegistry registry(CBriskRegistry::Read);
  registry.SetSection("Settings");
  std::string text;
  std::int32_t number = 0;
  Bytes bytes;
  EXPECT_EQ(registry.StringValue("Text", text), CBriskRegistry::kOk);
  EXPECT_EQ(text, values.text);
  EXPECT_EQ(registry.NumberValue("Number", number), CBriskRegistry::kOk);
  EXPECT_EQ(number, -7);
  EXPECT_EQ(registry.BinaryValue("Bytes", bytes), CBriskRegistry::kOk);
  EXPECT_EQ(bytes, values.bytes);
  EXPECT_EQ(registry.StringValue("MaxText", text), CBriskRegistry::kOk);
  EXPECT_EQ(text, "");
  EXPECT_EQ(registry.StringValue("NulText", text), CBriskRegistry::kOk);
  EXPECT_EQ(text, "ab") << "a text ends at its first NUL";
  EXPECT_EQ(registry.NumberValue("MaxNumber", number), CBriskRegistry::kOk);
  EXPECT_EQ(number, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(registry.NumberValue("MinNumber", number), CBriskRegistry::kOk);
  EXPECT_EQ(number, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(registry.BinaryValue("MaxBytes", bytes), CBriskRegistry::kOk);
  EXPECT_EQ(bytes, Bytes{});

  // A value of another type, or none, fails and leaves the output alone.
  const std::pair<const char*, const char*> textAs[] = {
      {"MinText", "a text holding digits"}, {"MinBytes", "bytes holding a digit"}, {"Missing", "no value"}};
  for (const auto& [name, what] : textAs) {
    number = 42;
    EXPECT_NE(registry.NumberValue(name, number), CBriskRegistry::kOk) << what;
    EXPECT_EQ(number, 42) << what;
  }
  for (const char* name : {"Number", "Bytes", "Missing"}) {
    text = "unchanged";
    EXPECT_NE(registry.StringValue(name, text), CBriskRegistry::kOk) << name;
    EXPECT_EQ(text, "unchanged") << name;
  }
  for (const char* name : {"Number", "Text", "Missing"}) {
    bytes = {1};
    EXPECT_NE(registry.BinaryValue(name, bytes), CBriskRegistry::kOk) << name;
    EXPECT_EQ(bytes, Bytes{1}) << name;
  }
  EXPECT_EQ(registry.StringValue("Missing", text), CBriskRegistry::kNotFound);
  EXPECT_EQ(registry.StringValue("Number", text), CBriskRegistry::kWrongType);
}

// Folder names are bytes; one that is not UTF-8 must come back as it was.
TEST(SettingsStore, TextsThatAreNotUtf8ReadBackByteForByte) {
  const std::pair<const char*, std::string> cases[] = {
      {"a Latin-1 folder name", "/home/user/D\xfcsseldorf"},
      {"bytes that never start a character", "/x/\xff\xfe/\x80"},
      {"a cut-off UTF-8 sequence", "/x/gr\xc3"},
      {"an encoded surrogate", "/x/\xed\xa0\x80"},
      {"percent signs beside", "/x/100%/\xe9"},
      {"UTF-8 text", "/home/user/grün"},
  };
  IsolatedSettings writer;
  {
    CBriskRegistry registry(CBriskRegistry::Write);
    registry.SetSection("Settings");
    for (const auto& [what, text] : cases) {
      std::string value = text;
      EXPECT_EQ(registry.StringValue(what, value), CBriskRegistry::kOk) << what;
    }
  }
  IsolatedSettings reader;
  std::filesystem::create_directories(reader.configHome() + "/Vendrax");
  std::filesystem::copy_file(StorePath(writer), StorePath(reader));
  CBriskRegistry registry(CBriskRegistry::Read);
  registry.SetSection("Settings");
  for (const auto& [what, text] : cases) {
    std::string value;
    EXPECT_EQ(registry.StringValue(what, value), CBriskRegistry::kOk) << what;
    EXPECT_EQ(value, text) << what;
  }
  // UTF-8 text stays readable in the file.
  EXPECT_NE(ReadFile(StorePath(reader)).find("/home/user/grün"), std::string::npos);
}

TEST(SettingsStore, SectionsKeepTheirValuesApart) {
  IsolatedSettings settings;
  {
    CBriskRegistry registry(CBriskRegistry::Write);
    std::int32_t top = 1, inner = 2;
    EXPECT_EQ(registry.NumberValue("Level", top), CBriskRegistry::kOk);
    registry.SetSection("Settings");
    EXPECT_EQ(registry.NumberValue("Level", inner), CBriskRegistry::kOk);
  }
  CBriskRegistry registry(CBriskRegistry::Read);
  std::int32_t number = 0;
  registry.SetSection("Settings");
  EXPECT_EQ(registry.NumberValue("Level", number), CBriskRegistry::kOk);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(registry.Open(), CBriskRegistry::kOk);
  EXPECT_EQ(registry.NumberValue("Level", number), CBriskRegistry::kOk) << "Open returns to the top";
  EXPECT_EQ(number, 1);
}

TEST(SettingsStore, DatesAreTextInTheFixedPattern) {
  IsolatedSettings settings;
  {
    CBriskRegistry registry(CBriskRegistry::Write);
    registry.SetSection("Settings");
    base::OleDateTime date = base::OleDateTime::FromParts(2012, 7, 4, 9, 5, 0);
    EXPECT_EQ(registry.DateValue("When", date), CBriskRegistry::kOk);
    std::string garbage = "not a date";
    registry.StringValue("Garbage", garbage);
  }
  CBriskRegistry registry(CBriskRegistry::Read);
  registry.SetSection("Settings");
  std::string text;
  EXPECT_EQ(registry.StringValue("When", text), CBriskRegistry::kOk);
  EXPECT_EQ(text, "07/04/2012 09:05:00");
  base::OleDateTime date;
  EXPECT_EQ(registry.DateValue("When", date), CBriskRegistry::kOk);
  EXPECT_EQ(date.Format(), "07/04/2012 09:05:00");
  base::OleDateTime untouched{12.5, true};
  EXPECT_NE(registry.DateValue("Garbage", untouched), CBriskRegistry::kOk);
  EXPECT_NE(registry.DateValue("Missing", untouched), CBriskRegistry::kOk);
  EXPECT_EQ(untouched.days, 12.5);
}

TEST(SettingsStore, AWriteMakesALooserFilePrivateAgain) {
  IsolatedSettings settings;
  { CBriskRegistry registry(CBriskRegistry::Read); }
  ASSERT_EQ(::chmod(StorePath(settings).c_str(), 0644), 0);
  WriteAll("", {"x", 1, {1}});
  EXPECT_EQ(ModeOf(StorePath(settings)), 0600u);
}

TEST(SettingsStore, AStoreThatCannotBeMadeFailsQuietly) {
  IsolatedSettings settings;
  // The configuration home is a file, so no folder can be made below it.
  const std::string blocked = settings.configHome() + "/blocked";
  WriteFile(blocked, "");
  ::setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
  CBriskRegistry registry(CBriskRegistry::Write);
  EXPECT_EQ(registry.Open(), CBriskRegistry::kFileError);
  registry.SetSection("Settings");
  std::string text = "x";
  std::int32_t number = 1;
  Bytes bytes{1};
  EXPECT_EQ(registry.StringValue("Text", text), CBriskRegistry::kFileError);
  EXPECT_EQ(registry.NumberValue("Number", number), CBriskRegistry::kFileError);
  EXPECT_EQ(registry.BinaryValue("Bytes", bytes), CBriskRegistry::kFileError);
  CBriskRegistry reader(CBriskRegistry::Read);
  EXPECT_EQ(reader.StringValue("Text", text), CBriskRegistry::kFileError);
  EXPECT_EQ(text, "x");
}

// Several runs save at the same moment: every value of every run arrives,
// the file stays whole and private, and nothing is left beside it.
TEST(SettingsStore, RunsSavingAtOnceLoseNothing) {
  IsolatedSettings settings;
  constexpr int kRuns = 3;
  constexpr int kValuesPerRun = 8;
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  std::vector<pid_t> children;
  for (int run = 0; run < kRuns; ++run) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(gate[1]);
      char ignored;
      (void)!::read(gate[0], &ignored, 1);  // wait until every run is ready
      {
        CBriskRegistry registry(CBriskRegistry::Write);
        registry.SetSection("Settings");
        for (int i = 0; i < kValuesPerRun; ++i) {
          std::int32_t number = run * 100 + i;
          std::string text(200, static_cast<char>('a' + run));
          if (registry.NumberValue("N" + std::to_string(run) + "_" + std::to_string(i), number) != 0 ||
              registry.StringValue("T" + std::to_string(run) + "_" + std::to_string(i), text) != 0) {
            ::_exit(1);
          }
        }
      }
      ::_exit(0);
    }
    children.push_back(child);
  }
  ::close(gate[0]);
  ::close(gate[1]);  // opens the gate for all at once
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  CBriskRegistry registry(CBriskRegistry::Read);
  registry.SetSection("Settings");
  for (int run = 0; run < kRuns; ++run) {
    for (int i = 0; i < kValuesPerRun; ++i) {
      std::int32_t number = -1;
      std::string text;
      const std::string suffix = std::to_string(run) + "_" + std::to_string(i);
      EXPECT_EQ(registry.NumberValue("N" + suffix, number), CBriskRegistry::kOk) << suffix;
      EXPECT_EQ(number, run * 100 + i);
      EXPECT_EQ(registry.StringValue("T" + suffix, text), CBriskRegistry::kOk) << suffix;
      EXPECT_EQ(text, std::string(200, static_cast<char>('a' + run)));
    }
  }
  EXPECT_EQ(ModeOf(StorePath(settings)), 0600u);
  std::set<std::string> beside;
  for (const auto& entry : std::filesystem::directory_iterator(settings.configHome() + "/Vendrax")) {
    beside.insert(entry.path().filename().string());
  }
  EXPECT_EQ(beside, std::set<std::string>{"Morvath.ini"});
}

TEST(SettingsStore, TheWindowPlacementLivesInTheSettingsFileInAGroupOfItsOwn) {
  IsolatedSettings settings;
  {
    CBriskRegistry registry(CBriskRegistry::Write);
    registry.SetSection("Settings");
    std::int32_t level = 7;
    registry.NumberValue("CompressionLevel", level);
  }
  Bytes placement;
  EXPECT_FALSE(ReadProfileBinary("Pelorix", "WP", placement));
  const Bytes written = {0x2C, 0, 0, 0, 1, 0xFF, 0x00, 7};
  WriteProfileBinary("Pelorix", "WP", written);
  EXPECT_TRUE(ReadProfileBinary("Pelorix", "WP", placement));
  EXPECT_EQ(placement, written);

  const std::string text = ReadFile(StorePath(settings));
  EXPECT_NE(text.find("[Pelorix]"), std::string::npos) << text;
  EXPECT_NE(text.find("[Settings]"), std::string::npos) << "the settings are kept beside it";
  EXPECT_EQ(ModeOf(StorePath(settings)), 0600u);
  EXPECT_FALSE(std::filesystem::exists(settings.configHome() + "/Pelorix")) << "no second file";
  CBriskRegistry registry(CBriskRegistry::Read);
  registry.SetSection("Settings");
  std::int32_t level = 0;
  EXPECT_EQ(registry.NumberValue("CompressionLevel", level), CBriskRegistry::kOk);
  EXPECT_EQ(level, 7);
}

}  // namespace
