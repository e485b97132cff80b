#include "ArchiveBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "base/FileErrorText.h"
#include "base/JobError.h"
#include "base/Translation.h"

namespace zipformat {
namespace {

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The number that a piece's digits give, held at a bound no set reaches.
std::uint64_t PieceNumber(const std::string& digits) {
  constexpr std::uint64_t kBound = std::uint64_t{1} << 40;
  std::uint64_t number = 0;
  for (const char digit : digits) number = std::min(kBound, number * 10 + static_cast<std::uint64_t>(digit - '0'));
  return number;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "7" as "07": zip numbers its parts with at least two digits.
std::string Number(std::uint32_t number, std::size_t width) {
  std::string digits = std::to_string(number);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

[[noreturn]] void ThrowFileError(const std::string& path, int error) {
  throw JobError(JobError::Code::kFileError, base::FileErrorText(path, error), error);
}

[[noreturn]] void ThrowMissing(const std::string& path) {
  throw JobError(JobError::Code::kFileError, base::FormatText(base::Tr("ZipArchive", "Cannot find volume %1"), {path}),
                 ENOENT);
}

}  // namespace

ArchiveBytes::ArchiveBytes(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  const std::string extension = hasExtension ? path.substr(dot + 1) : std::string();
  std::string lower = extension;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  m_base = hasExtension ? path.substr(0, dot) : path;
  m_upperCase = !extension.empty() && std::isupper(static_cast<unsigned char>(extension[0]));
  const char disk = m_upperCase ? 'Z' : 'z';

  const bool diskPart = lower.size() >= 3 && lower[0] == 'z' && AllDigits(lower.substr(1));
  if (diskPart || (lower == "zip" && Exists(m_base + "." + disk + "01"))) {
    // A zip -s set: the numbered parts, then the .zip that ends it.
    m_partsAreDisks = true;
    for (std::uint32_t number = 1;; ++number) {
      const std::string part = m_base + "." + disk + Number(number, 2);
      if (!Exists(part)) break;
      Add(part);
    }
    const std::string last = m_base + (m_upperCase ? ".ZIP" : ".zip");
    if (!Exists(last)) ThrowMissing(last);
    Add(last);
    return;
  }
  if (lower.size() >= 3 && AllDigits(lower)) {
    // A cut archive: NAME.001, NAME.002, ... from the first on, up to the
    // first missing piece, which is named when the chosen piece or the one
    // after it is there.
    const std::uint64_t chosen = PieceNumber(lower);
    for (std::uint32_t number = 1;; ++number) {
      const std::string part = m_base + "." + Number(number, extension.size());
      if (!Exists(part)) {
        if (number == 1 || chosen > number || Exists(m_base + "." + Number(number + 1, extension.size()))) {
          ThrowMissing(part);
        }
        break;
      }
      Add(part);
    }
    return;
  }
  m_base.clear();
  Add(path);
}

void ArchiveBytes::Add(const std::string& path) {
  Part part;
  part.path = path;
  part.fd = base::UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (part.fd.Get() < 0 || ::fstat(part.fd.Get(), &info) != 0) ThrowFileError(path, errno);
  if (S_ISDIR(info.st_mode)) ThrowFileError(path, EISDIR);
  ::posix_fadvise(part.fd.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
  part.start = m_size;
  part.size = static_cast<std::uint64_t>(info.st_size);
  m_size += part.size;
  m_parts.push_back(std::move(part));
}

std::string ArchiveBytes::DiskPath(std::uint32_t disk, std::uint32_t lastDisk) const {
  if (disk == lastDisk || m_base.empty()) return m_parts.back().path;
  return m_base + "." + (m_upperCase ? 'Z' : 'z') + Number(disk + 1, 2);
}

std::size_t ArchiveBytes::ReadFromPart(std::uint64_t offset, void* buffer, std::size_t size) const {
  std::size_t part = m_parts.size() - 1;
  while (part > 0 && m_parts[part].start > offset) --part;
  const Part& holder = m_parts[part];
  const std::uint64_t within = offset - holder.start;
  if (within >= holder.size) return 0;
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, holder.size - within));
  std::size_t done = 0;
  while (done < wanted) {
    const ssize_t got = ::pread(holder.fd.Get(), static_cast<char*>(buffer) + done, wanted - done,
                                static_cast<off_t>(within + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ThrowFileError(holder.path, errno);
    }
    if (got == 0) break;  // the file shrank
    done += static_cast<std::size_t>(got);
  }
  return done;
}

std::size_t ArchiveBytes::ReadSome(std::uint64_t offset, void* buffer, std::size_t size) const {
  std::size_t done = 0;
  while (done < size && offset + done < m_size) {
    const std::size_t got = ReadFromPart(offset + done, static_cast<char*>(buffer) + done, size - done);
    if (got == 0) break;
    done += got;
  }
  return done;
}

bool ArchiveBytes::Read(std::uint64_t offset, void* buffer, std::size_t size) const {
  if (offset > m_size || size > m_size - offset) return false;
  return ReadSome(offset, buffer, size) == size;
}

}  // namespace zipformat
