#include "analysis/tables.h"

#include <gtest/gtest.h>


namespace vlx {
namespace {

struct Allocation {
  uint16_t Mailboxes;
  uint16_t Uploads;
};

Allocation Allocate(uint32_t budget, uint8_t maxMailboxes) {
  MemoryBudget memory(budget);
  AnalysisTables tables;
  PrepareTables(tables, memory, maxMailboxes, true);
  EXPECT_EQ(tables.FreeMemoryAtStart, budget);
  return {tables.MailboxCount, tables.UploadCount};
}

TEST(TablesTest, AllocationFollowsMemoryAndLimit) {
  const Allocation automatic = Allocate(kDefaultMemoryBudget, 0);
  EXPECT_EQ(automatic.Mailboxes, 100);
  EXPECT_EQ(automatic.Uploads, 400);
  const Allocation limited = Allocate(kDefaultMemoryBudget, 20);
  EXPECT_EQ(limited.Mailboxes, 20);
  EXPECT_EQ(limited.Uploads, 400);
  const Allocation over = Allocate(kDefaultMemoryBudget, 250);
  EXPECT_EQ(over.Mailboxes, 100);
}

TEST(TablesTest, ShortMemoryKeepsOneMailboxForFourUploads) {
  const uint32_t budget = 30 * MailboxRecordBytes() + 120 * UploadRecordBytes() + kAllocationReserve;
  const Allocation a = Allocate(budget, 0);
  EXPECT_GE(a.Mailboxes, 25);
  EXPECT_LT(a.Mailboxes, 100);
  EXPECT_NEAR(a.Uploads, 4 * a.Mailboxes, 4);
}

TEST(TablesTest, NoRecordWhenMemoryIsBelowTheReserve) {
  const Allocation a = Allocate(kAllocationReserve, 0);
  EXPECT_EQ(a.Mailboxes, 0);
  EXPECT_EQ(a.Uploads, 0);
}

TEST(TablesTest, LaterCyclesEmptyTheTablesWithTheSameCounts) {
  MemoryBudget memory;
  AnalysisTables tables;
  PrepareTables(tables, memory, 0, true);
  const uint32_t measured = tables.FreeMemoryAtStart;
  for (int m = 1; m <= 3; ++m) ASSERT_EQ(AddMailbox(tables, "BOX " + DecimalText(m)), m);
  CallRecord call;
  call.Units = 77;
  ASSERT_TRUE(AddCall(tables, 3, call));
  const uint16_t upload = AddUpload(tables, "A.ZIP       ", 5);
  ASSERT_EQ(AddSending(tables.Upload(upload), SendingRecord{3, {}, {}, 1}), 1);
  ASSERT_TRUE(AddFileSent(tables.Mailbox(3), FileSentRef{upload, 1}));
  DownloadEntry entry;
  entry.FileName = "B.ZIP       ";
  ASSERT_EQ(AddDownload(tables, entry), 1);
  ASSERT_TRUE(AddFileReceived(tables.Mailbox(3), 1));
  tables.PeriodEnd = {31, 12, 1992};
  tables.LatestLogDate = {5, 3, 1992};
  tables.Statistics.MaxCallsPerMailbox = 1;
  tables.ReadingAborted = true;
  tables.Reader.EndTimePending = true;
  tables.Reader.CurrentCall.Name = "MAUS";
  tables.CurrentMailbox = 3;

  PrepareTables(tables, memory, 0, false);
  EXPECT_EQ(tables.MailboxCount, 100);
  EXPECT_EQ(tables.UploadCount, 400);
  EXPECT_EQ(tables.FreeMemoryAtStart, measured);
  EXPECT_EQ(tables.MailboxesUsed, 0);
  EXPECT_EQ(tables.UploadsUsed, 0);
  EXPECT_EQ(tables.DownloadsUsed, 0);
  EXPECT_EQ(tables.CallTotal, 0);
  EXPECT_TRUE(tables.Mailbox(3).Name.empty());
  EXPECT_EQ(tables.Mailbox(3).CallCount, 0);
  EXPECT_EQ(tables.Mailbox(3).Calls[1].Units, 0u);
  EXPECT_EQ(tables.Mailbox(3).FilesSentCount, 0);
  EXPECT_EQ(tables.Mailbox(3).FilesReceivedCount, 0);
  EXPECT_TRUE(tables.Upload(upload).FileName.empty());
  EXPECT_EQ(tables.Upload(upload).SendingCount, 0);
  EXPECT_TRUE(tables.Download(1).FileName.empty());
  EXPECT_EQ(tables.CallList[1].Mailbox, 0);
  EXPECT_EQ(tables.PeriodEnd.Year, 0);
  EXPECT_EQ(tables.LatestLogDate.Year, 0);
  EXPECT_EQ(tables.Statistics.MaxCallsPerMailbox, 0);
  EXPECT_FALSE(tables.ReadingAborted);
  EXPECT_FALSE(tables.Reader.EndTimePending);
  EXPECT_TRUE(tables.Reader.CurrentCall.Name.empty());
  EXPECT_EQ(tables.CurrentMailbox, 1);
  // The emptied tables fill from their first record again.
  EXPECT_EQ(AddMailbox(tables, "NEU"), 1);
}

}  // namespace
}  // namespace vlx
