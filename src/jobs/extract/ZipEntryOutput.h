// Writes the entries of a ZIP archive below the extraction folder through
// the extraction driver, with the ZIP format's policy: folder entries make
// nothing (folders appear as the parents of files), devices, pipes and
// sockets are written as the files their data are, and a new file whose
// data fail only their CRC stays unless it was encrypted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output/ExtractionDriver.h"

class CZipArchive;

namespace jobs {
class EntryDecodeAhead;

class ZipEntryOutput {
 public:
  // `protectedFiles` are never replaced (the archive being read).
  // `destinationMadeForJob`: the caller created the destination for this
  // job, so it goes again when the run leaves it empty.
  ZipEntryOutput(std::string destination, std::vector<std::string> protectedFiles,
                  bool destinationMadeForJob);

  // Writes entry `index`. A file's data come from `ahead` when its workers
  // decode the entry, from the reader otherwise. Answers the driver's
  // outcome when the entry was written (kDone) or passed over for the
  // destination's safety (kPassedOver, its text naming the entry). Throws
  // JobError where the entry fails: the reader's errors (a CRC that fails
  // among them, once the file is placed or dropped), and the output
  // library's when the output fails (kTargetNotReplaced when an earlier item
  // at the entry's path stays).
  output::EntryOutcome Extract(const CZipArchive& archive, std::uint64_t index,
                               EntryDecodeAhead* ahead = nullptr);

  // The folders the run made and left empty are removed (the destination
  // too, when it was made for the job).
  void RemoveCreatedEmptyFolders() { m_driver.RemoveCreatedEmptyFolders(); }
  // How many earlier files went to the trash for entries put in their place.
  std::uint64_t TrashedFiles() const { return m_driver.TrashedFiles(); }
  std::uint64_t PlacedFiles() const { return m_driver.PlacedFiles(); }

 private:
  output::ExtractionDriver m_driver;
};

}  // namespace jobs
