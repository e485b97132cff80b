// libFuzzer target for the RAR archive layer: signature search, the block
// parsers of RAR 4 and RAR 5 (extra records included), set walk and listing,
// header decryption, name decoding and volume names, on arbitrary bytes.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "format/rar/RarCrypto.h"
#include "format/rar/RarNames.h"
#include "format/rar/RarSet.h"
#include "format/rar/RarVolume.h"
#include "format/rar/RarVolumeNames.h"

namespace {

const std::string& ArchivePath() {
  static const std::string path = [] {
    char folder[] = "/tmp/pelorix-fuzz-XXXXXX";
    if (!::mkdtemp(folder)) std::abort();
    return std::string(folder) + "/input.part1.rar";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = ArchivePath();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  rar::RarVolume volume;
  if (volume.Open(path) && volume.Identify() != rar::Signature::kNone) volume.IsFirstVolume(nullptr);

  // Every item of the set, without and (for encrypted headers) with a
  // password: one password, whose keys are derived once per salt (and
  // iteration count), keeps the derivation cost (slow by design) out of
  // most runs, since salts come from the input.
  std::uint64_t total = 0;
  const auto readAll = [&](rar::RarKeyring* keys) {
    rar::SetReader reader(path, keys, [] {});
    rar::SetItem item;
    while (reader.Next(item)) total += item.entry.header.unpSize;
    return reader.Start().mainFlags;
  };
  if (readAll(nullptr) & rar::kMainEncryptedHeaders) {
    static rar::RarKeyring keys("fuzz");
    readAll(&keys);
  }

  if (size > 0) {
    rar::DecodeEntryName(data + 1, size - 1, data[0] & 3, (data[0] & 4) != 0);
    const std::string name(reinterpret_cast<const char*>(data), size);
    std::size_t cut = 0;
    rar::FirstVolumeName(name, (data[0] & 1) != 0, &cut);
    rar::NextVolumeName(name, (data[0] & 1) != 0);
  }
  static volatile std::uint64_t listed = 0;
  listed = listed + total;
  return 0;
}
