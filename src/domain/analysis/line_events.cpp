#include "domain/analysis/line_events.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vlx {
namespace {

struct EventWord {
  std::string_view Word;
  unsigned Flag;
};

constexpr EventWord kEventWords[] = {
    {"Online", kEventOnline},   {"Offline", kEventOffline}, {"Connect", kEventConnect}, {"Send", kEventSend},
    {"Receive", kEventReceive}, {"success", kEventSuccess}, {"End", kEventEnd},         {"Begin", kEventBegin},
};

constexpr size_t kShortestWord =
    std::min_element(std::begin(kEventWords), std::end(kEventWords), [](const EventWord& a, const EventWord& b) {
      return a.Word.size() < b.Word.size();
    })->Word.size();
static_assert(kShortestWord >= 2);

// For every byte, the words that have it as their first (second) letter:
// bit i for kEventWords[i].
struct LetterTable {
  std::array<uint8_t, 256> Words{};
  constexpr explicit LetterTable(size_t letter) {
    for (size_t i = 0; i < std::size(kEventWords); ++i) {
      Words[static_cast<unsigned char>(kEventWords[i].Word[letter])] |= static_cast<uint8_t>(1u << i);
    }
  }
  unsigned operator[](char byte) const { return Words[static_cast<unsigned char>(byte)]; }
};
constexpr LetterTable kFirstLetters(0);
constexpr LetterTable kSecondLetters(1);

// Whether the word stands in the line from position `at` on.
bool WordAt(std::string_view line, size_t at, std::string_view word) {
  if (line.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (line[at + i] != word[i]) return false;
  }
  return true;
}

// The events named by the words that begin at position `at` of the line.
unsigned EventsAt(std::string_view line, size_t at) {
  if (line.size() - at < kShortestWord) return 0;
  unsigned events = 0;
  for (unsigned words = kFirstLetters[line[at]] & kSecondLetters[line[at + 1]]; words != 0; words &= words - 1) {
    const EventWord& word = kEventWords[std::countr_zero(words)];
    if (WordAt(line, at, word.Word)) events |= word.Flag;
  }
  return events;
}

#if defined(__SSE2__)
constexpr size_t kBlock = 16;

// The events of a line of a block or more, sixteen bytes compared at once:
// only where a byte is the first letter of a word and the next one the
// second letter of a word is the line looked at further. The last block
// ends with the line and may look at some bytes again.
// With the byte-by-byte search alone the fullest log took 3.9 ms instead of
// 2.7 ms to read (BM_ReadUsageLogFullestWithoutCopy, medians).
unsigned EventsInBlocks(std::string_view line) {
  __m128i firstLetters[std::size(kEventWords)];
  __m128i secondLetters[std::size(kEventWords)];
  for (size_t i = 0; i < std::size(kEventWords); ++i) {
    firstLetters[i] = _mm_set1_epi8(kEventWords[i].Word[0]);
    secondLetters[i] = _mm_set1_epi8(kEventWords[i].Word[1]);
  }
  const size_t lastBlock = line.size() - kBlock;
  unsigned events = 0;
  for (size_t from = 0;; from = std::min(from + kBlock, lastBlock)) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + from));
    __m128i first = _mm_setzero_si128();
    __m128i second = _mm_setzero_si128();
    for (size_t i = 0; i < std::size(kEventWords); ++i) {
      first = _mm_or_si128(first, _mm_cmpeq_epi8(bytes, firstLetters[i]));
      second = _mm_or_si128(second, _mm_cmpeq_epi8(bytes, secondLetters[i]));
    }
    // The second letters moved to the byte before them; the last byte,
    // whose next one lies beyond the block, is looked at on its first.
    const __m128i lastByte = _mm_set_epi8(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i followed = _mm_or_si128(_mm_srli_si128(second, 1), lastByte);
    for (auto starts = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(first, followed))); starts != 0;
         starts &= starts - 1) {
      events |= EventsAt(line, from + static_cast<size_t>(std::countr_zero(starts)));
    }
    if (from == lastBlock) return events;
  }
}
#endif

}  // namespace

unsigned LogLineEvents(std::string_view line) {
#if defined(__SSE2__)
  if (line.size() >= kBlock) return EventsInBlocks(line);
#endif
  unsigned events = 0;
  for (size_t at = 0; at < line.size(); ++at) events |= EventsAt(line, at);
  return events;
}

}  // namespace vlx
