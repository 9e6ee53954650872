#pragma once
// Tool tables and pictures opened from a search: a recycling window that
// already shows the tool is reloaded (the first one on screen comes
// forward); only when there is none is a new window made.

#include <cstdint>
#include <functional>
#include <string>

class TDocument;
class TPictureDoc;
class TProtoPane;
class TProtoVersion;
class TToolTableDoc;
class TWindow;

inline constexpr int16_t kToolTableWindowKind = 13;
inline constexpr int16_t kPictureWindowKind = 14;

// Reloads every recycling window of the kind whose tool (moduleOf) is
// moduleName, in onlyIn when given; the first that is on screen is brought
// forward. Answers the first reloaded window, nil when none was.
TDocument* ReloadRecyclingWindows(int16_t kind, const std::string& moduleName, TWindow* onlyIn,
                                  const std::function<std::string(TDocument*)>& moduleOf,
                                  const std::function<void(TDocument*)>& reload);

// Fills a tool table with entries first..last of the tool for the source
// document; start-up installs the tool layer's filling. Without it the
// table only takes the tool's name.
extern void (*gToolTableFillHook)(TToolTableDoc* table, TProtoVersion* tool, TDocument* source, int32_t first,
                                  int32_t last);

// The tool table of entries first..last: the recycling tables of the tool
// reloaded (in a workspace caller's window only, when the same-window rule
// holds), else a new table.
TDocument* OpenToolTable(TProtoVersion* tool, TDocument* source, int32_t first, int32_t last);

// A picture of a tool: show reloads a picture window with it. Unless
// controlHeld, the recycling picture windows of the tool (given, else the
// source pane's) are reloaded; when none was, a new window is made in
// window (else the source pane's document's), not recycling when
// controlHeld.
TDocument* OpenPictureWindow(TProtoPane* sourcePane, TProtoVersion* tool, TWindow* window, bool controlHeld,
                             const std::function<void(TPictureDoc&)>& show);
