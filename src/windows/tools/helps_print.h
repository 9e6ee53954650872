#pragma once
// THelpsPrint: the printout of a tool window. The page header names the
// field the window searches beside the tool's name; no row of pane titles.

#include <cstdint>

class TPanePrint;
class TProtoPane;
class TProtoPaneDoc;
class TUserText;

// Where the field's name starts on the header line.
inline constexpr float kToolPrintFieldOffset = 130;

TPanePrint* MakeHelpsPrint(TProtoPaneDoc* doc, TProtoPane* currentPane, TUserText* entryText, int32_t rangeStart,
                           int32_t rangeEnd, bool selectionOnly, bool& ok);
