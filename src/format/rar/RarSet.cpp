#include "RarSet.h"

#include <cerrno>
#include <utility>

#include "RarVolumeFiles.h"
#include "RarVolumeNames.h"

namespace rar {
namespace {

// A bound far above any real set; it stops a walk that would never end.
constexpr std::size_t kMaxVolumes = 100000;

void TakeChecks(const FileHeader& header, SetEntry& entry) {
  entry.hasCrc = header.hasCrc;
  entry.crc = header.fileCrc;
  entry.hasBlake2 = header.hasBlake2;
  entry.blake2 = header.blake2;
}

}  // namespace

SetReader::SetReader(const std::string& firstVolume, RarKeyring* keys,
                     std::function<void()> beforeHeader)
    : m_keys(keys), m_beforeHeader(std::move(beforeHeader)) {
  auto volume = std::make_unique<RarVolume>();
  m_finished = true;
  if (!volume->Open(firstVolume)) {
    m_start.openErrno = errno;
    return;
  }
  m_start.opened = true;
  m_start.signature = volume->Identify(m_keys);
  if (!m_start.IsRar()) return;
  m_start.mainFlags = volume->MainFlags();
  m_start.mainHeaderCorrupt = volume->MainHeaderCorrupt();
  m_start.archiveStart = volume->ArchiveStart();
  m_volumes.push_back(volume->Path());
  m_seen.insert(volume->Path());
  m_volume = std::move(volume);
  m_finished = false;
}

SetReader::~SetReader() = default;

bool SetReader::Next(SetItem& item) {
  while (m_ready.empty() && !m_finished) Step();
  if (m_ready.empty()) return false;
  item = std::move(m_ready.front());
  m_ready.pop_front();
  return true;
}

void SetReader::Add(SetItem::Kind kind, const std::string& text) {
  SetItem item;
  item.kind = kind;
  item.text = text;
  m_ready.push_back(std::move(item));
}

void SetReader::AddEntry(SetEntry entry) {
  SetItem item;
  item.kind = SetItem::kEntry;
  item.entry = std::move(entry);
  m_ready.push_back(std::move(item));
}

void SetReader::Finish() {
  if (m_pending && !m_pendingGiven) {
    m_pending->complete = false;
    AddEntry(std::move(*m_pending));
  }
  m_pending.reset();
  m_volume.reset();
  m_finished = true;
}

void SetReader::Step() {
  m_beforeHeader();
  const Block block = m_volume->Next(m_keys);
  switch (block.kind) {
    case Block::kOther:
      return;
    case Block::kFile:
      AddPart(block);
      m_firstFileOfVolume = false;
      if (block.dataTruncated) {
        Add(SetItem::kUnexpectedEnd);
        Finish();
      }
      return;
    case Block::kFileCorrupt:
      Add(SetItem::kFileHeaderCorrupt, block.file.name);
      return;
    case Block::kEndOfArchive:
      VolumeEnded(block.nextVolume || m_pending);
      return;
    case Block::kEndOfFile:
      VolumeEnded(m_pending.has_value());
      return;
    case Block::kTruncated:
      Add(SetItem::kUnexpectedEnd);
      break;
    case Block::kCorrupt:
      Add(SetItem::kArchiveHeaderCorrupt);
      break;
    case Block::kNeedPassword:
      Add(SetItem::kNeedPassword);
      break;
    case Block::kBadPassword:
      Add(SetItem::kBadPassword);
      break;
  }
  Finish();
}

void SetReader::VolumeEnded(bool more) {
  if (!more) {
    Finish();
    return;
  }
  // A missing volume is named before the entry it leaves incomplete.
  const std::string next = ExistingVolumeName(
      NextVolumeName(m_volume->Path(), (m_volume->MainFlags() & kMainNewNumbering) != 0));
  m_volume.reset();
  if (next.empty() || m_seen.count(next) || m_volumes.size() >= kMaxVolumes) {
    Add(SetItem::kCannotFindVolume, next);
    Finish();
    return;
  }
  m_beforeHeader();
  auto candidate = std::make_unique<RarVolume>();
  if (!candidate->Open(next)) {
    Add(SetItem::kCannotFindVolume, next);
    Finish();
    return;
  }
  if (candidate->Identify(m_keys) != m_start.signature || candidate->ArchiveStart() != 0) {
    Add(SetItem::kArchiveHeaderCorrupt, next);
    Finish();
    return;
  }
  Add(SetItem::kVolume, next);
  m_volumes.push_back(next);
  m_seen.insert(next);
  m_volume = std::move(candidate);
  m_firstFileOfVolume = true;
}

void SetReader::AddPart(const Block& block) {
  const FileHeader& header = block.file;
  EntryPart part;
  part.volumePath = m_volume->Path();
  part.offset = header.dataOffset;
  part.size = block.dataTruncated ? m_volume->Size() - header.dataOffset : header.packSize;
  part.salt = header.salt;
  part.rar5Encryption = header.rar5Encryption;
  part.hasPackedCrc = header.SplitAfter() && header.hasCrc && !block.dataTruncated;
  part.packedCrc = header.fileCrc;
  const bool more = header.SplitAfter() && !block.dataTruncated;

  if (header.SplitBefore() && m_pending && m_firstFileOfVolume && m_pending->header.name == header.name) {
    SetEntry& entry = *m_pending;
    entry.parts.push_back(part);
    TakeChecks(header, entry);
    entry.truncated = block.dataTruncated;
    if (!more) {
      if (!m_pendingGiven) AddEntry(std::move(entry));
      m_pending.reset();
      m_pendingGiven = false;
    }
    return;
  }
  if (m_pending) {
    // Its next part never came.
    if (!m_pendingGiven) {
      m_pending->complete = false;
      AddEntry(std::move(*m_pending));
    }
    m_pending.reset();
    m_pendingGiven = false;
  }
  SetEntry entry;
  entry.header = header;
  entry.parts.push_back(part);
  TakeChecks(header, entry);
  entry.truncated = block.dataTruncated;
  entry.continued = header.SplitBefore();
  if (entry.continued) {
    // Reported in the volume where it is met; its further parts are only
    // passed over.
    AddEntry(entry);
    if (more) {
      m_pending = std::move(entry);
      m_pendingGiven = true;
    }
    return;
  }
  if (more) {
    m_pending = std::move(entry);
  } else {
    AddEntry(std::move(entry));
  }
}

}  // namespace rar
