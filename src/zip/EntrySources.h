// The libzip sources of new entries. libzip pulls each entry's data through
// one of them while it writes the archive, in archive order, on the job's
// thread; they tell the callback which file each entry comes from and about
// its data in blocks of 65,536 bytes (and an amount of 0 as each entry
// starts), so progress and cancel follow the data as it is written.
//
// A file's data comes already compressed from the EntryPipeline: the source
// reports its method, sizes and CRC, so libzip neither compresses nor checks
// it again, but still encrypts it when the entry is to be encrypted.
#pragma once

#include <ctime>
#include <memory>
#include <string>

#include <zip.h>

#include "EntryPipeline.h"

class CZipArchive;

// Data held in memory for the file at `path`: a link's target, or nothing
// for an empty file.
zip_source_t* NewMemorySource(CZipArchive& archive, std::string path, std::string bytes, time_t mtime);

// A file's data from the pipeline, stored (entry level 0) or deflated. The
// pipeline entry is queued only once libzip has taken the entry.
zip_source_t* NewPipelineSource(CZipArchive& archive, std::shared_ptr<EntryPipeline> pipeline,
                                std::shared_ptr<EntryPipeline::Entry> entry, time_t mtime);
