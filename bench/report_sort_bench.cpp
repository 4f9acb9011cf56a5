// Cost of the exchange sort on the largest list a report sorts: every call
// of a full call table, by cost (descending units), the keys read through
// the tables as the call list does.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "domain/analysis/tables.h"
#include "domain/reports/report_sort.h"
#include "platform/scripted_platform.h"
#include "shell/reports/screen_progress.h"

namespace {

// kMaxCalls calls spread over the mailboxes that hold them, with charge
// units from a fixed seed; small unit counts repeat often, as in a real log.
vlx::AnalysisTables FullCallTable() {
  static vlx::MemoryBudget memory;
  vlx::AnalysisTables tables;
  vlx::PrepareTables(tables, memory, vlx::TableSettings{}, true);
  constexpr uint16_t kMailboxes = vlx::kMaxCalls / vlx::kMaxCallsPerMailbox;
  for (uint16_t m = 1; m <= kMailboxes; ++m)
    vlx::AddMailbox(tables, vlx::Text::OfBytes("Mailbox " + std::to_string(m)));
  std::mt19937 random(19920305);
  std::uniform_int_distribution<uint32_t> units(0, 400);
  std::uniform_int_distribution<uint16_t> mailbox(1, kMailboxes);
  for (uint16_t call = 1; call <= vlx::kMaxCalls; ++call) {
    uint16_t m = mailbox(random);
    while (tables.Mailbox(m).CallCount() == vlx::kMaxCallsPerMailbox) m = m % kMailboxes + 1;
    vlx::CallRecord record;
    record.Units = units(random);
    vlx::AddCall(tables, m, record);
  }
  return tables;
}

void BM_SortAllCallsByCost(benchmark::State& state) {
  const vlx::AnalysisTables tables = FullCallTable();
  vlx::ScriptedPlatform machine;
  vlx::Ui ui{machine};
  vlx::ScreenProgress progress(ui);
  for (auto _ : state) {
    vlx::SortList list = vlx::NumberedSortList(tables.CallTotal);
    vlx::ReportSort(progress, tables.CallTotal, std::span(list), vlx::SortOrder::Descending,
                    [&](vlx::EntryNumber call) { return tables.Call(call).Units; });
    benchmark::DoNotOptimize(list.data());
    benchmark::ClobberMemory();
  }
  state.counters["entries"] = tables.CallTotal;
}
BENCHMARK(BM_SortAllCallsByCost)->Unit(benchmark::kMillisecond);

}  // namespace
