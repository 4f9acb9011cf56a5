/*
 * Plays a prepared script of keys, mouse events, resizes, passing time and end requests to the
 * program, on a simulated clock and printer, and records what it prints and writes to the console.
 * The builder methods append steps to one queue and return the object for chaining; KeyPressed,
 * ReadKey and WaitForInput consume it from the front, so effects appear in script order. A wait on
 * an empty queue throws instead of blocking, and leaving the program is an exception too, which
 * hands control back to the test.
 */
#include "platform/scripted_platform.h"

#include <chrono>

#include "text_lines.h"

namespace vlx {

// Starts from a fixed moment so that results don't depend on the real date; port 0 answers as
// ready and any other port times out.
ScriptedPlatform::ScriptedPlatform() {
  SetClock(LocalDateTime{1992, 3, 5, 10, 0, 0});
  printer_ = [](uint8_t port, int) -> uint8_t { return port == 0 ? kPrinterReadyStatus : kPrinterTimeOut; };
}

ScriptedPlatform& ScriptedPlatform::Type(std::string_view cp437Keys) {
  for (char c : cp437Keys) Key(static_cast<uint8_t>(c));
  return *this;
}

ScriptedPlatform& ScriptedPlatform::Key(uint8_t code) {
  script_.push_back(Step{StepKind::Key, code, {}, 0});
  return *this;
}

// Queued as two key steps, 0 and then the code, so the program needs two ReadKey calls to get it.
ScriptedPlatform& ScriptedPlatform::ExtendedKey(uint8_t code) {
  Key(0);
  return Key(code);
}

ScriptedPlatform& ScriptedPlatform::MousePress(uint8_t button, uint16_t column, uint16_t row) {
  script_.push_back(Step{StepKind::Mouse, 0, MouseEvent{MouseEventKind::Press, button, column, row}, 0});
  return *this;
}

ScriptedPlatform& ScriptedPlatform::MouseRelease(uint8_t button, uint16_t column, uint16_t row) {
  script_.push_back(Step{StepKind::Mouse, 0, MouseEvent{MouseEventKind::Release, button, column, row}, 0});
  return *this;
}

ScriptedPlatform& ScriptedPlatform::MouseMoveTo(uint16_t column, uint16_t row) {
  script_.push_back(Step{StepKind::Mouse, 0, MouseEvent{MouseEventKind::Move, 0, column, row}, 0});
  return *this;
}

// The clock doesn't move here but when the queue reaches this step during an input call.
ScriptedPlatform& ScriptedPlatform::Pass(uint32_t seconds) {
  script_.push_back(Step{StepKind::Pass, 0, {}, seconds});
  return *this;
}

ScriptedPlatform& ScriptedPlatform::RequestEnd() {
  script_.push_back(Step{StepKind::EndRequest, 0, {}, 0});
  return *this;
}

ScriptedPlatform& ScriptedPlatform::ResizeShowingBottomRow(bool shown) {
  // A resize has no field of its own: Code carries the flag, 1 for shown and 0 for hidden.
  script_.push_back(Step{StepKind::Resize, static_cast<uint8_t>(shown ? 1 : 0), {}, 0});
  return *this;
}

void ScriptedPlatform::SetClock(const LocalDateTime& now) {
  using namespace std::chrono;
  const year_month_day ymd{year{now.Year}, month{now.Month}, day{now.Day}};
  startDays_ = sys_days{ymd}.time_since_epoch().count();
  // Milliseconds since midnight of the start day: 10:00:00 gives 36,000,000.
  clockMilliseconds_ = ((now.Hour * 60 + now.Minute) * 60 + now.Second) * 1000LL;
}

void ScriptedPlatform::SetPrinterResponder(std::function<uint8_t(uint8_t, int)> responder) {
  printer_ = std::move(responder);
}

std::vector<std::string> ScriptedPlatform::ConsoleLines() const { return test::SplitLines(console_); }

std::string ScriptedPlatform::RowText(int row) const {
  std::string text;
  for (int c = 1; c <= kScreenColumns; ++c) text.push_back(static_cast<char>(CharacterAt(c, row)));
  return text;
}

uint8_t ScriptedPlatform::AttributeAt(int column, int row) const { return screen_.Cells[CellOffset(column, row) + 1]; }

uint8_t ScriptedPlatform::CharacterAt(int column, int row) const { return screen_.Cells[CellOffset(column, row)]; }

// Takes just the passes at the front; one behind a key waits until that key has been read.
void ScriptedPlatform::ApplyPasses() {
  while (!script_.empty() && script_.front().Kind == StepKind::Pass) {
    clockMilliseconds_ += script_.front().Seconds * 1000LL;
    script_.pop_front();
  }
}

void ScriptedPlatform::Exhausted(const char* where) {
  throw ScriptExhausted(std::string("the program waits for input (") + where + ") but the test script has run out");
}

// Leaves the key in the queue. A mouse, resize or end step at the front hides the keys behind it,
// giving false until ReadKey or WaitForInput has taken that step.
bool ScriptedPlatform::KeyPressed() {
  ApplyPasses();
  return !script_.empty() && script_.front().Kind == StepKind::Key;
}

uint8_t ScriptedPlatform::ReadKey() {
  for (;;) {
    ApplyPasses();
    if (script_.empty()) Exhausted("reading a key");
    // Copied because pop_front destroys the element. Mouse and resize steps met on the way take
    // effect and the loop goes on to the next key; an end request is removed before it throws, so
    // it is raised once.
    const Step step = script_.front();
    script_.pop_front();
    if (step.Kind == StepKind::Key) return step.Code;
    if (step.Kind == StepKind::Mouse) mouse_.Apply(step.Mouse);
    if (step.Kind == StepKind::Resize) bottomRowShown_ = step.Code != 0;
    if (step.Kind == StepKind::EndRequest) throw ProgramEndRequested{};
  }
}

// Handles at most one step after the passes. A key stays queued for ReadKey, while a mouse or
// resize step is applied and removed, so the caller can react to it before the next.
void ScriptedPlatform::WaitForInput() {
  ApplyPasses();
  if (script_.empty()) Exhausted("waiting for a key or the mouse");
  if (script_.front().Kind == StepKind::EndRequest) {
    script_.pop_front();
    throw ProgramEndRequested{};
  }
  if (script_.front().Kind == StepKind::Mouse) {
    mouse_.Apply(script_.front().Mouse);
    script_.pop_front();
  } else if (script_.front().Kind == StepKind::Resize) {
    bottomRowShown_ = script_.front().Code != 0;
    script_.pop_front();
  }
}

LocalDateTime ScriptedPlatform::Now() {
  using namespace std::chrono;
  // Whole days carry over into the date: from 10:00 on 5 March, 50,400 seconds make 86,400,000 ms,
  // which is 00:00:00 on 6 March.
  const int64_t days = startDays_ + clockMilliseconds_ / 86400000;
  const int64_t ms = clockMilliseconds_ % 86400000;
  const year_month_day ymd{sys_days{std::chrono::days{days}}};
  LocalDateTime now;
  now.Year = static_cast<uint16_t>(static_cast<int>(ymd.year()));
  now.Month = static_cast<uint8_t>(static_cast<unsigned>(ymd.month()));
  now.Day = static_cast<uint8_t>(static_cast<unsigned>(ymd.day()));
  now.Hour = static_cast<uint8_t>(ms / 3600000);
  now.Minute = static_cast<uint8_t>(ms / 60000 % 60);
  now.Second = static_cast<uint8_t>(ms / 1000 % 60);
  return now;
}

// Returns at once; the simulated clock moves instead, and the sum of delays is kept apart from
// scripted passes.
void ScriptedPlatform::Delay(unsigned milliseconds) {
  clockMilliseconds_ += milliseconds;
  delayed_ += milliseconds;
}

uint8_t ScriptedPlatform::PrinterSend(uint8_t port, uint8_t byte) {
  const uint8_t status = printer_(port, byte);
  // A byte refused with a time-out or lack of paper is not recorded, so the output holds what
  // reached the paper.
  if ((status & (kPrinterTimeOut | kPrinterOutOfPaper)) == 0) printerOutput_.push_back(static_cast<char>(byte));
  return status;
}

// The responder gets -1 in place of a byte, which tells a status query from a byte sent.
uint8_t ScriptedPlatform::PrinterStatus(uint8_t port) { return printer_(port, -1); }

PrinterJobStart ScriptedPlatform::PrinterBeginJob(uint8_t) {
  // A job is a range of offsets into the common printer output, empty at first; a start that fails
  // adds none.
  if (jobStart_.Fault == PrinterFault::None) jobs_.push_back({printerOutput_.size(), printerOutput_.size()});
  return jobStart_;
}

PrinterJobEnd ScriptedPlatform::PrinterEndJob(uint8_t, bool cancelled) {
  if (jobs_.empty() || jobs_.back().Ended) {
    // Ending a printout that never began is a fault of the program.
    throw std::logic_error("a printout ended that had not begun");
  }
  PrinterJob& job = jobs_.back();
  job.To = printerOutput_.size();
  job.Ended = true;
  job.Cancelled = cancelled;
  return cancelled ? PrinterJobEnd{} : jobEnd_;
}

std::string ScriptedPlatform::PrinterJobOutput(size_t i) const {
  if (i >= jobs_.size()) return {};
  const PrinterJob& job = jobs_[i];
  // A job still open reaches to the end of the output so far.
  const size_t to = job.Ended ? job.To : printerOutput_.size();
  return printerOutput_.substr(job.From, to - job.From);
}

void ScriptedPlatform::ConsoleWrite(TextView text, bool highIntensity) {
  console_.append(text.Bytes());
  if (highIntensity) brightConsole_.append(text.Bytes());
}

void ScriptedPlatform::EndProgram(int code) { throw ProgramExit{code}; }

}  // namespace vlx
