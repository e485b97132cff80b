#include "EntrySources.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "ZipArchive.h"

namespace {

constexpr std::uint64_t kLargest32 = 0xFFFFFFFFu;
// libzip gives a deflated entry a ZIP64 header from the start above this
// size (the most deflate can grow it to still fits in 32 bits below it).
constexpr std::uint64_t kLibzipDeflateZip64From = 4293656963u;
constexpr std::uint64_t kEncryptionHeader = 12;
// General purpose bits 1-2 of a deflated entry: the kind of level it used.
constexpr zip_uint16_t kDeflateLevelBits = 0x0006;

// What libzip needs of every source; the subclasses give the data.
class SourceBase {
 public:
  SourceBase(CZipArchive& archive, time_t mtime) : m_archive(archive), m_mtime(mtime) {
    zip_error_init(&m_error);
  }
  virtual ~SourceBase() { zip_error_fini(&m_error); }

  static zip_int64_t Dispatch(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* self = static_cast<SourceBase*>(state);
    switch (command) {
      case ZIP_SOURCE_OPEN:
        // An amount of 0 between two entries still lets the callback abort.
        if (!self->Report(0)) return -1;
        if (CZipActionCallback* callback = self->m_archive.Callback()) callback->EntryStarted(self->Path());
        return self->Open();
      case ZIP_SOURCE_READ: return self->Read(static_cast<char*>(data), length);
      case ZIP_SOURCE_CLOSE: return 0;
      case ZIP_SOURCE_STAT: {
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &self->m_error);
        if (!stat) return -1;
        zip_stat_init(stat);
        stat->valid = ZIP_STAT_MTIME;
        stat->mtime = self->m_mtime;
        self->Stat(*stat);
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        auto* attributes = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, length, &self->m_error);
        if (!attributes) return -1;
        self->Attributes(*attributes);
        return sizeof(zip_file_attributes_t);
      }
      case ZIP_SOURCE_ERROR: return zip_error_to_data(&self->m_error, data, length);
      case ZIP_SOURCE_FREE: delete self; return 0;
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
      default:
        zip_error_set(&self->m_error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }

 protected:
  // The file the entry's data come from.
  virtual const std::string& Path() const = 0;
  virtual zip_int64_t Open() = 0;
  virtual zip_int64_t Read(char* data, zip_uint64_t wanted) = 0;
  virtual void Stat(zip_stat_t& stat) = 0;
  virtual void Attributes(zip_file_attributes_t&) {}

  // Tells the callback about `amount` bytes; false when it asks to abort.
  bool Report(std::uint64_t amount) {
    CZipActionCallback* callback = m_archive.Callback();
    if (!callback || callback->Callback(amount)) return true;
    zip_error_set(&m_error, ZIP_ER_CANCELLED, 0);
    return false;
  }

  void Fail(int zipError, const std::string& text) {
    zip_error_set(&m_error, zipError, 0);
    m_archive.SetSourceFailure(text);
  }

  void Cancelled() { zip_error_set(&m_error, ZIP_ER_CANCELLED, 0); }

 private:
  CZipArchive& m_archive;
  const time_t m_mtime;
  zip_error_t m_error;
};

class MemorySource final : public SourceBase {
 public:
  MemorySource(CZipArchive& archive, std::string path, std::string bytes, time_t mtime)
      : SourceBase(archive, mtime), m_path(std::move(path)), m_bytes(std::move(bytes)) {}

 private:
  const std::string& Path() const override { return m_path; }
  zip_int64_t Open() override {
    m_position = 0;
    return 0;
  }
  zip_int64_t Read(char* data, zip_uint64_t wanted) override {
    if (m_position == 0 && !m_bytes.empty() && !Report(m_bytes.size())) return -1;
    const std::size_t count = std::min<std::size_t>(m_bytes.size() - m_position, wanted);
    std::memcpy(data, m_bytes.data() + m_position, count);
    m_position += count;
    return static_cast<zip_int64_t>(count);
  }
  void Stat(zip_stat_t& stat) override {
    stat.valid |= ZIP_STAT_SIZE;
    stat.size = m_bytes.size();
  }

  const std::string m_path;
  const std::string m_bytes;
  std::size_t m_position = 0;
};

class PipelineSource final : public SourceBase {
 public:
  PipelineSource(CZipArchive& archive, std::shared_ptr<EntryPipeline> pipeline,
                 std::shared_ptr<EntryPipeline::Entry> entry, time_t mtime)
      : SourceBase(archive, mtime),
        m_pipeline(std::move(pipeline)),
        m_entry(std::move(entry)),
        m_level(m_entry->level),
        m_deflated(m_level != 0),
        // Beyond 32 bits the size goes unsaid, so libzip writes ZIP64 headers
        // from the start, whatever the size turns out to be.
        m_sizeKnown(m_entry->plannedSize < kLargest32),
        m_zip64FromStart(!m_sizeKnown || (m_deflated && m_entry->plannedSize > kLibzipDeflateZip64From)) {}

 private:
  // A large tree has many entries waiting: the path is the entry's own,
  // not a copy, and asked for only before the entry is written.
  const std::string& Path() const override {
    static const std::string written;
    return m_entry ? m_entry->path : written;
  }
  zip_int64_t Open() override { return 0; }

  zip_int64_t Read(char* data, zip_uint64_t wanted) override {
    while (true) {
      if (m_finished) return 0;
      if (!m_piece && !TakePiece()) return -1;
      const std::size_t left = m_piece->data.size() - m_offset;
      if (left > 0) {
        const std::size_t count = std::min<std::size_t>(left, wanted);
        std::memcpy(data, m_piece->data.data() + m_offset, count);
        m_offset += count;
        return static_cast<zip_int64_t>(count);
      }
      m_finished = m_piece->last;
      m_piece = nullptr;
      m_pipeline->ReleasePiece(*m_entry);
      ++m_index;
      // A large tree has many entries waiting; a written one lets go of its state.
      if (m_finished) m_entry.reset();
    }
  }

  // Waits for the next piece and tells the callback about the file data it
  // holds, block by block as it was read.
  bool TakePiece() {
    const EntryPipeline::Piece* piece = m_pipeline->WaitPiece(*m_entry, m_index);
    const std::string failure = piece && piece->failed ? m_pipeline->Failure(*m_entry) : std::string();
    if (!piece || (piece->failed && failure.empty())) {
      Cancelled();
      return false;
    }
    if (piece->failed) {
      Fail(ZIP_ER_READ, failure);
      return false;
    }
    for (std::uint64_t left = piece->size; left > 0;) {
      const std::uint64_t block = std::min<std::uint64_t>(left, EntryPipeline::kReadBlock);
      if (!Report(block)) {
        m_pipeline->Abort();
        return false;
      }
      left -= block;
    }
    m_size += piece->size;
    m_compressedSize += piece->data.size();
    m_crc = m_index == 0 ? piece->crc
                         : static_cast<std::uint32_t>(crc32_combine(m_crc, piece->crc, static_cast<z_off_t>(piece->size)));
    // libzip fails an entry whose headers would change between 32 and 64
    // bits after its data were written; name the file instead.
    if (!m_zip64FromStart && (m_size >= kLargest32 || m_compressedSize + kEncryptionHeader >= kLargest32)) {
      Fail(ZIP_ER_READ, "Cannot read " + m_entry->path + ": it grew past 4 GiB while it was read");
      return false;
    }
    m_piece = piece;
    m_offset = 0;
    return true;
  }

  void Stat(zip_stat_t& stat) override {
    stat.valid |= ZIP_STAT_COMP_METHOD;
    stat.comp_method = m_deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
    if (m_finished) {
      stat.valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC;
      stat.size = m_size;
      stat.comp_size = m_compressedSize;
      stat.crc = m_crc;
    } else if (m_sizeKnown) {
      stat.valid |= ZIP_STAT_SIZE;
      stat.size = m_entry->plannedSize;
    }
  }

  // The level bits libzip's own deflate would have set.
  void Attributes(zip_file_attributes_t& attributes) override {
    if (!m_deflated) return;
    attributes.valid |= ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
    attributes.general_purpose_bit_mask = kDeflateLevelBits;
    attributes.general_purpose_bit_flags = m_level < 3 ? (2 << 1) : m_level > 7 ? (1 << 1) : 0;
  }

  const std::shared_ptr<EntryPipeline> m_pipeline;
  std::shared_ptr<EntryPipeline::Entry> m_entry;
  const int m_level;
  const bool m_deflated;
  const bool m_sizeKnown;
  const bool m_zip64FromStart;
  const EntryPipeline::Piece* m_piece = nullptr;
  std::size_t m_offset = 0;
  std::size_t m_index = 0;
  bool m_finished = false;
  std::uint64_t m_size = 0;
  std::uint64_t m_compressedSize = 0;
  std::uint32_t m_crc = 0;
};

zip_source_t* Wrap(CZipArchive& archive, SourceBase* state) {
  zip_source_t* source = zip_source_function(archive.Handle(), &SourceBase::Dispatch, state);
  if (!source) delete state;
  return source;
}

}  // namespace

zip_source_t* NewMemorySource(CZipArchive& archive, std::string path, std::string bytes, time_t mtime) {
  return Wrap(archive, new MemorySource(archive, std::move(path), std::move(bytes), mtime));
}

zip_source_t* NewPipelineSource(CZipArchive& archive, std::shared_ptr<EntryPipeline> pipeline,
                                std::shared_ptr<EntryPipeline::Entry> entry, time_t mtime) {
  return Wrap(archive, new PipelineSource(archive, std::move(pipeline), std::move(entry), mtime));
}
