// The version of the program as it shows it ("V0.69"), made of the project
// version that the build passes in VLX_VERSION.
#pragma once

#include <string>

#include "base/text_types.h"

namespace vlx {

inline constexpr char kVersionText[] = "V" VLX_VERSION;

// The name of the program with its version, "Veltrano Analyse V0.69", in
// UTF-8: --version and the JSON and HTML reports.
inline std::string ProgramTitle() { return std::string("Veltrano Analyse ") + kVersionText; }

// The same in code page 437: the start banner, the bottom line, the head
// of a report.
constexpr TextView ProgramTitleText() { return "Veltrano Analyse V" VLX_VERSION ""_cp; }

// The farewell on the screen at the end.
constexpr TextView FarewellText() { return "Programm VELTRANO-ANALYSE V" VLX_VERSION " beendet"_cp; }

}  // namespace vlx
