// Writes the entries of a new archive in the order they were added, each as
// soon as its data are ready, so that neither the entries nor their data pile
// up in memory: at most kWaitingEntries wait for their turn, and the
// EntryPipeline bounds the data read ahead of them.
//
// As an entry's data are written the callback hears an amount of 0 and the
// file's name, then the file data in blocks of 65,536 bytes, so progress and
// cancel follow the data as they reach the archive. A cancel throws
// JobError kCancelled; a file that could not be read throws kFileError
// naming it. A file that is no longer the one listed is left out and one
// whose size changed as it was read is stored as read, each with a line
// naming it in the notes.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "EntryPipeline.h"
#include "format/zip/ZipWriter.h"

namespace zipformat {
class ArchiveOutputFile;
}
class CZipActionCallback;

namespace jobs {

class ArchiveEntryWriter {
 public:
  static constexpr std::size_t kWaitingEntries = EntryPipeline::kAheadEntries;

  struct Entry {
    zipformat::ZipEntryHeader header;
    std::string bytes;                             // data held in memory: a link's target
    std::shared_ptr<EntryPipeline::Entry> source;  // or a file's data from the pipeline
    std::uint64_t listedSize = 0;                  // the file's size when it was listed
    bool isFolder = false;
  };

  // `callback` may be null; neither it, the file nor the notes are owned.
  ArchiveEntryWriter(zipformat::ArchiveOutputFile& file, const std::string& password,
                     CZipActionCallback* callback, std::vector<std::string>& notes);
  ~ArchiveEntryWriter();
  ArchiveEntryWriter(const ArchiveEntryWriter&) = delete;
  ArchiveEntryWriter& operator=(const ArchiveEntryWriter&) = delete;

  // Queues the entry; a file's data start to be read now. Writes the oldest
  // entries while more than kWaitingEntries wait.
  void Add(Entry entry);
  // Writes every waiting entry and the central directory.
  void Finish();
  // Stops the workers that read and compress the entries' data.
  void Stop();

 private:
  void Write(Entry& entry);
  void WriteFromPipeline(Entry& entry);
  // Tells the callback about `amount` bytes; throws kCancelled when it asks to abort.
  void Report(std::uint64_t amount);

  zipformat::ZipWriter m_writer;
  CZipActionCallback* const m_callback;
  std::shared_ptr<EntryPipeline> m_pipeline;
  std::deque<Entry> m_waiting;
  std::vector<std::string>& m_notes;
};

}  // namespace jobs
