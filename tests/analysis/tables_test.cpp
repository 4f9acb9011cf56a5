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
  tables.Mailbox(3).Name = "MAUS";
  tables.Mailbox(3).CallCount = 5;
  tables.Mailbox(3).CallUnits[5] = 77;
  tables.Upload(400).FileName = "A.ZIP       ";
  tables.Upload(400).SentTo[30] = 3;
  tables.Download(1500).FileName = "B.ZIP       ";
  tables.CallTotal = 5;
  tables.CallMailbox[5] = 3;
  tables.Statistics.MailboxesUsed = 3;
  tables.ReadingAborted = true;
  tables.Reader.EndTimePending = true;
  tables.Reader.CurrentCall.Name = "MAUS";
  tables.CurrentMailbox = 3;

  PrepareTables(tables, memory, 0, false);
  EXPECT_EQ(tables.MailboxCount, 100);
  EXPECT_EQ(tables.UploadCount, 400);
  EXPECT_EQ(tables.FreeMemoryAtStart, measured);
  EXPECT_TRUE(tables.Mailbox(3).Name.empty());
  EXPECT_EQ(tables.Mailbox(3).CallCount, 0);
  EXPECT_EQ(tables.Mailbox(3).CallUnits[5], 0u);
  EXPECT_TRUE(tables.Upload(400).FileName.empty());
  EXPECT_EQ(tables.Upload(400).SentTo[30], 0);
  EXPECT_TRUE(tables.Download(1500).FileName.empty());
  EXPECT_EQ(tables.CallTotal, 0);
  EXPECT_EQ(tables.CallMailbox[5], 0);
  EXPECT_EQ(tables.Statistics.MailboxesUsed, 0);
  EXPECT_FALSE(tables.ReadingAborted);
  EXPECT_FALSE(tables.Reader.EndTimePending);
  EXPECT_TRUE(tables.Reader.CurrentCall.Name.empty());
  EXPECT_EQ(tables.CurrentMailbox, 1);
}

}  // namespace
}  // namespace vlx
