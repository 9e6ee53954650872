#include "panes/tagparse/link_targets.h"

#include <algorithm>

#include "app/messages/query_messages.h"
#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "foundation/obj.h"
#include "foundation/string_access.h"
#include "framework/services/help_records.h"
#include "foundation/text_convert.h"
#include "framework/services/module_titles.h"
#include "modules/notes/user_notes.h"
#include "modules/text/display_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/utilities/module_choice.h"
#include "modules/utilities/module_codes.h"
#include "modules/utilities/tool_entry.h"
#include "panes/tagparse/program_links_dispatch.h"
#include "panes/tagparse/tool_details.h"
#include "panes/tagparse/tool_services.h"
#include "platform/data/dictionary.h"
#include "platform/fonts/system_font.h"
#include "platform/services/alerts.h"
#include "platform/text/text_services.h"
#include "text/conversion/legacy_convert.h"
#include "text/user/error_record.h"

namespace {

constexpr char kMacRomanClosingQuote = static_cast<char>(213);

class TStoredTextSource : public TTextVerseSource {
 public:
  explicit TStoredTextSource(TVersion* text) : fText(text) {}
  std::string Name() const override { return fText->GetModuleName(); }
  bool HasDisplayList() const override { return fText->fDisplayList != nullptr; }
  int16_t Language() const override { return fText->fLang; }
  bool IsUnicode() const override { return fText->IsUnicode(); }
  int16_t DisplayKind() const override { return fText->fDisplay; }
  int32_t VerseCount() const override { return fText->GetNumUnits(); }
  std::string VerseRefText(int32_t verse) const override {
    std::string text;
    fText->GetVerseRefText(static_cast<int16_t>(verse - kToolUnitBase), text);
    return text;
  }
  bool ReadVerse(int32_t verse, std::string& bytes) override {
    TDisplayList* list = fText->fDisplayList.get();
    // The list clamps what lies outside; a verse that is not there is a failure.
    if (list == nullptr || verse < 1 || verse > list->fEntryCount) return false;
    TCharArray chars;
    int32_t length = 0;
    bool err = false;
    list->ReadEntryText(verse - kToolUnitBase, chars, err, length);
    if (err) return false;
    bytes = chars.GetStr(0, length);
    return true;
  }
  bool ReadVerseRuns(int32_t verse, THelpStyleArray& runs) override {
    TDisplayList* list = fText->fDisplayList.get();
    if (list == nullptr || list->fStyleRunCount <= 0 || verse < 1 || verse > list->fEntryCount) return false;
    bool err = false;
    int32_t count = 0;
    list->ReadEntryStyles(runs, verse - kToolUnitBase, err, false, count);
    return !err && runs.GetCount() > 0;
  }

 private:
  TVersion* fText;
};

std::string SystemFont() {
  std::string font;
  GetSystemFontName(font);
  return font;
}

// The application's answer for a link's module, tried once more in MacRoman.
bool ResolveLinkModule(const std::string& module, const std::string& params, const std::string& query,
                       TObj*& object, int32_t& kind) {
  if (GetExternalLinkModuleOK(module, params, query, object, kind)) return true;
  const std::string macRoman = AnsiToMacRoman(module);
  return macRoman != module && GetExternalLinkModuleOK(macRoman, params, query, object, kind);
}

bool ShowTextTarget(TVersion* text, const std::string& params, const std::string& query, TDictionary* output,
                    TSingleVerse& details, const std::string& font) {
  if (EqualStr(params, "W", true, false)) {
    ShowWordSearchLink(text, query, output, details, font);
    return details.fNumChars > 0;
  }
  TVsGroupArray ranges;
  TError error(nullptr, 0, false);
  std::string references = query;
  bool err = false;
  text->ParseReferences(references, ranges, err, false, false, error);
  if (ranges.GetRangeCount() == 0) return false;
  std::vector<std::pair<int32_t, int32_t>> groups;
  for (int32_t n = 1; n <= ranges.GetRangeCount(); ++n)
    groups.emplace_back(ranges.GetFirstVerse(n) + kToolUnitBase, ranges.GetLastVerse(n) + kToolUnitBase);
  TStoredTextSource source(text);
  return AppendTextVerses(source, groups, font, output, details) && details.fNumChars > 0;
}

bool ShowToolTarget(THelpsVersion* tool, const std::string& params, const std::string& query, TDictionary* output,
                    TSingleVerse& details, const std::string& scroll) {
  if (!ToolQueryWildcardOK(query)) return false;
  int32_t first = 0, last = 0;
  if (!scroll.empty()) {
    int32_t unit = 0;
    StringToNum(scroll, unit);
    if (!ToolScrollRange(unit, tool->GetNumUnits(), first, last)) return false;
  } else {
    details.Clear();
    if (output != nullptr) SetDictionaryBoolean(output, u"instantDetails.didUpdate BOOLEAN", true);
    bool found = false;
    for (int32_t field = 1; field <= tool->GetNumFields() && !found; ++field) {
      const THelpWdListInfo* info = tool->fFields != nullptr ? tool->fFields->GetInfo(field) : nullptr;
      if (info == nullptr || (!params.empty() && !LinkFieldMatches(info->wdGroupName, params))) continue;
      found = FindToolEntry(query, field, tool, last, first);
    }
    if (!found) return false;
  }
  auto source = MakeToolEntrySource(tool);
  AppendToolEntry(*source, first, last, output, details, false, false, false, std::string());
  return details.fNumChars > 0;
}

bool ShowLinkTargetHook(const std::string& module, const std::string& params, const std::string& query,
                        TDictionary* output, TSingleVerse& details, const std::string& scroll) {
  return ShowLinkTarget(module, params, query, output, details, SystemFont(), scroll);
}

bool IsLinkModule(const std::string& module) {
  TObj* object = nullptr;
  int32_t kind = 0;
  return ResolveLinkModule(module, "", "", object, kind);
}

int32_t ToolsTypeHook(const THelpsVersion* tool) { return ToolsTypeOf(tool); }

// The application's resolution of a link's module through the installed
// lists and the module information list; user notes are opened as well.
bool ExternalLinkModule(const std::string& name, const std::string& params, const std::string& query,
                        int32_t& kind, TObj*& module) {
  TProtoUserNotes* notes = nullptr;
  TProtoModule* found = nullptr;
  int16_t foundKind = 0;
  if (!OpenModuleByCode(name, params, query, notes, found, foundKind)) return false;
  kind = foundKind;
  module = found != nullptr ? static_cast<TObj*>(found) : static_cast<TObj*>(notes);
  return module != nullptr;
}

}  // namespace

bool FillInstantDetailsVerses(TVersion* text, int32_t firstVerse, int32_t span, bool& nothingShown,
                              TDictionary* results, TSingleVerse& details, const TVsGroupArray* ranges,
                              const std::string& font) {
  details.Clear();
  if (results != nullptr) SetDictionaryBoolean(results, u"instantDetails.didUpdate BOOLEAN", true);
  nothingShown = true;
  if (text == nullptr) return false;
  // Text indexes count from -32766; the verse writer counts verses from 1.
  std::vector<std::pair<int32_t, int32_t>> groups;
  if (ranges != nullptr) {
    for (int32_t n = 1; n <= ranges->GetRangeCount(); ++n)
      groups.emplace_back(ranges->GetFirstVerse(n) + kToolUnitBase, ranges->GetLastVerse(n) + kToolUnitBase);
  } else if (span >= 0) {
    groups.emplace_back(firstVerse + kToolUnitBase, firstVerse + span + kToolUnitBase);
  }
  // Verses the text does not hold show nothing rather than a bare label.
  TStoredTextSource source(text);
  const int32_t count = source.VerseCount();
  std::erase_if(groups, [count](const auto& g) { return g.first < 1 || g.first > count || g.second < g.first; });
  for (auto& g : groups) g.second = std::min(g.second, count);
  if (groups.empty()) return false;
  const bool ok = AppendTextVerses(source, groups, font, results, details);
  nothingShown = details.fNumChars <= 0;
  return ok && !nothingShown;
}

std::unique_ptr<TTextVerseSource> MakeTextVerseSource(TVersion* text) {
  return std::make_unique<TStoredTextSource>(text);
}

bool ToolQueryWildcardOK(const std::string& query) {
  const size_t star = query.find('*');
  if (star == std::string::npos) return true;
  const bool startsWord = star == 0 || query[star - 1] == ' ';
  const bool endsWord = star + 1 == query.size() || query[star + 1] == ' ';
  return startsWord && endsWord;
}

bool LinkFieldMatches(const std::string& fieldName, const std::string& params) {
  const auto same = [&](const std::string& p) {
    const size_t n = std::min(fieldName.size(), p.size());
    return n > 0 && EqualStr(fieldName.substr(0, n), p.substr(0, n), true, true);
  };
  if (same(params)) return true;
  std::string typed = params;
  std::replace(typed.begin(), typed.end(), '\'', kMacRomanClosingQuote);
  std::replace(typed.begin(), typed.end(), '_', ' ');
  return same(typed);
}

bool ShowLinkTarget(const std::string& module, const std::string& params, const std::string& query,
                    TDictionary* output, TSingleVerse& details, const std::string& font, const std::string& scroll) {
  std::string name = module;
  if (name.empty()) GetDefaultTextName(name);
  TObj* object = nullptr;
  int32_t kind = 0;
  if (name.empty() || !ResolveLinkModule(name, params, query, object, kind)) return false;
  switch (kind) {
    case kLinkText:
      if (auto* text = dynamic_cast<TVersion*>(object)) return ShowTextTarget(text, params, query, output, details, font);
      return false;
    case kLinkTool:
    case kLinkUserTool:
      if (auto* tool = dynamic_cast<THelpsVersion*>(object))
        return ShowToolTarget(tool, params, query, output, details, scroll);
      return false;
    default:
      return false;
  }
}

std::string WordSearchText(const std::string& query, int16_t language, bool unicode) {
  if (language == 1) return unicode ? query : MacRomanToUTF8(query);
  // Search commands stand in brackets in the plain font; the words between
  // them are in the language's legacy font.
  std::string result;
  size_t at = 0;
  while (at < query.size()) {
    const size_t open = query.find_first_of("<[", at);
    const size_t end = open == std::string::npos ? query.size() : open;
    std::string piece;
    LegacyTextToUnicode(query.substr(at, end - at), language, piece);
    result += piece;
    if (open == std::string::npos) break;
    size_t close = query.find(query[open] == '<' ? '>' : ']', open);
    close = close == std::string::npos ? query.size() : close + 1;
    result += MacRomanToUTF8(query.substr(open, close - open));
    at = close;
  }
  return result;
}

void ShowWordSearchLink(TVersion* text, const std::string& query, TDictionary* output, TSingleVerse& details,
                        const std::string& font) {
  details.Clear();
  if (output != nullptr) SetDictionaryBoolean(output, u"instantDetails.didUpdate BOOLEAN", true);
  if (text == nullptr) return;
  std::string title;
  if (!GetModuleTitle(text->GetModuleName(), title) || title.empty()) title = text->GetModuleName();
  std::u16string description;
  GetListStringWithParams(1, kWordSearchLinkList, kWordSearchLinkItem, MacRomanToUStr(title),
                          AnsiToUStr(WordSearchText(query, text->fLang, text->IsUnicode())), description);
  details.fHasUTF8Chars = true;
  AppendDetailsRun(details, UStrToAnsi(description), font, DetailsSmallSize(true), 0);
}

void InstallLinkTargets() {
  gToolsTypeHook = ToolsTypeHook;
  gIsLinkModuleHook = IsLinkModule;
  gShowLinkTargetHook = ShowLinkTargetHook;
  if (gQueryMessageHooks.externalLinkModule == nullptr) gQueryMessageHooks.externalLinkModule = ExternalLinkModule;
}
