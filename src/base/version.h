// The version of the program as it shows it ("V0.69"), made of the project
// version that the build passes in VLX_VERSION.
#pragma once

#include <string>

namespace vlx {

inline constexpr char kVersionText[] = "V" VLX_VERSION;

// The name of the program with its version, "Veltrano Analyse V0.69": the
// start banner, the bottom line, the head of a report, --version and the
// JSON and HTML reports.
inline std::string ProgramTitle() { return std::string("Veltrano Analyse ") + kVersionText; }

}  // namespace vlx
