// Large pages for the heap, where the kernel gives them on request.
#pragma once

#include <cstdint>

namespace vlx {

// Readies the heap for a reading of `logBytes` bytes of log. Filling the
// tables of a large log touches its memory one small page at a time, and
// where a page fault is dear (in a virtual machine above all) that costs
// more than reading the log. So once per process, for a log large enough
// that it pays, the heap is asked to grow in large pages (2 MiB), which
// the kernel then fills a whole one at a time. Does nothing where large
// pages are not to be had or the allocator is not the C library's.
void UseLargePagesForReading(uint64_t logBytes);

// Whether the heap is the C library's: a checked build brings its own.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kHeapOfTheCLibrary = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
inline constexpr bool kHeapOfTheCLibrary = false;
#else
inline constexpr bool kHeapOfTheCLibrary = true;
#endif
#else
inline constexpr bool kHeapOfTheCLibrary = true;
#endif

}  // namespace vlx
