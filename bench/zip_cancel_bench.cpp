// How soon a long job ends after the user cancels it: zipping a large file,
// extracting and testing a large entry. Each run cancels at the first
// progress step that shows data done and times from the request until the
// worker has finished its clean-up (the partial archive or file removed).
//
//   zip_cancel_bench [work folder] [runs]
//
// Prints the median and the slowest of the runs for each job.
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/PelorixDlg.h"
#include "ScriptedFrontEnd.h"
#include "jobs/extract/ZipExtractThread.h"
#include "jobs/zip/ZipCreateThread.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Sparse, so quick to make and to read, and long to deflate or inflate.
constexpr std::uintmax_t kLargeFile = 8ull << 30;

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

JobServices RealWorkers() {
  JobServices services;
  services.zipCreate = ZipCreateThread;
  services.zipExtract = ZipExtractThread;
  return services;
}

// Runs one job on `args`, cancelled at its first progress with data done
// when `cancel`; the seconds from the cancel to the worker's end (or of the
// whole job when not cancelled).
double RunJob(const std::vector<std::string>& args, bool cancel) {
  ScriptedFrontEnd ui;
  Clock::time_point asked = Clock::now();
  if (cancel) {
    ui.onProgress = [&asked](CPelorixDlg& dlg, int) {
      if (dlg.m_doneBytes.load() == 0 || dlg.m_cancelRequested) return;
      asked = Clock::now();
      dlg.OnCancel();
    };
  }
  CPelorixDlg dialog(ui, RealWorkers());
  dialog.m_args = args;
  dialog.DoModal();
  dialog.WaitForWorkers(600000);
  const double seconds = std::chrono::duration<double>(Clock::now() - asked).count();
  if (cancel && !dialog.m_cancelRequested) {
    std::fprintf(stderr, "the job ended before the cancel: %s\n", args[0].c_str());
    std::exit(1);
  }
  for (const auto& box : ui.boxes) {
    if (box.icon == dialogs::BoxIcon::Error) {
      std::fprintf(stderr, "job failed: %s\n", box.text.c_str());
      std::exit(1);
    }
  }
  return seconds;
}

void Report(const char* job, std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  std::printf("%-10s %10.1f ms %10.1f ms\n", job, seconds[seconds.size() / 2] * 1000, seconds.back() * 1000);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path work = argc > 1 ? argv[1] : "/tmp/pelorix-cancel-bench";
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  fs::remove_all(work);
  fs::create_directories(work / "config");
  fs::create_directories(work / "source");
  // Keep the job's settings out of the user's own.
  setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
  QCoreApplication application(argc, argv);

  const fs::path large = work / "source" / "large.bin";
  std::ofstream(large).close();
  fs::resize_file(large, kLargeFile);
  const fs::path list = work / "list.txt";
  const fs::path archive = work / "large.zip";

  std::printf("making %s from a sparse file of %ju GiB ...\n", archive.c_str(), kLargeFile >> 30);
  WriteText(list, large.string() + "\n");
  RunJob({"?Zip?", list.string(), archive.string()}, false);

  std::vector<double> zip, extract, test;
  for (int run = 0; run < runs; ++run) {
    const fs::path partial = work / "partial.zip";
    WriteText(list, large.string() + "\n");
    zip.push_back(RunJob({"?Zip?", list.string(), partial.string()}, true));
    WriteText(list, archive.string() + "\n");
    extract.push_back(RunJob({"?UnpackToFolder?", list.string()}, true));
    WriteText(list, archive.string() + "\n");
    test.push_back(RunJob({"?Test?", list.string()}, true));
  }
  std::printf("%d runs, from the cancel to the end of the worker:\n", runs);
  std::printf("%-10s %13s %13s\n", "", "median", "slowest");
  Report("zip", zip);
  Report("extract", extract);
  Report("test", test);
  fs::remove_all(work);
  return 0;
}
