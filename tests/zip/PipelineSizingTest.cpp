// The zip workers and their pieces for machines from one core to many: one
// worker a core while the job's memory bound allows, and never more memory
// than it allows, whatever the count of cores.
#include <gtest/gtest.h>

#include "jobs/zip/PipelineSizing.h"

using jobs::PipelineSizing;

namespace {

constexpr std::size_t kInFlight = 4 << 20;

struct SizingCase {
  unsigned cores;
  unsigned workers;
  std::size_t piece;
};

class PipelineSizingFor : public testing::TestWithParam<SizingCase> {};

}  // namespace

TEST_P(PipelineSizingFor, UsesTheCoresWithinTheMemoryBound) {
  const SizingCase& expected = GetParam();
  const PipelineSizing sizing = PipelineSizing::ForCores(expected.cores, kInFlight);
  EXPECT_EQ(sizing.workers, expected.workers);
  EXPECT_EQ(sizing.piece, expected.piece);
  EXPECT_LE(sizing.workers * sizing.BytesPerWorker(), PipelineSizing::kWorkersBytes);
}

// 0: a count that could not be read is taken as one core.
INSTANTIATE_TEST_SUITE_P(Cores, PipelineSizingFor,
                         testing::Values(SizingCase{0, 1, 1 << 20}, SizingCase{1, 1, 1 << 20},
                                         SizingCase{2, 2, 1 << 20}, SizingCase{4, 4, 1 << 20},
                                         SizingCase{6, 6, 512 << 10}, SizingCase{8, 6, 512 << 10},
                                         SizingCase{15, 6, 512 << 10}, SizingCase{1024, 6, 512 << 10}));
