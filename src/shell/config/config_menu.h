// The configuration menu, the pull-down of "Konfiguration" in the menu bar:
// the evaluation period as a month, a year or two dates, the report masks,
// the charge intervals and day-tariff hours, the colours, further
// parameters, and the configuration file itself (defaults, save, read).
#pragma once

#include <cstdint>

#include "domain/config/configuration.h"
#include "ui/menu.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace vlx {

// What the menu works on. Changes go straight into the configuration (and
// the colours of the screen); what the usage-log reader uses counts from
// the next reading.
struct ConfigMenuContext {
  Ui& Screen;
  Configuration& Config;
  const ConfigFileNames& ConfigFiles;
  // The year of the system date at start-up, offered by the year evaluation.
  uint16_t CurrentYear;
  // The month evaluation offers the twelve months up to this one.
  MonthYear LastMonth{1, 1991};
  // Set when the user asked to read the log again at once after changing
  // what the reading uses; the menu then ends.
  bool ReadAgainNow = false;
};

// Runs the menu until a dialog has run, Esc, or a sideways move, and tells
// how it was left last, for the menu bar to follow a sideways move. The
// month and year evaluations and the three file operations keep the menu
// open.
MenuResult ConfigurationMenu(ConfigMenuContext& context);

}  // namespace vlx
