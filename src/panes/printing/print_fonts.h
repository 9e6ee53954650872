#pragma once
// The type of printed units: the print size the user chose instead of the
// pane's, and the Unicode fonts in place of the program's own families.

#include <cstdint>

class TSingleVerse;

// How a unit's sizes follow "printfontsize" when "useprintdefaultfontsize"
// is on.
enum class EPrintSizing {
  kKeep,      // the pane's own sizes (horizontal notes panes)
  kRelative,  // each size moves by the print step less the pane's step (tools)
  kAbsolute,  // every size becomes the print step, adjusted by script
};

// Steps are held within 1..19 and turned back into points by the size
// ladder. With kAbsolute, Hebrew, Syriac and paleo-Hebrew runs go 3 steps up,
// Arabic 4, and in a text pane a reference label in any other font 1 down.
void SetPrintFontSizes(TSingleVerse& verse, EPrintSizing sizing, int32_t printStep, int32_t paneStep,
                       bool textPane);

// Every run in one of the program's families takes the user's Unicode font
// of its script (an unknown or unreadable one: the fallback font).
void UseUnicodePrintFonts(TSingleVerse& verse);
