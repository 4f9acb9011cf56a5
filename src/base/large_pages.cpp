#include "base/large_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace vlx {
namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
// The C library's own bound: larger blocks get a mapping of their own.
constexpr size_t kMmapThreshold = size_t{128} * 1024;
// The tables of a log take somewhat less than its size, and a large page
// costs about as much to clear as some forty small page faults: from this
// size of log on, large pages are cheaper than the small ones they replace.
constexpr uint64_t kWorthwhileLogBytes = uint64_t{512} * 1024;
// The most the heap is readied for at once.
constexpr uint64_t kMostReadied = uint64_t{512} << 20;

// Readies the heap for about `bytes` more.
void GrowHeapInLargePages(uint64_t bytes) {
  // The heap grows by that much at once and keeps what it has: a large
  // page given back would be broken up again.
  const uint64_t pad = std::min(bytes, kMostReadied) + 2 * kLargePage;
  if (mallopt(M_TOP_PAD, static_cast<int>(pad)) == 0) return;
  if (mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * pad)) == 0) return;
  // A block larger than what is left on top of the heap and smaller than
  // what gets a mapping of its own makes the heap grow; given back, it is
  // the start of the free top of the heap.
  void* volatile grow = std::malloc(kMmapThreshold - 4096);
  if (grow == nullptr) return;
  const auto top = reinterpret_cast<uintptr_t>(grow);
  std::free(grow);
  const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t first = (top + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t last = end & ~(kLargePage - 1);
  if (last <= first) return;
  // The heap below the first large page is taken by a block that is never
  // touched (so it takes no memory) and never given back: what the program
  // obtains from now on lies in the large pages.
  constexpr uintptr_t kHeader = 2 * sizeof(size_t);
  if (first - top > 2 * kHeader) {
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargePage + kMmapThreshold));
    [[maybe_unused]] static void* volatile below = std::malloc(first - top - kHeader);
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMmapThreshold));
  }
  // The range is a span of the heap by its addresses, not an object.
  madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);  // NOLINT(performance-no-int-to-ptr)
  // Beyond that the heap grows as it always did.
  mallopt(M_TOP_PAD, static_cast<int>(kMmapThreshold));
}

}  // namespace

void UseLargePagesForReading(uint64_t logBytes) {
  if (!kHeapOfTheCLibrary || logBytes < kWorthwhileLogBytes) return;
  static std::once_flag once;
  std::call_once(once, GrowHeapInLargePages, logBytes);
}

}  // namespace vlx
