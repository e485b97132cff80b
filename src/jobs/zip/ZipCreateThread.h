// The zip job's worker procedure.
#pragma once

namespace job {
class JobState;
}

unsigned ZipCreateThread(job::JobState& job);
