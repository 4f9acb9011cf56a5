/*
 * Checks WriteAll against real pipes: a large text with a reader draining it, a pipe that nobody
 * reads, and descriptors that cannot be written. The wait argument decides what happens when a
 * non-blocking pipe is full. Closing the writing end is what lets a reading loop come to its end.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "base/text_file.h"

namespace vlx {
namespace {

struct Pipe {
  int Read = -1;
  int Write = -1;
  Pipe() {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    Read = fds[0];
    Write = fds[1];
  }
  // A test that closes an end itself sets the field to -1, or the same number would be closed
  // twice.
  ~Pipe() {
    if (Read >= 0) ::close(Read);
    if (Write >= 0) ::close(Write);
  }
  void WriterNonBlocking() const { ::fcntl(Write, F_SETFL, ::fcntl(Write, F_GETFL) | O_NONBLOCK); }
  // Everything the pipe holds (the writer must be closed first).
  std::string Drain() const {
    std::string all;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(Read, buffer, sizeof buffer)) > 0) all.append(buffer, static_cast<size_t>(n));
    return all;
  }
};

// More than a pipe holds, so that writing it needs a reader.
std::string Large() {
  std::string bytes(1 << 20, '\0');
  // 26 does not divide the 4096 bytes of a read (14 are left over), so a lost or repeated block
  // shifts the letters and shows up.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

TEST(WriteAllTest, WritesEverythingWhileTheReaderTakesItInPieces) {
  for (const int wait : {kWriteNoWait, kWriteWaitAlways, 5000}) {
    Pipe pipe;
    const std::string bytes = Large();
    // Only a blocking writer can do without waiting for room.
    if (wait != kWriteNoWait) pipe.WriterNonBlocking();
    std::string received;
    std::thread reader([&] {
      char buffer[4096];
      ssize_t n;
      while ((n = ::read(pipe.Read, buffer, sizeof buffer)) > 0) received.append(buffer, static_cast<size_t>(n));
    });
    EXPECT_EQ(WriteAll(pipe.Write, bytes, wait), WriteEnd::Written) << wait;
    ::close(pipe.Write);
    pipe.Write = -1;
    // The thread sees the end of the pipe once the writing end is closed, so joining before that
    // would hang. After the join, received can be read without a lock.
    reader.join();
    EXPECT_EQ(received, bytes) << wait;
  }
}

TEST(WriteAllTest, AFullDescriptorFailsAtOnceOrAfterTheWait) {
  const struct {
    int Wait;
    WriteEnd End;
  } cases[] = {{kWriteNoWait, WriteEnd::Failed}, {50, WriteEnd::TimedOut}};
  for (const auto& c : cases) {
    Pipe pipe;
    pipe.WriterNonBlocking();
    // The reading end stays open but unread, so the pipe fills up and the write meets a lack of
    // room, not a broken pipe.
    EXPECT_EQ(WriteAll(pipe.Write, Large(), c.Wait), c.End) << c.Wait;
  }
}

TEST(WriteAllTest, NothingToWriteAndABadDescriptor) {
  // With no bytes to write the descriptor does not matter, so even -1 succeeds.
  EXPECT_EQ(WriteAll(-1, ""), WriteEnd::Written);
  EXPECT_EQ(WriteAll(-1, "x"), WriteEnd::Failed);
  Pipe pipe;
  EXPECT_EQ(WriteAll(pipe.Read, "x"), WriteEnd::Failed) << "the reading end takes nothing";
  EXPECT_EQ(WriteAll(pipe.Write, "short"), WriteEnd::Written);
  ::close(pipe.Write);
  pipe.Write = -1;
  EXPECT_EQ(pipe.Drain(), "short");
}

}  // namespace
}  // namespace vlx
