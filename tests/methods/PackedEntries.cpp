#include "PackedEntries.h"

#include <gtest/gtest.h>

#include "TestHarness.h"
#include "base/ByteOrder.h"

namespace methods_test {

std::vector<PackedEntry> ReadPackedEntries(const std::string& archivePath) {
  const std::string text = testing_support::ReadFile(archivePath);
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  std::vector<PackedEntry> entries;
  const auto at = [&](std::size_t offset, std::size_t length) {
    return offset + length <= bytes.size();
  };
  // The end record: the last "PK\5\6" (the test archives carry no comment
  // that could hold one).
  std::size_t end = bytes.size() >= 22 ? bytes.size() - 22 : 0;
  while (end > 0 && base::LoadLittleEndian(bytes.data() + end) != 0x06054b50) --end;
  if (!at(end, 22) || base::LoadLittleEndian(bytes.data() + end) != 0x06054b50) {
    ADD_FAILURE() << archivePath << ": no end record";
    return entries;
  }
  const std::uint16_t count = base::LoadLittleEndian16(bytes.data() + end + 10);
  std::size_t central = base::LoadLittleEndian(bytes.data() + end + 16);
  for (std::uint16_t index = 0; index < count; ++index) {
    const std::uint8_t* record = bytes.data() + central;
    if (!at(central, 46) || base::LoadLittleEndian(record) != 0x02014b50) {
      ADD_FAILURE() << archivePath << ": central record " << index << " is not where it should be";
      return entries;
    }
    PackedEntry entry;
    entry.parameters.flags = base::LoadLittleEndian16(record + 8);
    entry.parameters.method = base::LoadLittleEndian16(record + 10);
    entry.crc = base::LoadLittleEndian(record + 16);
    entry.parameters.packedSize = base::LoadLittleEndian(record + 20);
    entry.parameters.unpackedSize = base::LoadLittleEndian(record + 24);
    const std::size_t nameLength = base::LoadLittleEndian16(record + 28);
    const std::size_t extraLength = base::LoadLittleEndian16(record + 30);
    const std::size_t commentLength = base::LoadLittleEndian16(record + 32);
    const std::size_t local = base::LoadLittleEndian(record + 42);
    entry.name.assign(reinterpret_cast<const char*>(record + 46), nameLength);
    central += 46 + nameLength + extraLength + commentLength;

    if (!at(local, 30) || base::LoadLittleEndian(bytes.data() + local) != 0x04034b50) {
      ADD_FAILURE() << archivePath << ": no local header for " << entry.name;
      return entries;
    }
    const std::size_t data = local + 30 + base::LoadLittleEndian16(bytes.data() + local + 26) +
                             base::LoadLittleEndian16(bytes.data() + local + 28);
    if (!at(data, entry.parameters.packedSize)) {
      ADD_FAILURE() << archivePath << ": the data of " << entry.name << " run past the end";
      return entries;
    }
    entry.packed.assign(bytes.begin() + static_cast<std::ptrdiff_t>(data),
                        bytes.begin() + static_cast<std::ptrdiff_t>(data + entry.parameters.packedSize));
    entries.push_back(std::move(entry));
  }
  return entries;
}

PackedEntry ReadPackedEntry(const std::string& archivePath, const std::string& name) {
  for (PackedEntry& entry : ReadPackedEntries(archivePath)) {
    if (entry.name == name) return std::move(entry);
  }
  ADD_FAILURE() << archivePath << " has no entry " << name;
  return {};
}

}  // namespace methods_test
