#include "domain/analysis/log_copy.h"

#include <string>

namespace vlx {

void BeginUsageLogCopy(UsageLogCopy& copy, const Text& usageLogName) {
  copy.Scratch.Remove();
  copy.Writable = PrepareRewrite(usageLogName, copy.Target);
  if (copy.Writable == FileStatus::Done && !copy.Scratch.Create(copy.Target.Path, ".use")) {
    copy.Writable = FileStatus::NoScratch;
  }
}

FileStatus UpdatePhoneDirectory(const AnalysisTables& tables, const Configuration& config, const Text& directoryName) {
  const char separator = config.ZoneSeparator.empty() ? ' ' : config.ZoneSeparator[0];
  return RewriteFile(directoryName, ".fon", [&](TextFileReader& directory, TextFileWriter& out) {
    Text line;
    while (directory.ReadLine(line, kLineLimit)) {
      // Only the first 255 characters are looked at; the line is kept whole.
      const MailboxRecord* match = nullptr;
      for (uint16_t n = 1; n <= tables.MailboxCount; ++n) {
        const MailboxRecord& mailbox = tables.Mailbox(n);
        // A name of blanks only (from a Connect line too short to hold one)
        // names no entry: it would match every line with a run of blanks.
        if (TrimBlanks(mailbox.Name).empty()) continue;
        if (line.find(mailbox.Name) != Text::npos) match = &mailbox;
      }
      if (match != nullptr) {
        if (line.size() >= 29) line[28] = separator;
        if (line.size() >= 30) line[29] = static_cast<char>('0' + match->TariffZone % 10);
      }
      if (!out.Write(line) || !directory.FinishLine(out)) return false;
    }
    return true;
  });
}

}  // namespace vlx
