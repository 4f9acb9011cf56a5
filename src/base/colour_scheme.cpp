/*
 * Picks the default colours by display type. Colour displays keep the initial values of
 * ColourScheme; for monochrome ones every slot is set here, so a slot added there needs its value
 * here too.
 */
#include "base/colour_scheme.h"

namespace vlx {

ColourScheme DefaultColourScheme(bool monochromeDisplay) {
  if (!monochromeDisplay) return ColourScheme{};
  ColourScheme s;
  s.OutputBack = 0;
  s.OutputNormal = 7;
  s.OutputColour1 = 15;
  s.OutputColour2 = 7;
  s.OutputColour3 = 7;
  s.OutputColour4 = 7;
  s.StatusFore = 7;
  s.StatusBack = 0;
  s.MenuBack = 0;
  s.MenuText = 7;
  s.MenuHotKey = 15;
  s.MenuBarBack = 7;
  s.MenuBarText = 0;
  s.MenuBarHotKey = 15;
  s.LastLineFore = 0;
  s.LastLineBack = 7;
  s.InputFore = 7;
  s.InputBack = 1;
  s.HelpNormal = 7;
  s.HelpBold = 15;
  s.HelpBack = 0;
  return s;
}

}  // namespace vlx
