// The version of the program as it shows it ("V0.69"), made of the project
// version that the build passes in VLX_VERSION.
#pragma once

namespace vlx {

inline constexpr char kVersionText[] = "V" VLX_VERSION;

}  // namespace vlx
