// The RAR job: the worker procedure, the driver of one run (first-volume
// lookup, listing for the total, extraction or test), and the probe that
// recognises a lone RAR archive argument.
#pragma once

#include <cstdint>
#include <string>

class JobState;
class CRarContext;

unsigned RarJobThread(JobState& job);

// Returns the run's exit code, a RAR_EXIT value.
int RunRarEngine(CRarContext& context, std::string archive, std::string destination,
                 std::string password);
// The first volume of the set that `archive` belongs to, or `archive`.
std::string FindFirstVolume(CRarContext& context, std::string archive);
// The sum of the unpacked sizes over the whole set.
std::int64_t CountRarBytes(CRarContext& context, std::string archive);
bool IsRarArchive(CRarContext& context, std::string path);

// Makes a context bound to the job for one IsRarArchive call.
bool ProbeRarArchive(JobState& job, const std::string& path);
// Whether the file carries the signature of the RAR 5.0 format, which the
// probe refuses: the user is then told why.
bool IsRar5Archive(const std::string& path);
