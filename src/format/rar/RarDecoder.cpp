#include "RarDecoder.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "PlainArchive.h"
#include "RarPackedData.h"
#include "base/WriteAll.h"

namespace rar {
namespace {

constexpr std::size_t kCopyBlock = 65536;
// CPU time the decoder may use: far more than the slowest valid stream needs
// (a floor, then one second per MiB packed or unpacked), so that only a
// stream that makes it spin is stopped.
constexpr std::uint64_t kCpuFloorSeconds = 10;
constexpr std::uint64_t kBytesPerCpuSecond = 1ull << 20;

// Sizes from headers may be anything.
std::uint64_t SaturatingSum(std::uint64_t a, std::uint64_t b) {
  return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

int OpenMemoryFile() { return ::memfd_create("pelorix-rar", MFD_CLOEXEC); }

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
  m_session.Stop();
  if (m_plainFd >= 0) ::close(m_plainFd);
  m_plainFd = -1;
}

bool RarDecoder::Append(const void* data, std::size_t size) {
  return base::WriteAll(m_plainFd, data, size);
}

bool RarDecoder::Prepare(const ScannedSet& set, const std::vector<std::size_t>& indices,
                         RarKeyring* keys, const std::function<void()>& progress) {
  Release();
  m_offsets.clear();
  m_damagedParts.clear();
  if (indices.empty()) return true;

  // A plain RAR 4 archive of one volume is read as it is; anything else is
  // rewritten, RAR 5 archives always, so that the decoder sees none of
  // their service records.
  bool direct = set.signature == Signature::kRar4 && set.volumes.size() == 1 &&
                set.archiveStart == 0 && !(set.mainFlags & kMainEncryptedHeaders);
  bool encrypted = false;
  std::uint64_t packed = 0;
  std::uint64_t unpacked = 0;
  for (std::size_t index : indices) {
    const SetEntry& entry = set.entries[index];
    if (entry.parts.size() != 1 || entry.header.Encrypted()) direct = false;
    for (const EntryPart& part : entry.parts) packed = SaturatingSum(packed, part.size);
    unpacked = SaturatingSum(unpacked, entry.header.unpSize);
    encrypted = encrypted || entry.header.Encrypted();
  }

  if (direct) {
    for (std::size_t index : indices) m_offsets[index] = set.entries[index].header.headerOffset;
    m_plainFd = ::open(set.volumes.front().c_str(), O_RDONLY | O_CLOEXEC);
    if (m_plainFd < 0) return false;
  } else {
    m_plainFd = packed > m_memoryLimit ? OpenAnonymousFile() : OpenMemoryFile();
    if (m_plainFd < 0) return false;
    const std::vector<std::uint8_t> start = PlainArchiveStart(set.signature, set.Solid());
    if (!Append(start.data(), start.size())) return false;
    std::uint64_t offset = start.size();
    std::vector<std::uint8_t> block(kCopyBlock);
    for (std::size_t index : indices) {
      const SetEntry& entry = set.entries[index];
      PackedDataReader reader(entry, keys);
      std::uint64_t size = reader.TotalSize();
      // Stored data is not padded for the decoder: the entry's size is the data.
      if (entry.header.method == kMethodStored) size = std::min(size, entry.header.unpSize);
      const std::vector<std::uint8_t> header = PlainFileHeader(set.signature, entry, size, index);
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
      if (!reader.DamagedParts().empty()) m_damagedParts[index] = reader.DamagedParts();
    }
    if (encrypted) base::SecureWipe(block.data(), block.size());
    const std::vector<std::uint8_t> end = PlainArchiveEnd(set.signature);
    if (!Append(end.data(), end.size())) return false;
  }
  return StartDecoder(set, indices, SaturatingSum(packed, unpacked), progress);
}

std::uint64_t RarDecoder::MemoryForDecoders() {
  struct sysinfo machine {};
  std::uint64_t memory = UINT64_MAX;
  if (::sysinfo(&machine) == 0) {
    memory = (static_cast<std::uint64_t>(machine.totalram) + machine.totalswap) * machine.mem_unit;
  }
  // The helper cannot raise its address space past this process's limit.
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_max != RLIM_INFINITY) {
    memory = std::min<std::uint64_t>(memory, limit.rlim_max);
  }
  return memory;
}

const std::vector<std::string>& RarDecoder::DamagedParts(std::size_t entryIndex) const {
  static const std::vector<std::string> none;
  const auto found = m_damagedParts.find(entryIndex);
  return found == m_damagedParts.end() ? none : found->second;
}

bool RarDecoder::StartDecoder(const ScannedSet& set, const std::vector<std::size_t>& indices,
                              std::uint64_t workBytes, const std::function<void()>& progress) {
  decoder::DecoderArguments arguments;
  arguments.cpuSeconds = kCpuFloorSeconds + workBytes / kBytesPerCpuSecond;
  if (set.signature == Signature::kRar5) {
    // Room for the largest dictionary of the entries it is given.
    std::uint64_t dictionary = 0;
    for (std::size_t index : indices) {
      dictionary = std::max(dictionary, set.entries[index].header.dictionarySize);
    }
    arguments.format = decoder::DecoderFormat::kRar5;
    arguments.memoryBytes = decoder::Rar5DecoderMemory(dictionary);
  } else {
    arguments.format = decoder::DecoderFormat::kRar4;
    arguments.memoryBytes = decoder::kRar4DecoderMemory;
  }
  const bool started = m_session.Start(m_plainFd, arguments, progress);
  // The helper keeps its own mapping of the archive.
  ::close(m_plainFd);
  m_plainFd = -1;
  return started;
}

bool RarDecoder::Select(std::size_t entryIndex, std::uint64_t unpSize) {
  const auto found = m_offsets.find(entryIndex);
  if (found == m_offsets.end()) return false;
  return m_session.Select(found->second, unpSize);
}

bool RarDecoder::Read(void* buffer, std::size_t size) { return m_session.Read(buffer, size); }

}  // namespace rar
