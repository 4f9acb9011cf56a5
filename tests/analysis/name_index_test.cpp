#include "domain/analysis/name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/text_bytes.h"

namespace vlx {
namespace {

// Names that differ only where a careless hash or comparison would not
// look: in their length, their blanks, a zero byte, their last byte, or
// beyond the first eight bytes. Their bytes, code page 437.
const std::vector<std::string> kCloseNames = {
    "",
    "A",
    "A ",
    std::string("A\0", 2),
    "MAILBOX",
    "MAILBOX ",
    "MAILBOXX",
    "MAILBOX NUMMER 001",
    "MAILBOX NUMMER 002",
    "MAILBOX NUMMER 001             ",
    "FILE0001.ZIP",
    "FILE0001.ZIQ",
    "\x84\x94\x81",
};

TEST(NameIndexTest, EveryNameFindsItsOwnNumberAndNoOther) {
  NameIndex index;
  for (size_t i = 0; i < kCloseNames.size(); ++i) {
    EXPECT_EQ(index.Find(TextView::OfBytes(kCloseNames[i])), 0) << i;
    index.Add(TextView::OfBytes(kCloseNames[i]), static_cast<uint16_t>(i + 1));
  }
  EXPECT_EQ(index.Size(), kCloseNames.size());
  for (size_t i = 0; i < kCloseNames.size(); ++i) EXPECT_EQ(index.Find(TextView::OfBytes(kCloseNames[i])), i + 1) << i;
  EXPECT_EQ(index.Find("MAILBOX NUMMER 003"_cp), 0);
  EXPECT_EQ(index.Find("B"_cp), 0);
}

// As many names as the largest table holds and more: the index grows on
// the way and loses none of them.
TEST(NameIndexTest, KeepsEveryNameWhileItGrows) {
  NameIndex index;
  const auto name = [](int n) { return test::TextOf("UPL" + std::to_string(n) + ".TXT"); };
  for (int n = 1; n <= 1000; ++n) {
    index.Add(name(n), static_cast<uint16_t>(n));
    ASSERT_EQ(index.Find(name(1)), 1) << "after " << n;
    ASSERT_EQ(index.Find(name(n)), n);
  }
  for (int n = 1; n <= 1000; ++n) EXPECT_EQ(index.Find(name(n)), n);
  EXPECT_EQ(index.Find(name(1001)), 0);
}

}  // namespace
}  // namespace vlx
