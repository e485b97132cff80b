#include "PrivateSecretService.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

using testing_support::RunCommand;
using testing_support::ShellQuote;

namespace {

constexpr const char* kKeyringPassword = "keyring test password";

// Starts a program with the environment given on top of ours and `input`
// on its standard input; its output goes to `log`.
pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const std::string& input, const std::string& log) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);
    ::dup2(pipeFds[0], STDIN_FILENO);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    for (const std::string& word : environment) ::putenv(const_cast<char*>(word.c_str()));
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeFds[0]);
  if (!input.empty()) {
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], input.data(), input.size());
  }
  ::close(pipeFds[1]);
  return child;
}

}  // namespace

PrivateSecretService::PrivateSecretService() {
  const std::string runtime = m_dir / "run";
  std::filesystem::create_directories(runtime);
  ::chmod(runtime.c_str(), 0700);
  if (address().empty()) {
    m_failure = "dbus-daemon did not start";
    return;
  }
  m_keyring = Start({"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"},
                    {"DBUS_SESSION_BUS_ADDRESS=" + address(), "HOME=" + m_dir / "home",
                     "XDG_DATA_HOME=" + m_dir / "data", "XDG_RUNTIME_DIR=" + runtime},
                    kKeyringPassword, m_dir / "keyring.log");
  if (!WaitForService()) m_failure = "gnome-keyring-daemon did not take its name on the bus";
}

PrivateSecretService::~PrivateSecretService() {
  if (m_frozen && m_keyring > 0) ::kill(m_keyring, SIGCONT);
  testing_support::EndProcess(m_keyring);
}

void PrivateSecretService::Freeze() {
  if (m_keyring <= 0) return;
  ::kill(m_keyring, SIGSTOP);
  m_frozen = true;
}

bool PrivateSecretService::WaitForService() {
  const std::string script = R"(
import sys, time, dbus
bus = dbus.bus.BusConnection(sys.argv[1])
give_up = time.monotonic() + 30
while time.monotonic() < give_up:
    if bus.name_has_owner('org.freedesktop.secrets'):
        sys.exit(0)
    time.sleep(0.05)
sys.exit(1)
)";
  testing_support::WriteFile(m_dir / "wait.py", script);
  return RunCommand(testing_support::Python3() + " " + ShellQuote(m_dir / "wait.py") + " " + ShellQuote(address())) == 0;
}

std::vector<PrivateSecretService::Item> PrivateSecretService::Items() const {
  // One line per item: label, attributes as key=value, secret; tab-separated
  // and hex-encoded, so that no text can break the format.
  const std::string script = R"(
import sys, dbus
bus = dbus.bus.BusConnection(sys.argv[1])
name = 'org.freedesktop.secrets'
service = dbus.Interface(bus.get_object(name, '/org/freedesktop/secrets'), 'org.freedesktop.Secret.Service')
_, session = service.OpenSession('plain', dbus.String('', variant_level=1))
unlocked, locked = service.SearchItems({})
for path in list(unlocked) + list(locked):
    item = bus.get_object(name, path)
    properties = dbus.Interface(item, 'org.freedesktop.DBus.Properties')
    label = str(properties.Get('org.freedesktop.Secret.Item', 'Label'))
    attributes = properties.Get('org.freedesktop.Secret.Item', 'Attributes')
    secret = bytes(dbus.Interface(item, 'org.freedesktop.Secret.Item').GetSecret(session)[2])
    fields = [label.encode().hex(), secret.hex()]
    fields += [(str(k) + '=' + str(v)).encode().hex() for k, v in sorted(attributes.items())]
    print('\t'.join(fields))
)";
  testing_support::WriteFile(m_dir / "items.py", script);
  std::string output;
  RunCommand(testing_support::Python3() + " " + ShellQuote(m_dir / "items.py") + " " + ShellQuote(address()),
             &output);
  const auto unhex = [](const std::string& hex) {
    std::string text;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
      text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return text;
  };
  std::vector<Item> items;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::vector<std::string> parts;
    for (std::string field; std::getline(fields, field, '\t');) parts.push_back(unhex(field));
    if (parts.size() < 2) continue;
    Item item{parts[0], {}, parts[1]};
    for (std::size_t i = 2; i < parts.size(); ++i) {
      const std::size_t equals = parts[i].find('=');
      item.attributes[parts[i].substr(0, equals)] = parts[i].substr(equals + 1);
    }
    items.push_back(item);
  }
  return items;
}
