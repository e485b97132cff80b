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
  m_plainFd = base::UniqueFd();
  if (m_encrypted) base::SecureWipe(m_block.data(), m_block.size());
}

bool RarDecoder::Append(const void* data, std::size_t size) {
  if (!base::WriteAll(m_plainFd.Get(), data, size)) return false;
  m_written += size;
  return true;
}

bool RarDecoder::StartOnVolume(const std::string& volume, std::uint64_t workBytes,
                               const std::function<void()>& progress) {
  Release();
  m_plainFd = base::UniqueFd(::open(volume.c_str(), O_RDONLY | O_CLOEXEC));
  if (m_plainFd.Get() < 0) return false;
  decoder::DecoderArguments arguments;
  arguments.format = decoder::DecoderFormat::kRar4;
  arguments.cpuSeconds = kCpuFloorSeconds + workBytes / kBytesPerCpuSecond;
  arguments.memoryBytes = decoder::kRar4DecoderMemory;
  return StartDecoder(arguments, progress);
}

bool RarDecoder::BeginPlainArchive(Signature format, bool solid, std::uint64_t packedBytes) {
  Release();
  m_damagedParts.clear();
  m_format = format;
  m_written = 0;
  m_entries = 0;
  m_workBytes = 0;
  m_dictionary = 0;
  m_encrypted = false;
  m_plainFd = base::UniqueFd(packedBytes > m_memoryLimit ? OpenAnonymousFile() : OpenMemoryFile());
  if (m_plainFd.Get() < 0) return false;
  const std::vector<std::uint8_t> start = PlainArchiveStart(format, solid);
  return Append(start.data(), start.size());
}

bool RarDecoder::Add(const SetEntry& entry, RarKeyring* keys, const std::function<void()>& progress,
                     std::uint64_t* offset) {
  PackedDataReader reader(entry, keys);
  std::uint64_t size = reader.TotalSize();
  // Stored data is not padded for the decoder: the entry's size is the data.
  if (entry.header.method == kMethodStored) size = std::min(size, entry.header.unpSize);
  const std::vector<std::uint8_t> header = PlainFileHeader(m_format, entry, size, m_entries++);
  *offset = m_written;
  if (!Append(header.data(), header.size())) return false;
  if (m_block.empty()) m_block.resize(kCopyBlock);
  m_encrypted = m_encrypted || entry.header.Encrypted();
  std::uint64_t left = size;
  while (left > 0) {
    progress();
    std::size_t got = 0;
    if (!reader.Read(m_block.data(), m_block.size(), &got) || got == 0) return false;
    const std::size_t use = static_cast<std::size_t>(std::min<std::uint64_t>(got, left));
    if (!Append(m_block.data(), use)) return false;
    left -= use;
  }
  if (!reader.DamagedParts().empty()) m_damagedParts[*offset] = reader.DamagedParts();
  m_workBytes = SaturatingSum(m_workBytes, SaturatingSum(reader.TotalSize(), entry.header.unpSize));
  m_dictionary = std::max(m_dictionary, PlainDictionarySize(entry.header));
  return true;
}

bool RarDecoder::StartOnPlainArchive(const std::function<void()>& progress) {
  if (m_encrypted) base::SecureWipe(m_block.data(), m_block.size());
  const std::vector<std::uint8_t> end = PlainArchiveEnd(m_format);
  if (!Append(end.data(), end.size())) return false;
  decoder::DecoderArguments arguments;
  arguments.cpuSeconds = kCpuFloorSeconds + m_workBytes / kBytesPerCpuSecond;
  if (m_format == Signature::kRar5) {
    // Room for the largest dictionary of the entries it is given.
    arguments.format = decoder::DecoderFormat::kRar5;
    arguments.memoryBytes = decoder::Rar5DecoderMemory(m_dictionary);
  } else {
    arguments.format = decoder::DecoderFormat::kRar4;
    arguments.memoryBytes = decoder::kRar4DecoderMemory;
  }
  return StartDecoder(arguments, progress);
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

const std::vector<std::string>& RarDecoder::DamagedParts(std::uint64_t offset) const {
  static const std::vector<std::string> none;
  const auto found = m_damagedParts.find(offset);
  return found == m_damagedParts.end() ? none : found->second;
}

bool RarDecoder::StartDecoder(const decoder::DecoderArguments& arguments,
                              const std::function<void()>& progress) {
  const bool started = m_session.Start(m_plainFd.Get(), arguments, progress);
  // The helper keeps its own mapping of the archive.
  m_plainFd = base::UniqueFd();
  return started;
}

bool RarDecoder::Select(std::uint64_t offset, std::uint64_t unpSize) {
  return m_session.Select(offset, unpSize);
}

bool RarDecoder::Read(void* buffer, std::size_t size) { return m_session.Read(buffer, size); }

}  // namespace rar
