// The RAR job: the worker procedure, and the probe that recognises a lone
// RAR archive argument.
#pragma once

#include <string>

namespace job {
class JobState;
}

unsigned RarJobThread(job::JobState& job);

// Runs IsRarArchive for the job.
bool ProbeRarArchive(job::JobState& job, const std::string& path);
// Whether the file carries a RAR signature (of any version), at its start
// or behind a program stub; nothing is reported.
bool HasRarSignature(const std::string& path);
