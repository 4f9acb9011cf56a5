// The colour scheme: the 21 colour slots every drawing operation takes its
// colours from, with their defaults for colour and monochrome displays. The
// configuration holds it; the screen draws with it.
#pragma once

#include <cstdint>

namespace vlx {

struct ColourScheme {
  uint8_t OutputBack = 7;
  uint8_t OutputNormal = 15;
  uint8_t OutputColour1 = 14;
  uint8_t OutputColour2 = 4;
  uint8_t OutputColour3 = 1;
  uint8_t OutputColour4 = 2;
  uint8_t StatusFore = 15;
  uint8_t StatusBack = 4;
  uint8_t MenuBack = 2;
  uint8_t MenuText = 15;
  uint8_t MenuHotKey = 14;
  uint8_t MenuBarBack = 1;
  uint8_t MenuBarText = 14;
  uint8_t MenuBarHotKey = 14;
  uint8_t LastLineFore = 15;
  uint8_t LastLineBack = 2;
  uint8_t InputFore = 7;
  uint8_t InputBack = 1;
  uint8_t HelpNormal = 15;
  uint8_t HelpBold = 14;
  uint8_t HelpBack = 4;
};

// The defaults of every slot for the display type.
ColourScheme DefaultColourScheme(bool monochromeDisplay);

}  // namespace vlx
