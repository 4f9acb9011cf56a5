/*
 * Checks how PrepareTables sizes and empties the analysis tables, and how the Add functions fill
 * them. In classic mode the record counts are settled from the memory budget up front; in growing
 * mode nothing is taken at first and the MemoryBudget is charged as records arrive. An Add
 * function that finds no room returns 0 or false, and LimitHit tells which limit stopped it. The
 * last argument of PrepareTables separates the first cycle, true, from later ones, which empty the
 * tables.
 */
#include "domain/analysis/tables.h"

#include <gtest/gtest.h>

namespace vlx {
namespace {

struct Allocation {
  EntryNumber Mailboxes;
  EntryNumber Uploads;
};

// Classic mode with a mailbox limit of 0, which leaves the count to the available memory.
constexpr TableSettings kClassic{true, 0};

// Prepares fresh classic tables and hands back their two counts. The check inside holds that the
// free memory is measured before any record is taken, so it equals the whole budget.
Allocation Allocate(uint64_t budget, uint32_t maxMailboxes) {
  MemoryBudget memory(budget);
  AnalysisTables tables;
  PrepareTables(tables, memory, TableSettings{true, maxMailboxes}, true);
  EXPECT_EQ(tables.FreeMemoryAtStart, budget);
  return {tables.MailboxCount, tables.UploadCount};
}

TEST(ClassicTablesTest, AllocationFollowsMemoryAndLimit) {
  const Allocation automatic = Allocate(kDefaultMemoryBudget, 0);
  EXPECT_EQ(automatic.Mailboxes, 100);
  EXPECT_EQ(automatic.Uploads, 400);
  const Allocation limited = Allocate(kDefaultMemoryBudget, 20);
  EXPECT_EQ(limited.Mailboxes, 20);
  EXPECT_EQ(limited.Uploads, 400);
  // 250 fits in eight bits, so it is not wrapped as 300 is; it is cut to the 100 records of the
  // automatic case.
  const Allocation over = Allocate(kDefaultMemoryBudget, 250);
  EXPECT_EQ(over.Mailboxes, 100);
  // AM keeps its low eight bits: 300 allows 44.
  EXPECT_EQ(Allocate(kDefaultMemoryBudget, 300).Mailboxes, 44);
}

TEST(ClassicTablesTest, ShortMemoryKeepsOneMailboxForFourUploads) {
  // Room for 30 mailboxes and 120 uploads beyond the reserve, which is already the ratio of one to
  // four.
  const uint32_t budget = 30 * MailboxRecordBytes() + 120 * UploadRecordBytes() + kAllocationReserve;
  const Allocation a = Allocate(budget, 0);
  EXPECT_GE(a.Mailboxes, 25);
  EXPECT_LT(a.Mailboxes, 100);
  // The tolerance of 4 is the share of uploads that belongs to one mailbox.
  EXPECT_NEAR(a.Uploads, 4 * a.Mailboxes, 4);
}

TEST(ClassicTablesTest, NoRecordWhenMemoryIsBelowTheReserve) {
  // The budget equals the reserve exactly, so nothing is left over for a record and both counts
  // are 0.
  const Allocation a = Allocate(kAllocationReserve, 0);
  EXPECT_EQ(a.Mailboxes, 0);
  EXPECT_EQ(a.Uploads, 0);
}

// Fills every kind of record and list first, so that a field the second preparation failed to
// clear would show up.
TEST(ClassicTablesTest, LaterCyclesEmptyTheTablesWithTheSameCounts) {
  MemoryBudget memory;
  AnalysisTables tables;
  PrepareTables(tables, memory, kClassic, true);
  const uint64_t measured = tables.FreeMemoryAtStart;
  for (int m = 1; m <= 3; ++m) ASSERT_EQ(AddMailbox(tables, "BOX "_cp + DecimalText(m)), m);
  CallRecord call;
  call.Units = 77;
  ASSERT_TRUE(AddCall(tables, 3, call));
  const EntryNumber upload = AddUpload(tables, "A.ZIP       "_cp, 5);
  ASSERT_EQ(AddSending(tables, tables.Upload(upload), SendingRecord{3, {}, {}, 1}), 1u);
  // The pair names the upload record and the place of the sending within it, here the sending 1
  // added just above.
  ASSERT_TRUE(AddFileSent(tables, tables.Mailbox(3), FileSentRef{upload, 1}));
  DownloadEntry entry;
  entry.FileName = "B.ZIP       "_cp;
  ASSERT_EQ(AddDownload(tables, entry), 1);
  ASSERT_TRUE(AddFileReceived(tables, tables.Mailbox(3), 1));
  tables.PeriodEnd = {31, 12, 1992};
  tables.LatestLogDate = {5, 3, 1992};
  tables.Statistics.MaxCallsPerMailbox = 1;

  // With false the counts of 100 and 400 and the first memory measurement stay, while the contents
  // go.
  PrepareTables(tables, memory, kClassic, false);
  EXPECT_EQ(tables.MailboxCount, 100);
  EXPECT_EQ(tables.UploadCount, 400);
  EXPECT_EQ(tables.FreeMemoryAtStart, measured);
  EXPECT_EQ(tables.MailboxesUsed, 0);
  EXPECT_EQ(tables.UploadsUsed, 0);
  EXPECT_EQ(tables.DownloadsUsed, 0);
  EXPECT_EQ(tables.CallTotal, 0);
  // Classic records exist up to MailboxCount, so record 3 can still be looked at although
  // MailboxesUsed is 0.
  EXPECT_TRUE(tables.Mailbox(3).Name.empty());
  EXPECT_EQ(tables.Mailbox(3).CallCount(), 0u);
  EXPECT_EQ(tables.Mailbox(3).FilesSentCount(), 0u);
  EXPECT_EQ(tables.Mailbox(3).FilesReceivedCount(), 0u);
  EXPECT_TRUE(tables.Upload(upload).FileName.empty());
  EXPECT_EQ(tables.Upload(upload).SendingCount(), 0u);
  EXPECT_TRUE(tables.Download(1).FileName.empty());
  EXPECT_TRUE(tables.CallList.empty());
  EXPECT_EQ(tables.PeriodEnd.Year, 0);
  EXPECT_EQ(tables.LatestLogDate.Year, 0);
  EXPECT_EQ(tables.Statistics.MaxCallsPerMailbox, 0);
  // The emptied tables fill from their first record again.
  EXPECT_EQ(AddMailbox(tables, "NEU"_cp), 1u);
}

TEST(ClassicTablesTest, EveryListStopsAtItsCapacity) {
  MemoryBudget memory(kClassicMemoryBudget);
  AnalysisTables tables;
  PrepareTables(tables, memory, kClassic, true);
  const EntryNumber m = AddMailbox(tables, "BOX"_cp);
  for (int i = 0; i < kMaxCallsPerMailbox; ++i) ASSERT_TRUE(AddCall(tables, m, CallRecord{}));
  EXPECT_FALSE(AddCall(tables, m, CallRecord{}));
  EXPECT_EQ(tables.LimitHit, TableLimit::ClassicTable);
  // The refused call must not be counted, so the total stays at the capacity.
  EXPECT_EQ(tables.CallTotal, kMaxCallsPerMailbox);
  UploadRecord& upload = tables.Upload(AddUpload(tables, "A.ZIP       "_cp, 1));
  for (int i = 0; i < kMaxSendingsPerFile; ++i) ASSERT_NE(AddSending(tables, upload, SendingRecord{}), 0u);
  EXPECT_EQ(AddSending(tables, upload, SendingRecord{}), 0u);
  // Starts at 1 because "BOX" already holds one record; the loop adds the remaining
  // kMaxMailboxRecords - 1.
  for (int i = 1; i < kMaxMailboxRecords; ++i) ASSERT_NE(AddMailbox(tables, "B"_cp + DecimalText(i)), 0u);
  EXPECT_EQ(AddMailbox(tables, "ZUVIEL"_cp), 0u);
}

TEST(GrowingTablesTest, RecordsAndListsGrowPastTheClassicCapacitiesChargingTheirMemory) {
  // 64 MiB, far more than the records below need, so the ceiling plays no part in this test.
  MemoryBudget memory(64u << 20);
  AnalysisTables tables;
  PrepareTables(tables, memory, TableSettings{}, true);
  EXPECT_EQ(tables.MailboxCount, 0u);  // nothing taken before it is needed
  EXPECT_EQ(memory.Used(), 0u);
  for (EntryNumber m = 1; m <= 300; ++m) ASSERT_EQ(AddMailbox(tables, "BOX "_cp + DecimalText(m)), m);
  for (int i = 0; i < 20000; ++i) {
    CallRecord call;
    call.Units = static_cast<uint32_t>(i);
    // Deals the calls to mailboxes 1, 2 and 3 in turn. 20000 is 3 * 6666 + 2, so mailboxes 1 and 2
    // get 6667 calls and mailbox 3 gets 6666.
    ASSERT_TRUE(AddCall(tables, static_cast<EntryNumber>(i % 3 + 1), call));
  }
  UploadRecord& upload = tables.Upload(AddUpload(tables, "MAIL.PKT    "_cp, 1));
  for (int i = 0; i < 5000; ++i) ASSERT_NE(AddSending(tables, upload, SendingRecord{1, {}, {}, 1}), 0u);
  EXPECT_EQ(tables.CallTotal, 20000u);
  EXPECT_EQ(tables.Mailbox(1).CallCount(), 6667u);
  EXPECT_EQ(upload.SendingCount(), 5000u);
  // Call k of the log is found through the list of calls.
  EXPECT_EQ(tables.Call(19999).Units, 19998u);
  // Call numbers start at 1 while i starts at 0: call 19999 was added with i = 19998, the value
  // kept in its Units.
  EXPECT_EQ(tables.Call(19999).Number, 19999u);
  // What was charged is what the tables hold, give or take the room each
  // list keeps for growing.
  const uint64_t held = 300 * sizeof(MailboxRecord) + sizeof(UploadRecord) + 20000 * sizeof(CallRecord) +
                        20000 * sizeof(CallListEntry) + 5000 * sizeof(SendingRecord);
  // The tables are the sole user of this budget, so both sides of the account must agree to the
  // byte.
  EXPECT_EQ(memory.Used(), tables.ChargedBytes);
  EXPECT_GE(memory.Used(), held);
  EXPECT_LE(memory.Used(), held * 2);
  // Prepared again, the tables give it all back.
  PrepareTables(tables, memory, TableSettings{}, false);
  EXPECT_EQ(memory.Used(), 0u);
  EXPECT_EQ(tables.MailboxesUsed, 0u);
}

TEST(GrowingTablesTest, TheCeilingAndTheMailboxLimitStopTheTablesAndSayWhich) {
  MemoryBudget memory(4096);
  AnalysisTables tables;
  PrepareTables(tables, memory, TableSettings{false, 2}, true);
  ASSERT_EQ(AddMailbox(tables, "A"_cp), 1u);
  ASSERT_EQ(AddMailbox(tables, "B"_cp), 2u);
  EXPECT_EQ(AddMailbox(tables, "C"_cp), 0u);
  EXPECT_EQ(tables.LimitHit, TableLimit::Mailboxes);
  // Cleared by hand, so that the next check cannot pass or fail on the mailbox limit just hit.
  tables.LimitHit = TableLimit::None;
  EntryNumber calls = 0;
  while (AddCall(tables, 1, CallRecord{})) ++calls;
  EXPECT_EQ(tables.LimitHit, TableLimit::Memory);
  // Makes sure the loop really stored calls, as the equal counts below would also hold for zero.
  EXPECT_GT(calls, 10u);
  // A call that did not fit is in neither list.
  EXPECT_EQ(tables.CallTotal, calls);
  // AddCall enters a call in the common list and in its mailbox. If the second entry failed after
  // the first was made, these two sizes would differ.
  EXPECT_EQ(tables.CallList.size(), calls);
  EXPECT_EQ(tables.Mailbox(1).CallCount(), calls);
  EXPECT_LE(memory.Used(), memory.Budget());
}

}  // namespace
}  // namespace vlx
