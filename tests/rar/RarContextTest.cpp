// The context's exit-code rules and the message sink's table.
#include <gtest/gtest.h>

#include <string>

#include "RarContext.h"
#include "RarJobSink.h"
#include "TestHarness.h"

namespace {

struct SinkTest : testing::Test {
  SinkTest() : dialog(ui, JobServices{}), sink(dialog), context(sink) {
    testing_support::EnsureApplication();
  }
  ScriptedFrontEnd ui;
  CPelorixDlg dialog;
  RarJobSink sink;
  CRarContext context;
};

TEST(RarContext, StartsAsTheJobExpects) {
  NullRarSink none;
  CRarContext context(none);
  EXPECT_EQ(context.m_exitCode, 0);
  EXPECT_EQ(context.m_errorCount, 0);
  EXPECT_TRUE(context.m_quietIo);
  EXPECT_FALSE(context.m_messagesOff);
  EXPECT_EQ(context.m_listedBytes, 0);
  EXPECT_TRUE(context.m_archiveName.empty());
  EXPECT_FALSE(context.m_test);
}

TEST(RarContext, SetExitCodePrecedence) {
  struct Case {
    int before;
    int code;
    int after;
  };
  const Case cases[] = {
      {3, 1, 3}, {1, 2, 2}, {0, 255, 255}, {2, 255, 2}, {2, 11, 11},
      {0, 1, 1}, {0, 2, 2},  {3, 2, 3},     {12, 3, 3}, {255, 1, 255},
  };
  for (const Case& c : cases) {
    NullRarSink none;
    CRarContext context(none);
    context.m_exitCode = c.before;
    context.SetExitCode(c.code);
    EXPECT_EQ(context.m_exitCode, c.after) << c.code << " after " << c.before;
    EXPECT_EQ(context.m_errorCount, 1);
  }
}

TEST(RarContext, AbortRunRecordsAndThrows) {
  NullRarSink none;
  CRarContext context(none);
  context.m_exitCode = 3;
  try {
    context.AbortRun(255);
    FAIL() << "AbortRun returned";
  } catch (RAR_EXIT code) {
    EXPECT_EQ(code, RAR_USER_BREAK);
  }
  EXPECT_EQ(context.m_exitCode, 3);
  EXPECT_EQ(context.m_errorCount, 1);
}

TEST_F(SinkTest, CollectsFormattedTextsAndComposesTheSpecialOnes) {
  context.m_archiveName = "/a/a.rar";
  ReportRarMessage(context, &rarmsg::kCannotOpen, "/a/b.rar");
  ReportRarMessage(context, &rarmsg::kNoFilesToExtract);
  ReportRarMessage(context, &rarmsg::kNeedPreviousVolume, "x.txt");
  ReportRarMessage(context, &rarmsg::kCorruptArchiveRepair);
  ReportRarMessage(context, &rarmsg::kCrcFailed, "f.txt");
  ReportRarMessage(context, &rarmsg::kCannotCreateDirectory, "/a/out");
  EXPECT_EQ(dialog.m_errors,
            (std::vector<std::string>{
                "\nCannot open /a/b.rar",
                "/a/a.rar: The archive is either in unknown format or damaged",
                "/a/a.rar: \nWARNING: You need to start extraction from a previous volume to unpack x.txt",
                "Corrupt archive: /a/a.rar",
                "\nf.txt                - CRC failed",
                "\nCannot create directory /a/out",
            }));
  EXPECT_EQ(context.m_exitCode, 0);  // the sink records no code but the wrong password
}

TEST_F(SinkTest, DropsTheMessagesTheTableDoesNotCollect) {
  ReportRarMessage(context, &rarmsg::kNeedRarVersion, 1, 5);
  ReportRarMessage(context, &rarmsg::kUnsupportedFormat);
  ReportRarMessage(context, &rarmsg::kWriteError, "a");
  ReportRarMessage(context, &rarmsg::kGeneral, "No such file or directory");
  EXPECT_TRUE(dialog.m_errors.empty());
}

TEST_F(SinkTest, TellsMessagesApartByIdentityNotByText) {
  // A message with the same text as a collected one is still another one.
  const RarMessage lookalike{rarmsg::kCannotOpen.format};
  ReportRarMessage(context, &lookalike, "/a/b.rar");
  EXPECT_TRUE(dialog.m_errors.empty());
}

TEST_F(SinkTest, WrongPasswordEndsTheRunWithTwelveAndCollectsNothing) {
  context.m_exitCode = 3;
  try {
    ReportRarMessage(context, &rarmsg::kEncryptedCrcFailed, "b.txt");
    FAIL() << "the sink returned";
  } catch (RAR_EXIT code) {
    EXPECT_EQ(code, RAR_BAD_PASSWORD);
  }
  EXPECT_EQ(context.m_exitCode, 12);
  EXPECT_EQ(context.m_errorCount, 1);
  EXPECT_TRUE(dialog.m_errors.empty());
}

TEST_F(SinkTest, MessagesOffDropsEverythingEvenTheWrongPassword) {
  context.m_messagesOff = true;
  ReportRarMessage(context, &rarmsg::kEncryptedCrcFailed, "b.txt");
  ReportRarMessage(context, &rarmsg::kCannotOpen, "b.rar");
  EXPECT_TRUE(dialog.m_errors.empty());
  EXPECT_EQ(context.m_exitCode, 0);
}

TEST_F(SinkTest, FormatsIntoABoundedBuffer) {
  const std::string longName(5000, 'n');
  ReportRarMessage(context, &rarmsg::kCannotCreate, longName.c_str());
  ASSERT_EQ(dialog.m_errors.size(), 1u);
  EXPECT_EQ(dialog.m_errors[0].size(), 3071u);
  EXPECT_EQ(dialog.m_errors[0].substr(0, 16), "\nCannot create n");
}

}  // namespace
