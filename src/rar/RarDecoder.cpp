#include "RarDecoder.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <unarr.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "RarPackedData.h"

namespace rar {
namespace {

constexpr std::size_t kCopyBlock = 65536;

// Points standard error at /dev/null for the life of the object.
class StderrSilencer {
 public:
  StderrSilencer() {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    m_saved = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (m_saved >= 0) ::dup2(null, 2);
    ::close(null);
  }
  ~StderrSilencer() {
    if (m_saved < 0) return;
    ::dup2(m_saved, 2);
    ::close(m_saved);
  }
  StderrSilencer(const StderrSilencer&) = delete;
  StderrSilencer& operator=(const StderrSilencer&) = delete;

 private:
  int m_saved = -1;
};

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
void SealHeader(std::vector<std::uint8_t>& header) {
  header[5] = static_cast<std::uint8_t>(header.size());
  header[6] = static_cast<std::uint8_t>(header.size() >> 8);
  const uLong crc = ::crc32(0L, header.data() + 2, static_cast<uInt>(header.size() - 2));
  header[0] = static_cast<std::uint8_t>(crc);
  header[1] = static_cast<std::uint8_t>(crc >> 8);
}

std::vector<std::uint8_t> MainHeader(bool solid) {
  std::vector<std::uint8_t> header{0, 0, 0x73};
  Put16(header, solid ? 0x0008 : 0);
  Put16(header, 0);
  Put16(header, 0);
  Put32(header, 0);
  SealHeader(header);
  return header;
}

// A plain file header for an entry whose data is `packSize` bytes as given.
std::vector<std::uint8_t> FileHeaderFor(const SetEntry& entry, std::uint64_t packSize,
                                        std::size_t index) {
  const FileHeader& source = entry.header;
  const std::string name = "e" + std::to_string(index);
  const bool large = packSize > 0xFFFFFFFFull || source.unpSize > 0xFFFFFFFFull;
  std::uint16_t flags = source.flags & (kFileSolid | kFileDirectoryMask);
  flags |= 0x8000;
  if (large) flags |= kFileLarge;
  std::vector<std::uint8_t> header{0, 0, 0x74};
  Put16(header, flags);
  Put16(header, 0);
  Put32(header, static_cast<std::uint32_t>(packSize));
  Put32(header, static_cast<std::uint32_t>(source.unpSize));
  header.push_back(0);  // MS-DOS host: no host-specific handling in unarr
  Put32(header, entry.crc);
  Put32(header, source.dosTime);
  header.push_back(source.unpVer);
  header.push_back(source.method);
  Put16(header, static_cast<unsigned>(name.size()));
  Put32(header, 0x20);
  if (large) {
    Put32(header, static_cast<std::uint32_t>(packSize >> 32));
    Put32(header, static_cast<std::uint32_t>(source.unpSize >> 32));
  }
  header.insert(header.end(), name.begin(), name.end());
  SealHeader(header);
  return header;
}

int OpenAnonymousFile() {
  const char* configured = std::getenv("TMPDIR");
  const std::string dir = configured && *configured ? configured : "/tmp";
  int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string pattern = dir + "/.pelorix-rar-XXXXXX";
  fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(pattern.c_str());
  return fd;
}

}  // namespace

RarDecoder::~RarDecoder() { Release(); }

void RarDecoder::Release() {
  {
    StderrSilencer quiet;
    if (m_archive) ar_close_archive(m_archive);
    if (m_stream) ar_close(m_stream);
  }
  m_archive = nullptr;
  m_stream = nullptr;
  if (m_mapped) ::munmap(m_mapped, m_tempSize);
  m_mapped = nullptr;
  if (m_tempFd >= 0) ::close(m_tempFd);
  m_tempFd = -1;
  if (m_wipeMemory && !m_memory.empty()) SecureWipe(m_memory.data(), m_memory.size());
  m_memory.clear();
  m_memory.shrink_to_fit();
}

bool RarDecoder::Append(const void* data, std::size_t size) {
  if (m_tempFd < 0) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_memory.insert(m_memory.end(), bytes, bytes + size);
    return true;
  }
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::write(m_tempFd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
    m_tempSize += static_cast<std::uint64_t>(n);
  }
  return true;
}

bool RarDecoder::Prepare(const ScannedSet& set, const std::vector<std::size_t>& indices,
                         Rar3KeyCache* keys, const std::string& password,
                         const std::function<void()>& progress) {
  Release();
  m_offsets.clear();
  m_wipeMemory = false;
  m_tempSize = 0;
  if (indices.empty()) return true;

  bool direct = set.volumes.size() == 1 && set.archiveStart == 0 &&
                !(set.mainFlags & kMainEncryptedHeaders);
  std::uint64_t packed = 0;
  for (std::size_t index : indices) {
    const SetEntry& entry = set.entries[index];
    if (entry.parts.size() != 1 || entry.header.Encrypted()) direct = false;
    for (const EntryPart& part : entry.parts) packed += part.size;
    if (entry.header.Encrypted()) m_wipeMemory = true;
  }

  if (direct) {
    for (std::size_t index : indices) m_offsets[index] = set.entries[index].header.headerOffset;
    StderrSilencer quiet;
    m_stream = ar_open_file(set.volumes.front().c_str());
  } else {
    if (packed > m_memoryLimit) {
      m_tempFd = OpenAnonymousFile();
      if (m_tempFd < 0) return false;
    } else {
      m_memory.reserve(static_cast<std::size_t>(packed) + 1024);
    }
    static const std::uint8_t kMarker[7] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
    const std::vector<std::uint8_t> main = MainHeader(set.Solid());
    std::uint64_t offset = 0;
    if (!Append(kMarker, sizeof kMarker) || !Append(main.data(), main.size())) return false;
    offset += sizeof kMarker + main.size();
    std::vector<std::uint8_t> block(kCopyBlock);
    for (std::size_t index : indices) {
      const SetEntry& entry = set.entries[index];
      PackedDataReader reader(entry, keys, password);
      std::uint64_t size = reader.TotalSize();
      // Stored data is not padded for unarr: the entry's size is the data.
      if (entry.header.method == kMethodStored) size = std::min(size, entry.header.unpSize);
      const std::vector<std::uint8_t> header = FileHeaderFor(entry, size, index);
      m_offsets[index] = offset;
      if (!Append(header.data(), header.size())) return false;
      offset += header.size();
      std::uint64_t left = size;
      while (left > 0) {
        progress();
        std::size_t got = 0;
        if (!reader.Read(block.data(), block.size(), &got) || got == 0) return false;
        const std::size_t use = static_cast<std::size_t>(std::min<std::uint64_t>(got, left));
        if (!Append(block.data(), use)) return false;
        left -= use;
        offset += use;
      }
    }
    if (m_wipeMemory) SecureWipe(block.data(), block.size());
    std::vector<std::uint8_t> end{0, 0, 0x7B};
    Put16(end, 0x4000);
    Put16(end, 0);
    SealHeader(end);
    if (!Append(end.data(), end.size())) return false;

    StderrSilencer quiet;
    if (m_tempFd >= 0) {
      m_mapped = ::mmap(nullptr, m_tempSize, PROT_READ, MAP_PRIVATE, m_tempFd, 0);
      if (m_mapped == MAP_FAILED) {
        m_mapped = nullptr;
        return false;
      }
      m_stream = ar_open_memory(m_mapped, m_tempSize);
    } else {
      m_stream = ar_open_memory(m_memory.data(), m_memory.size());
    }
  }
  if (!m_stream) return false;
  StderrSilencer quiet;
  m_archive = ar_open_rar_archive(m_stream);
  return m_archive != nullptr;
}

bool RarDecoder::Select(std::size_t entryIndex, std::uint64_t unpSize) {
  const auto found = m_offsets.find(entryIndex);
  if (!m_archive || found == m_offsets.end()) return false;
  StderrSilencer quiet;
  if (!ar_parse_entry_at(m_archive, static_cast<off64_t>(found->second))) return false;
  return ar_entry_get_size(m_archive) == unpSize;
}

bool RarDecoder::Read(void* buffer, std::size_t size) {
  StderrSilencer quiet;
  return ar_entry_uncompress(m_archive, buffer, size);
}

}  // namespace rar
