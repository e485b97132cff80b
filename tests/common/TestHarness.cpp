#include "TestHarness.h"

#include <QCoreApplication>

#include "settings/BriskRegistry.h"
#include "secrets/Crypto.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

namespace testing_support {

TempDir::TempDir(const std::filesystem::path& parent) {
  std::string pattern = (parent / "pelorix-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  m_path = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(m_path, ignored);
}

namespace {
// Files that runs replace go to a trash of the test program's own, never to
// the trash of whoever runs the tests; the programs the tests start inherit it.
const TempDir g_dataHome;
[[maybe_unused]] const bool g_dataHomeSet = ::setenv("XDG_DATA_HOME", g_dataHome.str().c_str(), 1) == 0;
}  // namespace

ScopedEnvironment::ScopedEnvironment(const Values& values) {
  for (const auto& [name, value] : values) {
    const char* previous = std::getenv(name.c_str());
    m_previous.emplace_back(name, previous ? std::optional<std::string>(previous) : std::nullopt);
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
}

ScopedEnvironment::~ScopedEnvironment() {
  for (auto it = m_previous.rbegin(); it != m_previous.rend(); ++it) {
    if (it->second) {
      ::setenv(it->first.c_str(), it->second->c_str(), 1);
    } else {
      ::unsetenv(it->first.c_str());
    }
  }
}

IsolatedSettings::IsolatedSettings()
    : m_environment({{"XDG_CONFIG_HOME", m_dir.str()},
                     {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                     {"XDG_RUNTIME_DIR", m_dir.str()}}) {}

void EnsureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "pelorix-tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
  QCoreApplication::setOrganizationName("Pelorix");
  QCoreApplication::setApplicationName("Pelorix");
}

DialogRun RunDialogKeep(ScriptedFrontEnd& ui, JobServices services,
                        const std::vector<std::string>& args) {
  EnsureApplication();
  DialogRun run;
  run.dialog = std::make_unique<CPelorixDlg>(ui, std::move(services));
  run.dialog->m_args = args;
  run.status = run.dialog->DoModal();
  run.dialog->WaitForWorkers(60000);
  return run;
}

int RunDialog(ScriptedFrontEnd& ui, JobServices services, const std::vector<std::string>& args,
              CPelorixDlg** keep) {
  static std::vector<std::unique_ptr<CPelorixDlg>> kept;
  DialogRun run = RunDialogKeep(ui, std::move(services), args);
  if (keep) {
    *keep = run.dialog.get();
    kept.push_back(std::move(run.dialog));
  }
  return run.status;
}

std::string WriteListFile(const TempDir& dir, const std::vector<std::string>& paths) {
  std::string line;
  for (const auto& path : paths) {
    if (!line.empty()) line += '*';
    line += path;
  }
  const std::string listFile = dir / "list.txt";
  WriteFile(listFile, line + "\n");
  return listFile;
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

namespace {

std::string FixturesDir(const std::string& kind) {
  const char* configured = std::getenv("PELORIX_FIXTURES");
  const std::string dir = std::string(configured ? configured : PELORIX_FIXTURES_DEFAULT) + "/" + kind;
  return std::filesystem::is_directory(dir) ? dir : "";
}

}  // namespace

std::string RarFixturesDir() { return FixturesDir("rar"); }

std::string ZipFixturesDir() { return FixturesDir("zip"); }

std::string Rar5FixturesDir() { return FixturesDir("rar5"); }

std::string SavedPasswordInSettings() {
  CBriskRegistry registry(CBriskRegistry::Read);
  registry.SetSection("Settings");
  std::vector<std::uint8_t> stored;
  if (registry.BinaryValue("PWCrypto", stored) != CBriskRegistry::kOk) return "<none>";
  CCrypto crypto;
  crypto.SetPassPhrase(secrets::CipherPassPhrase());
  std::string clear;
  return crypto.DecryptText(stored, clear) ? clear : "<undecryptable>";
}

std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Python3() {
  return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

int RunCommand(const std::string& command, std::string* output) {
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
  const int status = ::pclose(pipe);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
