#include "analysis/line_events.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#endif

namespace vlx {
namespace {

// Eight bytes of text as one number, as they lie in memory.
using EightBytes = uint64_t;

// The text (eight bytes at most) as a number, zeros after it.
constexpr EightBytes EightBytesOf(std::string_view text) {
  std::array<char, sizeof(EightBytes)> bytes{};
  for (size_t i = 0; i < text.size(); ++i) bytes[i] = text[i];
  return std::bit_cast<EightBytes>(bytes);
}

struct EventWord {
  constexpr EventWord(std::string_view word, unsigned flag)
      : Word(word),
        Flag(flag),
        Letters(EightBytesOf(word)),
        Mask(EightBytesOf(std::string_view("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", word.size()))) {}
  std::string_view Word;  // of eight letters at most
  unsigned Flag;
  EightBytes Letters;  // the word as eight bytes, zeros after it
  EightBytes Mask;     // the bytes of the eight that the word takes
};

// The words that name the events, wherever they stand in the line.
constexpr EventWord kEventWords[] = {
    {"Online", kEventOnline},   {"Offline", kEventOffline}, {"Connect", kEventConnect}, {"Send", kEventSend},
    {"Receive", kEventReceive}, {"success", kEventSuccess}, {"End", kEventEnd},         {"Begin", kEventBegin},
};

// For every byte, the words that begin with it: bit i for kEventWords[i].
struct WordStarts {
  uint8_t Words[256] = {};
  constexpr WordStarts() {
    for (size_t i = 0; i < std::size(kEventWords); ++i) {
      Words[static_cast<unsigned char>(kEventWords[i].Word[0])] |= static_cast<uint8_t>(1u << i);
    }
  }
};
constexpr WordStarts kWordStarts;

// Whether the word stands in the line from position `at` on. Where eight
// bytes of the line follow, they are compared at once.
bool WordAt(std::string_view line, size_t at, const EventWord& word) {
  if (line.size() - at >= sizeof(EightBytes)) {
    EightBytes bytes;
    std::memcpy(&bytes, line.data() + at, sizeof bytes);
    return (bytes & word.Mask) == word.Letters;
  }
  return line.substr(at).starts_with(word.Word);
}

// The events named by those of the words (bit i for kEventWords[i]) that
// stand in the line from position `at` on.
unsigned EventsOfWordsAt(std::string_view line, size_t at, unsigned words) {
  unsigned events = 0;
  for (; words != 0; words &= words - 1) {
    const EventWord& word = kEventWords[std::countr_zero(words)];
    if (WordAt(line, at, word)) events |= word.Flag;
  }
  return events;
}

// The events named by the words that begin at the positions of the line
// given as bits of the mask (bit k for position from + k).
unsigned EventsAt(std::string_view line, size_t from, uint32_t positions) {
  unsigned events = 0;
  for (; positions != 0; positions &= positions - 1) {
    const size_t at = from + static_cast<size_t>(std::countr_zero(positions));
    events |= EventsOfWordsAt(line, at, kWordStarts.Words[static_cast<unsigned char>(line[at])]);
  }
  return events;
}

// Every word begins with a letter above 'A' (the blocks below rely on it).
static_assert(std::all_of(std::begin(kEventWords), std::end(kEventWords), [](const EventWord& word) {
  return word.Word.size() <= sizeof(EightBytes) && word.Word[0] > 'A' && word.Word[0] <= 'z';
}));

// The words are looked for in blocks of this many bytes.
constexpr size_t kBlock = 16;

// Bit k set when byte k of the bytes (a block at most) is the first letter
// of one of the words.
uint32_t WordStartsIn(std::string_view bytes) {
  uint32_t starts = 0;
  for (size_t k = 0; k < bytes.size(); ++k) {
    if (kWordStarts.Words[static_cast<unsigned char>(bytes[k])] != 0) starts |= 1u << k;
  }
  return starts;
}

// Bit k set where one of the words may begin at byte k of the block from
// `bytes` on. Where the machine compares a block at once, that is where
// byte k is the first letter of one of the words and the byte after it
// the second letter of one of them; at the last byte, whose next byte lies
// beyond the block, the first letter is enough.
uint32_t WordStartsInBlock(const char* bytes) {
#if defined(__SSE2__)
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  // The first letters of the words all lie above 'A': a block without such
  // bytes (the time and date of a line) begins no word.
  if (_mm_movemask_epi8(_mm_cmpgt_epi8(block, _mm_set1_epi8('A'))) == 0) return 0;
  __m128i firstLetters = _mm_setzero_si128();
  __m128i secondLetters = _mm_setzero_si128();
  for (const EventWord& word : kEventWords) {
    firstLetters = _mm_or_si128(firstLetters, _mm_cmpeq_epi8(block, _mm_set1_epi8(word.Word[0])));
    secondLetters = _mm_or_si128(secondLetters, _mm_cmpeq_epi8(block, _mm_set1_epi8(word.Word[1])));
  }
  // Each second letter moved to the byte before it; the last byte kept.
  const __m128i lastByte = _mm_set_epi8(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m128i followed = _mm_or_si128(_mm_srli_si128(secondLetters, 1), lastByte);
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_and_si128(firstLetters, followed)));
#else
  return WordStartsIn(std::string_view(bytes, kBlock));
#endif
}

// The events named in the line, looked for a block at a time; the last
// block ends with the line and may look at some bytes again. A line
// shorter than a block is looked at byte by byte.
unsigned EventsInLine(std::string_view line) {
  const bool blocks = line.size() >= kBlock;
  const char* const lastBlock = blocks ? line.data() + line.size() - kBlock : line.data();
  unsigned events = 0;
  for (const char* block = line.data();; block = std::min(block + kBlock, lastBlock)) {
    const uint32_t starts = blocks ? WordStartsInBlock(block) : WordStartsIn(line);
    if (starts != 0) events |= EventsAt(line, static_cast<size_t>(block - line.data()), starts);
    if (block == lastBlock) return events;
  }
}

#if defined(__x86_64__) || defined(__i386__)
#define VLX_EVENT_SCAN_SSSE3 1

// For every nibble, the words whose first (second) letter has it as its
// low (high) nibble: bit i for kEventWords[i]. A byte's bits of both of
// its nibbles together are the words that begin with it (have it second).
struct LetterNibbles {
  alignas(16) uint8_t FirstLow[16] = {};
  alignas(16) uint8_t FirstHigh[16] = {};
  alignas(16) uint8_t SecondLow[16] = {};
  alignas(16) uint8_t SecondHigh[16] = {};
  constexpr LetterNibbles() {
    for (size_t i = 0; i < std::size(kEventWords); ++i) {
      const auto bit = static_cast<uint8_t>(1u << i);
      const auto first = static_cast<unsigned char>(kEventWords[i].Word[0]);
      const auto second = static_cast<unsigned char>(kEventWords[i].Word[1]);
      FirstLow[first & 15] |= bit;
      FirstHigh[first >> 4] |= bit;
      SecondLow[second & 15] |= bit;
      SecondHigh[second >> 4] |= bit;
    }
  }
};
constexpr LetterNibbles kLetterNibbles;

// The words are ASCII: a byte above 127 has a high nibble of 8 or more,
// which no word's letter has.
static_assert(std::all_of(std::begin(kEventWords), std::end(kEventWords), [](const EventWord& word) {
  return word.Word.size() >= 2 && static_cast<unsigned char>(word.Word[0]) < 128 &&
         static_cast<unsigned char>(word.Word[1]) < 128;
}));

// The events named by the words that may begin at the positions given as
// bits (bit k for position from + k), byte k of `words` telling which.
unsigned EventsOfCandidates(std::string_view line, size_t from, uint32_t positions, const uint8_t* words) {
  unsigned events = 0;
  for (; positions != 0; positions &= positions - 1) {
    const auto k = static_cast<size_t>(std::countr_zero(positions));
    events |= EventsOfWordsAt(line, from + k, words[k]);
  }
  return events;
}

// EventsInLine() with byte shuffles: each block's bytes are looked up by
// their nibbles, which gives at once for every byte the words it may
// begin, matched on their first two letters.
__attribute__((target("ssse3"))) unsigned EventsInLineSsse3(std::string_view line) {
  if (line.size() < kBlock) return EventsInLine(line);
  const auto table = [](const uint8_t* bytes) { return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes)); };
  const __m128i firstLow = table(kLetterNibbles.FirstLow);
  const __m128i firstHigh = table(kLetterNibbles.FirstHigh);
  const __m128i secondLow = table(kLetterNibbles.SecondLow);
  const __m128i secondHigh = table(kLetterNibbles.SecondHigh);
  const __m128i nibble = _mm_set1_epi8(0x0F);
  // The last byte of a block is followed by one beyond it: its first
  // letter is enough.
  const __m128i lastByte = _mm_set_epi8(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const char* const lastBlock = line.data() + line.size() - kBlock;
  unsigned events = 0;
  for (const char* block = line.data();; block = std::min(block + kBlock, lastBlock)) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    const __m128i low = _mm_and_si128(bytes, nibble);
    const __m128i high = _mm_and_si128(_mm_srli_epi16(bytes, 4), nibble);
    const __m128i first = _mm_and_si128(_mm_shuffle_epi8(firstLow, low), _mm_shuffle_epi8(firstHigh, high));
    const __m128i second = _mm_and_si128(_mm_shuffle_epi8(secondLow, low), _mm_shuffle_epi8(secondHigh, high));
    const __m128i words = _mm_and_si128(first, _mm_or_si128(_mm_srli_si128(second, 1), lastByte));
    const auto starts =
        static_cast<uint32_t>(~_mm_movemask_epi8(_mm_cmpeq_epi8(words, _mm_setzero_si128())) & 0xFFFF);
    if (starts != 0) {
      alignas(16) uint8_t wordsAt[kBlock];
      _mm_store_si128(reinterpret_cast<__m128i*>(wordsAt), words);
      events |= EventsOfCandidates(line, static_cast<size_t>(block - line.data()), starts, wordsAt);
    }
    if (block == lastBlock) return events;
  }
}
#endif

// The fastest way of looking for the events that this machine offers.
LineEventScan FastestEventScan() {
#if defined(VLX_EVENT_SCAN_SSSE3)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("ssse3")) return EventsInLineSsse3;
#endif
  return EventsInLine;
}

const LineEventScan kEventScan = FastestEventScan();

}  // namespace

unsigned LogLineEvents(std::string_view line) { return kEventScan(line); }

std::vector<LineEventScan> LineEventScans() {
  std::vector<LineEventScan> scans{EventsInLine};
  if (kEventScan != EventsInLine) scans.insert(scans.begin(), kEventScan);
  return scans;
}

}  // namespace vlx
