#include "search/analytics/selection_search.h"

#include <algorithm>
#include <memory>

#include "app/commands/menu_command.h"
#include "documents/export/verse_builders.h"
#include "documents/views/text_view_controller.h"
#include "foundation/char_array.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/services/alert_routing.h"
#include "modules/text/version.h"
#include "platform/data/dictionary.h"
#include "platform/data/style_records.h"
#include "platform/text/string_lists.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "search/analytics/link_doc.h"
#include "search/analytics/long_text.h"
#include "search/analytics/long_text_display_list.h"
#include "search/analytics/long_text_doc.h"
#include "search/analytics/stat_doc.h"
#include "settings/records/analysis_display_rec.h"
#include "search/intertext/hit_word_links.h"
#include "search/tab/search_doc.h"
#include "search/tab/stat_info.h"
#include "text/conversion/script_classes.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"
#include "text/user/user_text.h"
#include "windows/search/word_stats.h"

namespace {

constexpr int16_t kSelectionAlertList = 7003;
constexpr int16_t kNothingToSearchAlert = 5;
constexpr int16_t kMixedScriptsAlert = 46;

// The entry language reads these itself wherever they stand in a word or a
// bracketed argument; it has no way to quote them.
constexpr char kEntrySyntaxChars[] = "[]<>@\"";

bool HoldsEntrySyntax(const std::string& text) { return text.find_first_of(kEntrySyntaxChars) != std::string::npos; }

struct TFamilyScript {
  const char* family;
  int16_t script;
};
constexpr TFamilyScript kFamilyScripts[] = {{"Corvessa", 2}, {"Tamberin", 3}, {"Olvanis", 4}, {"Orthane", 2},
                                            {"Qubrith", 6},  {"Fennari", 7},  {"Tobrenn", 8}};

// The UTF-8 character at p and its length (1 for a stray byte).
char16_t DecodeAt(const TText& text, int32_t p, int32_t& length) {
  const uint8_t lead = text.fChars->GetByte(p);
  length = 1;
  if (lead >= 0xC0 && lead <= 0xDF && p + 1 < text.fLength) {
    length = 2;
    return static_cast<char16_t>((lead & 0x1F) << 6 | (text.fChars->GetByte(p + 1) & 0x3F));
  }
  if (lead >= 0xE0 && lead <= 0xEF && p + 2 < text.fLength) {
    length = 3;
    return static_cast<char16_t>((lead & 0x0F) << 12 | (text.fChars->GetByte(p + 1) & 0x3F) << 6 |
                                 (text.fChars->GetByte(p + 2) & 0x3F));
  }
  if (lead >= 0xF0) length = 4;
  return lead;
}

bool IsLetterLike(char16_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  return !IsCombiningMark(c);
}

// The scripts of the letters of a Unicode run between from and to: the
// first letter's, and whether the others agree (marks and punctuation go
// with any script).
bool UnicodeRunScript(const TText& text, int32_t from, int32_t to, int16_t& script) {
  bool seen = false;
  bool same = true;
  for (int32_t p = from; p < to;) {
    int32_t length = 1;
    const char16_t c = DecodeAt(text, p, length);
    p += length;
    if (!IsLetterLike(c)) continue;
    int16_t s = -1;
    NonLatinScriptOfChar(c, s);
    if (s < 1) s = 1;
    if (!seen) {
      script = s;
      seen = true;
    } else if (s != script) {
      same = false;
    }
  }
  return same;
}

// The script of run n: its style's font code from 2 on, else its font family.
int16_t RunScript(const TText& text, int32_t run) {
  const TStyleElem* style =
      run >= 1 && run <= static_cast<int32_t>(text.fRuns.size()) ? text.Style(text.fRuns[static_cast<size_t>(run - 1)].fStyle)
                                                                 : nullptr;
  if (style == nullptr) return 1;
  if (style->stFontCode >= 2) return style->stFontCode;
  return ScriptOfFontFamily(style->stFontName);
}

// The text element a document's selection lives in: the current row and
// column of a grouped text (the row of the selection's start when none is
// current), or a single text's own.
TText* CurrentTextElement(TDocument* document) {
  auto* controller = dynamic_cast<TTextViewController*>(document);
  TUserText* user = controller != nullptr ? controller->fMainText : nullptr;
  if (auto* panes = dynamic_cast<TProtoPaneDoc*>(document); panes != nullptr && panes->GetCurrentPane() != nullptr)
    user = panes->GetCurrentPane()->GetPaneText();
  if (user == nullptr) return nullptr;
  auto* group = dynamic_cast<TUserTextGrp*>(user);
  if (group == nullptr) return user->fText.get();
  int32_t rowIndex = group->fCurrentRow;
  if (rowIndex < 1 || rowIndex > group->RowCount()) {
    rowIndex = 0;
    for (int32_t n = 1; n <= group->RowCount(); ++n) {
      const TMultiText* row = group->Row(n);
      if (row != nullptr && group->fSelStartVerse >= row->fFirstVerse &&
          group->fSelStartVerse < row->fFirstVerse + std::max<int32_t>(row->fVerseCount, 1)) {
        rowIndex = n;
        break;
      }
    }
  }
  TMultiText* row = rowIndex >= 1 ? group->Row(rowIndex) : nullptr;
  if (row == nullptr) return nullptr;
  const int32_t column = group->fCurrentColumn >= 1 && group->fCurrentColumn <= row->fTextCount ? group->fCurrentColumn : 1;
  return row->Text(column);
}

// The application's legacy form of Unicode text and the script it is in.
void UnicodeToApplicationText(const std::u16string& typed, std::string& text, int16_t& script) {
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  auto params = std::make_unique<TDictionary>();
  SetDictionaryPointer(params.get(), u"utf.data DataPtr", typed.data());
  SetDictionaryLongInt(params.get(), u"utf.numBytes LONGINT", static_cast<int32_t>(typed.size() * 2));
  const TActionResult result = app->HandleActionResponse(knSimpleUnicodeToText, {static_cast<TObj*>(params.get())});
  if (result == 0 || result == reinterpret_cast<TActionResult>(gObjectTrue)) return;
  std::unique_ptr<TObj> answer(reinterpret_cast<TObj*>(result));
  auto* dict = dynamic_cast<TDictionary*>(answer.get());
  std::string converted;
  if (dict == nullptr || !GetDictionaryStringOK(dict, u"utf.string Str", converted)) return;
  text = converted;
  int32_t language = 0;
  if (GetDictionaryLongIntOK(dict, u"utf.language LONGINT", language)) script = static_cast<int16_t>(language);
}

bool IsHebrewLike(int16_t language) { return language == 3 || language == 6 || language == 7 || language == 8; }

std::string SelectionListEntry(int16_t list, int16_t index) {
  std::string text;
  GetListStringMac(list, index, text);
  return text;
}

}  // namespace

// ---- Level records ----

TAnalysisLevelArray::~TAnalysisLevelArray() { FreeAll(); }

void TAnalysisLevelArray::AddLevel(int32_t sortType, int16_t level, const std::string& text) {
  Add(new TAnalysisLevelRec(sortType, level, text));
}


// ---- Scripts and the selected text ----

int16_t ScriptOfFontFamily(const std::string& fontSpec) {
  const std::string family = FontFamilyOf(fontSpec);
  for (const TFamilyScript& f : kFamilyScripts)
    if (family == f.family || fontSpec.rfind(std::string(f.family) + "-", 0) == 0) return f.script;
  return 1;
}

bool GetSelectionScript(const TText* text, int16_t& script) {
  script = 1;
  if (text == nullptr || text->fChars == nullptr) return true;
  const int32_t start = std::max<int32_t>(0, std::min(text->fSelStart, text->fLength));
  const int32_t end = std::max<int32_t>(start, std::min(text->fSelEnd, text->fLength));
  const int32_t first = text->RunOfChar(start);
  bool same = true;
  bool scriptSet = false;
  for (int32_t run = first; run <= static_cast<int32_t>(text->fRuns.size()); ++run) {
    const int32_t runStart = text->RunStart(run);
    if (run > first && runStart >= end) break;
    int16_t s = RunScript(*text, run);
    if (s == 1 && text->RunIsUTF8(run)) {
      // A Unicode run in a plain font: its letters tell.
      int16_t letters = 1;
      const int32_t from = std::max(start, runStart);
      const int32_t to = std::min(end > start ? end : start + 1, text->fRuns[static_cast<size_t>(run - 1)].fEnd);
      if (!UnicodeRunScript(*text, from, to, letters)) same = false;
      s = letters;
    }
    if (!scriptSet) {
      script = s;
      scriptSet = true;
    } else if (s != script) {
      same = false;
    }
    if (end <= start) break;
  }
  return same;
}

void CleanSelectionText(std::string& text, int16_t script) {
  const std::string punctuation = script == 3 ? "(),.[]" : "(),.;[]";
  std::string kept;
  kept.reserve(text.size());
  for (char c : text)
    if (punctuation.find(c) == std::string::npos) kept += c;
  const size_t first = kept.find_first_not_of(' ');
  const size_t last = kept.find_last_not_of(' ');
  text = first == std::string::npos ? std::string() : kept.substr(first, last - first + 1);
}

bool GetSelectedSearchText(TDocument* document, int16_t& script, std::string& text) {
  return SelectedSearchTextOf(CurrentTextElement(document), script, text);
}

bool SelectedSearchTextOf(TText* element, int16_t& script, std::string& text) {
  text.clear();
  if (element == nullptr) {
    ShowAlertMac(kSelectionAlertList, kNothingToSearchAlert, "");
    return false;
  }
  int16_t selectionScript = 1;
  if (!GetSelectionScript(element, selectionScript)) {
    ShowAlertMac(kSelectionAlertList, kMixedScriptsAlert, "");
    return false;
  }
  script = selectionScript;
  int32_t start = element->fSelStart;
  int32_t end = element->fSelEnd;
  if (end <= start) element->WordBounds(start, start, end, false);
  const int32_t run = element->RunOfChar(start);
  if (element->RunIsUTF8(run)) {
    UnicodeToApplicationText(element->GetUnicodeText(start, end), text, script);
    if (text.empty()) text = element->GetTextRange(start, end - start);
  } else {
    text = element->GetTextRange(start, end - start);
  }
  CleanSelectionText(text, script);
  if (text.empty()) {
    ShowAlertMac(kSelectionAlertList, kNothingToSearchAlert, "");
    return false;
  }
  return true;
}

// ---- Intertext captions ----

bool GetIntertextColumnCaption(const TStatInfo* stats, const TProtoVersion* module, int32_t wordPosition,
                               int32_t elementType, std::string& caption,
                               const std::vector<std::string>* extraColumns) {
  caption.clear();
  const int32_t column = elementType <= 1138 ? elementType - 1100 : elementType - 1200;
  if (column <= 0 || column > TStatWords::kLabelCount || wordPosition < 1) return false;
  if (column <= 6) {
    if (stats == nullptr) return false;
    for (const auto& term : stats->fTerms) {
      if (term == nullptr || static_cast<int32_t>(term->fStatistics.size()) < wordPosition) continue;
      const TStatWords* words = term->fStatistics[static_cast<size_t>(wordPosition - 1)].get();
      if (words == nullptr) return false;
      caption = UStrToAnsi(words->fElementLabels[static_cast<size_t>(column)]);
      return !caption.empty();
    }
    return false;
  }
  std::vector<std::string> own;
  if (extraColumns == nullptr) {
    if (module == nullptr) return false;
    own = WordMapPartnersOf(module->GetModuleName());
    extraColumns = &own;
  }
  const size_t index = static_cast<size_t>(column - 6);
  if (index > extraColumns->size()) return false;
  caption = (*extraColumns)[index - 1];
  return !caption.empty();
}

// ---- Lines of the report ----

int16_t ReportLineLevel(const std::string& line, std::string& keyText) {
  keyText.clear();
  size_t tabs = 0;
  while (tabs < line.size() && line[tabs] == '\t') ++tabs;
  if (tabs == 0) return 0;
  size_t end = tabs;
  while (end < line.size()) {
    const char c = line[end];
    if (c == '\t' || c == '\r' || c == '\n') break;
    if ((c == '(' || c == '=') && end > tabs && (line[end - 1] == ' ' || line[end - 1] == '\t')) break;
    ++end;
  }
  keyText = line.substr(tabs, end - tabs);
  while (!keyText.empty() && keyText.back() == ' ') keyText.pop_back();
  return static_cast<int16_t>((static_cast<int32_t>(tabs) - 2) / 3 + 1);
}

int16_t WordPositionOfParagraph(const int32_t* sectionStarts, int32_t count, int32_t paragraph) {
  for (int32_t k = 1; k <= 15 && k <= count; ++k)
    if (sectionStarts[k - 1] == 0 || sectionStarts[k - 1] > paragraph) return static_cast<int16_t>(k);
  return 1;
}

void CollectAnalysisLevels(const TReportParagraph& paragraphAt, int32_t startParagraph,
                           const std::vector<int32_t>& levelTypes, TAnalysisLevelArray& levels) {
  int16_t lowest = 0x7FFF;
  std::string line;
  for (int32_t p = startParagraph; p >= 1 && paragraphAt(p, line); --p) {
    std::string key;
    const int16_t level = ReportLineLevel(line, key);
    if (level < 1 || level >= lowest) continue;
    lowest = level;
    const int32_t type = level <= static_cast<int16_t>(levelTypes.size()) ? levelTypes[static_cast<size_t>(level - 1)] : 0;
    levels.AddLevel(type, level, key);
    if (level == 1) break;
  }
}

// ---- The entry ----

bool BuildEntryFromLevels(const TAnalysisLevelArray& levels, const TEntryBuildContext& context, std::string& entry,
                          std::string& refused) {
  entry.clear();
  refused.clear();
  std::string lemma, literal, tag, syntax, partOfSpeech;
  std::vector<std::string> linked;
  std::vector<std::string> attributes;
  auto checked = [&](const std::string& text) {
    if (refused.empty() && HoldsEntrySyntax(text)) refused = text;
    return text;
  };
  auto quotedForm = [](const std::string& text) { return "\"=" + text + "\""; };
  // Level 1 first: the array holds the deepest first.
  for (int32_t n = levels.Count(); n >= 1; --n) {
    const TAnalysisLevelRec* rec = levels.GetRec(n);
    if (rec == nullptr) continue;
    const int32_t type = rec->fSortType;
    const std::string text = checked(rec->fText);
    if (type == 1) {
      lemma = text;
    } else if (type == 2) {
      literal = text;
    } else if (type == 3) {
      syntax = text;
    } else if (type == 4) {
      tag = text;
    } else if (type == 5) {
      partOfSpeech = text;
    } else if (type >= 6 && type <= 16) {
      attributes.push_back(text);
    } else if (type == 1000 || type == 1001) {
      const std::string name = checked(context.alignedModuleName);
      linked.push_back("[" + name + " " + (type == 1001 ? quotedForm(text) : text) + "]");
    } else if (type >= 1100 && type <= 1238) {
      const std::string caption = checked(context.caption ? context.caption(type) : std::string());
      linked.push_back("[" + caption + " " + (type > 1138 ? quotedForm(text) : text) + "]");
    }
  }
  if (!refused.empty()) return false;
  if (!tag.empty()) {
    if (!partOfSpeech.empty() && tag.find(partOfSpeech) != std::string::npos) partOfSpeech.clear();
    std::erase_if(attributes, [&](const std::string& a) { return !a.empty() && tag.find(a) != std::string::npos; });
  }
  std::string attributeText;
  for (const std::string& a : attributes) attributeText += " " + a;
  std::vector<std::string> pieces;
  if (!lemma.empty()) pieces.push_back(lemma);
  if (!literal.empty()) pieces.push_back(quotedForm(literal));
  if (!tag.empty()) {
    const bool named = context.beginsWithPartOfSpeech && context.beginsWithPartOfSpeech(tag);
    pieces.push_back(named ? "[" + tag + "]" : "[" + context.tagCommandWord + " " + tag + "]");
  }
  for (const std::string& piece : linked) pieces.push_back(piece);
  if (!syntax.empty()) pieces.push_back("[" + syntax + "]");
  if (!attributeText.empty()) {
    if (!partOfSpeech.empty()) {
      pieces.push_back("[" + partOfSpeech + attributeText + "]");
      partOfSpeech.clear();
    } else if (!context.tagged) {
      pieces.push_back(context.keyCommandOpen + attributeText + "]");
    } else {
      pieces.push_back("[" + context.tagCommandWord + attributeText + "]");
    }
  } else if (!partOfSpeech.empty()) {
    pieces.push_back("[" + partOfSpeech + "]");
  }
  for (size_t i = 0; i < pieces.size(); ++i) entry += (i == 0 ? "" : "@") + pieces[i];
  return !entry.empty();
}

// ---- Part-of-speech names in another script ----

bool SelectionNamesTagPart(std::string& selection, int16_t language, bool attachedData) {
  const size_t blank = selection.find(' ');
  const std::string word = selection.substr(0, blank);
  if (word.empty()) return false;
  std::vector<int16_t> partLists{IsHebrewLike(language) ? int16_t(6000) : int16_t(5000)};
  if (attachedData) partLists.push_back(5507);
  for (int16_t list : partLists) {
    for (int16_t n = 1; n <= 400; ++n) {
      const std::string name = SelectionListEntry(list, n);
      if (name.empty()) break;
      if (EqualStrLoose(name, word)) {
        selection = name + (blank == std::string::npos ? std::string() : selection.substr(blank));
        return true;
      }
    }
  }
  std::string lower = word;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  std::vector<int16_t> valueLists;
  if (IsHebrewLike(language)) {
    for (int16_t l = 6201; l <= 6213; ++l) valueLists.push_back(l);
    valueLists.push_back(6218);
  } else {
    for (int16_t l = 5201; l <= 5220; ++l) valueLists.push_back(l);
  }
  for (int16_t list : valueLists) {
    for (int16_t n = 1; n <= 400; ++n) {
      const std::string name = SelectionListEntry(list, n);
      if (name.empty()) break;
      if (name == lower) return true;
    }
  }
  return false;
}

// ---- Statistics lines of a window ----

TStatisticsLineFactsProc gStatisticsLineFactsProc = nullptr;

namespace {

constexpr int16_t kWrongLanguageAlert = 38;
constexpr int16_t kEntrySyntaxAlert = 72;
constexpr int16_t kCommandWordsList = 10800;
constexpr int16_t kTagNameCommand = 22;
constexpr int16_t kKeyNumberCommand = 17;
constexpr int32_t kWordsSearchKind = 2;

// The report's lines from the selected one back to the nearest line of level
// 1, in report order: a paragraph of the display list holds many lines, and
// only the part before the selection's line end counts in its own.
std::vector<std::string> ReportLinesUpTo(TLongTextDoc* document, int32_t paragraph, int32_t offset) {
  std::vector<std::string> reversed;
  const TLongTextDisplayList* list = document->fDisplayList.get();
  if (list == nullptr || list->fText == nullptr) return reversed;
  bool levelOneSeen = false;
  for (int32_t p = std::min(paragraph, list->EntryCount()); p >= 1 && !levelOneSeen; --p) {
    int32_t start = 0, length = 0;
    list->EntryTextRange(p, start, length);
    std::string text = length > 0 ? list->fText->GetStr(start, length) : std::string();
    if (p == paragraph && offset >= 0 && offset < static_cast<int32_t>(text.size())) {
      const size_t lineEnd = text.find('\r', static_cast<size_t>(offset));
      if (lineEnd != std::string::npos) text.resize(lineEnd);
    }
    size_t end = text.size();
    for (;;) {
      const size_t from = end == 0 ? std::string::npos : text.rfind('\r', end - 1);
      const size_t lineStart = from == std::string::npos ? 0 : from + 1;
      const std::string line = text.substr(lineStart, end - lineStart);
      reversed.push_back(line);
      std::string key;
      if (ReportLineLevel(line, key) == 1) {
        levelOneSeen = true;
        break;
      }
      if (from == std::string::npos) break;
      end = from;
    }
  }
  return std::vector<std::string>(reversed.rbegin(), reversed.rend());
}

bool BeginsWithPartOfSpeech(const std::string& text, int16_t language) {
  const std::string word = text.substr(0, text.find(' '));
  const int16_t list = IsHebrewLike(language) ? 6000 : 5000;
  for (int16_t n = 1; n <= 400 && !word.empty(); ++n) {
    const std::string name = SelectionListEntry(list, n);
    if (name.empty()) break;
    if (EqualStrLoose(name, word)) return true;
  }
  return false;
}

}  // namespace

bool SearchEntryFromStatisticsLine(TLongTextDoc* document, const TStatisticsLineFacts& facts,
                                   TProtoVersion* otherModule, int16_t& language, bool& sameModule,
                                   TProtoVersion*& module, std::string& entry) {
  entry.clear();
  module = document != nullptr ? document->fSearchVersion : nullptr;
  if (module == nullptr) return false;
  language = module->fLang;
  int16_t script = 1;
  std::string selected;
  if (!GetSelectedSearchText(document, script, selected)) return false;
  TLongText* report = document->GetLongTextObject();
  const int32_t paragraph = report != nullptr ? std::max<int32_t>(report->fSelStartVerse, 1) : 1;
  int16_t wordPosition = 1;
  if (module->fTagged && !facts.sectionStarts.empty())
    wordPosition = WordPositionOfParagraph(facts.sectionStarts.data(), static_cast<int32_t>(facts.sectionStarts.size()),
                                           paragraph);
  // An English name of a tag part is searched in a text of another script.
  // Texts with attached syntax data also name their syntax tags.
  auto* searched = dynamic_cast<TVersion*>(module);
  const bool attachedData = searched != nullptr && searched->HasSyntaxModules();
  const bool tagPart =
      module->fTagged && script == 1 && SelectionNamesTagPart(selected, module->fLang, attachedData);
  if (!tagPart && script != module->fLang) {
    if (otherModule != nullptr && otherModule->fLang == script) {
      sameModule = false;
    } else {
      ShowAlertMac(kSelectionAlertList, kWrongLanguageAlert, module->GetModuleName());
      return false;
    }
  }
  TAnalysisLevelArray levels;
  const std::vector<int32_t> types = facts.levelTypes ? facts.levelTypes(wordPosition) : std::vector<int32_t>{};
  const std::vector<std::string> lines =
      ReportLinesUpTo(document, paragraph, report != nullptr ? report->fSelStartOffset : -1);
  auto lineAt = [&lines](int32_t n, std::string& text) {
    if (n < 1 || n > static_cast<int32_t>(lines.size())) return false;
    text = lines[static_cast<size_t>(n - 1)];
    return true;
  };
  CollectAnalysisLevels(lineAt, static_cast<int32_t>(lines.size()), types, levels);
  if (levels.Count() == 0) {
    entry = selected;
    return true;
  }
  levels.GetRec(1)->fText = selected;
  TEntryBuildContext context;
  context.tagged = module->fTagged;
  const int16_t moduleLanguage = module->fLang;
  context.beginsWithPartOfSpeech = [moduleLanguage](const std::string& t) {
    return BeginsWithPartOfSpeech(t, moduleLanguage);
  };
  TStatInfo* stats = document->fStatInfo;
  context.caption = [stats, module, wordPosition](int32_t type) {
    std::string caption;
    GetIntertextColumnCaption(stats, module, wordPosition, type, caption);
    return caption;
  };
  context.alignedModuleName = otherModule != nullptr ? otherModule->GetModuleName() : std::string();
  context.tagCommandWord = SelectionListEntry(kCommandWordsList, kTagNameCommand);
  context.keyCommandOpen = "[" + SelectionListEntry(kCommandWordsList, kKeyNumberCommand);
  std::string refused;
  if (!BuildEntryFromLevels(levels, context, entry, refused)) {
    if (!refused.empty()) ShowAlertMac(kSelectionAlertList, kEntrySyntaxAlert, refused);
    entry.clear();
    return false;
  }
  return true;
}

namespace {

// The text module a window's selection is searched in.
TProtoVersion* OwnTextOf(TDocument* document) {
  if (auto* link = dynamic_cast<TLinkDoc*>(document)) return link->fSearchVersion;
  if (auto* panes = dynamic_cast<TProtoPaneDoc*>(document)) {
    TProtoPane* pane = panes->GetCurrentPane();
    if (pane != nullptr && pane->GetPaneKind() == kTextPane) return pane->fModule;
  }
  return nullptr;
}

// A search tab on the module with the entry, run at once.
void RunEntryInSearchTab(TProtoVersion* module, const std::string& entry) {
  if (module == nullptr || entry.empty()) return;
  TSearchDoc* tab = TSearchDoc::Open(module, false);
  if (tab == nullptr) return;
  tab->ChangeSearchType(kWordsSearchKind, false);
  tab->UpdateEntryLanguage(true);
  tab->SetEntryText(entry, tab->fEntryLanguage, false);
  tab->MarkEntryModified();
  tab->SelectInWindow();
  tab->RunSearch(false, entry, nullptr);
}

}  // namespace

void SearchSelectionInDocument(TDocument* document, bool secondForm) {
  if (document == nullptr || secondForm) return;
  TStatisticsLineFacts facts;
  auto* report = dynamic_cast<TLongTextDoc*>(document);
  if (report != nullptr && gStatisticsLineFactsProc != nullptr && gStatisticsLineFactsProc(document, facts)) {
    int16_t language = 1;
    bool sameModule = true;
    TProtoVersion* module = nullptr;
    std::string entry;
    if (!SearchEntryFromStatisticsLine(report, facts, nullptr, language, sameModule, module, entry)) return;
    RunEntryInSearchTab(module, entry);
    return;
  }
  int16_t script = 1;
  std::string text;
  TProtoVersion* module = OwnTextOf(document);
  if (module == nullptr || !GetSelectedSearchText(document, script, text)) return;
  RunEntryInSearchTab(module, text);
}

namespace {

bool StatisticsWindowFacts(TDocument* document, TStatisticsLineFacts& facts) {
  auto* stat = dynamic_cast<TStatDoc*>(document);
  if (stat == nullptr) return false;
  facts.sectionStarts.assign(stat->fSectionStarts.begin(), stat->fSectionStarts.end());
  const TStatisticsDisplayRec* settings = stat->fStatSettings.get();
  facts.levelTypes = [settings](int16_t wordPosition) {
    std::vector<int32_t> types;
    const TSortTypeArray* order = settings != nullptr ? settings->GetOrder(wordPosition) : nullptr;
    for (int32_t n = 1; order != nullptr && n <= order->Count(); ++n) types.push_back(order->Get(n));
    return types;
  };
  return true;
}

std::u16string StatisticsCaption(TStatDoc* document, int32_t wordPosition, ESortType type) {
  std::string caption;
  if (document == nullptr ||
      !GetIntertextColumnCaption(document->fStatInfo, document->fSearchVersion, wordPosition, type, caption))
    return {};
  return AnsiToUStr(caption);
}

}  // namespace

void InstallSelectionSearch() {
  gMenuCommandHooks.amplifyInDocument = &SearchSelectionInDocument;
  gStatisticsLineFactsProc = &StatisticsWindowFacts;
  gIntertextCaptionProc = &StatisticsCaption;
}
