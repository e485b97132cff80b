// The user's trash, laid out as freedesktop.org desktops share it (the
// folders files/ and info/, a .trashinfo beside each file): a file that is
// about to be replaced goes there instead of being destroyed, so that the
// user can restore it from the file manager.
#pragma once

#include <string>

namespace base {

// Moves the file `name` of the open folder `folder` (whose absolute path is
// `folderPath`) into the trash of its file system: the home trash
// ($XDG_DATA_HOME/Trash) when it is on the same file system, otherwise
// `$topdir/.Trash/$uid` where an administrator made `$topdir/.Trash`, or
// `$topdir/.Trash-$uid`. The trash gets the file under a name of its own
// and an info file with its original path and the time it was deleted.
// Answers false, with errno set and the file where it was, when no trash
// can be used (none can be made, it is on another file system, a folder of
// it is not the user's own).
bool MoveToTrash(int folder, const std::string& folderPath, const std::string& name);

}  // namespace base
