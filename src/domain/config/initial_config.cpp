/*
 * Builds a complete starter configuration in memory and writes it out as a new file. The lines
 * come from the key table: for each key number, in table order, one comment line and one key=value
 * line, after a short heading. Values are taken from freshly defaulted records through the same
 * function that a save uses, so the starter file follows the defaults without a second list of
 * them. Only the German explanations are kept here, and they must be extended along with the key
 * table.
 */
#include "domain/config/initial_config.h"

#include <array>
#include <string>

#include "base/cp437.h"
#include "domain/config/config_file.h"
#include "domain/config/configuration.h"

namespace vlx {
namespace {

// What each colour slot paints, in the order of the keys' suffixes.
constexpr std::array<std::string_view, kColourKeyCount> kColourSlotTexts = {
    "Menü: Hintergrund",
    "Menü: Text",
    "Menü: Kennbuchstabe",
    "Menüleiste: Hintergrund",
    "Menüleiste: Text",
    "Menüleiste: Kennbuchstabe",
    "Hilfefenster: Hintergrund",
    "Hilfefenster: Text",
    "Hilfefenster: Hervorhebung",
    "letzte Zeile: Hintergrund",
    "letzte Zeile: Text",
    "Statuszeile: Hintergrund",
    "Statuszeile: Text",
    "Eingabefeld: Hintergrund",
    "Eingabefeld: Text",
    "Ausgabe: Hintergrund",
    "Ausgabe: Text",
    "Ausgabe: Farbe 1",
    "Ausgabe: Farbe 2",
    "Ausgabe: Farbe 3",
    "Ausgabe: Farbe 4",
};

// Gives the place of a key within its group of ten, which is the tariff zone: UE25 is key 113, and
// 113 - 108 gives "5".
std::string ZoneText(int keyNumber, int first) { return std::to_string(keyNumber - first); }

// The comment of a key (UTF-8).
std::string KeyComment(int key) {
  // The groups of consecutive keys are tested by range first, since their text depends on the
  // place in the group; single keys follow in the switch. The ranges do not overlap, so the order
  // of the tests does not matter.
  if (key >= kKeyN0 && key < kKeyN0 + 10) {
    return "Nachttarif: Sekunden je Gebühreneinheit in Tarifzone " + ZoneText(key, kKeyN0);
  }
  if (key >= kKeyT0 && key < kKeyT0 + 10) {
    return "Tagtarif: Sekunden je Gebühreneinheit in Tarifzone " + ZoneText(key, kKeyT0);
  }
  if (key >= kKeyMonochrome0 && key < kKeyMonochrome0 + kColourKeyCount) {
    return "Farbe (einfarbiger Bildschirm) " +
           std::string(kColourSlotTexts[static_cast<size_t>(key - kKeyMonochrome0)]) + " (0-15, Hintergrund 0-7)";
  }
  if (key >= kKeyColour0 && key < kKeyColour0 + kColourKeyCount) {
    return "Farbe (Farbbildschirm) " + std::string(kColourSlotTexts[static_cast<size_t>(key - kKeyColour0)]) +
           " (0-15, Hintergrund 0-7)";
  }
  // The four window groups lie in the table as UB1, UB2, UE1, UE2, so the begin and end of one
  // window are 20 key numbers apart: zone 3 has UB13 = 81 and UE13 = 101.
  if (key >= kKeyUB10 && key < kKeyUB10 + 10) {
    return "Tagtarif, erstes Zeitfenster: Beginn (volle Stunde) in Tarifzone " + ZoneText(key, kKeyUB10);
  }
  if (key >= kKeyUE10 && key < kKeyUE10 + 10) {
    return "Tagtarif, erstes Zeitfenster: Ende (volle Stunde) in Tarifzone " + ZoneText(key, kKeyUE10);
  }
  if (key >= kKeyUB20 && key < kKeyUB20 + 10) {
    return "Tagtarif, zweites Zeitfenster: Beginn (0 = keines) in Tarifzone " + ZoneText(key, kKeyUB20);
  }
  if (key >= kKeyUE20 && key < kKeyUE20 + 10) {
    return "Tagtarif, zweites Zeitfenster: Ende (0 = keines) in Tarifzone " + ZoneText(key, kKeyUE20);
  }
  switch (key) {
    case kKeyD:
      return "Name der USE-Datei von Veltrano";
    case kKeyE:
      return "Kosten einer Gebühreneinheit";
    case kKeyZ:
      return "Trennzeichen vor der Tarifzone im Mailboxnamen";
    case kKeyB:
      return "Kostenmethode der Übertragungen: 1 = normal, 2 = reell";
    case kKeyAM:
      return "Anzahl der Mailboxen (0 = so viele, wie der Speicher erlaubt)";
    case kKeyJH:
      return "Jahrhundert zweistelliger Jahreszahlen (19: 1950 bis 2049, 20: 2000 bis 2099); JA geht vor";
    case kKeyKL:
      return "1 = klassische Tabellen wie unter DOS (feste Größen, 2 MB Speicher), 0 = wachsende";
    case kKeyJA:
      return "erstes Jahr des Fensters zweistelliger Jahreszahlen (1950: 00 bis 49 sind 2000 bis 2049)";
    case kKeySD:
      return "Beginn des Auswertungszeitraums (TT.MM.JJ)";
    case kKeyED:
      return "Ende des Auswertungszeitraums (TT.MM.JJ)";
    case kKeyMDE:
      return "Maske der empfangenen Dateien (Download), einschließen";
    case kKeyMDA:
      return "Maske der empfangenen Dateien (Download), ausschließen";
    case kKeyMUE:
      return "Maske der gesendeten Dateien (Upload), einschließen";
    case kKeyMUA:
      return "Maske der gesendeten Dateien (Upload), ausschließen";
    case kKeyMME:
      return "Maske der Mailboxen, einschließen";
    case kKeyMMA:
      return "Maske der Mailboxen, ausschließen";
    case kKeyW:
      return "Währungssymbol (bis zu 3 Zeichen)";
    // Reached for a number without a text. A key added to the table but not here would get a bare
    // "; " line above its setting.
    default:
      return {};
  }
}

}  // namespace

std::vector<Text> InitialConfigurationLines() {
  Configuration config;
  ColourScheme colourSet;
  ColourScheme monochromeSet;
  // The two calls differ only in the colour scheme they fill; the second one merely sets the
  // record to the same defaults again.
  SetDefaultConfiguration(config, colourSet, false);
  SetDefaultConfiguration(config, monochromeSet, true);
  std::vector<Text> lines = {
      "; Konfiguration von Veltrano Analyse, alle Werte wie voreingestellt."_cp,
      "; Zeilen mit ; am Anfang sind Kommentare und bleiben beim Abspeichern erhalten."_cp,
      ";"_cp,
  };
  // Key numbers start at 1 because 0 means no key, hence the key - 1 for the table index below.
  for (int key = 1; key <= static_cast<int>(kConfigKeyCount); ++key) {
    // Each display reads only its own colour set; the other one is
    // written with its own defaults.
    const bool monochromeKey = key >= kKeyMonochrome0 && key < kKeyMonochrome0 + kColourKeyCount;
    // Keys 35 to 55 take the monochrome defaults; the others are given the colour set.
    const ColourScheme& colours = monochromeKey ? monochromeSet : colourSet;
    // The explanations are UTF-8 in the source, while the file is code page 437, so they are
    // converted before they join the line.
    lines.push_back("; "_cp + Cp437(KeyComment(key)));
    lines.push_back(ConfigKeyTable[static_cast<size_t>(key - 1)] + '=' + ConfigValueText(key, config, colours));
  }
  return lines;
}

FileStatus WriteInitialConfiguration(TextView dosName) {
  // The writing is left to a callback, whose false result reports a failure. Keep makes an
  // existing file win over the new one, so a user's settings are not overwritten.
  return WriteWholeFile(
      dosName, ".cfg",
      [](TextFileWriter& out) {
        for (const Text& line : InitialConfigurationLines()) {
          // The first line that fails ends the writing.
          if (!out.WriteLine(line)) return false;
        }
        // Text still buffered is written only now, so its failure has to count as well.
        return out.Flush();
      },
      ExistingFile::Keep);
}

}  // namespace vlx
