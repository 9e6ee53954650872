#include "app/commands/selection_search.h"

#include <algorithm>
#include <cctype>

#include "framework/documents/document.h"
#include "framework/services/alert_routing.h"
#include "modules/tools/tool_fields.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "text/user/text_chars.h"
#include "foundation/text_convert.h"

TResearchHooks gResearchHooks;
TSelectionHooks gSelectionHooks;

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The first field (1-based) the test accepts; 0 when none.
template <typename Test>
int32_t FirstField(const TWdListArray& fields, Test test) {
  for (int32_t n = 1; n <= fields.GetCount(); ++n) {
    const THelpWdListInfo* info = fields.GetInfo(n);
    if (info != nullptr && test(*info, n)) return n;
  }
  return 0;
}

// A space or the byte-202 non-breaking space.
bool IsBlank(char c) { return c == ' ' || static_cast<unsigned char>(c) == 202; }

// Whether the flags over [start, end) differ.
bool Mixed(const std::vector<bool>& isRef, int32_t start, int32_t end) {
  for (int32_t i = start + 1; i < end; ++i) {
    if (isRef[i] != isRef[start]) return true;
  }
  return false;
}

}  // namespace

int32_t FindKeyField(const TWdListArray& fields, bool gkKeyNumbers, const std::function<bool(int32_t field)>& accepts) {
  return FirstField(fields, [&](const THelpWdListInfo& info, int32_t n) {
    if (info.wdGroupLanguage != 1) return false;
    const std::string& name = info.wdGroupName;
    const bool named = gkKeyNumbers ? StartsWith(name, "G/K") || StartsWith(name, "GK ")
                                    : StartsWith(name, "Key") || StartsWith(name, "Strong");
    return named && (!accepts || accepts(n));
  });
}

bool KeyToNumberSearch(const std::u16string& key, int16_t toolHeaderLanguage, std::u16string& number) {
  if (key.size() < 2) return false;
  const char16_t letter = key[0];
  const bool greek = letter == u'G' || letter == u'g';
  const bool hebrew = letter == u'H' || letter == u'h';
  if (!(greek && toolHeaderLanguage == 0) && !(hebrew && toolHeaderLanguage == 1)) return false;
  for (size_t i = 1; i < key.size(); ++i) {
    if (key[i] < u'0' || key[i] > u'9') return false;
  }
  size_t first = 1;
  while (first + 1 < key.size() && key[first] == u'0') ++first;
  number = key.substr(first);
  return true;
}

int32_t NumberField(const TWdListArray& fields) {
  const int32_t gk = FirstField(fields, [](const THelpWdListInfo& info, int32_t) {
    return Contains(info.wdGroupName, "Number") && Contains(info.wdGroupName, "G/K");
  });
  if (gk != 0) return gk;
  return FirstField(fields,
                    [](const THelpWdListInfo& info, int32_t) { return Contains(info.wdGroupName, "Number"); });
}

int32_t AramaicField(const TWdListArray& fields) {
  return FirstField(fields, [](const THelpWdListInfo& info, int32_t) {
    return info.wdGroupLanguage == 3 && Contains(Lower(info.wdGroupName), "aramaic");
  });
}

TReferenceSelection ClassifyReferenceSelection(const std::string& text, const std::vector<bool>& isRef,
                                               int32_t start, int32_t end) {
  TReferenceSelection result;
  const int32_t limit = static_cast<int32_t>(std::min(text.size(), isRef.size()));
  start = std::clamp(start, 0, limit);
  end = std::clamp(end, start, limit);
  result.start = start;
  result.end = end;
  if (end <= start) return result;
  result.isReference = isRef[end - 1];
  if (!Mixed(isRef, start, end)) return result;

  int32_t s = start;
  int32_t e = end;
  for (int n = 0; n < 3 && e > s && IsBlank(text[e - 1]); ++n) --e;
  for (int n = 0; n < 4 && s < e && IsBlank(text[s]); ++n) ++s;
  if (e <= s || Mixed(isRef, s, e)) {
    result.mixed = true;
    if (e > s) result.isReference = isRef[e - 1];
    return result;
  }
  // Uniform once trimmed: the flag of what is left (only blanks were dropped).
  result.start = s;
  result.end = e;
  result.isReference = isRef[e - 1];
  return result;
}

void RunSearchAll(TWindow* workspace, bool& ok, std::vector<TDocument*>* list, const std::u16string& name,
                  const std::u16string& text, const std::u16string& scope, int16_t kind, int16_t titleIndex) {
  if (kind == 1 && scope == u"[Graphics Tools]") kind = 6;
  std::u16string title;
  if (titleIndex > 0) GetListString(500, titleIndex, title);

  std::vector<TResearchWindow*> candidates;
  if (gResearchHooks.researchWindows != nullptr) {
    const bool ownWindow = gResearchHooks.sameWindowOnly != nullptr && gResearchHooks.sameWindowOnly();
    gResearchHooks.researchWindows(ownWindow ? workspace : nullptr, candidates);
  }
  bool matched = false;
  bool fronted = false;
  for (TResearchWindow* window : candidates) {
    if (window == nullptr || !window->Recycling()) continue;
    const bool match = !title.empty() ? window->Name().find(title) != std::u16string::npos
                                      : window->Kind() == kind && window->ScopeText() == scope;
    if (!match) continue;
    matched = true;
    if (list != nullptr) list->push_back(window->Document());
    if (!title.empty()) {
      window->SetScope(scope);
      window->SetKind(kind);
    }
    if (window->Run(name, text)) ok = false;
    if (!fronted && ok && window->OnScreen()) {
      window->BringToFront();
      fronted = true;
    }
  }
  if (matched) return;

  const bool memory = gResearchHooks.memoryAvailable == nullptr || gResearchHooks.memoryAvailable(100000);
  TResearchWindow* made = nullptr;
  if (memory && gResearchHooks.newResearchWindow != nullptr) {
    made = gResearchHooks.newResearchWindow(name, text, scope, kind, titleIndex);
  }
  ok = made != nullptr;
  if (made != nullptr && list != nullptr) list->push_back(made->Document());
}

void OpenResearch(TDocument* document) {
  if (gResearchHooks.backgroundSearchBusy != nullptr && gResearchHooks.backgroundSearchBusy()) {
    ShowAlertForDocMac(7500, 256, "", document);
    return;
  }
  if (gResearchHooks.rebuildSearchCaches != nullptr) gResearchHooks.rebuildSearchCaches();
  if (gResearchHooks.rebuildSearchModuleList != nullptr) gResearchHooks.rebuildSearchModuleList();
}

void SearchAllForText(const std::u16string& scope) {
  const int16_t kind = gSelectionHooks.defaultResearchKind != nullptr ? gSelectionHooks.defaultResearchKind() : 1;
  if (gSelectionHooks.newEmptyResearchWindow != nullptr) gSelectionHooks.newEmptyResearchWindow(scope, kind);
}

namespace {

bool PaneModule(TDocument* document, TPaneModuleFacts& facts) {
  return document != nullptr && gSelectionHooks.paneModule != nullptr && gSelectionHooks.paneModule(document, facts);
}

bool BuildSearchText(TDocument* document, TTextChars& buffer, int16_t option, bool fromSelection,
                     int32_t hebrewField, int32_t greekField, bool toolUnicode) {
  return gSelectionHooks.buildSearchText != nullptr &&
         gSelectionHooks.buildSearchText(document, buffer, option, fromSelection, hebrewField, greekField,
                                         toolUnicode);
}

// The tool's field for an entry; a field with an empty word list is none.
int32_t EntryField(const std::string& tool, const TToolFacts& facts, int32_t entry, bool taggedText) {
  int32_t field = 0;
  if (entry == 1 && taggedText && facts.headerLanguage == 2) {
    field = 1;
  } else if (entry >= 1 && entry <= 3) {
    field = facts.entryFields[entry - 1];
  }
  if (field > 0 && facts.fieldEmpty != nullptr && facts.fieldEmpty(tool, field)) field = 0;
  return field;
}

int32_t SearchKeyField(const TPaneModuleFacts& pane, const std::string& tool, const TToolFacts& facts) {
  if (facts.fields == nullptr) return 0;
  return FindKeyField(*facts.fields, pane.gkKeyNumbers, [&](int32_t field) {
    return gSelectionHooks.keyFieldAccepted == nullptr || gSelectionHooks.keyFieldAccepted(pane.name, tool, field);
  });
}

}  // namespace

bool GetSelectionEntry(TDocument* document, int32_t& entry, bool& unicode) {
  entry = 1;
  unicode = false;
  TPaneModuleFacts pane;
  const bool paneShowsModule = PaneModule(document, pane);
  if (paneShowsModule) {
    unicode = pane.unicode;
    if (!pane.isTool) {
      entry = pane.language;
      return true;
    }
  }
  int32_t read = 0;
  const EEntryRead result = gSelectionHooks.entryAtSelection != nullptr && document != nullptr
                                ? gSelectionHooks.entryAtSelection(document, read)
                                : EEntryRead::kNone;
  switch (result) {
    case EEntryRead::kRead: entry = std::max(read, 1); return true;
    case EEntryRead::kUnreadable:
      if (paneShowsModule) {
        ShowAlertMac(7003, 37, pane.name);
      } else {
        ShowAlertMac(7003, 58, "");
      }
      return false;
    case EEntryRead::kNone: break;
  }
  ErrorBeep();
  return false;
}

bool GetSelectionSearchText(TDocument* document, bool& hebrew, bool& secondFlag) {
  TPaneModuleFacts pane;
  if (!PaneModule(document, pane) || !pane.keyNumbers) return false;
  TTextChars scratch(false, false);
  const bool built = BuildSearchText(document, scratch, 0, true, 0, 0, pane.unicode);
  hebrew = scratch.fUserFlag1;
  secondFlag = scratch.fUserFlag2;
  return built;
}

bool SearchKeyNumber(TDocument* document, const std::string& tool, int16_t option, bool fromSelection,
                     TTextChars& buffer, int32_t& entry, int32_t& field, const std::string& alertText,
                     bool& alertFlag) {
  field = 0;
  entry = 1;
  TPaneModuleFacts pane;
  if (!PaneModule(document, pane)) return false;
  TToolFacts facts;
  if (gSelectionHooks.toolFacts == nullptr || !gSelectionHooks.toolFacts(tool, facts)) return false;

  bool byKeyFieldSearch = false;
  if (pane.isText && pane.keyNumbers) {
    bool searchFields = false;
    if (fromSelection) {
      bool hebrewKey = false;
      if (gSelectionHooks.selectedKey != nullptr && gSelectionHooks.selectedKey(document, buffer, hebrewKey)) {
        field = facts.entryFields[hebrewKey ? 2 : 1];
        searchFields = field <= 0;
      }
    } else {
      searchFields = facts.headerLanguage == 0 || facts.headerLanguage == 1;
    }
    if (searchFields) {
      field = SearchKeyField(pane, tool, facts);
      byKeyFieldSearch = field > 0;
    }
  }
  if (field <= 0) {
    bool unicode = false;
    if (!GetSelectionEntry(document, entry, unicode)) return false;
    field = EntryField(tool, facts, entry, pane.tagged);
  }
  if (field <= 0) {
    if (alertFlag) ShowAlertMac(7003, 34, alertText);
    return false;
  }

  bool built = BuildSearchText(document, buffer, option, fromSelection, facts.entryFields[2], facts.entryFields[1],
                               facts.unicode);
  if (!built) alertFlag = true;
  if (built && pane.isTool && entry == 1 && facts.fields != nullptr) {
    std::u16string number;
    if (KeyToNumberSearch(MacRomanToUStr(buffer.GetText()), facts.headerLanguage, number)) {
      if (const int32_t numberField = NumberField(*facts.fields); numberField > 0) {
        field = numberField;
        buffer.Clear();
        buffer.Append(UStrToMacRoman(number));
      }
    }
  }
  if (entry == 3 && facts.fields != nullptr && buffer.GetText().find("_0") != std::string::npos) {
    if (const int32_t aramaic = AramaicField(*facts.fields); aramaic > 0) field = aramaic;
  }
  // A key field found by name whose tool is in the other language than the
  // selected word: the word's own entry decides after all.
  if (byKeyFieldSearch && !fromSelection && (facts.headerLanguage == 1) != buffer.fUserFlag1) {
    bool unicode = false;
    if (!GetSelectionEntry(document, entry, unicode)) return false;
    field = EntryField(tool, facts, entry, pane.tagged);
    if (field <= 0) {
      ShowAlertMac(7003, 34, alertText);
      return false;
    }
    built = BuildSearchText(document, buffer, option, false, 0, 0, facts.unicode);
    if (!built) alertFlag = true;
  }
  return built;
}
