// The texts of the progress window: the job's action, the time left and the
// entry's name.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/ProgressText.h"

namespace {

using std::chrono::milliseconds;

TEST(ProgressText, TheActionNamesTheArchiveWithoutItsFolder) {
  EXPECT_EQ(dialogs::JobActionText(true, false, "/home/u/Docs.zip"), "Zipping to Docs.zip");
  EXPECT_EQ(dialogs::JobActionText(false, false, "/home/u/backup.zip"), "Extracting backup.zip");
  EXPECT_EQ(dialogs::JobActionText(false, true, "/home/u/backup.zip"), "Testing backup.zip");
  EXPECT_EQ(dialogs::JobActionText(false, true, "music.part2.rar"), "Testing music.part2.rar");
}

TEST(ProgressText, ThePathLineNamesWhereTheJobWritesOrReadsInFull) {
  const std::string here = std::filesystem::current_path().string();
  EXPECT_EQ(dialogs::JobPathText(true, false, "/home/u/work/Docs.zip", ""), "Archive: /home/u/work/Docs.zip");
  EXPECT_EQ(dialogs::JobPathText(false, true, "/home/u/backup.zip", ""), "Archive: /home/u/backup.zip");
  EXPECT_EQ(dialogs::JobPathText(false, false, "/home/u/backup.zip", "/home/u/Downloads/backup/"),
            "Destination: /home/u/Downloads/backup");
  EXPECT_EQ(dialogs::JobPathText(false, false, "/home/u/backup.zip", ""), "Destination: " + here);
  EXPECT_EQ(dialogs::JobPathText(false, false, "backup.zip", "out/./x"), "Destination: " + here + "/out/x");
}

TEST(ProgressText, TheAmountAndTheSpeedInUnitsThatReadAtAGlance) {
  EXPECT_EQ(dialogs::AmountText(1'234'567'890, 2'900'000'000), "1.2 GB of 2.9 GB");
  EXPECT_EQ(dialogs::AmountText(0, 38'000'000), "0 bytes of 38 MB");
  EXPECT_EQ(dialogs::AmountText(5, 0), "") << "no total yet";
  const struct {
    const char* what;
    milliseconds elapsed;
    std::int64_t done;
    const char* text;
  } cases[] = {
      {"too early", milliseconds(1999), 500'000'000, ""},
      {"nothing done", milliseconds(10000), 0, ""},
      {"85 MB in a second", milliseconds(4000), 340'000'000, "85 MB/s"},
      {"slow", milliseconds(10000), 5000, "500 bytes/s"},
  };
  for (const auto& c : cases) EXPECT_EQ(dialogs::SpeedText(c.elapsed, c.done), c.text) << c.what;
}

TEST(ProgressText, TimeLeftFollowsThePaceSoFarAfterTwoSeconds) {
  const struct {
    const char* what;
    milliseconds elapsed;
    std::int64_t done;
    std::int64_t total;
    const char* text;
  } cases[] = {
      {"too early", milliseconds(1999), 500, 1000, ""},
      {"nothing done", milliseconds(10000), 0, 1000, ""},
      {"all done", milliseconds(10000), 1000, 1000, ""},
      {"beyond the total", milliseconds(10000), 1200, 1000, ""},
      {"half way after 10 s", milliseconds(10000), 500, 1000, "10 s left"},
      {"a quarter after 2 s", milliseconds(2000), 250, 1000, "6 s left"},
      {"almost done", milliseconds(5000), 999, 1000, "1 s left"},
      {"minutes", milliseconds(60000), 250, 1000, "3 min left"},
      {"just over a minute", milliseconds(61000), 500, 1000, "2 min left"},
      {"hours", milliseconds(3600000), 100, 1000, "9 h 0 min left"},
      {"hours and minutes", milliseconds(5400000), 500, 1000, "1 h 30 min left"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dialogs::TimeLeftText(c.elapsed, c.done, c.total), c.text) << c.what;
  }
}

TEST(ProgressText, ZippedFilesAreShownBelowTheSourceFolder) {
  EXPECT_EQ(dialogs::ShownEntryName("/home/u/Docs/pics/p.png", "/home/u/Docs"), "pics/p.png");
  EXPECT_EQ(dialogs::ShownEntryName("/etc/hosts", "/"), "etc/hosts");
  EXPECT_EQ(dialogs::ShownEntryName("/home/u/Docs2/x", "/home/u/Docs"), "/home/u/Docs2/x");
  EXPECT_EQ(dialogs::ShownEntryName("deep/entry.txt", "/home/u"), "deep/entry.txt");
  EXPECT_EQ(dialogs::ShownEntryName("", "/home/u"), "");
}

}  // namespace
