// Menu results written the way the tests' tables read best, and printed by
// name in failure messages.
#pragma once

#include <ostream>

#include "ui/menu.h"

namespace vlx {

inline void PrintTo(const MenuResult& result, std::ostream* out) {
  static const char* const kExitNames[] = {"Chosen", "Cancelled", "Left", "Right", "Up", "Down"};
  const auto exit = static_cast<size_t>(result.Exit);
  *out << (exit < std::size(kExitNames) ? kExitNames[exit] : "?") << "(" << result.Item << ")";
}

namespace test {

constexpr MenuResult Chosen(int item) { return MenuResult{MenuExit::Chosen, item}; }
constexpr MenuResult Cancelled(int item) { return MenuResult{MenuExit::Cancelled, item}; }
constexpr MenuResult LeftFrom(int item) { return MenuResult{MenuExit::Left, item}; }
constexpr MenuResult RightFrom(int item) { return MenuResult{MenuExit::Right, item}; }
constexpr MenuResult UpFrom(int item) { return MenuResult{MenuExit::Up, item}; }
constexpr MenuResult DownFrom(int item) { return MenuResult{MenuExit::Down, item}; }

}  // namespace test
}  // namespace vlx
