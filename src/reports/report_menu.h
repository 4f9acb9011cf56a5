// The report menu, the pull-down of "Mailboxen" in the menu bar: all calls,
// the last ten calls, the mailbox overview, and the files sent and received
// by mailbox.
#pragma once

#include "analysis/tables.h"
#include "reports/output_channel.h"
#include "ui/menu.h"

namespace vlx {

// Runs the menu until a report has run, Esc, or a sideways move, and tells
// how it was left last, for the menu bar to follow a sideways move. A
// report shown on the screen stays there; otherwise the screen under the
// menu comes back.
MenuResult ReportMenu(const ReportContext& report, const AnalysisTables& tables);

}  // namespace vlx
