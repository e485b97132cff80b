// Times a cancel of a RAR run: from the moment the cancel flag is set to the
// end of the run, the decoder helper stopped and collected. Two cases: the
// run waits on a helper that spins without answering (the test programs'
// stand-in helper, when the tests are built), and the real helper is at work
// on a large entry that the run tests.
//   rar_decoder_cancel_bench [ARCHIVE]   (default: the shared PPMd fixture)
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "format/rar/RarContext.h"
#include "jobs/rar/RarEngine.h"
#include "format/rar/RarSink.h"

namespace {

using Clock = std::chrono::steady_clock;

// Collects nothing; cancelled when told.
class CancellableSink final : public NullRarSink {
 public:
  void Cancel() { m_cancel = true; }
  bool CancelRequested() const override { return m_cancel; }

 private:
  std::atomic<bool> m_cancel{false};
};

// Milliseconds from the cancel to the end of a test run cancelled `after`
// its start.
double CancelLatency(const std::string& archive, std::chrono::milliseconds after) {
  CancellableSink sink;
  CRarContext context(sink);
  context.m_test = true;
  Clock::time_point cancelled;
  std::thread canceller([&] {
    std::this_thread::sleep_for(after);
    cancelled = Clock::now();
    sink.Cancel();
  });
  RunRarEngine(context, archive, "", "");
  const Clock::time_point ended = Clock::now();
  canceller.join();
  // A run that ended before the cancel took no time to cancel.
  return std::max(0.0, std::chrono::duration<double, std::milli>(ended - cancelled).count());
}

void Report(const char* label, const std::string& archive, const std::string& helper, int runs) {
  ::setenv("PELORIX_RAR_DECODER", helper.c_str(), 1);
  std::vector<double> latencies;
  for (int run = 0; run < runs; ++run) {
    latencies.push_back(CancelLatency(archive, std::chrono::milliseconds(150)));
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("%-34s median %6.2f ms, 90%% %6.2f ms, max %6.2f ms (%d runs)\n", label,
              latencies[latencies.size() / 2], latencies[latencies.size() * 9 / 10],
              latencies.back(), runs);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string archive =
      argc > 1 ? argv[1]
               : std::string(PELORIX_FIXTURES_RAR) + "/test_read_format_rar_ppmd_lzss_conversion.rar";
  if (::access(archive.c_str(), R_OK) != 0) {
    std::fprintf(stderr, "no archive %s\n", archive.c_str());
    return 2;
  }
  std::printf("cancel 150 ms into a test of %s\n", archive.c_str());
#ifdef PELORIX_STAND_IN_DECODER
  ::setenv("PELORIX_STAND_IN_MODE", "spin", 1);
  Report("helper spinning, no answer:", archive, PELORIX_STAND_IN_DECODER, 20);
  ::unsetenv("PELORIX_STAND_IN_MODE");
#endif
  Report("real helper decoding:", archive, PELORIX_RAR_DECODER_BUILT, 20);
  return 0;
}
