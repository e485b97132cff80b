// How the progress dialog turns its arguments into a job: the lone archive,
// the list file, the selected items and the folder that holds them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <mutex>

#include "settings/BriskRegistry.h"
#include "TestHarness.h"

using testing_support::DialogRun;
using testing_support::ReadFile;
using testing_support::IsolatedSettings;
using testing_support::RunDialogKeep;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// Fake workers that note which of them ran and end the job at once.
struct Workers {
  std::mutex mutex;
  std::vector<std::string> started;

  JobServices Services(bool everythingIsRar = false) {
    JobServices services;
    services.zipCreate = Worker("zip");
    services.zipExtract = Worker("zip-extract");
    services.rarJob = Worker("rar");
    services.isRarArchive = [everythingIsRar](CPelorixDlg&, const std::string&) {
      return everythingIsRar;
    };
    return services;
  }

 private:
  JobServices::Worker Worker(const std::string& name) {
    return [this, name](job::JobState& job) {
      {
        std::lock_guard lock(mutex);
        started.push_back(name);
      }
      job.PostMessage(UWM_JOB_END, 0);
    };
  }
};

class Arguments : public ::testing::Test {
 protected:
  DialogRun Run(const std::vector<std::string>& args, bool everythingIsRar = false) {
    return RunDialogKeep(ui, workers.Services(everythingIsRar), args);
  }
  // A fresh list file per call, as each start has its own.
  std::string ListFile(const std::string& content) {
    const std::string path = dir / ("selection" + std::to_string(++lists) + ".lst");
    WriteFile(path, content);
    return path;
  }

  IsolatedSettings settings;
  TempDir dir;
  ScriptedFrontEnd ui;
  Workers workers;
  int lists = 0;
};

TEST_F(Arguments, TheListFileNamesTheItemsAndIsDeleted) {
  const std::string list = ListFile(dir / "x.txt" + "*" + dir / "sub" + "*\n");
  const DialogRun run = Run({"?Zip?", list, dir / "out.zip"});
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  EXPECT_EQ(workers.started, std::vector<std::string>{"zip"});
  EXPECT_EQ(run.dialog->m_verb, "?Zip?");
  EXPECT_EQ(run.dialog->m_paths, (std::vector<std::string>{dir / "x.txt", dir / "sub"}));
  EXPECT_EQ(run.dialog->m_sourceFolder, dir.str());
  EXPECT_EQ(run.dialog->m_zipPath, dir / "out.zip");
  EXPECT_EQ(run.dialog->m_listFile, list);
  EXPECT_FALSE(std::filesystem::exists(list));
}

TEST_F(Arguments, ListLines) {
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::string> paths;
  };
  const Case cases[] = {
      {"stars around one item", "**/a/x.txt**", {"/a/x.txt"}},
      {"doubled stars between", "/a/1**/a/2*", {"/a/1", "/a/2"}},
      {"first line only", "/a/1*/a/2\n/a/3*/a/4\n", {"/a/1", "/a/2"}},
      {"line ended by CR LF", "/a/1*/a/2\r\n", {"/a/1", "/a/2"}},
      {"spaces are part of a path", " /a/x y *", {" /a/x y "}},
      {"no line end", "/a/1", {"/a/1"}},
      {"only stars", "***\n/a/2", {}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases) {
    ScriptedFrontEnd caseUi;
    const std::string list = ListFile(c.content);
    const DialogRun run = RunDialogKeep(caseUi, workers.Services(), {"?Zip?", list, "/a/a.zip"});
    EXPECT_EQ(run.dialog->m_paths, c.paths) << c.what;
    EXPECT_FALSE(std::filesystem::exists(list)) << c.what << ": the list file is deleted";
  }
}

TEST_F(Arguments, SourceFolders) {
  const std::pair<std::string, std::string> cases[] = {
      {"/a/x.txt*/b/y.txt", "/a"},
      {"/a/sub/", "/a"},
      {"/a/b/c/*/a", "/a/b"},
      {"/x.txt", "/"},
      {"/sub/", "/"},
      {"relative.txt", ""},
      {"", ""},
  };
  for (const auto& [line, folder] : cases) {
    ScriptedFrontEnd caseUi;
    const DialogRun run = RunDialogKeep(caseUi, workers.Services(), {"?Zip?", ListFile(line)});
    EXPECT_EQ(run.dialog->m_sourceFolder, folder) << line;
  }
}

TEST_F(Arguments, TheFourthAndFifthArgumentsAreIgnored) {
  const DialogRun run =
      Run({"?Zip?", ListFile("/a/x.txt"), "/a/out.zip", "/a/fourth.zip", "?Test?"});
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  EXPECT_EQ(workers.started, std::vector<std::string>{"zip"});
  EXPECT_EQ(run.dialog->m_paths, std::vector<std::string>{"/a/x.txt"});
  EXPECT_EQ(run.dialog->m_zipPath, "/a/out.zip");
  EXPECT_EQ(run.dialog->m_testOnly, 0);
}

TEST_F(Arguments, AListFileThatCannotBeOpenedIsReportedAndEndsQuietly) {
  const std::string missing = dir / "gone.lst";
  const DialogRun run = Run({"?Zip?", missing, dir / "out.zip"});
  EXPECT_EQ(run.status, CPelorixDlg::kOtherEnd);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Unable to open needed temporary file: " + missing + "\r\n");
  EXPECT_EQ(ui.boxes[0].icon, dialogs::BoxIcon::Error);
  EXPECT_TRUE(workers.started.empty());
  EXPECT_FALSE(ui.windowShown);

  CBriskRegistry registry(CBriskRegistry::Read);
  registry.SetSection("Settings");
  std::string text;
  EXPECT_EQ(registry.StringValue("LastUpdateCheck", text), CBriskRegistry::kNotFound)
      << "a quiet end saves nothing";
}

// A mistaken list argument (an archive, a binary or huge file, a folder, a
// pipe) is refused with the list file's error box and left as it was.
TEST_F(Arguments, WhatIsNoListFileIsRefusedAndLeftAlone) {
  const std::pair<const char*, std::string> files[] = {
      {"a ZIP archive", std::string("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + "/a/x.txt"},
      {"an empty ZIP archive", std::string("PK\x05\x06", 4) + std::string(18, '\0')},
      {"a spanned ZIP archive", std::string("PK\x07\x08PK\x03\x04", 8)},
      {"a RAR archive", std::string("Rar!\x1a\x07\x00", 7) + "/a/x.txt"},
      {"a binary file", std::string("/a/x.txt*/a/y\0\x01\x02", 16)},
      {"a file over 16 MiB", std::string(16 * 1024 * 1024, 'a') + "\n/a/x.txt"},
  };
  std::vector<std::pair<std::string, std::string>> refused;
  for (const auto& [what, content] : files) {
    const std::string path = dir / what;
    WriteFile(path, content);
    refused.emplace_back(what, path);
  }
  std::filesystem::create_directory(dir / "a folder");
  refused.emplace_back("a folder", dir / "a folder");
  ASSERT_EQ(::mkfifo((dir / "a pipe").c_str(), 0600), 0);
  refused.emplace_back("a pipe", dir / "a pipe");

  for (const auto& [what, path] : refused) {
    SCOPED_TRACE(what);
    const std::string before = std::filesystem::is_regular_file(path) ? ReadFile(path) : "";
    ScriptedFrontEnd caseUi;
    Workers caseWorkers;
    const DialogRun run = RunDialogKeep(caseUi, caseWorkers.Services(), {"?Zip?", path, dir / "out.zip"});
    EXPECT_EQ(run.status, CPelorixDlg::kOtherEnd);
    ASSERT_EQ(caseUi.boxes.size(), 1u);
    EXPECT_EQ(caseUi.boxes[0].text, "Unable to open needed temporary file: " + path + "\r\n");
    EXPECT_EQ(caseUi.boxes[0].icon, dialogs::BoxIcon::Error);
    EXPECT_TRUE(caseWorkers.started.empty());
    EXPECT_TRUE(std::filesystem::exists(path));
    if (!before.empty()) {
      EXPECT_EQ(ReadFile(path), before);
    }
  }
  // A list of the largest size taken is still a list.
  const std::string largest = ListFile("/a/x.txt\n" + std::string(16 * 1024 * 1024 - 9, 'a'));
  const DialogRun run = Run({"?Zip?", largest, dir / "out.zip"});
  EXPECT_EQ(run.dialog->m_paths, std::vector<std::string>{"/a/x.txt"});
  EXPECT_FALSE(std::filesystem::exists(largest));
}

TEST_F(Arguments, ALoneZipArchiveIsUnpackedBesideItself) {
  const std::string archive = dir / "Backup.ZIP";
  WriteFile(archive, "not read by the fake worker");
  const DialogRun run = Run({archive});
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  EXPECT_EQ(workers.started, std::vector<std::string>{"zip-extract"});
  EXPECT_EQ(run.dialog->m_verb, "?UnpackHere?");
  EXPECT_EQ(run.dialog->m_paths, std::vector<std::string>{archive});
  EXPECT_EQ(run.dialog->m_destination, dir.str());
  EXPECT_EQ(run.dialog->m_listFile, "") << "no list file is looked for";
  EXPECT_TRUE(std::filesystem::exists(archive)) << "the archive is not taken for a list file";
}

TEST_F(Arguments, ALoneRarArchiveIsUnpackedWhenTheProbeAcceptsIt) {
  const std::string archive = dir / "data.bin";
  WriteFile(archive, "x");
  const DialogRun run = Run({archive}, /*everythingIsRar=*/true);
  EXPECT_EQ(workers.started, std::vector<std::string>{"rar"});
  EXPECT_EQ(run.dialog->m_verb, "?UnpackHere?");
}

TEST_F(Arguments, StartsThatEndQuietly) {
  const std::string folder = dir / "folder";
  std::filesystem::create_directory(folder);
  WriteFile(dir / "notes.txt", "x");
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"no argument", {}},
      {"a lone folder", {folder}},
      {"a lone folder named like an archive", {(std::filesystem::create_directory(dir / "f.zip"), dir / "f.zip")}},
      {"a lone file that is no archive", {dir / "notes.txt"}},
      {"a verb not in the table", {"?Explode?", ListFile("/a/x.zip")}},
      {"a verb in another case", {"?zip?", ListFile("/a/x.txt")}},
      {"an extraction verb with no item", {"?Test?", ListFile("")}},
  };
  for (const auto& [what, args] : cases) {
    ScriptedFrontEnd caseUi;
    Workers caseWorkers;
    const DialogRun run = RunDialogKeep(caseUi, caseWorkers.Services(), args);
    EXPECT_EQ(run.status, CPelorixDlg::kOtherEnd) << what;
    EXPECT_TRUE(caseUi.boxes.empty()) << what;
    EXPECT_TRUE(caseWorkers.started.empty()) << what;
  }
}

TEST_F(Arguments, AnUnknownVerbStillDeletesTheListFile) {
  const std::string list = ListFile("/a/x.zip");
  Run({"?Explode?", list});
  EXPECT_FALSE(std::filesystem::exists(list));
}

}  // namespace
