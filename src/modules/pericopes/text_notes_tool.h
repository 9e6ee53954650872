#pragma once
// The companion tool of a Bible text: its notes, apparatus, cross references
// or bullets, chosen by the module information and the naming rules of the
// program's catalogue. Panes open the note behind a marker through it, and
// the text's section headings are read from it.

#include <cstdint>
#include <string>

class THelpsVersion;
class TProtoVersion;

// What the module information says of a text's companion tool (empty texts
// when it says nothing).
struct TCompanionToolInfo {
  std::string toolName;
  std::string markerRange;
  std::string alternativeName;
};
// The entry whose module name equals the name exactly; false without one.
bool GetCompanionToolInfo(const std::string& textName, TCompanionToolInfo& info);

// "x-y" matches a marker whose every character lies from x to y; any other
// range matches only the marker itself.
bool MarkerInRange(const std::string& range, const std::string& marker);

// The bullet marker (MacRoman).
inline constexpr char kBulletMarker = static_cast<char>(0xA5);
// Alert of a text without its notes tool: list 7500, index 7, the text's name.
inline constexpr int16_t kNoNotesToolAlert = 7;

// The installed tool name for the text and marker; empty when none.
// bulletKind is 1 or 2 for the bullet marker, else 0.
std::string FindTextNotesToolName(const std::string& textName, const std::string& marker, int16_t& bulletKind);

// The companion tool opened, nil when none is installed (with alert 7500/7
// naming the text when announce is set).
THelpsVersion* GetTextNotesTool(const TProtoVersion* text, const std::string& marker, bool announce,
                                int16_t& bulletKind);

// Whether the name is an installed tool.
bool IsToolInstalled(const std::string& name);
