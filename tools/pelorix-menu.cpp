// pelorix-menu: starts pelorix from a file manager's menu.
//   pelorix-menu VERB ITEM...   hands the items to pelorix in a list file
//   pelorix-menu ARCHIVE        unpacks the archive next to itself
//   pelorix-menu --install-menus | --remove-menus
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "ErrorNotice.h"
#include "LaunchRequest.h"
#include "MenuInstaller.h"

namespace {

constexpr const char* kUsage =
    "usage: pelorix-menu VERB ITEM...\n"
    "       pelorix-menu ARCHIVE\n"
    "       pelorix-menu --install-menus | --remove-menus\n"
    "VERB is one of ?Zip? ?Compress? ?ZipTo? ?ZipWithMPW? ?UnpackHere? ?UnpackToFolder?\n"
    "?UnpackTo? ?Decompress? ?Test?\n";

std::string OwnPath() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  return std::string(path, static_cast<std::size_t>(length));
}

// $PELORIX, else the pelorix beside this program, else the one on PATH.
std::string PelorixProgram() {
  if (const char* configured = std::getenv("PELORIX"); configured && *configured) return configured;
  const std::string self = OwnPath();
  const auto slash = self.rfind('/');
  if (slash != std::string::npos) {
    const std::string beside = self.substr(0, slash + 1) + "pelorix";
    if (::access(beside.c_str(), X_OK) == 0) return beside;
  }
  return "pelorix";
}

// Replaces this process by pelorix; returns only when that failed.
void ExecPelorix(const std::vector<std::string>& arguments) {
  const std::string program = PelorixProgram();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  if (program.find('/') != std::string::npos) {
    ::execv(program.c_str(), argv.data());
  } else {
    ::execvp(program.c_str(), argv.data());
  }
  ShowError("Cannot start " + program + ": " + std::strerror(errno));
}

int ReportChanges(const MenuChanges& changes) {
  for (const auto& path : changes.changed) std::cout << "changed " << path << '\n';
  for (const auto& problem : changes.problems) std::cerr << "pelorix-menu: " << problem << '\n';
  return changes.problems.empty() ? 0 : 1;
}

int Launch(const std::vector<std::string>& args) {
  if (args.size() == 1 && IsKnownVerb(args[0])) {
    ShowError("No item was selected for " + args[0] + ".");
    return 2;
  }
  if (args.size() == 1) {
    ExecPelorix({AbsoluteItemPath(args[0])});
    return 127;
  }
  const std::string& verb = args[0];
  if (!IsKnownVerb(verb)) {
    ShowError("Unknown verb \"" + verb + "\".");
    std::cerr << kUsage;
    return 2;
  }
  std::vector<std::string> items;
  items.reserve(args.size() - 1);
  for (std::size_t i = 1; i < args.size(); ++i) {
    items.push_back(AbsoluteItemPath(args[i]));
    CheckListable(items.back());
  }

  // Paths are absolute, so none starts with the "-" that pelorix strips.
  std::vector<std::string> arguments = {verb, WriteListFile(items)};
  if (IsZipVerb(verb)) arguments.push_back(ProposeArchivePath(items));
  ExecPelorix(arguments);
  ::unlink(arguments[1].c_str());
  return 127;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--") {
    args.erase(args.begin());
  } else if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  } else if (args.size() == 1 && args[0] == "--install-menus") {
    return ReportChanges(InstallMenus(OwnPath()));
  } else if (args.size() == 1 && args[0] == "--remove-menus") {
    return ReportChanges(RemoveMenus());
  }
  if (args.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    return Launch(args);
  } catch (const LaunchError& error) {
    ShowError(error.what());
    return 2;
  }
}
