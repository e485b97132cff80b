// A whole RAR archive or volume set read header by header, one item at a
// time: its entries (split entries joined across volumes, each given once
// its last part is read) and, in order between them, the conditions met on
// the way (moving to the next volume, damaged or missing parts), so that a
// run can report them where they arise. Nothing is kept of an entry once
// it is given, so that a set of any number of entries is read in the same
// memory.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "RarVolume.h"

namespace rar {

struct EntryPart {
  std::string volumePath;
  std::uint64_t offset = 0;  // of the packed data in that volume
  std::uint64_t size = 0;
  Salt salt{};                      // RAR 3.x/4.x encryption
  Rar5Encryption rar5Encryption;    // RAR 5 encryption: each part has its own IV
  // Every part but the last carries the CRC of its packed data as stored.
  bool hasPackedCrc = false;
  std::uint32_t packedCrc = 0;
};

struct SetEntry {
  FileHeader header;          // as read from the part where the entry begins
  std::vector<EntryPart> parts;
  // The checks of the whole unpacked file, from the last part: its CRC
  // and (RAR 5) its BLAKE2sp digest, each where the header has one.
  bool hasCrc = true;
  std::uint32_t crc = 0;
  bool hasBlake2 = false;
  Blake2Digest blake2{};
  bool complete = true;       // no part is missing
  bool truncated = false;     // the data runs past the end of its volume
  bool continued = false;     // begins in a volume before the first one read
  // The cipher chain runs on from part to part instead of starting afresh in
  // each; set by the run, which tries each way.
  bool cipherChainAcrossParts = false;
};

struct SetItem {
  enum Kind {
    kEntry,                 // `entry`
    kVolume,                // the run moves on to volume `text`
    kCannotFindVolume,      // volume `text` is missing
    kFileHeaderCorrupt,     // a damaged file header named `text`, passed over
    kArchiveHeaderCorrupt,  // a damaged header; nothing after it is read
    kUnexpectedEnd,         // the volume ends inside a header or an entry
    kNeedPassword,          // encrypted headers and no password
    kBadPassword,           // an encrypted header failed its check
  };
  Kind kind = kEntry;
  SetEntry entry;
  std::string text;
};

// What the set's first volume says of it.
struct SetStart {
  bool opened = false;
  int openErrno = 0;
  Signature signature = Signature::kNone;
  std::uint16_t mainFlags = 0;
  bool mainHeaderCorrupt = false;
  std::uint64_t archiveStart = 0;

  bool IsRar() const { return signature == Signature::kRar4 || signature == Signature::kRar5; }
  bool Solid() const { return mainFlags & kMainSolid; }
};

class SetReader {
 public:
  // Opens the set that begins with `firstVolume`. `beforeHeader` runs
  // before every header and may throw to stop the reading. `keys` decrypt
  // encrypted headers (null: none).
  SetReader(const std::string& firstVolume, RarKeyring* keys, std::function<void()> beforeHeader);
  ~SetReader();
  SetReader(const SetReader&) = delete;
  SetReader& operator=(const SetReader&) = delete;

  const SetStart& Start() const { return m_start; }
  // The next item; false once the set is read.
  bool Next(SetItem& item);
  // The volumes read so far, in order.
  const std::vector<std::string>& Volumes() const { return m_volumes; }

 private:
  void Step();
  void VolumeEnded(bool more);
  void AddPart(const Block& block);
  void Add(SetItem::Kind kind, const std::string& text = "");
  void AddEntry(SetEntry entry);
  // Ends the reading: an entry still waiting for its next part is given as
  // incomplete.
  void Finish();

  RarKeyring* m_keys;
  std::function<void()> m_beforeHeader;
  SetStart m_start;
  std::unique_ptr<RarVolume> m_volume;
  bool m_firstFileOfVolume = true;
  std::vector<std::string> m_volumes;
  std::set<std::string> m_seen;
  // An entry whose next part is to come in the next volume; one that begins
  // before the first volume read was given at once, and only its parts are
  // passed over.
  std::optional<SetEntry> m_pending;
  bool m_pendingGiven = false;
  std::deque<SetItem> m_ready;
  bool m_finished = false;
};

}  // namespace rar
