// The reports on the screen, as the report catalogue offers them: the
// report pull-down under "Mailboxen" in the menu bar, and the opening of a
// report from its item there or in the menu bar (its sort menu first when
// it offers a choice).
#pragma once

#include <cstddef>

#include "domain/analysis/tables.h"
#include "domain/reports/report_catalog.h"
#include "shell/reports/output_channel.h"
#include "ui/menu.h"

namespace vlx {

// Runs the pull-down until a report has run, Esc, or a sideways move, and
// tells how it was left last, for the menu bar to follow a sideways move.
// A report shown on the screen stays there; otherwise the screen under the
// menu comes back.
MenuResult ReportMenu(const ReportContext& report, const AnalysisTables& tables);

// Opens the report as its item does: when it offers a choice, its sort
// menu beside its item of the report pull-down or below its item of the
// menu bar, and the report in the order chosen there; Esc, a right click or
// a sideways move run nothing. A report without a choice runs at once and
// counts as chosen. How the sort menu was left, for the menu bar to follow
// a sideways move.
MenuResult OpenReport(const ReportContext& report, const AnalysisTables& tables, ReportKind kind);

// Runs the report in the order at the place of its sorts on the chosen
// device; it draws over the work area.
void RunReport(const ReportContext& report, const AnalysisTables& tables, ReportKind kind, size_t sortPlace);

}  // namespace vlx
