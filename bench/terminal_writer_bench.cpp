// Cost of showing the screen: a full redraw of a typical screen and the
// small frame after a menu highlight moved.
#include <benchmark/benchmark.h>

#include "platform/terminal_writer.h"
#include "ui/screen.h"

using namespace vlx::literals;

namespace {

vlx::TextScreen TypicalScreen() {
  vlx::TextScreen screen;
  vlx::FillScreen(screen, 7);
  vlx::ClearArea(screen, 1, 1, 80, 1, 2);
  vlx::WriteAt(screen, 3, 1, 15, 2, "Mailboxen  Download  Upload  Feiertage  Konfiguration"_cp);
  vlx::DrawFrame(screen, 1, 2, 80, 23, 15, 7, vlx::LineStyle::Single, vlx::LineStyle::Single);
  for (int row = 5; row <= 22; ++row) {
    vlx::WriteAt(screen, 3, row, 1, 7, "MAUS MUENCHEN                  12  01:23:45    123.45 DM"_cp);
  }
  vlx::WriteAt(screen, 1, 25, 15, 2, " 05.03.1992 Veltrano Analyse V0.69"_cp);
  return screen;
}

// Each pass starts with a fresh shadow, which forces the whole screen out; a shadow kept from the
// pass before would leave only differences to send.
void BM_FullRedraw(benchmark::State& state) {
  const vlx::TextScreen screen = TypicalScreen();
  size_t bytes = 0;
  for (auto _ : state) {
    vlx::TerminalShadow shadow;
    const std::string frame = vlx::RenderScreen(screen, shadow, vlx::ColourMode::Colours16);
    bytes = frame.size();
    benchmark::DoNotOptimize(frame);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FullRedraw);

void BM_HighlightMoved(benchmark::State& state) {
  vlx::TextScreen screen = TypicalScreen();
  vlx::TerminalShadow shadow;
  // This frame is thrown away: it only brings the shadow level with the screen, so that the loop
  // measures the changes alone.
  vlx::RenderScreen(screen, shadow, vlx::ColourMode::Colours16);
  size_t bytes = 0;
  int item = 0;
  for (auto _ : state) {
    // The two texts swap between columns 3 and 14: item 0 puts the first at 3 and the second at
    // 14, item 1 the reverse. The trailing blank in the second makes both nine characters long, so
    // each fully covers the other.
    vlx::WriteAt(screen, 3 + 11 * (item % 2), 1, 15, 2, "Mailboxen"_cp);
    vlx::WriteAt(screen, 3 + 11 * ((item + 1) % 2), 1, 14, 1, "Download "_cp);
    ++item;
    const std::string frame = vlx::RenderScreen(screen, shadow, vlx::ColourMode::Colours16);
    bytes = frame.size();
    benchmark::DoNotOptimize(frame);
  }
  // The size of the last frame, not an average over the passes.
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HighlightMoved);

}  // namespace
