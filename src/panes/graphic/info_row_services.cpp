#include "panes/graphic/info_row_services.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "documents/entry/entry_doc.h"
#include "documents/export/single_verse.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/services/module_titles.h"
#include "framework/target/proto_pane_application.h"
#include "modules/entry/module_entry.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/text/verse_match.h"
#include "modules/text/word_group.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/parallel_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/utilities/tool_entry.h"
#include "panes/graphic/info_rows.h"
#include "panes/tagparse/link_targets.h"
#include "panes/tagparse/tool_details.h"
#include "settings/texts/parallel_display_rec.h"
#include "text/user/error_record.h"
#include "text/user/text_chars.h"

namespace {

constexpr int16_t kTextKind = 1;
constexpr int16_t kToolKind = 2;
constexpr int16_t kParallelKind = 3;
constexpr int16_t kTextsRowSection = 5;
constexpr int16_t kTopicRowSection = 8;
// At most the first paragraph and this many more show in the details.
constexpr int32_t kDetailsMoreParagraphs = 30;
// Values of a verse list at or past this are book entries, not verses.
constexpr int64_t kBookEntryBase = 32767;

TVersion* OpenText(const std::string& name) { return dynamic_cast<TVersion*>(OpenModule(kTextKind, name, 0)); }
THelpsVersion* OpenTool(const std::string& name) {
  return dynamic_cast<THelpsVersion*>(OpenModule(kToolKind, name, 0));
}

std::string VerseReference(TProtoVersion* text, int16_t verse) {
  std::string reference;
  if (text != nullptr) text->GetVerseRefText(verse, reference);
  return reference;
}

// The verse's characters as one line.
std::u16string VerseLine(TTextVerseSource& source, int32_t unit, bool& ok) {
  std::string bytes;
  ok = source.ReadVerse(unit, bytes);
  if (!ok) return {};
  std::u16string line = source.IsUnicode() ? AnsiToUStr(bytes) : MacRomanToUStr(bytes);
  std::replace_if(line.begin(), line.end(), [](char16_t c) { return c == u'\t' || c == u'\r' || c == u'\n'; }, u' ');
  return line;
}

bool ToolParagraphs(THelpsVersion* tool, int32_t first, int32_t last, bool whole, std::u16string& text) {
  if (!whole) last = std::min(last, first + kDetailsMoreParagraphs);
  auto source = MakeToolEntrySource(tool);
  TSingleVerse entry;
  if (!AppendToolEntry(*source, first, last, nullptr, entry, false, false, true, std::string())) return false;
  const std::string bytes = entry.Text();
  text = entry.fHasUTF8Chars ? AnsiToUStr(bytes) : MacRomanToUStr(bytes);
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n')) text.pop_back();
  return true;
}

// ---- the services ----

void OpenToolForVerse(TDocument* document, const std::string& toolName, int16_t section, int32_t place,
                      bool search) {
  auto* app = dynamic_cast<TProtoPaneApplication*>(gApplication);
  THelpsVersion* tool = OpenTool(toolName);
  TProtoVersion* text = nullptr;
  int16_t verse = 0;
  if (app == nullptr || tool == nullptr || !InfoDocumentVerse(document, place, text, verse)) return;
  int32_t first = 0, last = 0;
  std::string reference;
  const bool found = FindToolEntryForVerse(tool, text, verse, search, first, last, reference);
  if (search) {
    // The exact entry when the tool has one, else whatever the reference finds.
    if (!found) reference = VerseReference(text, verse);
    TTextChars typed(false, false);
    typed.Append(found ? "=" + reference : reference);
    app->AmplifyToTool(document, tool, &typed, nullptr, 0, 0, 0, false, toolName);
    return;
  }
  if (found) app->OpenSearchResult(document, tool, first + kToolUnitBase, 0, reference, nullptr, nullptr);
}

bool ModuleDetails(TDocument* document, const std::string& moduleName, int16_t section, int32_t place,
                   bool expanded, std::u16string& details) {
  details.clear();
  TProtoVersion* source = nullptr;
  int16_t verse = 0;
  const bool hasVerse = InfoDocumentVerse(document, place, source, verse);
  if (section == kTextsRowSection) {
    TVersion* text = OpenText(moduleName);
    if (text == nullptr || !hasVerse || !ConvertInfoVerse(source, text, verse)) return false;
    auto lines = MakeTextVerseSource(text);
    bool ok = false;
    const std::u16string line = VerseLine(*lines, verse + kToolUnitBase, ok);
    if (!ok) return false;
    details = u"[" + AnsiToUStr(moduleName) + u"] " + AnsiToUStr(VerseReference(text, verse)) + u" " + line;
    return true;
  }
  THelpsVersion* tool = OpenTool(moduleName);
  if (tool == nullptr) return false;
  int32_t first = 0, last = 0;
  std::string reference;
  if (section == kTopicRowSection) {
    // A topic names its paragraph in the whole-module form.
    if (place < 1 || place > tool->GetNumUnits()) return false;
    first = last = place - kToolUnitBase;
  } else if (!hasVerse || !FindToolEntryForVerse(tool, source, verse, expanded, first, last, reference)) {
    return false;
  }
  std::u16string entry;
  if (!ToolParagraphs(tool, first, last, expanded, entry)) return false;
  details = u"[" + AnsiToUStr(moduleName) + u"]";
  if (!reference.empty()) details += u" [" + AnsiToUStr(reference) + u"]";
  details += u"\r" + entry;
  return true;
}

std::string TopicTool(TDocument*) {
  std::unique_ptr<TStrArray> names(GetModuleNamesOfType(kTopicalToolType));
  if (names == nullptr) return {};
  std::string second;
  for (int32_t n = 1; n <= names->Count(); ++n) {
    const std::string name = names->Get(n);
    THelpsVersion* tool = OpenTool(name);
    if (tool == nullptr) continue;
    if (tool->GetNumUnits() > 0) return name;
    if (second.empty()) second = name;
  }
  return second;
}

TObj* OpenParallel(const std::string& name) {
  return dynamic_cast<TParallelVersion*>(OpenModule(kParallelKind, name, 0));
}

bool ParallelReference(TObj* parallel, TDocument* document, int32_t place, std::string& reference) {
  reference.clear();
  auto* module = dynamic_cast<TProtoVersion*>(parallel);
  TProtoVersion* text = nullptr;
  int16_t verse = 0;
  if (module == nullptr || !InfoDocumentVerse(document, place, text, verse) || !ConvertInfoVerse(text, module, verse))
    return false;
  reference = VerseReference(module, verse);
  return !reference.empty();
}

// A parallel's references are read in its default text, else its New
// Testament one: the first that opens and knows the reference.
TVersion* ParallelText(TParallelVersion* parallel, const std::string& reference, TVsGroupArray& ranges) {
  if (parallel == nullptr || parallel->fDisplayRec == nullptr) return nullptr;
  for (const std::string* name : {&parallel->fDisplayRec->defaulttext, &parallel->fDisplayRec->ntdefaulttext}) {
    if (name->empty()) continue;
    TVersion* text = OpenText(UStrToAnsi(MacRomanToUStr(*name)));
    if (text == nullptr) continue;
    std::string typed = reference;
    TError quiet(nullptr, 0, false);
    bool err = false;
    ranges.Clear();
    text->ParseReferences(typed, ranges, err, false, false, quiet);
    if (!err && ranges.GetRangeCount() > 0) return text;
  }
  return nullptr;
}

bool ParallelGroups(const std::string& parallelName, const std::string& reference,
                    std::vector<std::pair<std::u16string, std::vector<std::u16string>>>& groups) {
  groups.clear();
  auto* parallel = dynamic_cast<TParallelVersion*>(OpenModule(kParallelKind, parallelName, 0));
  TVsGroupArray ranges;
  TVersion* text = ParallelText(parallel, reference, ranges);
  if (text == nullptr) return false;
  auto source = MakeTextVerseSource(text);
  // The details stop after their 51st verse: one more shows they were cut,
  // and a range over a whole testament is never read through.
  int32_t budget = kInfoDetailsMoreVerses + 2;
  for (int32_t n = 1; n <= ranges.GetRangeCount() && budget > 0; ++n) {
    const int32_t first = ranges.GetFirstVerse(n) + kToolUnitBase;
    const int32_t last = std::max(first, ranges.GetLastVerse(n) + kToolUnitBase);
    std::vector<std::u16string> verses;
    for (int32_t unit = first; unit <= last && budget > 0; ++unit, --budget) {
      bool ok = false;
      std::u16string line = VerseLine(*source, unit, ok);
      if (!ok) break;
      verses.push_back(std::move(line));
    }
    groups.emplace_back(AnsiToUStr(MakeVerseRangeLabel(*source, first, last - first)), std::move(verses));
  }
  return true;
}

bool ReadVerses(const std::string& moduleName, int32_t first, int32_t count, std::vector<std::u16string>& verses) {
  verses.clear();
  TVersion* text = OpenText(moduleName);
  if (text == nullptr) return false;
  auto source = MakeTextVerseSource(text);
  for (int32_t n = 0; n < count; ++n) {
    bool ok = false;
    std::u16string line = VerseLine(*source, first + n + kToolUnitBase, ok);
    if (!ok) break;
    verses.push_back(std::move(line));
  }
  return !verses.empty() || count <= 0;
}

}  // namespace

bool InfoDocumentVerse(TDocument* document, int32_t place, TProtoVersion*& text, int16_t& verse) {
  text = nullptr;
  verse = 0;
  auto* entry = dynamic_cast<TEntryDoc*>(document);
  auto* list = entry != nullptr ? dynamic_cast<TProtoRefList*>(entry->GetRefList()) : nullptr;
  if (list == nullptr || place < 1) return false;
  if (!list->fEntireModule && place > list->GetCount()) return false;
  const int64_t ref = list->RefAt(place);
  if (ref >= kBookEntryBase || ref < -kBookEntryBase) return false;
  text = dynamic_cast<TProtoVersion*>(list->fModule);
  verse = static_cast<int16_t>(ref);
  return text != nullptr;
}

bool ConvertInfoVerse(TProtoVersion* from, TProtoVersion* to, int16_t& verse) {
  if (from == nullptr || to == nullptr) return false;
  if (from == to) return true;
  const TVsMatch* match = from->fVsMatch ? from->fVsMatch.get() : from->fVsMatch2.get();
  if (match == nullptr || !to->fVsMatch) return true;
  int32_t converted = verse;
  bool ok = false;
  ConvertVerse(match, converted, to->fVsTable.get(), to->fVsMatch.get(), ok);
  if (!ok || converted < -kBookEntryBase || converted >= kBookEntryBase) return false;
  verse = static_cast<int16_t>(converted);
  return true;
}

bool FindToolEntryForVerse(THelpsVersion* tool, TProtoVersion* text, int16_t verse, bool wholeArticle,
                           int32_t& firstParagraph, int32_t& lastParagraph, std::string& reference) {
  firstParagraph = lastParagraph = 0;
  reference.clear();
  if (tool == nullptr || !tool->fFields || !ConvertInfoVerse(text, tool, verse)) return false;
  for (int32_t field = 1; field <= tool->fFields->Count(); ++field) {
    const THelpWdListInfo* info = tool->fFields->GetInfo(field);
    if (info == nullptr || !info->wdGroupIsScripture) continue;
    if (!FindToolEntryAtVerse(verse, field, tool, lastParagraph, firstParagraph, !wholeArticle)) return false;
    reference = VerseReference(tool, verse);
    return true;
  }
  return false;
}

void InstallInfoRowServices() {
  TInfoRowServices& s = gInfoRowServices;
  s.openToolForVerse = &OpenToolForVerse;
  s.moduleDetails = &ModuleDetails;
  s.topicTool = &TopicTool;
  s.openParallel = &OpenParallel;
  s.parallelReference = &ParallelReference;
  s.parallelGroups = &ParallelGroups;
  s.readVerses = &ReadVerses;
}
