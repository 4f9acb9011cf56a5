// The settings dialogs of the configuration menu: the evaluation period,
// the report masks, the charge intervals, the begin and end hours of the
// day tariff, and the further parameters. Each field writes its setting the
// moment its edit is accepted; nothing is range-checked, and a text that
// does not read as the number a field needs leaves the setting as it was.
#pragma once

#include <vector>

#include "domain/config/configuration.h"
#include "shell/config/field_dialog.h"

namespace vlx {

// The fields of each dialog; they read and write the configuration given.
std::vector<DialogField> PeriodFields(Configuration& config);
std::vector<DialogField> MaskFields(Configuration& config);
std::vector<DialogField> IntervalFields(Configuration& config);
std::vector<DialogField> DayTariffBeginFields(Configuration& config);
std::vector<DialogField> DayTariffEndFields(Configuration& config);
std::vector<DialogField> FurtherParameterFields(Configuration& config);

}  // namespace vlx
