// Peak memory of RAR runs over archives of many stored one-byte entries,
// made by the tests' RAR writer in RAR 4 and RAR 5: the listing alone (the
// run's first pass, in this program started afresh) and whole test and
// extraction runs of the real program, each measured as the peak resident
// size of its process.
//   rar_memory_bench PATH/TO/pelorix [ENTRIES...]   (default 100000 1000000)
//   rar_memory_bench --list ARCHIVE                  (the listing alone)
//   rar_memory_bench --write 4|5 ENTRIES ARCHIVE [BYTES [PASSWORD]]
//                                                    (an archive to measure: ENTRIES
//                                                    stored entries of BYTES bytes, 1
//                                                    by default, encrypted under PASSWORD)
// The archives are written, and the listing run, by the program started
// afresh, so that what the bench itself holds counts in no measure.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "format/rar/RarContext.h"
#include "jobs/rar/RarEngine.h"
#include "format/rar/RarSink.h"
#include "RarTestWriter.h"

namespace fs = std::filesystem;

namespace {

// The peak resident size of a child, in MiB, or -1 when it failed.
double PeakOfChild(pid_t child) {
  int status = 0;
  struct rusage usage {};
  if (::wait4(child, &status, 0, &usage) != child) return -1;
  if (!WIFEXITED(status)) return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Starts `program` with `args`, its output thrown away; its peak in MiB.
double PeakOf(const std::string& program, const std::vector<std::string>& args) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    if (std::freopen("/dev/null", "r", stdin) && std::freopen("/dev/null", "w", stdout) &&
        std::freopen("/dev/null", "w", stderr)) {
      ::execv(program.c_str(), argv.data());
    }
    ::_exit(127);
  }
  return PeakOfChild(child);
}

int ListOnly(const std::string& archive) {
  NullRarSink sink;
  CRarContext context(sink);
  return CountRarBytes(context, archive) > 0 ? 0 : 1;
}

double PeakOfProgram(const std::string& pelorix, const std::string& verb, const std::string& archive,
                     const std::string& work) {
  const std::string list = work + "/list";
  if (FILE* file = std::fopen(list.c_str(), "w")) {
    std::fprintf(file, "%s\n", archive.c_str());
    std::fclose(file);
  }
  ::setenv("PELORIX_UI", "console", 1);
  ::setenv("XDG_CONFIG_HOME", work.c_str(), 1);
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  return PeakOf(pelorix, {verb, list});
}

// `count` stored entries of `bytes` bytes, a thousand to a folder.
std::vector<rar_test::RarTestEntry> Entries(std::size_t count, std::size_t bytes, bool encrypted) {
  std::vector<rar_test::RarTestEntry> entries;
  entries.reserve(count);
  std::string data(bytes, '\0');
  for (std::size_t i = 0; i < bytes; ++i) data[i] = static_cast<char>((i * 131) >> 7);
  for (std::size_t i = 0; i < count; ++i) {
    entries.push_back({"d" + std::to_string(i / 1000) + "/f" + std::to_string(i % 1000), data, encrypted});
  }
  return entries;
}

int WriteOnly(const std::string& format, std::size_t count, const std::string& archive,
              std::size_t bytes, const std::string& password) {
  rar_test::RarTestOptions options;
  options.format = format == "5" ? rar_test::RarFormat::kRar5 : rar_test::RarFormat::kRar4;
  options.password = password;
  options.kdfCount = 15;  // as the archiver derives keys
  rar_test::WriteRarTestArchive(archive, Entries(count, bytes, !password.empty()), options);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--list") return ListOnly(argv[2]);
  if (argc >= 5 && argc <= 7 && std::string(argv[1]) == "--write") {
    return WriteOnly(argv[2], std::strtoull(argv[3], nullptr, 10), argv[4],
                     argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 1, argc > 6 ? argv[6] : "");
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: rar_memory_bench PATH/TO/pelorix [ENTRIES...]\n");
    return 2;
  }
  const std::string pelorix = fs::absolute(argv[1]).string();
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  std::vector<std::size_t> counts;
  for (int i = 2; i < argc; ++i) counts.push_back(std::strtoull(argv[i], nullptr, 10));
  if (counts.empty()) counts = {100000, 1000000};
  char pattern[] = "/tmp/pelorix-rar-memory-XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  const std::string work = pattern;

  std::printf("%-6s %9s  %12s %12s %12s\n", "format", "entries", "listing MiB", "test MiB", "extract MiB");
  for (const rar_test::RarFormat format : {rar_test::RarFormat::kRar4, rar_test::RarFormat::kRar5}) {
    for (const std::size_t count : counts) {
      const std::string archive = work + "/many.rar";
      const bool rar4 = format == rar_test::RarFormat::kRar4;
      if (PeakOf(self, {"--write", rar4 ? "4" : "5", std::to_string(count), archive}) < 0) return 1;
      const double listing = PeakOf(self, {"--list", archive});
      const double test = PeakOfProgram(pelorix, "?Test?", archive, work);
      const double extract = PeakOfProgram(pelorix, "?UnpackToFolder?", archive, work);
      std::printf("%-6s %9zu  %12.1f %12.1f %12.1f\n", rar4 ? "RAR 4" : "RAR 5", count, listing, test,
                  extract);
      std::fflush(stdout);
      fs::remove_all(work + "/many");
      fs::remove(archive);
    }
  }
  fs::remove_all(work);
  return 0;
}
