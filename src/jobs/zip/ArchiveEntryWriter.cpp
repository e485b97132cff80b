#include "ArchiveEntryWriter.h"

#include <zlib.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "LeftOutText.h"
#include "ZipArchiveCallback.h"
#include "format/zip/ZipError.h"

namespace jobs {

ArchiveEntryWriter::ArchiveEntryWriter(zipformat::ArchiveOutputFile& file, const std::string& password,
                                       CZipActionCallback* callback, std::vector<std::string>& notes)
    : m_writer(file, password), m_callback(callback), m_notes(notes) {}

ArchiveEntryWriter::~ArchiveEntryWriter() { Stop(); }

void ArchiveEntryWriter::Add(Entry entry) {
  if (entry.source) {
    if (!m_pipeline) m_pipeline = std::make_shared<EntryPipeline>();
    m_pipeline->Add(entry.source);
    // Its reading starts now, well before it is written (and named again).
    if (m_callback) m_callback->EntryStarted(entry.source->path);
  }
  m_waiting.push_back(std::move(entry));
  while (m_waiting.size() > kWaitingEntries) {
    Entry oldest = std::move(m_waiting.front());
    m_waiting.pop_front();
    Write(oldest);
  }
}

void ArchiveEntryWriter::Finish() {
  while (!m_waiting.empty()) {
    Entry oldest = std::move(m_waiting.front());
    m_waiting.pop_front();
    Write(oldest);
  }
  m_writer.Finish();
  Stop();
}

void ArchiveEntryWriter::Stop() {
  if (m_pipeline) m_pipeline->Stop();
  m_pipeline.reset();
  m_waiting.clear();
}

void ArchiveEntryWriter::Report(std::uint64_t amount) {
  if (!m_callback || m_callback->Callback(amount)) return;
  if (m_pipeline) m_pipeline->Abort();
  throw zipformat::ZipError(JobError::Code::kCancelled);
}

void ArchiveEntryWriter::Write(Entry& entry) {
  if (entry.isFolder) {
    m_writer.BeginEntry(entry.header, zipformat::ZipWriter::Known{});
    m_writer.EndEntry(0, 0);
    return;
  }
  // An amount of 0 between two entries still lets the callback abort.
  Report(0);
  if (m_callback) m_callback->EntryStarted(entry.header.sourcePath);
  if (entry.source) {
    WriteFromPipeline(entry);
    return;
  }
  const std::string& bytes = entry.bytes;
  if (!bytes.empty()) Report(bytes.size());
  const auto crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
  m_writer.BeginEntry(entry.header, zipformat::ZipWriter::Known{crc, bytes.size()});
  m_writer.WriteData(bytes.data(), bytes.size());
  m_writer.EndEntry(crc, bytes.size());
}

void ArchiveEntryWriter::WriteFromPipeline(Entry& entry) {
  EntryPipeline::Entry& source = *entry.source;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
  for (std::size_t index = 0;; ++index) {
    const EntryPipeline::Piece* piece = m_pipeline->WaitPiece(source, index);
    if (!piece) throw zipformat::ZipError(JobError::Code::kCancelled);
    if (piece->failed) {
      if (std::string leftOut = m_pipeline->LeftOut(source); !leftOut.empty()) {
        // Found at the open, before any of the entry was written.
        m_notes.push_back(std::move(leftOut));
        m_pipeline->ReleasePiece(source);
        entry.source.reset();
        return;
      }
      const std::string failure = m_pipeline->Failure(source);
      if (failure.empty()) throw zipformat::ZipError(JobError::Code::kCancelled);
      throw JobError(JobError::Code::kFileError, failure);
    }
    // The file data it holds, block by block as they were read.
    for (std::uint64_t left = piece->size; left > 0;) {
      const std::uint64_t block = std::min<std::uint64_t>(left, EntryPipeline::kReadBlock);
      Report(block);
      left -= block;
    }
    if (index == 0) {
      // An entry that came whole has its header written complete.
      using Known = zipformat::ZipWriter::Known;
      m_writer.BeginEntry(entry.header, piece->last ? std::optional(Known{piece->crc, piece->size}) : std::nullopt);
    }
    m_writer.WriteData(piece->data.data(), piece->data.size());
    crc = index == 0 ? piece->crc
                     : static_cast<std::uint32_t>(crc32_combine(crc, piece->crc, static_cast<z_off_t>(piece->size)));
    size += piece->size;
    const bool last = piece->last;
    m_pipeline->ReleasePiece(source);
    if (last) break;
  }
  // Files of /proc and /sys are listed with size 0 and hold data.
  if (entry.listedSize != 0 && size != entry.listedSize) m_notes.push_back(ChangedWhileReadText(source.path));
  // A written entry lets go of its state at once.
  entry.source.reset();
  m_writer.EndEntry(crc, size);
}

}  // namespace jobs
