// Text rules on "/"-separated paths: extensions, folder and name parts, RAR
// volume names, the folder an archive unpacks into, and folder creation.
#pragma once

#include <string>

bool IsFolder(const std::string& path);
std::string GetExtension(const std::string& path);
// The text before the last "/" ("/" for an item directly below the root).
std::string GetFolderPart(const std::string& path);
std::string GetNamePart(const std::string& path);
std::string SeparatorFor(const std::string& text);
std::string RemoveExtension(const std::string& path);
bool IsRarVolumePart(const std::string& name);
// The folder an archive unpacks into: its path without the extension of its
// file name (and a volume's part number); "<path> (extracted)" for a name
// without extension.
std::string GetArchiveFolderName(const std::string& archivePath);
bool CreateFolderPath(const std::string& folder);
