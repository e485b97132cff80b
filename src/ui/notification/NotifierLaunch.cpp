/*
 * Starts the notifier helper as a detached process with the notice as its arguments, and returns
 * without waiting for it to end.
 */
#include "NotifierLaunch.h"

#include <fcntl.h>
#include <spawn.h>

#include <string>
#include <vector>

#include "base/HelperProgram.h"

extern char** environ;

namespace ui {

bool StartNotifier(const dialogs::JobDoneNotice& notice) {
  const std::string helper = base::FindHelperProgram("pelorix-notify");
  if (helper.empty()) return false;
  // The order is the helper's command line: summary, body, kind, path, label.
  std::vector<std::string> args{helper, notice.summary, notice.body,
                                notice.show == dialogs::JobDoneNotice::Show::kItem ? "item" : "folder", notice.path,
                                notice.action};
  // These pointers refer to the strings in args, which must stay unchanged until the spawn is
  // done.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // In a session of its own, holding no terminal nor any output of ours, so
  // that nothing waits for it.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t child = -1;
  // posix_spawn returns an error number rather than setting errno, so 0 is success. The child has
  // copies of the arguments by then, and the locals can go.
  const bool started = ::posix_spawn(&child, helper.c_str(), &actions, &attributes, argv.data(), environ) == 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return started;
}

}  // namespace ui
