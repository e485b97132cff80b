#include "RarRun.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "base/JobError.h"
#include "base/PathHelpers.h"
#include "format/rar/EntryChecksum.h"
#include "format/rar/PlainArchive.h"
#include "format/rar/RarContext.h"
#include "format/rar/RarDecoder.h"
#include "format/rar/RarNames.h"
#include "format/rar/RarPackedData.h"
#include "format/rar/RarSet.h"
#include "format/rar/decoder/DecoderMemory.h"
#include "output/ExtractionDriver.h"
#include "output/PassedOverText.h"

namespace jobs {

// The format's types are read all through the run.
using namespace rar;

namespace {

constexpr std::size_t kBlockSize = 65536;

// Sizes from headers may be anything.
std::uint64_t SaturatingSum(std::uint64_t a, std::uint64_t b) {
  return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

// Where RAR extraction differs from other formats': folder entries are
// made and given their modes and times, and nothing of an entry that fails
// its checksum is kept.
output::ExtractionPolicy RarPolicy() {
  output::ExtractionPolicy policy;
  policy.folderEntries = output::ExtractionPolicy::FolderEntries::kCreate;
  policy.specialFiles = output::ExtractionPolicy::SpecialFiles::kPassOver;
  policy.checksumFailure = output::ExtractionPolicy::ChecksumFailure::kDiscard;
  return policy;
}

bool IsSymbolicLink(const FileHeader& header) {
  switch (header.redirection.kind) {
    case Redirection::kUnixSymlink:
    case Redirection::kWindowsSymlink:
    case Redirection::kJunction:
      return true;
    case Redirection::kNone:
      // A RAR 4 link is a Unix entry of the link type whose data are the target.
      return !header.rar5 && header.hostOs == kHostUnix && (header.attr & 0xF000) == 0xA000;
    case Redirection::kHardLink:
    case Redirection::kFileCopy:
    case Redirection::kUnknown:
      break;
  }
  return false;
}

// A RAR 5 link keeps its target in its redirection record; Windows links
// separate the folders of theirs with "\".
std::string SymbolicLinkTarget(const FileHeader& header) {
  std::string target = header.redirection.target;
  if (header.redirection.kind != Redirection::kUnixSymlink) {
    for (char& c : target) {
      if (c == '\\') c = '/';
    }
  }
  return target;
}

// Devices, pipes and sockets are never created.
bool IsUnixSpecialFile(const FileHeader& header) {
  if (header.hostOs != kHostUnix || header.redirection.kind != Redirection::kNone) return false;
  const std::uint32_t type = header.attr & 0xF000;
  return type == 0x1000 || type == 0x2000 || type == 0x6000 || type == 0xC000;
}

bool IsStored(const FileHeader& header) { return header.method == kMethodStored; }

bool HasData(const FileHeader& header) {
  return !header.IsDirectory() && (!header.rar5 || header.redirection.kind == Redirection::kNone);
}

bool Supported(const FileHeader& header) {
  if (CipherOf(header) == EntryCipher::kUnsupported) return false;
  if (!HasData(header)) return true;
  // Data whose size was not known when they were written cannot be
  // checked against it.
  if (header.rar5) return !header.sizeUnknown && (IsStored(header) || header.rar5Algorithm == 0);
  return IsStored(header) || (header.unpVer >= 20 && header.unpVer <= 36);
}

timespec TimeOf(const FileHeader& header) {
  if (header.rar5) return header.hasMtime ? header.mtime : timespec{0, UTIME_OMIT};
  const std::uint32_t date = header.dosTime >> 16;
  const std::uint32_t time = header.dosTime & 0xFFFF;
  std::tm local{};
  local.tm_year = static_cast<int>((date >> 9) & 0x7F) + 80;
  local.tm_mon = static_cast<int>((date >> 5) & 0x0F) - 1;
  local.tm_mday = static_cast<int>(date & 0x1F);
  local.tm_hour = static_cast<int>(time >> 11);
  local.tm_min = static_cast<int>((time >> 5) & 0x3F);
  local.tm_sec = static_cast<int>((time & 0x1F) * 2);
  local.tm_isdst = -1;
  timespec mtime{std::mktime(&local), 0};
  if (header.extMtime) {
    if (header.mtimeAddSecond) ++mtime.tv_sec;
    mtime.tv_nsec = static_cast<long>(header.mtimeRemainder % 10000000) * 100;
  }
  return mtime;
}

output::EntryHeader HeaderOf(const FileHeader& header) {
  output::EntryHeader entry;
  entry.name = header.name;
  entry.size = header.unpSize;
  if (header.IsDirectory()) {
    entry.kind = output::EntryKind::kFolder;
  } else if (IsSymbolicLink(header)) {
    entry.kind = output::EntryKind::kLink;
    if (header.rar5) entry.size = SymbolicLinkTarget(header).size();
  } else if (header.redirection.kind == Redirection::kHardLink) {
    entry.kind = output::EntryKind::kHardLink;
    entry.linkTarget = header.redirection.target;
  } else if (header.redirection.kind == Redirection::kFileCopy) {
    entry.kind = output::EntryKind::kFileCopy;
    entry.linkTarget = header.redirection.target;
  } else if (IsUnixSpecialFile(header)) {
    entry.kind = output::EntryKind::kSpecialFile;
  }
  // Entries of Unix hosts keep a mode; those of other hosts the DOS
  // attributes.
  if (header.hostOs == kHostUnix) {
    entry.permissions = header.attr & 0777;
  } else {
    entry.readOnly = (header.attr & 0x01) != 0;
  }
  entry.encrypted = header.Encrypted();
  entry.mtime = TimeOf(header);
  return entry;
}

class ExtractionRun {
 public:
  ExtractionRun(CRarContext& context, const std::string& firstVolume, RarKeyring* keys,
                SplitCipher splitCipher, RarRunFindings* findings)
      : m_ctx(context),
        m_firstVolume(firstVolume),
        m_keys(keys),
        m_splitCipher(splitCipher),
        m_findings(findings) {}

  ~ExtractionRun() { base::SecureWipe(m_block.data(), m_block.size()); }

  void Run() {
    SetReader reader(m_firstVolume, m_keys, CancelCheck());
    m_start = reader.Start();
    if (!m_start.opened) {
      ReportRarMessage(m_ctx, rarmsg::CannotOpen(m_firstVolume));
      ReportRarMessage(m_ctx, rarmsg::General(std::strerror(m_start.openErrno)));
      m_ctx.SetExitCode(RAR_OPEN);
    } else if (!m_start.IsRar()) {
      if (GetExtension(m_firstVolume) == "rar") m_ctx.SetExitCode(RAR_WARNING);
    } else {
      Survey(reader);
      RunEntries();
    }
    if (m_processed == 0) {
      ReportRarMessage(m_ctx, rarmsg::NoFilesToExtract());
      m_ctx.SetExitCode(RAR_NO_FILES);
    }
  }

  void RemoveCreatedEmptyFolders(bool keepFolderEntries) {
    if (m_driver) m_driver->RemoveCreatedEmptyFolders(keepFolderEntries);
  }

 private:
  // An entry as the run processes it, and where the decoder has its data.
  struct RunEntry {
    SetEntry entry;
    std::optional<std::uint64_t> decoderOffset;
  };

  // An entry's data as the run unpacks them for the driver.
  class EntryData final : public output::EntryData {
   public:
    EntryData(ExtractionRun& run, const RunEntry& entry) : m_run(run), m_entry(entry) {}
    void Prepare() override { m_run.CheckPassword(m_entry.entry.header); }
    output::DataVerdict Deliver(const output::BlockSink& sink) override {
      m_delivered = true;
      return m_run.Unpack(m_entry, sink);
    }
    bool Delivered() const { return m_delivered; }

   private:
    ExtractionRun& m_run;
    const RunEntry& m_entry;
    bool m_delivered = false;
  };

  std::function<void()> CancelCheck() {
    return [this] { CheckCancel(); };
  }

  // RAR 4 archivers encrypt each part of an entry on its own, RAR 5 ones
  // (as the peers read them) run one chain on; the other way is tried when
  // this one fails.
  void ChooseSplitCipher(SetEntry& entry) const {
    const bool usual = m_splitCipher == SplitCipher::kUsual;
    entry.cipherChainAcrossParts = entry.header.rar5 ? usual : !usual;
  }

  // Whether the entry's data go to the decoder, taken in the order of the
  // set: compressed and readable by this run, and before the first entry
  // that stops it for the password. Every pass over the set asks it of the
  // same entries in the same order and gets the same answers.
  bool TakesDecoder(const SetEntry& entry, bool* stopped) {
    if (*stopped) return false;
    if ((entry.header.Encrypted() && !m_keys) || PasswordIsWrong(entry.header)) {
      // The run stops there; the decoder gets no data a wrong password garbled.
      *stopped = true;
      return false;
    }
    return Decodes(entry);
  }

  // The first pass over the set: what the run must know of all of it before
  // it writes anything. Only what later entries need is kept, not the
  // entries themselves.
  void Survey(SetReader& reader) {
    bool stopped = false;
    SetItem item;
    while (reader.Next(item)) {
      if (item.kind != SetItem::kEntry) continue;
      const SetEntry& entry = item.entry;
      const FileHeader& header = entry.header;
      if (header.Encrypted() && entry.parts.size() > 1) m_findings->splitEncrypted = true;
      if (header.redirection.kind == Redirection::kHardLink || header.redirection.kind == Redirection::kFileCopy) {
        m_linkTargets.push_back(header.redirection.target);
      }
      if (!TakesDecoder(entry, &stopped)) continue;
      if (!m_firstDecoded) m_firstDecoded = header;
      m_decoderOffsets.push_back(header.headerOffset);
      for (const EntryPart& part : entry.parts) m_packedBytes = SaturatingSum(m_packedBytes, part.size);
      m_workBytes = SaturatingSum(m_workBytes, header.unpSize);
      if (entry.parts.size() != 1 || header.Encrypted()) m_readAsItIs = false;
    }
    m_workBytes = SaturatingSum(m_workBytes, m_packedBytes);
    m_volumes = reader.Volumes();
    // A plain RAR 4 archive of one volume is read by the decoder as it is.
    m_readAsItIs = m_readAsItIs && m_start.signature == Signature::kRar4 && m_volumes.size() == 1 &&
                   m_start.archiveStart == 0 && !(m_start.mainFlags & kMainEncryptedHeaders);
  }

  void OpenDriver() {
    std::optional<output::ExtractionTarget> target;
    if (!m_ctx.m_test) {
      // No entry may replace the archive or a volume of its set.
      std::vector<std::string> protectedFiles = m_volumes;
      protectedFiles.push_back(m_firstVolume);
      target = output::ExtractionTarget{m_ctx.m_destFolder, m_ctx.m_sink.DestinationCreated(),
                                        std::move(protectedFiles)};
    }
    m_driver.emplace(std::move(target), RarPolicy());
    for (const std::string& name : m_linkTargets) m_driver->RememberFileOf(name);
    if (m_ctx.m_test) return;
    try {
      m_driver->Open();
    } catch (const JobError&) {
      ReportRarMessage(m_ctx, rarmsg::CannotCreateDirectory(m_ctx.m_destFolder));
      throw JobError(JobError::Code::kCannotCreate);
    }
  }

  // An entry refused for the destination's safety: the output library's
  // text names it, and the run goes on.
  void PassOver(const std::string& text) {
    if (!m_ctx.m_messagesOff) m_ctx.m_sink.AddError(text);
    m_ctx.SetExitCode(RAR_WARNING);
  }

  // A failure of the output library for the entry shown as `shownPath`.
  void OutputFailed(const std::string& shownPath, bool folder) {
    ReportRarMessage(m_ctx, folder ? rarmsg::CannotCreateDirectory(shownPath)
                                   : rarmsg::CannotCreate(shownPath));
    m_ctx.SetExitCode(RAR_CREATE);
  }

  // Keeps a solid archive's stream going past an entry that is not written.
  void PassOverData(const RunEntry& entry) {
    if (m_start.Solid() && HasData(entry.entry.header)) Unpack(entry, [](const char*, std::size_t) {});
  }

  void CheckCancel() {
    if (m_ctx.m_sink.CancelRequested()) throw JobError(JobError::Code::kCancelled);
  }

  void RunEntries() {
    if (m_start.mainHeaderCorrupt) {
      ReportRarMessage(m_ctx, rarmsg::ArchiveHeaderCorrupt());
      m_ctx.SetExitCode(RAR_CRC);
    }
    OpenDriver();
    PrepareDecoder();
    SetReader reader(m_firstVolume, m_keys, CancelCheck());
    bool stopped = false;
    std::size_t nextOffset = 0;
    SetItem item;
    while (reader.Next(item)) {
      switch (item.kind) {
        case SetItem::kEntry: {
          RunEntry entry{std::move(item.entry), std::nullopt};
          ChooseSplitCipher(entry.entry);
          if (TakesDecoder(entry.entry, &stopped) && nextOffset < m_decoderOffsets.size()) {
            entry.decoderOffset = m_decoderOffsets[nextOffset++];
          }
          ProcessEntry(entry);
          break;
        }
        case SetItem::kVolume:
          m_ctx.m_archiveName = item.text;
          break;
        case SetItem::kCannotFindVolume:
          ReportRarMessage(m_ctx, rarmsg::CannotFindVolume(item.text));
          m_ctx.SetExitCode(RAR_OPEN);
          break;
        case SetItem::kFileHeaderCorrupt:
          ReportRarMessage(m_ctx, rarmsg::FileHeaderCorrupt(item.text));
          m_ctx.SetExitCode(RAR_CRC);
          break;
        case SetItem::kArchiveHeaderCorrupt:
          ReportRarMessage(m_ctx, rarmsg::ArchiveHeaderCorrupt());
          m_ctx.SetExitCode(RAR_CRC);
          break;
        case SetItem::kUnexpectedEnd:
          ReportRarMessage(m_ctx, rarmsg::UnexpectedEnd());
          m_ctx.SetExitCode(RAR_WARNING);
          break;
        case SetItem::kNeedPassword:
          throw JobError(JobError::Code::kNeedPassword);
        case SetItem::kBadPassword:
          ReportRarMessage(m_ctx, rarmsg::EncryptedCrcFailed(m_ctx.m_archiveName));
          throw JobError(JobError::Code::kWrongPassword);
      }
    }
    m_driver->FinishFolders();
  }

  // Whether the entry's data need the decoder: compressed, and readable by
  // this run.
  bool Decodes(const SetEntry& entry) const {
    const FileHeader& header = entry.header;
    return HasData(header) && !IsStored(header) && !entry.continued && Supported(header) &&
           !DictionaryUndecodable(header) && !DictionaryTooLarge(header);
  }

  // A RAR 5 dictionary may ask for more memory than the machine has: such
  // an entry is refused before its decoder is started.
  static std::uint64_t DecoderMemory(const FileHeader& header) {
    return decoder::Rar5DecoderMemory(PlainDictionarySize(header));
  }
  static bool DictionaryUndecodable(const FileHeader& header) {
    return header.rar5 && PlainDictionarySize(header) > kLargestPlainDictionary;
  }
  bool DictionaryTooLarge(const FileHeader& header) const {
    return header.rar5 && DecoderMemory(header) > RarDecoder::MemoryForDecoders();
  }

  // Hands the data of every compressed entry that the run may decompress to
  // the decoder: the archive's own volume as it is, or a plain archive
  // written from a further pass over the set.
  void PrepareDecoder() {
    if (m_decoderOffsets.empty()) return;
    const std::function<void()> cancelCheck = CancelCheck();
    bool ready = false;
    if (m_readAsItIs) {
      ready = m_decoder.StartOnVolume(m_volumes.front(), m_workBytes, cancelCheck);
    } else if (m_decoder.BeginPlainArchive(m_start.signature, m_start.Solid(), m_packedBytes)) {
      SetReader reader(m_firstVolume, m_keys, cancelCheck);
      bool stopped = false;
      std::size_t next = 0;
      ready = true;
      SetItem item;
      while (ready && next < m_decoderOffsets.size() && reader.Next(item)) {
        if (item.kind != SetItem::kEntry || !TakesDecoder(item.entry, &stopped)) continue;
        ChooseSplitCipher(item.entry);
        ready = m_decoder.Add(item.entry, m_keys, cancelCheck, &m_decoderOffsets[next++]);
      }
      ready = ready && m_decoder.StartOnPlainArchive(cancelCheck);
    }
    if (!ready) {
      if (m_decoder.Lost()) DecoderLost(*m_firstDecoded, true);
      // Before any entry: nothing of the archive is written without a
      // decoder that is locked down.
      ReportRarMessage(m_ctx, m_decoder.Unconfined() ? rarmsg::DecoderUnconfined(m_ctx.m_archiveName)
                                                     : rarmsg::ReadError(m_ctx.m_archiveName));
      throw JobError(JobError::Code::kFailed);
    }
  }

  void ProcessEntry(const RunEntry& run) {
    CheckCancel();
    const SetEntry& entry = run.entry;
    const FileHeader& header = entry.header;
    m_ctx.m_sink.EntryStarted(header.name);
    if (entry.continued) {
      ReportRarMessage(m_ctx, rarmsg::NeedPreviousVolume(header.name));
      m_ctx.SetExitCode(RAR_OPEN);
      return;
    }
    if (header.OldVersion()) {
      // Earlier versions of a file are kept by the archiver for its version
      // switch only; they are never extracted as files of their own.
      PassOverData(run);
      return;
    }
    if (header.Encrypted() && !m_keys) throw JobError(JobError::Code::kNeedPassword);
    if (!Supported(header)) {
      // RAR 1.5 compression, the older ciphers and what later versions of
      // the format added cannot be unpacked here. The table drops the
      // version note; the entry is still named, so that it is not missed
      // without a word.
      ReportRarMessage(m_ctx, rarmsg::NeedRarVersion(header.unpVer / 10, header.unpVer % 10));
      ReportRarMessage(m_ctx, rarmsg::CannotReadContents(header.name));
      m_ctx.SetExitCode(RAR_WARNING);
      return;
    }
    if (header.redirection.kind == Redirection::kUnknown) {
      // Nothing to check in a test; nothing that could be made otherwise.
      if (m_ctx.m_test) {
        ++m_processed;
      } else {
        PassOver(output::UnknownLinkText(header.name));
      }
      return;
    }
    if (DictionaryUndecodable(header) && !IsStored(header)) {
      // Named as what it is, not as damage the decoder would report.
      ReportRarMessage(m_ctx, rarmsg::DictionaryTooLargeToDecode(header.name, PlainDictionarySize(header)));
      m_ctx.SetExitCode(RAR_WARNING);
      return;
    }
    if (DictionaryTooLarge(header) && !IsStored(header)) {
      ReportRarMessage(m_ctx, rarmsg::NotEnoughMemoryFor(header.name, DecoderMemory(header)));
      m_ctx.SetExitCode(RAR_MEMORY);
      return;
    }

    const output::EntryHeader described = HeaderOf(header);
    EntryData data(*this, run);
    output::EntryOutcome outcome;
    const std::uint64_t trashedBefore = m_driver->TrashedFiles();
    const std::uint64_t placedBefore = m_driver->PlacedFiles();
    try {
      outcome = m_driver->Extract(described, data);
    } catch (const JobError& error) {
      if (error.code == JobError::Code::kWriteFailed) {
        WriteFailed(error.systemError, m_driver->ShownPath(header.name));
      }
      throw;
    }
    if (m_driver->TrashedFiles() != trashedBefore) m_ctx.m_sink.FileTrashed();
    if (m_driver->PlacedFiles() != placedBefore) m_ctx.m_sink.FilePlaced();
    switch (outcome.kind) {
      case output::EntryOutcome::Kind::kDone:
      case output::EntryOutcome::Kind::kChecksumFailed:
      case output::EntryOutcome::Kind::kFailed:
        ++m_processed;
        return;
      case output::EntryOutcome::Kind::kPassedOver:
        PassOver(outcome.text);
        break;
      case output::EntryOutcome::Kind::kLinkTooLong:
        ReportRarMessage(m_ctx, rarmsg::CrcFailed(header.name));
        m_ctx.SetExitCode(RAR_CRC);
        break;
      case output::EntryOutcome::Kind::kOutputFailed:
        OutputFailed(outcome.shownPath, described.kind == output::EntryKind::kFolder);
        if (data.Delivered()) ++m_processed;
        break;
    }
    if (!data.Delivered()) PassOverData(run);
  }

  bool PasswordIsWrong(const FileHeader& header) {
    if (!header.rar5 || !header.Encrypted() || !m_keys) return false;
    const Rar5Encryption& encryption = header.rar5Encryption;
    if (!encryption.supported || !encryption.hasCheck) return false;
    const Rar5Keys& keys = m_keys->Rar5().Get(encryption.salt, encryption.kdfCount);
    return CheckRar5Password(keys, encryption.check) == PasswordVerdict::kWrong;
  }

  // The password check value of a RAR 5 entry tells a wrong password before
  // any of its data are touched.
  void CheckPassword(const FileHeader& header) {
    if (!PasswordIsWrong(header)) return;
    ReportRarMessage(m_ctx, rarmsg::EncryptedCrcFailed(header.name));
    throw JobError(JobError::Code::kWrongPassword);  // reached only while messages are off
  }

  // Whether the archive vouches for the password of the entry: a RAR 5
  // check value that matches. A failure of such an entry is damage.
  bool PasswordVerified(const FileHeader& header) {
    if (!header.rar5 || !m_keys) return false;
    const Rar5Encryption& encryption = header.rar5Encryption;
    if (!encryption.supported || !encryption.hasCheck) return false;
    const Rar5Keys& keys = m_keys->Rar5().Get(encryption.salt, encryption.kdfCount);
    return CheckRar5Password(keys, encryption.check) == PasswordVerdict::kRight;
  }

  // Decompresses (or copies) an entry block by block into `sink`, checking
  // it against its CRC or hash. Damage is reported here.
  output::DataVerdict Unpack(const RunEntry& run, const output::BlockSink& sink) {
    const SetEntry& entry = run.entry;
    const FileHeader& header = entry.header;
    if (header.rar5 && IsSymbolicLink(header)) {
      const std::string target = SymbolicLinkTarget(header);
      sink(target.data(), target.size());
      return output::DataVerdict::kSound;
    }
    const bool stored = IsStored(header);
    std::unique_ptr<PackedDataReader> reader;
    bool intact = entry.complete && !entry.truncated;
    if (stored) {
      reader = std::make_unique<PackedDataReader>(entry, m_keys);
    } else if (intact) {
      intact = run.decoderOffset && m_decoder.Select(*run.decoderOffset, header.unpSize);
      if (m_decoder.Lost()) DecoderLost(header, true);
    }
    if (m_block.empty()) m_block.resize(kBlockSize);

    EntryChecksum checksum(entry, m_keys);
    bool undecodable = false;
    std::uint64_t left = header.unpSize;
    while (intact && left > 0) {
      CheckCancel();
      const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, kBlockSize));
      std::size_t got = want;
      if (stored) {
        std::size_t read = 0;
        if (!reader->Read(m_block.data(), kBlockSize, &read) || read == 0) {
          intact = false;
          break;
        }
        got = std::min(read, want);
      } else if (!m_decoder.Read(m_block.data(), want) && want != left) {
        // The decoder gave up before the end of the data. Its failure in
        // the last block may be only its own checksum: there the data are
        // all there, and the layer's check decides.
        undecodable = true;
        intact = false;
        break;
      }
      m_ctx.m_sink.AddDoneBytes(static_cast<std::int64_t>(got));
      checksum.Update(m_block.data(), got);
      sink(reinterpret_cast<const char*>(m_block.data()), got);
      left -= got;
    }
    if (m_decoder.Lost()) DecoderLost(header, false);
    if (intact && checksum.Matches()) return output::DataVerdict::kSound;

    if (header.Encrypted()) EncryptedDataFailed(entry);
    // The volume whose part is damaged is named before the entry.
    static const std::vector<std::string> kNone;
    const std::vector<std::string>& damaged = stored              ? reader->DamagedParts()
                                              : run.decoderOffset ? m_decoder.DamagedParts(*run.decoderOffset)
                                                                  : kNone;
    for (const std::string& volume : damaged) {
      ReportRarMessage(m_ctx, rarmsg::PackedDataCrcFailed(header.name, volume));
    }
    ReportRarMessage(m_ctx, undecodable ? rarmsg::CorruptDataBlock(header.name)
                                        : rarmsg::CrcFailed(header.name));
    m_ctx.SetExitCode(RAR_CRC);
    return intact ? output::DataVerdict::kChecksumFailed : output::DataVerdict::kFailed;
  }

  // Encrypted data that fail their check are taken for a wrong password,
  // unless the archive vouched for the password, or the same password
  // failed the same entry in the run before: then the data are damaged
  // (reported as such by the caller), and asking again would loop for ever.
  void EncryptedDataFailed(const SetEntry& entry) {
    const FileHeader& header = entry.header;
    if (PasswordVerified(header)) {
      if (entry.parts.size() > 1) m_findings->splitEncryptedFailed = true;
      return;
    }
    const std::string failed = m_firstVolume + '\n' + header.name;
    if (m_ctx.m_sink.FailedBefore(failed, m_keys->Password())) return;
    m_findings->failedEncryptedEntry = failed;
    ReportRarMessage(m_ctx, rarmsg::EncryptedCrcFailed(header.name));
    throw JobError(JobError::Code::kWrongPassword);  // reached only while messages are off
  }

  // The decoder process crashed, was stopped by its limits or sent what it
  // should not: the entry is damaged (in its header when the decoder was
  // reading that), and the run ends here. For an encrypted entry that is
  // what a wrong password looks like.
  [[noreturn]] void DecoderLost(const FileHeader& header, bool atHeader) {
    if (header.Encrypted() && !PasswordVerified(header)) {
      ReportRarMessage(m_ctx, rarmsg::EncryptedCrcFailed(header.name));
      throw JobError(JobError::Code::kWrongPassword);  // reached only while messages are off
    }
    ReportRarMessage(m_ctx, atHeader ? rarmsg::FileHeaderCorrupt(header.name)
                                     : rarmsg::CrcFailed(header.name));
    throw JobError(JobError::Code::kCrcMismatch);
  }

  // The table drops the write-error text, which would let a failed
  // extraction end like a good one: a full disk is named as such, any other
  // write failure as a file that could not be created.
  void WriteFailed(int error, const std::string& shown) {
    if (error == ENOSPC || error == EDQUOT) {
      ReportRarMessage(m_ctx, rarmsg::NotEnoughDiskSpace(shown));
    } else {
      ReportRarMessage(m_ctx, rarmsg::WriteError(shown));
      ReportRarMessage(m_ctx, rarmsg::CannotCreate(shown));
    }
  }

  CRarContext& m_ctx;
  const std::string m_firstVolume;
  RarKeyring* m_keys;  // null without a password
  const SplitCipher m_splitCipher;
  RarRunFindings* m_findings;
  SetStart m_start;
  // What the survey found: the volumes, the entries hard links and copies
  // take their files from, and where the decoder finds the data of each
  // entry it decodes (the headers' offsets first, the plain archive's once
  // it is written).
  std::vector<std::string> m_volumes;
  std::vector<std::string> m_linkTargets;
  std::vector<std::uint64_t> m_decoderOffsets;
  std::optional<FileHeader> m_firstDecoded;
  std::uint64_t m_packedBytes = 0;
  std::uint64_t m_workBytes = 0;
  bool m_readAsItIs = true;
  RarDecoder m_decoder;
  std::optional<output::ExtractionDriver> m_driver;
  std::vector<std::uint8_t> m_block;
  int m_processed = 0;
};

}  // namespace

void RunRarExtraction(CRarContext& context, const std::string& firstVolume, rar::RarKeyring* keys,
                      SplitCipher splitCipher, RarRunFindings* findings) {
  ExtractionRun run(context, firstVolume, keys, splitCipher, findings);
  try {
    run.Run();
  } catch (const JobError& error) {
    // A stop for a password or a cancel is followed by a new run, or by
    // nothing: it takes away all it made that is empty. Any other end keeps
    // the folders of folder entries.
    const bool startsAgain = error.code == JobError::Code::kNeedPassword ||
                             error.code == JobError::Code::kWrongPassword ||
                             error.code == JobError::Code::kCancelled;
    run.RemoveCreatedEmptyFolders(!startsAgain);
    throw;
  }
  run.RemoveCreatedEmptyFolders(true);
}

}  // namespace jobs
