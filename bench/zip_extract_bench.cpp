// Extraction and test speed of the ZIP job against unzip and 7z on one
// archive of about 200 MB of mixed data (text, random bytes, many small
// files), made with zip at its default level.
//
//   zip_extract_bench [work folder] [megabytes]
//
// Each timing is the best of three warm runs; the ratios are ours over the
// peer's (below 1 is faster).
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "dialogs/PelorixDlg.h"
#include "ScriptedFrontEnd.h"
#include "jobs/extract/ZipExtractThread.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 3;

void WriteBytes(const fs::path& path, const std::string& data) {
  std::ofstream(path, std::ios::binary) << data;
}

std::string TextLike(std::mt19937_64& random, std::size_t size) {
  static const char* const kWords[] = {"archive", "folder", "entry", "password", "progress",
                                       "the",     "of",     "and",   "window",   "extract",
                                       "data",    "block",  "zip",   "test",     "destination"};
  std::string text;
  text.reserve(size + 16);
  while (text.size() < size) {
    text += kWords[random() % std::size(kWords)];
    text += (random() % 12 == 0) ? '\n' : ' ';
  }
  text.resize(size);
  return text;
}

std::string RandomBytes(std::mt19937_64& random, std::size_t size) {
  std::string data(size, '\0');
  for (std::size_t i = 0; i + 8 <= size; i += 8) {
    const std::uint64_t value = random();
    std::memcpy(&data[i], &value, 8);
  }
  return data;
}

// About 40 % text, 40 % random data, 20 % small files of both kinds.
void MakeSource(const fs::path& source, std::size_t megabytes) {
  std::mt19937_64 random(2024);
  const std::size_t total = megabytes << 20;
  fs::create_directories(source / "text");
  fs::create_directories(source / "binary");
  for (int i = 0; i < 8; ++i) {
    WriteBytes(source / "text" / ("part" + std::to_string(i) + ".txt"),
               TextLike(random, total * 4 / 10 / 8));
    WriteBytes(source / "binary" / ("blob" + std::to_string(i) + ".bin"),
               RandomBytes(random, total * 4 / 10 / 8));
  }
  std::size_t small = 0;
  for (int i = 0; small < total / 5; ++i) {
    const fs::path folder = source / "small" / std::to_string(i / 200);
    fs::create_directories(folder);
    const std::size_t size = 1024 + random() % (64 * 1024);
    WriteBytes(folder / ("f" + std::to_string(i)),
               (i % 3 == 0) ? RandomBytes(random, size) : TextLike(random, size));
    small += size;
  }
}

double Seconds(const std::function<void()>& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of the runs; `prepare` runs untimed before each one.
double Best(const std::function<void()>& prepare, const std::function<void()>& action) {
  double best = 1e300;
  for (int run = 0; run < kRuns; ++run) {
    prepare();
    best = std::min(best, Seconds(action));
  }
  return best;
}

void Shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
}

// One whole job of the program: verb, list file, the dialog and its worker.
void RunJob(const std::string& verb, const fs::path& archive, const fs::path& destination,
            const fs::path& work) {
  const fs::path list = work / "list.txt";
  WriteBytes(list, archive.string() + "\n");
  ScriptedFrontEnd ui;
  ui.classicFolderAnswers.push_back(destination.string());
  JobServices services;
  services.zipExtract = ZipExtractThread;
  CPelorixDlg dialog(ui, services);
  dialog.m_args = {verb, list.string()};
  dialog.DoModal();
  dialog.WaitForWorkers(600000);
  for (const auto& box : ui.boxes) {
    if (box.icon == dialogs::BoxIcon::Error) {
      std::fprintf(stderr, "job failed: %s\n", box.text.c_str());
      std::exit(1);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path work = argc > 1 ? argv[1] : "/tmp/pelorix-zip-bench";
  const std::size_t megabytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 200;
  fs::create_directories(work / "config");
  // Keep the job's settings out of the user's own.
  setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
  QCoreApplication application(argc, argv);

  const fs::path archive = work / "mixed.zip";
  if (!fs::exists(archive)) {
    std::printf("making %zu MB of data and %s ...\n", megabytes, archive.c_str());
    MakeSource(work / "source", megabytes);
    Shell("cd '" + (work / "source").string() + "' && zip -qr '" + archive.string() + "' .");
    fs::remove_all(work / "source");
  }
  std::printf("archive: %s, %.1f MB\n", archive.c_str(),
              static_cast<double>(fs::file_size(archive)) / (1 << 20));
  Shell("cat '" + archive.string() + "' > /dev/null");  // warm the cache

  const fs::path out = work / "out";
  const auto clean = [&] { fs::remove_all(out); };
  const std::string quotedArchive = "'" + archive.string() + "'";
  const std::string quotedOut = "'" + out.string() + "'";

  const double oursExtract = Best(clean, [&] { RunJob("?UnpackTo?", archive, out, work); });
  const double unzipExtract =
      Best(clean, [&] { Shell("unzip -qo " + quotedArchive + " -d " + quotedOut); });
  const double sevenExtract =
      Best(clean, [&] { Shell("7z x -bd -y -o" + quotedOut + " " + quotedArchive + " >/dev/null"); });
  clean();
  const double oursTest = Best([] {}, [&] { RunJob("?Test?", archive, out, work); });
  const double unzipTest = Best([] {}, [&] { Shell("unzip -tqq " + quotedArchive); });
  const double sevenTest =
      Best([] {}, [&] { Shell("7z t -bd " + quotedArchive + " >/dev/null"); });

  std::printf("%-8s %10s %10s %10s %14s %14s\n", "", "pelorix", "unzip", "7z x/t",
              "vs unzip", "vs 7z");
  std::printf("%-8s %9.2fs %9.2fs %9.2fs %13.2fx %13.2fx\n", "extract", oursExtract, unzipExtract,
              sevenExtract, oursExtract / unzipExtract, oursExtract / sevenExtract);
  std::printf("%-8s %9.2fs %9.2fs %9.2fs %13.2fx %13.2fx\n", "test", oursTest, unzipTest,
              sevenTest, oursTest / unzipTest, oursTest / sevenTest);
  return 0;
}
