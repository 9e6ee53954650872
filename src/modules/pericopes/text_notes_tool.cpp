#include "modules/pericopes/text_notes_tool.h"

#include <array>

#include "foundation/proto_array.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/entry/module_entry.h"
#include "modules/text/proto_version.h"
#include "modules/tools/helps_version.h"
#include "platform/data/dictionary.h"
#include "platform/services/alert_utils.h"

namespace {

// Keys of list 11000 naming the companion tool, its marker range and the
// tool that serves markers in that range.
constexpr int16_t kCompanionToolKey = 17;
constexpr int16_t kMarkerRangeKey = 18;
constexpr int16_t kAlternativeToolKey = 19;

// The catalogue's naming rules for notes tools.
constexpr const char* kNotesSuffix = " Notes";
constexpr const char* kBulletsSuffix = " Bullets";
constexpr const char* kCrossrefsSuffix = " Crossrefs";
constexpr const char* kApparatusSuffix = " Apparatus";
constexpr const char* kAnmerkungenSuffix = " Anmerkungen";
constexpr const char* kNotasSuffix = " Notas";
// The one edition whose bullets are of the first kind.
constexpr const char* kFirstKindBulletEdition = "QAMP";
// Texts whose other markers lead to their cross references.
constexpr std::array<const char*, 3> kCrossrefTexts = {"KJV", "KJVA", "NKJV"};
// Edition suffixes that the tools' names leave out.
constexpr std::array<const char*, 2> kEditionSuffixes = {"-T", "-M"};
constexpr const char* kTwoLetterEnding = "NT";

// A text whose markers lead to an apparatus or to German notes: the suffix
// its code carries (removed for the tool's name) or the code that replaces
// its name.
struct TSuffixRule {
  const char* text;
  const char* suffix;
  const char* removeEnding;  // "" keeps the name
  const char* replacement;   // "" keeps the name
};
constexpr std::array<TSuffixRule, 5> kSuffixRules = {{
    {"GNT28-T", kApparatusSuffix, "-T", ""},
    {"GNT27-T", kApparatusSuffix, "-T", ""},
    {"QLXX", kApparatusSuffix, "", "LXX"},
    {"ELB-T", kAnmerkungenSuffix, "-T", ""},
    {"LUT84", kAnmerkungenSuffix, "", "LUT"},
}};

// Editions whose notes tools are named apart from the rules above: a whole
// name, or the edition less its last two characters with " Apparatus".
struct TFixedTool {
  const char* text;
  const char* toolName;
};
constexpr std::array<TFixedTool, 2> kFixedTools = {{{"QNAB", "NAB Notes"}, {"QNJB", "NJB Notes"}}};
constexpr const char* kShortenedApparatusEdition = "BHSW4";

bool EndsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::string WithoutEnding(const std::string& text, size_t count) {
  return text.substr(0, text.size() >= count ? text.size() - count : 0);
}

// The suffix by the text's code, with the name it goes after.
void SuffixForText(const std::string& textName, std::string& base, std::string& suffix) {
  base = textName;
  suffix = kNotesSuffix;
  for (const char* code : kCrossrefTexts) {
    if (textName == code) {
      suffix = kCrossrefsSuffix;
      return;
    }
  }
  for (const TSuffixRule& rule : kSuffixRules) {
    if (textName != rule.text) continue;
    suffix = rule.suffix;
    if (*rule.replacement != '\0') {
      base = rule.replacement;
    } else if (EndsWith(textName, rule.removeEnding)) {
      base = WithoutEnding(textName, std::string(rule.removeEnding).size());
    }
    return;
  }
}

}  // namespace

bool IsToolInstalled(const std::string& name) {
  int32_t index = 0;
  FindModuleIndex(GetModuleNameList(kToolModuleKind), name, false, index);
  return index > 0;
}

bool GetCompanionToolInfo(const std::string& textName, TCompanionToolInfo& info) {
  info = TCompanionToolInfo();
  EnsureModuleInfoList();
  if (gModuleInfoList == nullptr) return false;
  const std::u16string nameKey = ModuleInfoKey(kModuleInfoNameKey);
  for (int32_t i = 1; i <= gModuleInfoList->Count(); ++i) {
    const auto* entry = dynamic_cast<const TDictionary*>(gModuleInfoList->Get(i));
    std::string name;
    if (entry == nullptr || !GetDictionaryStringOK(entry, nameKey, name) || name != textName) continue;
    GetDictionaryStringOK(entry, ModuleInfoKey(kCompanionToolKey), info.toolName);
    GetDictionaryStringOK(entry, ModuleInfoKey(kMarkerRangeKey), info.markerRange);
    GetDictionaryStringOK(entry, ModuleInfoKey(kAlternativeToolKey), info.alternativeName);
    return true;
  }
  return false;
}

bool MarkerInRange(const std::string& range, const std::string& marker) {
  if (range.size() == 3 && range[1] == '-') {
    const auto low = static_cast<uint8_t>(range[0]);
    const auto high = static_cast<uint8_t>(range[2]);
    for (char c : marker) {
      const auto b = static_cast<uint8_t>(c);
      if (b < low || b > high) return false;
    }
    return true;
  }
  return range == marker;
}

std::string FindTextNotesToolName(const std::string& textName, const std::string& marker, int16_t& bulletKind) {
  bulletKind = 0;
  TCompanionToolInfo info;
  std::string name;
  if (GetCompanionToolInfo(textName, info)) {
    name = info.toolName;
    if (!info.markerRange.empty() && MarkerInRange(info.markerRange, marker)) name = info.alternativeName;
  }
  if (!name.empty() && !IsToolInstalled(name)) name.clear();
  if (!name.empty()) return name;

  std::string base = textName;
  std::string suffix;
  if (marker == "*") {
    suffix = kNotesSuffix;
  } else if (marker == std::string(1, kBulletMarker)) {
    suffix = kBulletsSuffix;
    bulletKind = textName == kFirstKindBulletEdition ? 1 : 2;
  } else {
    SuffixForText(textName, base, suffix);
  }
  name = base + suffix;
  if (IsToolInstalled(name)) return name;

  // The catalogue's alternatives, in the order they are tried.
  std::vector<std::string> candidates = {textName + kApparatusSuffix, textName + kAnmerkungenSuffix};
  if (EndsWith(textName, "S")) candidates.push_back(WithoutEnding(textName, 1) + suffix);
  for (const char* edition : kEditionSuffixes) {
    if (EndsWith(textName, edition)) {
      candidates.push_back(WithoutEnding(textName, std::string(edition).size()) + suffix);
      break;
    }
  }
  candidates.push_back(textName + kTwoLetterEnding);
  candidates.push_back(textName + kNotasSuffix);
  for (const TFixedTool& fixed : kFixedTools)
    if (textName == fixed.text) candidates.emplace_back(fixed.toolName);
  if (textName == kShortenedApparatusEdition) candidates.push_back(WithoutEnding(textName, 2) + kApparatusSuffix);
  for (const std::string& candidate : candidates)
    if (IsToolInstalled(candidate)) return candidate;
  return std::string();
}

THelpsVersion* GetTextNotesTool(const TProtoVersion* text, const std::string& marker, bool announce,
                                int16_t& bulletKind) {
  bulletKind = 0;
  if (text == nullptr) return nullptr;
  const std::string& textName = text->GetModuleName();
  const std::string toolName = FindTextNotesToolName(textName, marker, bulletKind);
  if (toolName.empty()) {
    if (announce) ShowListAlertMac(kModuleAlertList, kNoNotesToolAlert, textName);
    return nullptr;
  }
  return GetToolModule(toolName, 0);
}
