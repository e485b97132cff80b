// The ZIP extract and test job's worker procedure.
#pragma once

namespace job {
class JobState;
}

unsigned ZipExtractThread(job::JobState& job);
