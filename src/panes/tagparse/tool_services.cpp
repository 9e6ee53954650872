#include "panes/tagparse/tool_services.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "foundation/char_array.h"
#include "foundation/string_access.h"
#include "foundation/string_edit.h"
#include "foundation/typed_arrays.h"
#include "modules/entry/module_entry.h"
#include "modules/text/index_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "panes/tagparse/tool_details.h"

namespace {

const THelpWdListInfo* FieldInfo(const THelpsVersion* tool, int32_t field) {
  if (tool == nullptr || !tool->fFields || field < 1 || field > tool->fFields->Count()) return nullptr;
  return tool->fFields->GetInfo(field);
}

// Does the word at a position belong to the group: a plain code itself; an
// end marker's codes after it, two at a time, while the second of each
// pair is again the end marker. The position moves past what it read.
bool PositionMatches(const TVersion& text, const TLongIntArray& codes, int32_t listSize, const TWdGroup& group,
                     int32_t& position) {
  bool isEnd = false, special = false;
  const int32_t code = text.ClassifyWordCode(listSize, codes.Get(position), isEnd, special);
  if (!isEnd) return !special && code > 0 && group.ContainsHit(code);
  bool matched = false;
  for (;;) {
    for (int32_t k = 0; k < 2 && position < codes.Count(); ++k) {
      ++position;
      bool end = false, skip = false;
      const int32_t c = text.ClassifyWordCode(listSize, codes.Get(position), end, skip);
      if (!end && !skip && c > 0 && group.ContainsHit(c)) matched = true;
      isEnd = end;
    }
    if (!isEnd || position >= codes.Count()) break;
  }
  return matched;
}

std::string UpperCased(std::string text) {
  for (char& ch : text) {
    auto byte = static_cast<uint8_t>(ch);
    bool changed = false;
    UpperCaseMacRomanChar(byte, changed);
    ch = static_cast<char>(byte);
  }
  return text;
}

std::string WithoutTabs(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\t'), text.end());
  return text;
}

std::string LowerCased(std::string text) {
  LowerCaseMacRoman(text);
  return text;
}

// The first word of a paragraph: the text before its first blank, comma or
// period (the whole paragraph when it has none), tabs removed.
std::string FirstWordOf(const std::string& paragraph) {
  return WithoutTabs(paragraph.substr(0, paragraph.find_first_of(" ,.")));
}

THelpsVersion* AsHelpsModule(TProtoVersion* module) { return dynamic_cast<THelpsVersion*>(module); }

}  // namespace

bool CountWordHits(const std::string& word, int32_t kind, TProtoVersion* module, int32_t& target, int32_t& count,
                   int32_t* versesRead) {
  target = count = 0;
  if (versesRead != nullptr) *versesRead = 0;
  auto* text = dynamic_cast<TVersion*>(module);
  if (text == nullptr || !text->fTextList || word.empty()) return false;
  // Lexical forms stand in part 2, key numbers in the tag part 1, and the
  // inflected forms in the main stream; each part has its own word index.
  const int32_t part = kind == kHitsLexical ? 2 : kind == kHitsKeyNumber ? 1 : 0;
  TWordList* list = text->WordListOfKind(part == 0 ? 0 : part == 1 ? 1 : 2);
  TIndexList* index = text->fIndexLists[static_cast<size_t>(part)].get();
  if (list == nullptr || index == nullptr) return false;

  TWdGroup group;
  std::string typed = word;
  int32_t first = 0;
  bool found = false;
  list->FindTerm(false, typed, &group, first, found);
  if (!found || group.GetHitCount() == 0) return false;
  const std::vector<int32_t> words = group.HitWords();
  target = words.front();

  // The verses the index names for any word of the group, each once.
  std::vector<int64_t> verses;
  for (int32_t w : words) {
    TRefList refs(text);
    if (!index->ReadWordRefs(w, refs, true)) return false;
    for (int32_t n = 1; n <= refs.GetCount(); ++n) verses.push_back(refs.RefAt(n));
  }
  std::sort(verses.begin(), verses.end());
  verses.erase(std::unique(verses.begin(), verses.end()), verses.end());

  const int32_t listSize = list->GetCount();
  TLongIntArray codes;
  for (int64_t verse : verses) {
    bool err = false;
    int32_t read = 0;
    codes.Clear();
    text->fTextList->ReadEntryWords(static_cast<int32_t>(verse), true, err, read, codes, part);
    if (err) return false;
    if (versesRead != nullptr) ++*versesRead;
    // The codes read end with the stream's end marker after the verse.
    for (int32_t position = 1; position <= std::min(read, codes.Count()); ++position)
      if (PositionMatches(*text, codes, listSize, group, position)) ++count;
  }
  return true;
}

bool IsToolScriptureField(const THelpsVersion* tool, int32_t field) {
  const THelpWdListInfo* info = FieldInfo(tool, field);
  return info != nullptr && info->wdGroupIsScripture;
}

int16_t ToolFieldLanguage(const THelpsVersion* tool, int32_t field) {
  const THelpWdListInfo* info = FieldInfo(tool, field);
  return info != nullptr ? info->wdGroupLanguage : 0;
}

std::string ToolFieldName(const THelpsVersion* tool, int32_t field) {
  const THelpWdListInfo* info = FieldInfo(tool, field);
  return info != nullptr ? info->wdGroupName : std::string();
}

int32_t FirstScriptureField(const THelpsVersion* tool) {
  const int32_t fields = tool != nullptr && tool->fFields ? tool->fFields->Count() : 0;
  for (int32_t f = 1; f <= fields; ++f)
    if (IsToolScriptureField(tool, f)) return f;
  return 0;
}

bool ToolIndexEntries(THelpsVersion* tool, int32_t field, int32_t index, std::vector<int32_t>& entries) {
  entries.clear();
  const THelpWdListInfo* info = FieldInfo(tool, field);
  if (info == nullptr || info->wdGroupIndex == nullptr || index < 1) return false;
  THelpsRefList refs(tool);
  if (!info->wdGroupIndex->ReadWordRefs(index, refs)) return false;
  const int32_t stride = std::max(refs.Multiplier(), 1);
  std::unordered_set<int32_t> seen;
  for (int32_t n = 1; n <= refs.GetCount(); ++n) {
    const auto entry = static_cast<int32_t>(refs.RefAt(n) / stride);
    if (entry >= 1 && seen.insert(entry).second) entries.push_back(entry);
  }
  return !entries.empty();
}

bool FindToolFieldEntries(THelpsVersion* tool, int32_t field, const std::string& text,
                          std::vector<int32_t>& entries) {
  entries.clear();
  const THelpWdListInfo* info = FieldInfo(tool, field);
  if (info == nullptr || info->wdGroupIsScripture || info->wdGroupList == nullptr || text.empty()) return false;
  TProtoWordList* list = info->wdGroupList;
  std::string typed = text;
  list->NormalizeTypedWord(typed, false);
  int32_t index = 0;
  if (!list->FindWord(typed, index) && !list->FindWord(text, index)) return false;
  if (list->HasIndexMap()) list->MapIndex(index);
  return ToolIndexEntries(tool, field, index, entries);
}

bool FindToolReferenceEntries(THelpsVersion* tool, int32_t field, const std::string& reference,
                              std::vector<int32_t>& entries) {
  entries.clear();
  const THelpWdListInfo* info = FieldInfo(tool, field);
  auto* scripture = info != nullptr ? dynamic_cast<TScriptureList*>(info->wdGroupList) : nullptr;
  if (scripture == nullptr || reference.empty()) return false;
  TWdGroup group;
  std::string typed = reference;
  bool nothing = false, err = false;
  scripture->CollectEntries(typed, nothing, err, false, &group);
  if (err || nothing || group.fMatchesAll) return false;
  for (int32_t w : group.HitWords()) {
    std::vector<int32_t> more;
    if (!ToolIndexEntries(tool, field, w, more)) continue;
    for (int32_t e : more)
      if (std::find(entries.begin(), entries.end(), e) == entries.end()) entries.push_back(e);
  }
  return !entries.empty();
}

bool ToolEntryParagraphs(const THelpsVersion* tool, int32_t entry, bool byLevel, int32_t& start, int32_t& end) {
  start = end = 0;
  if (tool == nullptr || !tool->fArticleStart) return false;
  const TLongIntArray& starts = *tool->fArticleStart;
  const int32_t count = starts.Count();
  const int32_t units = tool->GetNumUnits();
  if (entry < 1 || entry > count) return false;
  const int32_t first = starts.Get(entry);
  if (first < 1 || first > units) return false;
  int32_t next = 0;
  const TIntArray* levels = byLevel ? tool->fArticleLevel.get() : nullptr;
  const bool leveled = levels != nullptr && levels->Count() >= count;
  for (int32_t e = entry + 1; e <= count && next == 0; ++e) {
    if (leveled && levels->Get(e) > levels->Get(entry)) continue;
    next = starts.Get(e);
  }
  const int32_t last = next > first ? std::min(next - 1, units) : units;
  start = first - kRelativeEntryBase;
  end = last - kRelativeEntryBase;
  return true;
}

bool GetToolEntryText(THelpsVersion* tool, int32_t entry, std::string& text, bool wholeParagraph) {
  text.clear();
  if (tool == nullptr) return false;
  if (!wholeParagraph) {
    bool err = false;
    int16_t language = 0;
    GetArticleTitle(tool, entry, text, err, language);
    return !err;
  }
  int32_t start = 0, end = 0;
  if (!ToolEntryParagraphs(tool, entry, false, start, end) || !tool->fDisplayList) return false;
  TCharArray chars;
  int32_t length = 0;
  bool err = false;
  tool->fDisplayList->ReadEntryText(start, chars, err, length);
  if (err) return false;
  text = chars.GetStr(0, length);
  return true;
}

void FindAramaicField(const THelpsVersion* tool, int16_t language, int32_t& field, const std::string& entryText) {
  if (language != 3 || entryText.find("_0") == std::string::npos || tool == nullptr || !tool->fFields) return;
  for (int32_t f = 1; f <= tool->fFields->Count(); ++f)
    if (ToolFieldLanguage(tool, f) == 3 && UpperCased(ToolFieldName(tool, f)).find("ARAMAIC") != std::string::npos) {
      field = f;
      return;
    }
}

int32_t ChooseBestEntry(THelpsVersion* tool, const std::string& word, const std::string& lexical, TVersion* text,
                        const std::vector<int32_t>& entries) {
  if (entries.empty()) return 0;
  const int16_t type = ToolsTypeOf(tool);
  const bool dictionary = type == 0 || type == 1;
  if (dictionary && text != nullptr) {
    // The commonest short forms have too many glosses to tell by.
    static const std::vector<std::string> kGreekShort = {"en", "o", "epi"};
    static const std::vector<std::string> kHebrewShort = {"h", "b", "w", "l"};
    const auto& shortForms = type == 0 ? kGreekShort : kHebrewShort;
    if (std::find(shortForms.begin(), shortForms.end(), lexical) == shortForms.end()) {
      // The gloss field lists tool positions; an entry's first stands for it.
      std::vector<int64_t> candidates;
      for (int32_t entry : entries) candidates.push_back(int64_t{entry} * std::max(tool->fPositionsPerArticle, 1));
      for (bool englishGloss : {true, false}) {
        int32_t found = 0;
        if (FindGlossEntry(lexical, text, tool, candidates, englishGloss, found) && found > 0) return found;
      }
    }
  }
  // Each candidate's title and first paragraph, read once.
  std::vector<std::string> names(entries.size()), firsts(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    GetToolEntryText(tool, entries[i], names[i], false);
    GetToolEntryText(tool, entries[i], firsts[i], true);
  }
  using TTest = bool (*)(const std::string& name, const std::string& first, const std::string& word,
                         const std::string& lexical);
  const TTest tests[] = {
      [](const std::string& name, const std::string&, const std::string& w, const std::string&) {
        return EqualStr(name, w, true, true);
      },
      [](const std::string&, const std::string& first, const std::string& w, const std::string&) {
        return EqualStr(FirstWordOf(first), w, true, true);
      },
      [](const std::string& name, const std::string&, const std::string& w, const std::string&) {
        return !w.empty() && name.find(w) != std::string::npos;
      },
      [](const std::string& name, const std::string&, const std::string&, const std::string& a) {
        return !a.empty() && LowerCased(name) == a;
      },
      [](const std::string&, const std::string& first, const std::string&, const std::string& a) {
        return !a.empty() && LowerCased(FirstWordOf(first)) == a;
      },
      [](const std::string&, const std::string& first, const std::string&, const std::string& a) {
        return !a.empty() && LowerCased(WithoutTabs(first)).compare(0, a.size(), a) == 0;
      },
  };
  for (size_t t = dictionary ? 0 : 3; t < std::size(tests); ++t)
    for (size_t i = 0; i < entries.size(); ++i)
      if (tests[t](names[i], firsts[i], word, lexical)) return static_cast<int32_t>(i) + 1;
  return 1;
}

int16_t ToolsTypeOf(const THelpsVersion* tool) { return tool != nullptr ? tool->fLang : 3; }

int32_t ToolPreferredField(const THelpsVersion* tool, int32_t n) {
  if (tool == nullptr || (n != 1 && n != 2)) return 1;
  // The field layout names the first field of English, Greek and Hebrew.
  const int16_t field = tool->fSixFormatValues[n];
  return field > 0 && field <= tool->GetNumFields() ? field : 1;
}

TProtoVersion* GetOutlineTool(TProtoVersion* text, const std::string& mark, int16_t& direction) {
  direction = 0;
  if (text == nullptr) return nullptr;
  THelpsVersion* tool = GetToolModule(kOutlineToolName, 0);
  if (tool == nullptr) return nullptr;
  // The tool's first field says how its entries are keyed: by verse, or by
  // the word a mark stands beside.
  if (!IsToolScriptureField(tool, 1))
    direction = !mark.empty() && std::string(")]}").find(mark.back()) != std::string::npos ? 2 : 1;
  return tool;
}

int32_t FindOutlineEntry(TProtoVersion* module, const std::string& word, const std::string& reference) {
  THelpsVersion* tool = AsHelpsModule(module);
  if (tool == nullptr) return 0;
  if (reference.empty()) {
    const THelpWdListInfo* info = FieldInfo(tool, 1);
    if (word.empty() || info == nullptr || info->wdGroupIsScripture || info->wdGroupList == nullptr) return 0;
    std::string typed = word;
    info->wdGroupList->NormalizeTypedWord(typed, false);
    int32_t index = 0;
    if (!info->wdGroupList->FindWord(typed, index)) return 0;
    if (info->wdGroupList->HasIndexMap()) info->wdGroupList->MapIndex(index);
    return index;
  }
  const int32_t field = FirstScriptureField(tool);
  const THelpWdListInfo* info = FieldInfo(tool, field);
  auto* scripture = info != nullptr ? dynamic_cast<TScriptureList*>(info->wdGroupList) : nullptr;
  if (scripture == nullptr) return 0;
  TWdGroup group;
  std::string typed = reference;
  bool nothing = false, err = false;
  scripture->CollectEntries(typed, nothing, err, false, &group);
  if (err || nothing || group.fMatchesAll || group.GetHitCount() == 0) return 0;
  return group.HitWords().front();
}

bool OutlineParagraphs(TProtoVersion* module, int32_t index, bool first, int32_t& start, int32_t& end) {
  start = end = 0;
  THelpsVersion* tool = AsHelpsModule(module);
  // A word was found in the first field, a reference in the Scripture field.
  const int32_t field = first ? 1 : FirstScriptureField(tool);
  std::vector<int32_t> entries;
  if (field == 0 || !ToolIndexEntries(tool, field, index, entries)) return false;
  return ToolEntryParagraphs(tool, first ? entries.front() : entries.back(), false, start, end);
}

void InstallOutlineToolServices() {
  gTagParseOps.getOutlineTool = &GetOutlineTool;
  gTagParseOps.findOutlineEntry = &FindOutlineEntry;
  gTagParseOps.outlineParagraphs = &OutlineParagraphs;
  gToolsTypeHook = [](const THelpsVersion* tool) -> int32_t { return ToolsTypeOf(tool); };
}
