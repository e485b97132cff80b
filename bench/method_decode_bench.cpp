// Decoding speed of our Deflate64 inflater against `7z t` on the same
// archive: a tar of /usr/include packed by 7z with Deflate64. Ours decodes
// the entry's packed data from memory on one thread; 7z tests the archive
// with one thread. Each is run three times and the best run counts. CPU
// time is printed beside wall time because other work on a shared machine
// inflates the latter.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/ByteOrder.h"
#include "format/zip/methods/MethodDecoder.h"

namespace {

class MemorySource final : public zipformat::PackedSource {
 public:
  explicit MemorySource(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  std::size_t Read(std::uint8_t* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, bytes_.size() - offset_);
    std::memcpy(buffer, bytes_.data() + offset_, count);
    offset_ += count;
    return count;
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t offset_ = 0;
};

int Run(const std::string& command) {
  const int status = std::system(command.c_str());
  if (status != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
  return status;
}

struct Timing {
  double wall = 1e9;
  double cpu = 1e9;
};

template <typename Work>
Timing BestOfThree(Work work) {
  Timing best;
  for (int run = 0; run < 3; ++run) {
    const std::clock_t cpuStart = std::clock();
    const auto wallStart = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    best.wall = std::min(best.wall, wall.count());
    best.cpu = std::min(best.cpu, static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
  }
  return best;
}

}  // namespace

int main() {
  char folder[] = "/tmp/pelorix-method-bench-XXXXXX";
  if (!::mkdtemp(folder)) return 1;
  const std::string dir = folder;
  if (Run("tar cf " + dir + "/data.tar -C /usr include 2>/dev/null; cd " + dir +
          " && 7z a -bd -tzip -mm=Deflate64 -mx=5 data.zip data.tar >/dev/null") != 0) {
    return 1;
  }
  std::ifstream in(dir + "/data.zip", std::ios::binary);
  const std::vector<std::uint8_t> archive((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The one entry's local header at the start carries its sizes.
  zipformat::MethodParameters entry;
  entry.method = base::LoadLittleEndian16(archive.data() + 8);
  entry.packedSize = base::LoadLittleEndian(archive.data() + 18);
  entry.unpackedSize = base::LoadLittleEndian(archive.data() + 22);
  const std::size_t data =
      30 + base::LoadLittleEndian16(archive.data() + 26) + base::LoadLittleEndian16(archive.data() + 28);
  const std::vector<std::uint8_t> packed(archive.begin() + static_cast<std::ptrdiff_t>(data),
                                         archive.begin() + static_cast<std::ptrdiff_t>(data + entry.packedSize));

  std::uint64_t decoded = 0;
  const Timing ours = BestOfThree([&] {
    MemorySource source(packed);
    auto decoder = zipformat::MakeMethodDecoder(entry, source);
    std::vector<std::uint8_t> buffer(65536);
    decoded = 0;
    while (const std::size_t got = decoder->Read(buffer.data(), buffer.size())) decoded += got;
  });
  if (decoded != entry.unpackedSize) {
    std::fprintf(stderr, "decoded %llu bytes of %llu\n", static_cast<unsigned long long>(decoded),
                 static_cast<unsigned long long>(entry.unpackedSize));
    return 1;
  }
  const Timing peer = BestOfThree([&] { Run("7z t -bd -mmt=1 " + dir + "/data.zip >/dev/null"); });
  Run("rm -rf " + dir);

  const double megabytes = static_cast<double>(entry.unpackedSize) / 1e6;
  std::printf("Deflate64, %.1f MB (%.1f MB packed)\n", megabytes, static_cast<double>(entry.packedSize) / 1e6);
  std::printf("  ours:  %.3f s wall, %.3f s CPU, %.0f MB/s\n", ours.wall, ours.cpu, megabytes / ours.wall);
  std::printf("  7z t:  %.3f s wall, %.0f MB/s (reads the archive and checks the CRC too)\n", peer.wall,
              megabytes / peer.wall);
  std::printf("  ours / 7z t: %.2f\n", ours.wall / peer.wall);
  return 0;
}
