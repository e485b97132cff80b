#include "ZipSignature.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CentralDirectory.h"
#include "ZipRecords.h"
#include "base/ByteOrder.h"
#include "base/UniqueFd.h"

namespace zipformat {
namespace {

using namespace zip_records;

// The mark `zip -s` writes at the start of a split archive's first part.
constexpr std::uint32_t kSplitMark = kDataDescriptor;  // the same four bytes

class File {
 public:
  explicit File(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat info {};
    if (m_fd.Get() >= 0 && ::fstat(m_fd.Get(), &info) == 0 && S_ISREG(info.st_mode)) {
      m_size = static_cast<std::uint64_t>(info.st_size);
    }
  }
  std::uint64_t Size() const { return m_size; }
  bool Read(std::uint64_t at, std::size_t size, std::vector<std::uint8_t>& bytes) const {
    bytes.resize(size);
    if (at > m_size || size > m_size - at) return false;
    return ::pread(m_fd.Get(), bytes.data(), size, static_cast<off_t>(at)) == static_cast<ssize_t>(size);
  }
  bool HasSignature(std::uint64_t at, std::uint32_t signature) const {
    std::vector<std::uint8_t> word;
    return Read(at, 4, word) && base::LoadLittleEndian(word.data()) == signature;
  }

 private:
  base::UniqueFd m_fd;
  std::uint64_t m_size = 0;
};

bool StartsLikeZip(const File& file) {
  return file.HasSignature(0, kLocalHeader) || file.HasSignature(0, kSplitMark) ||
         file.HasSignature(0, kEndOfCentralDirectory);
}

}  // namespace

bool LooksLikeZip(const std::string& path) {
  const File file(path);
  if (StartsLikeZip(file)) return true;
  const auto end = FindDirectoryEnd(
      file.Size(), [&file](std::uint64_t at, std::size_t size, std::vector<std::uint8_t>& bytes) {
        return file.Read(at, size, bytes);
      });
  if (!end) return false;
  // The last part of a split archive holds records of other disks.
  if (end->entryCount == 0 || end->thisDisk != 0) return true;
  return file.HasSignature(end->start, kCentralHeader) ||
         (end->size <= end->recordOffset && file.HasSignature(end->recordOffset - end->size, kCentralHeader));
}

}  // namespace zipformat
