#include "TestEncoders.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <numeric>
#include <queue>
#include <unordered_map>

#include "base/ByteOrder.h"

namespace methods_test {
namespace {

// Bits least significant first, as the ZIP methods send them.
class BitWriter {
 public:
  void Put(std::uint32_t value, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
      if (used_ == 0) out_.push_back(0);
      out_.back() |= static_cast<std::uint8_t>(((value >> i) & 1) << used_);
      used_ = (used_ + 1) % 8;
    }
  }
  // A prefix code's bits, its most significant first.
  void PutCode(std::uint32_t code, unsigned length) {
    for (unsigned i = length; i-- > 0;) Put((code >> i) & 1, 1);
  }
  Bytes Finish() { return std::move(out_); }

 private:
  Bytes out_;
  unsigned used_ = 0;
};

// The longest earlier match at each position, by hash chains of 3 bytes.
class MatchFinder {
 public:
  MatchFinder(const Bytes& data, std::size_t window) : data_(data), window_(window), previous_(data.size(), kNone) {}

  // The longest match of at least `shortest` bytes (length 0 if none) at
  // `at`, no longer than `longest`; then records `at` and the positions up
  // to `through`.
  std::pair<std::size_t, std::size_t> Find(std::size_t at, std::size_t shortest, std::size_t longest) {
    std::size_t bestLength = 0;
    std::size_t bestDistance = 0;
    longest = std::min(longest, data_.size() - at);
    if (longest >= 3) {
      int tries = 64;
      for (std::size_t candidate = heads_[Hash(at)]; candidate != kNone && tries-- > 0;
           candidate = previous_[candidate]) {
        if (at - candidate > window_) break;
        std::size_t length = 0;
        while (length < longest && data_[candidate + length] == data_[at + length]) ++length;
        if (length > bestLength) {
          bestLength = length;
          bestDistance = at - candidate;
          if (length == longest) break;
        }
      }
    }
    return bestLength >= shortest ? std::pair{bestLength, bestDistance} : std::pair<std::size_t, std::size_t>{0, 0};
  }

  void Record(std::size_t from, std::size_t to) {
    for (std::size_t at = from; at < to; ++at) {
      if (at + 3 > data_.size()) continue;
      const std::uint32_t hash = Hash(at);
      previous_[at] = heads_[hash];
      heads_[hash] = at;
    }
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::uint32_t Hash(std::size_t at) const {
    return ((data_[at] << 10) ^ (data_[at + 1] << 5) ^ data_[at + 2]) & 0x7fff;
  }
  const Bytes& data_;
  std::size_t window_;
  std::vector<std::size_t> previous_;
  std::array<std::size_t, 0x8000> heads_ = [] {
    std::array<std::size_t, 0x8000> heads;
    heads.fill(kNone);
    return heads;
  }();
};

// Code lengths of a prefix code for the counts, none longer than
// `longest`, every symbol given a code.
std::vector<std::uint8_t> CodeLengths(std::vector<std::uint64_t> counts, unsigned longest) {
  for (;;) {
    using Node = std::pair<std::uint64_t, int>;
    std::priority_queue<Node, std::vector<Node>, std::greater<>> queue;
    std::vector<int> parent(counts.size() * 2, -1);
    for (std::size_t i = 0; i < counts.size(); ++i) queue.push({counts[i] + 1, static_cast<int>(i)});
    int next = static_cast<int>(counts.size());
    while (queue.size() > 1) {
      const Node a = queue.top();
      queue.pop();
      const Node b = queue.top();
      queue.pop();
      parent[a.second] = parent[b.second] = next;
      queue.push({a.first + b.first, next++});
    }
    std::vector<std::uint8_t> lengths(counts.size());
    unsigned deepest = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
      unsigned depth = 0;
      for (int at = static_cast<int>(i); parent[at] != -1; at = parent[at]) ++depth;
      lengths[i] = static_cast<std::uint8_t>(depth);
      deepest = std::max(deepest, depth);
    }
    if (deepest <= longest) return lengths;
    for (auto& count : counts) count /= 2;
  }
}

// The canonical codes of the lengths (shorter first, then by symbol).
std::vector<std::uint32_t> CanonicalCodes(const std::vector<std::uint8_t>& lengths) {
  std::vector<std::uint32_t> codes(lengths.size());
  std::uint32_t code = 0;
  for (unsigned length = 1; length <= 16; ++length) {
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
      if (lengths[symbol] == length) codes[symbol] = code++;
    }
    code <<= 1;
  }
  return codes;
}

}  // namespace

Bytes ShrinkEncode(const Bytes& data, unsigned clearEvery) {
  constexpr unsigned kCodes = 8192;
  constexpr unsigned kFirstFree = 257;
  BitWriter out;
  unsigned width = 9;
  // The strings as (prefix code, byte) pairs, and how many used codes name
  // each code as their prefix.
  std::unordered_map<std::uint32_t, unsigned> table;
  std::vector<unsigned> prefixOf(kCodes), byteOf(kCodes), children(kCodes);
  std::vector<bool> used(kCodes, false);
  unsigned nextFree = kFirstFree;
  const auto key = [](unsigned prefix, unsigned byte) { return (prefix << 8) | byte; };
  const auto emit = [&](unsigned code) {
    while (code >= (1u << width)) {
      out.Put(256, width);
      out.Put(1, width);
      ++width;
    }
    out.Put(code, width);
  };
  const auto clearLeaves = [&] {
    std::vector<unsigned> leaves;
    for (unsigned code = kFirstFree; code < kCodes; ++code) {
      if (used[code] && children[code] == 0) leaves.push_back(code);
    }
    for (const unsigned code : leaves) {
      used[code] = false;
      --children[prefixOf[code]];
      table.erase(key(prefixOf[code], byteOf[code]));
    }
    nextFree = kFirstFree;
    while (nextFree < kCodes && used[nextFree]) ++nextFree;
  };
  if (data.empty()) return out.Finish();
  unsigned current = data[0];
  unsigned emitted = 0;
  for (std::size_t at = 1; at < data.size(); ++at) {
    if (const auto found = table.find(key(current, data[at])); found != table.end()) {
      current = found->second;
      continue;
    }
    emit(current);
    ++emitted;
    // The tree is cleared when it is full, or on request; the new code is
    // added after the clearing, as decoders take it.
    if (nextFree == kCodes || (clearEvery != 0 && emitted % clearEvery == 0)) {
      out.Put(256, width);
      out.Put(2, width);
      clearLeaves();
    }
    if (nextFree < kCodes) {
      const unsigned code = nextFree;
      table[key(current, data[at])] = code;
      prefixOf[code] = current;
      byteOf[code] = data[at];
      used[code] = true;
      ++children[current];
      while (nextFree < kCodes && used[nextFree]) ++nextFree;
    }
    current = data[at];
  }
  emit(current);
  return out.Finish();
}

Bytes ImplodeEncode(const Bytes& data, bool bigWindow, bool literalTree, std::uint16_t* flags) {
  *flags = static_cast<std::uint16_t>((bigWindow ? 0x02 : 0) | (literalTree ? 0x04 : 0));
  const unsigned lowBits = bigWindow ? 7 : 6;
  const std::size_t shortest = literalTree ? 3 : 2;
  const std::size_t longest = shortest + 63 + 255;
  struct Symbol {
    std::size_t length;  // 0: a literal
    std::size_t distanceOrByte;
  };
  std::vector<Symbol> symbols;
  // The data follow a window of zeros, which copies may reach into.
  const std::size_t window = bigWindow ? 8192 : 4096;
  Bytes padded(window, 0);
  padded.insert(padded.end(), data.begin(), data.end());
  MatchFinder finder(padded, window);
  finder.Record(0, window);
  for (std::size_t at = window; at < padded.size();) {
    const auto [length, distance] = finder.Find(at, shortest, longest);
    if (length == 0) {
      symbols.push_back({0, padded[at]});
      finder.Record(at, at + 1);
      ++at;
    } else {
      symbols.push_back({length, distance});
      finder.Record(at, at + length);
      at += length;
    }
  }
  std::vector<std::uint64_t> literalCounts(256), lengthCounts(64), distanceCounts(64);
  for (const Symbol& symbol : symbols) {
    if (symbol.length == 0) {
      ++literalCounts[symbol.distanceOrByte];
    } else {
      ++lengthCounts[std::min<std::size_t>(symbol.length - shortest, 63)];
      ++distanceCounts[(symbol.distanceOrByte - 1) >> lowBits];
    }
  }
  BitWriter out;
  const auto writeTree = [&](const std::vector<std::uint8_t>& lengths) {
    std::vector<std::uint8_t> runs;
    for (std::size_t at = 0; at < lengths.size();) {
      std::size_t count = 1;
      while (count < 16 && at + count < lengths.size() && lengths[at + count] == lengths[at]) ++count;
      runs.push_back(static_cast<std::uint8_t>(((count - 1) << 4) | (lengths[at] - 1)));
      at += count;
    }
    out.Put(static_cast<std::uint32_t>(runs.size() - 1), 8);
    for (const std::uint8_t run : runs) out.Put(run, 8);
  };
  // The trees' codes go out inverted.
  const auto putInverted = [&](const std::vector<std::uint8_t>& lengths, const std::vector<std::uint32_t>& codes,
                               std::size_t symbol) {
    out.PutCode(~codes[symbol] & ((1u << lengths[symbol]) - 1), lengths[symbol]);
  };
  const std::vector<std::uint8_t> literalLengths = CodeLengths(literalCounts, 16);
  const std::vector<std::uint8_t> lengthLengths = CodeLengths(lengthCounts, 16);
  const std::vector<std::uint8_t> distanceLengths = CodeLengths(distanceCounts, 16);
  if (literalTree) writeTree(literalLengths);
  writeTree(lengthLengths);
  writeTree(distanceLengths);
  const auto literalCodes = CanonicalCodes(literalLengths);
  const auto lengthCodes = CanonicalCodes(lengthLengths);
  const auto distanceCodes = CanonicalCodes(distanceLengths);
  for (const Symbol& symbol : symbols) {
    if (symbol.length == 0) {
      out.Put(1, 1);
      if (literalTree) {
        putInverted(literalLengths, literalCodes, symbol.distanceOrByte);
      } else {
        out.Put(static_cast<std::uint32_t>(symbol.distanceOrByte), 8);
      }
      continue;
    }
    out.Put(0, 1);
    const std::size_t distance = symbol.distanceOrByte - 1;
    out.Put(static_cast<std::uint32_t>(distance & ((1u << lowBits) - 1)), lowBits);
    putInverted(distanceLengths, distanceCodes, distance >> lowBits);
    const std::size_t length = symbol.length - shortest;
    putInverted(lengthLengths, lengthCodes, std::min<std::size_t>(length, 63));
    if (length >= 63) out.Put(static_cast<std::uint32_t>(length - 63), 8);
  }
  return out.Finish();
}

Bytes ReduceEncode(const Bytes& data, unsigned factor) {
  constexpr std::uint8_t kDle = 144;
  const unsigned lengthMask = 0x7fu >> (factor - 1);
  const unsigned shift = 8 - factor;
  // The first stage: literals (144 doubled as 144, 0) and copies.
  Bytes stage;
  MatchFinder finder(data, std::size_t{256} << factor);
  for (std::size_t at = 0; at < data.size();) {
    auto [length, distance] = finder.Find(at, 3, 3 + lengthMask + 255);
    const unsigned high = static_cast<unsigned>((distance - 1) >> 8) << shift;
    // A first byte of 0 after DLE means a literal DLE: such a copy must be
    // one byte longer.
    if (length == 3 && high == 0) length = 0;
    if (length == 0) {
      stage.push_back(data[at]);
      if (data[at] == kDle) stage.push_back(0);
      finder.Record(at, at + 1);
      ++at;
      continue;
    }
    const unsigned lengthField = static_cast<unsigned>(length - 3);
    stage.push_back(kDle);
    if (lengthField < lengthMask) {
      stage.push_back(static_cast<std::uint8_t>(high | lengthField));
    } else {
      stage.push_back(static_cast<std::uint8_t>(high | lengthMask));
      stage.push_back(static_cast<std::uint8_t>(lengthField - lengthMask));
    }
    stage.push_back(static_cast<std::uint8_t>((distance - 1) & 0xff));
    finder.Record(at, at + length);
    at += length;
  }
  // The second stage: for each byte, up to 32 of its most frequent followers.
  std::vector<std::array<std::uint64_t, 256>> follows(256, std::array<std::uint64_t, 256>{});
  unsigned last = 0;
  for (const std::uint8_t byte : stage) {
    ++follows[last][byte];
    last = byte;
  }
  std::vector<std::vector<std::uint8_t>> sets(256);
  for (unsigned byte = 0; byte < 256; ++byte) {
    std::vector<unsigned> order(256);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](unsigned a, unsigned b) { return follows[byte][a] > follows[byte][b]; });
    for (unsigned i = 0; i < 32 && follows[byte][order[i]] > 0; ++i) sets[byte].push_back(static_cast<std::uint8_t>(order[i]));
  }
  BitWriter out;
  for (int byte = 255; byte >= 0; --byte) {
    out.Put(static_cast<std::uint32_t>(sets[byte].size()), 6);
    for (const std::uint8_t follower : sets[byte]) out.Put(follower, 8);
  }
  last = 0;
  for (const std::uint8_t byte : stage) {
    const std::vector<std::uint8_t>& set = sets[last];
    const auto found = std::find(set.begin(), set.end(), byte);
    if (set.empty()) {
      out.Put(byte, 8);
    } else if (found == set.end()) {
      out.Put(1, 1);
      out.Put(byte, 8);
    } else {
      unsigned bits = 1;
      while ((1u << bits) < set.size()) ++bits;
      out.Put(0, 1);
      out.Put(static_cast<std::uint32_t>(found - set.begin()), bits);
    }
    last = byte;
  }
  return out.Finish();
}

Bytes Deflate64LongCodesData() {
  Bytes data(65539, 'x');
  std::uint32_t state = 99;
  for (int i = 0; i < 50000; ++i) {
    state = state * 1103515245 + 12345;
    data.push_back(static_cast<std::uint8_t>(state >> 16));
  }
  for (int i = 0; i < 1000; ++i) data.push_back(data[data.size() - 50000]);
  return data;
}

Bytes Deflate64LongCodes(const Bytes& data) {
  BitWriter out;
  // The fixed literal/length code.
  const auto putSymbol = [&](unsigned symbol) {
    if (symbol < 144) out.PutCode(0x30 + symbol, 8);
    else if (symbol < 256) out.PutCode(0x190 + symbol - 144, 9);
    else if (symbol < 280) out.PutCode(symbol - 256, 7);
    else out.PutCode(0xc0 + symbol - 280, 8);
  };
  out.Put(1, 1);  // the final block
  out.Put(1, 2);  // fixed codes
  putSymbol('x');
  putSymbol(285);  // 65538 bytes: base 3, 16 extra bits
  out.Put(65535, 16);
  out.PutCode(0, 5);  // distance 1
  for (std::size_t at = 65539; at < 65539 + 50000; ++at) putSymbol(data[at]);
  putSymbol(285);  // 1000 bytes
  out.Put(997, 16);
  out.PutCode(31, 5);  // 50000 back: base 49153, 14 extra bits
  out.Put(50000 - 49153, 14);
  putSymbol(256);
  return out.Finish();
}

void WriteZip(const std::string& path, const std::vector<ZipEntryToWrite>& entries) {
  Bytes archive;
  Bytes central;
  const auto put16 = [](Bytes& out, std::uint32_t value) { base::AppendLittleEndian(out, value, 2); };
  const auto put32 = [](Bytes& out, std::uint32_t value) { base::AppendLittleEndian(out, value, 4); };
  for (const ZipEntryToWrite& entry : entries) {
    const std::uint32_t offset = static_cast<std::uint32_t>(archive.size());
    const auto common = [&](Bytes& out) {
      put16(out, 20);  // version needed
      put16(out, entry.parameters.flags);
      put16(out, entry.parameters.method);
      put16(out, 0);       // time
      put16(out, 0x21);    // date: 1980-01-01
      put32(out, entry.crc);
      put32(out, static_cast<std::uint32_t>(entry.packed.size()));
      put32(out, static_cast<std::uint32_t>(entry.parameters.unpackedSize));
      put16(out, static_cast<std::uint32_t>(entry.name.size()));
      put16(out, 0);  // extra field
    };
    put32(archive, 0x04034b50);
    common(archive);
    archive.insert(archive.end(), entry.name.begin(), entry.name.end());
    archive.insert(archive.end(), entry.packed.begin(), entry.packed.end());
    put32(central, 0x02014b50);
    put16(central, 20);  // made by
    common(central);
    put16(central, 0);  // comment
    put16(central, 0);  // disk
    put16(central, 0);  // internal attributes
    put32(central, 0);  // external attributes
    put32(central, offset);
    central.insert(central.end(), entry.name.begin(), entry.name.end());
  }
  const std::uint32_t centralOffset = static_cast<std::uint32_t>(archive.size());
  archive.insert(archive.end(), central.begin(), central.end());
  put32(archive, 0x06054b50);
  put16(archive, 0);
  put16(archive, 0);
  put16(archive, static_cast<std::uint32_t>(entries.size()));
  put16(archive, static_cast<std::uint32_t>(entries.size()));
  put32(archive, static_cast<std::uint32_t>(central.size()));
  put32(archive, centralOffset);
  put16(archive, 0);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(archive.data()),
                                              static_cast<std::streamsize>(archive.size()));
}

}  // namespace methods_test
