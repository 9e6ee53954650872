// A grammatical database or a word map opened from the Library or a link:
// the text it belongs to opens in a search window with the data's pane
// added beside it.

#include <memory>
#include <string>
#include <vector>

#include "app/wiring/library_data_pane.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "library/library_opening.h"
#include "modules/wordmaps/word_map.h"
#include "modules/wordmaps/word_map_list.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "settings/records/module_headers.h"
#include "settings/records/syntax_module_headers.h"
#include "settings/texts/syntax_records.h"

const SettingRec kSettingDiagramOlderGreekText = MakeStrSetting("diagramoldergreektext", slGreekHebrew, "GNT27-T");
const SettingRec kSettingDiagramNewerGreekText = MakeStrSetting("diagramnewergreektext", slGreekHebrew, "GNT28-T");

std::string DiagramBaseText(const std::string& baseText, const std::string& older, const std::string& newer,
                            const TSortedStringArray* installedTexts) {
  if (older.empty() || newer.empty() || !EqualStr(baseText, older, true, false) ||
      EqualStr(older, newer, true, false))
    return baseText;
  int32_t index = 0;
  FindModuleIndex(installedTexts, newer, false, index);
  return index > 0 ? newer : baseText;
}

bool GetDataModuleBaseText(const std::string& name, std::string& baseText, TTextHeader& header, bool& isDiagram) {
  baseText.clear();
  const std::string suffix = "diagram";
  isDiagram = name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  std::string stem = name;
  if (const size_t dot = stem.rfind('.'); dot != std::string::npos) stem.erase(dot);
  if (stem.empty()) return false;
  const bool read = isDiagram ? ReadDiagramHeaderByNameOK(stem, header) : ReadModuleHeaderByNameOK(stem, header);
  if (!read) return false;
  baseText = header.morphTextName;
  if (isDiagram)
    baseText = DiagramBaseText(baseText, GetStrSetting(kSettingDiagramOlderGreekText),
                               GetStrSetting(kSettingDiagramNewerGreekText), GetModuleNameList(kModuleKindText));
  return !baseText.empty();
}

namespace {

constexpr int16_t kOpenTextCode = 1;

int32_t TextListIndex(const std::string& text) {
  int32_t index = 0;
  FindModuleIndex(GetModuleNameList(kModuleKindText), text, false, index);
  return index;
}

// The data file's text, pane kind and the data's index in its list; false
// when the name is neither a known database nor a word map.
bool FindDataPane(const std::string& dataFile, std::string& text, int32_t& kind, int32_t& index) {
  TTextHeader header;
  bool isDiagram = false;
  if (GetDataModuleBaseText(dataFile, text, header, isDiagram)) {
    if (isDiagram) {
      kind = kDiagramPane;
      index = TextListIndex(text);
      return index > 0;
    }
    kind = kSyntaxTreePane;
    std::string stem = dataFile;
    if (const size_t dot = stem.rfind('.'); dot != std::string::npos) stem.erase(dot);
    const std::vector<std::string> databases = ListSyntaxDatabaseFiles();
    for (size_t n = 0; n < databases.size(); ++n) {
      if (EqualStr(databases[n], stem, true, true)) {
        index = static_cast<int32_t>(n + 1);
        return true;
      }
    }
    return false;
  }
  const std::string extension = ".awmap";
  if (dataFile.size() <= extension.size() ||
      dataFile.compare(dataFile.size() - extension.size(), extension.size(), extension) != 0)
    return false;
  const std::u16string wanted = MacRomanToUStr(dataFile);
  EnsureWordMapsLoaded();
  const std::vector<std::shared_ptr<TWordMap>> maps = GetLoadedWordMaps();
  for (size_t n = 0; n < maps.size(); ++n) {
    const std::shared_ptr<TWordMap>& map = maps[n];
    if (map == nullptr || map->TextNames().empty()) continue;
    // The list holds the maps by their files.
    if (map->File() == nullptr || !EqualUStr(map->File()->fName, wanted, true, true)) continue;
    text = map->TextNames().front();
    kind = kAlignmentPane;
    index = static_cast<int32_t>(n + 1);
    return true;
  }
  return false;
}

}  // namespace

TDocument* OpenTextOfDataFile(const std::string& dataFile) {
  std::string text;
  int32_t kind = 0, index = 0;
  if (dataFile.empty() || !FindDataPane(dataFile, text, kind, index)) {
    WriteDebugLog("No text with a data pane for \"" + dataFile + "\"");
    return nullptr;
  }
  TDocument* document = nullptr;
  OpenLibraryItemMac(kOpenTextCode, text, document);
  auto* panes = dynamic_cast<TProtoPaneDoc*>(document);
  if (panes == nullptr) return document;
  TProtoPane* pane = nullptr;
  bool ok = false;
  panes->AddPaneByIndex(index, kind, pane, true, true, ok);
  WriteDebugLog("Data pane of \"" + dataFile + "\" beside \"" + text + "\": " + (ok ? "added" : "not added"));
  if (ok && kind == kAlignmentPane && panes->GetPaneCount() > 1) {
    // The text stays the current pane beside the map.
    panes->SetCurrentPane(panes->GetPane(1));
    panes->RefreshAfterPaneChange();
  }
  return document;
}
