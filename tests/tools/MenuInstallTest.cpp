// pelorix-menu --install-menus / --remove-menus in a temporary home.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "MenuEntries.h"
#include "ToolTestSupport.h"

using namespace testing_support;
using namespace tool_tests;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSystemActions =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n<action>\n\t<icon>utilities-terminal</icon>\n"
    "\t<name>Open Terminal Here</name>\n\t<unique-id>1-1</unique-id>\n"
    "\t<command>exo-open --working-directory %f --launch TerminalEmulator</command>\n"
    "\t<patterns>*</patterns>\n\t<directories/>\n</action>\n</actions>\n";

constexpr const char* kUserActions =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n  <action>\n    <name>Mine</name>\n"
    "    <unique-id>7-7</unique-id>\n    <command>my-tool %F</command>\n"
    "    <patterns>*</patterns>\n  </action>\n</actions>\n";

struct ThunarAction {
  std::string name;
  std::string command;
  std::string patterns;
  bool directories = false;
};

// Thunar's action list by unique id; fails the test when it is not XML.
std::map<std::string, ThunarAction> ReadThunarActions(const std::string& path) {
  std::map<std::string, ThunarAction> actions;
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  ThunarAction current;
  std::string id;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const QString element = xml.name().toString();
      if (element == "action") {
        current = {};
        id.clear();
      } else if (element == "directories") {
        current.directories = true;
      } else if (element == "unique-id") {
        id = xml.readElementText().toStdString();
      } else if (element == "name") {
        current.name = xml.readElementText().toStdString();
      } else if (element == "command") {
        current.command = xml.readElementText().toStdString();
      } else if (element == "patterns") {
        current.patterns = xml.readElementText().toStdString();
      }
    } else if (xml.isEndElement() && xml.name().toString() == "action") {
      actions[id] = current;
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return actions;
}

struct FileState {
  std::string content;
  ino_t inode;
  timespec modified;
  mode_t mode;
  bool operator==(const FileState& other) const {
    return content == other.content && inode == other.inode &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           mode == other.mode;
  }
};

std::map<std::string, FileState> Snapshot(const fs::path& root) {
  std::map<std::string, FileState> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat info {};
    ::lstat(entry.path().c_str(), &info);
    files[entry.path().string()] = {entry.is_regular_file() ? ReadFile(entry.path()) : "",
                                    info.st_ino, info.st_mtim, info.st_mode};
  }
  return files;
}

class MenuInstallTest : public ::testing::Test {
 protected:
  MenuInstallTest() : launcher(fs::canonical(PELORIX_MENU).string()) {
    fs::create_directories(systemConfig.path() / "Thunar");
    WriteFile(systemConfig.path() / "Thunar" / "uca.xml", kSystemActions);
  }

  int Run(const std::string& option, std::string* output = nullptr) {
    return RunCommand("env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME=" + ShellQuote(home.str()) +
                          " XDG_CONFIG_DIRS=" + ShellQuote(systemConfig.str()) + " " +
                          ShellQuote(PELORIX_MENU) + " " + option,
                      output);
  }

  fs::path Scripts() const { return home.path() / ".local/share/nautilus/scripts/Pelorix"; }
  std::string ThunarFile() const { return (home.path() / ".config/Thunar/uca.xml").string(); }

  void ExpectOurActions(const std::map<std::string, ThunarAction>& actions) const {
    for (const MenuEntry& entry : MenuEntries()) {
      SCOPED_TRACE(entry.label);
      [&] {  // a failed ASSERT ends only this row
        const auto found = actions.find("pelorix-menu-" + entry.id);
        ASSERT_NE(found, actions.end());
        EXPECT_EQ(found->second.name, entry.label);
        EXPECT_EQ(found->second.command, ShellQuote(launcher) + " " + ShellQuote(entry.verb) + " %F");
        EXPECT_EQ(found->second.directories, !entry.archivesOnly);
        EXPECT_EQ(found->second.patterns == "*", !entry.archivesOnly);
      }();
    }
  }

  TempDir home;
  TempDir systemConfig;
  const std::string launcher;
};

TEST_F(MenuInstallTest, InstallCreatesScriptsAndActionsAndASecondRunChangesNothing) {
  ASSERT_EQ(Run("--install-menus"), 0);

  for (const MenuEntry& entry : MenuEntries()) {
    SCOPED_TRACE(entry.label);
    [&] {  // a failed ASSERT ends only this row
      const fs::path script = Scripts() / entry.label;
      ASSERT_TRUE(fs::is_regular_file(script));
      EXPECT_NE(fs::status(script).permissions() & fs::perms::owner_exec, fs::perms::none);
      EXPECT_NE(ReadFile(script).find("exec " + ShellQuote(launcher) + " " + ShellQuote(entry.verb) +
                                      " \"$@\"\n"),
                std::string::npos);
    }();
  }
  const auto actions = ReadThunarActions(ThunarFile());
  ExpectOurActions(actions);
  EXPECT_EQ(actions.count("1-1"), 1u) << "the system's default actions are kept";
  EXPECT_EQ(actions.size(), MenuEntries().size() + 1);

  const auto before = Snapshot(home.path());
  std::string output;
  ASSERT_EQ(Run("--install-menus", &output), 0);
  EXPECT_EQ(output, "");
  EXPECT_TRUE(Snapshot(home.path()) == before);
}

TEST_F(MenuInstallTest, OtherFilesAndActionsAreKeptAndRemovalRestoresThem) {
  fs::create_directories(Scripts());
  const fs::path foreign = Scripts() / "Extract here";
  WriteFile(foreign, "#!/bin/sh\necho mine\n");
  fs::create_directories(fs::path(ThunarFile()).parent_path());
  WriteFile(ThunarFile(), kUserActions);

  std::string output;
  EXPECT_EQ(Run("--install-menus", &output), 1) << "a file was left alone";
  EXPECT_NE(output.find("Extract here: left alone"), std::string::npos) << output;
  EXPECT_EQ(ReadFile(foreign), "#!/bin/sh\necho mine\n");
  EXPECT_TRUE(fs::exists(Scripts() / "Test archive"));
  const auto actions = ReadThunarActions(ThunarFile());
  ExpectOurActions(actions);
  EXPECT_EQ(actions.at("7-7").command, "my-tool %F");

  ASSERT_EQ(Run("--remove-menus"), 0);
  EXPECT_EQ(ReadFile(ThunarFile()), kUserActions);
  EXPECT_EQ(ReadFile(foreign), "#!/bin/sh\necho mine\n");
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(Scripts())) left.push_back(entry.path());
  EXPECT_EQ(left, std::vector<fs::path>{foreign});
}

TEST_F(MenuInstallTest, RemovalOfEverythingLeavesNoScriptsFolder) {
  ASSERT_EQ(Run("--install-menus"), 0);
  ASSERT_EQ(Run("--remove-menus"), 0);
  EXPECT_FALSE(fs::exists(Scripts()));
  EXPECT_EQ(ReadThunarActions(ThunarFile()).size(), 1u);
  const auto before = Snapshot(home.path());
  EXPECT_EQ(Run("--remove-menus"), 0);
  EXPECT_TRUE(Snapshot(home.path()) == before);
}

TEST_F(MenuInstallTest, ScriptHandsTheSelectionToTheLauncher) {
  ASSERT_EQ(Run("--install-menus"), 0);
  TempDir work;
  TempDir runtime;
  FakePelorix pelorix;
  WriteFile(work / "it's here.txt", "");
  WriteFile(work / "-dash", "");
  // Nautilus runs a script in the current folder with the selected names.
  ASSERT_EQ(RunCommand("cd " + ShellQuote(work.str()) + " && env PELORIX=" +
                       ShellQuote(pelorix.program()) + " XDG_RUNTIME_DIR=" +
                       ShellQuote(runtime.str()) + " " +
                       ShellQuote((Scripts() / "Add to ZIP archive").string()) +
                       " \"it's here.txt\" -dash"),
            0);
  const auto arguments = pelorix.arguments();
  ASSERT_EQ(arguments.size(), 3u);
  EXPECT_EQ(arguments[0], "?Zip?");
  EXPECT_EQ(pelorix.listLine(), work / "it's here.txt" + "*" + work / "-dash");
}

}  // namespace
