#include "windows/tools/quick_entry_list.h"

#include <algorithm>

#include "controls/control_factory.h"
#include "controls/quick_entry.h"
#include "documents/core/document_hooks.h"
#include "documents/entry/entry_doc.h"
#include "documents/entry/entry_view.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/records/quick_entry.h"
#include "modules/text/language_rules.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "platform/images/icon_measure.h"
#include "platform/text/search_operators.h"
#include "platform/text/string_lists.h"
#include "platform/text/string_utils.h"
#include "platform/windows/native_window.h"
#include "platform/windows/view.h"
#include "platform/windows/window_registry.h"
#include "text/layout/text_object.h"
#include "text/user/error_record.h"
#include "text/user/user_text.h"
#include "windows/search/main_doc.h"
#include "windows/tools/helps_main_doc.h"
#include "windows/tools/tool_multi_field.h"
#include "windows/tools/tool_window_services.h"

bool gQuickEntrySuppressed = false;

namespace {

constexpr uint8_t kNonBreakingSpace = 0xCA;
constexpr int32_t kSelectTypedRowWindow = 20;
constexpr int16_t kLatinTagList = 5000;
constexpr int16_t kOtherTagList = 6000;
constexpr int32_t kSeptuagintOnlyTag = 5;
constexpr int16_t kTagCommandCode = 22;
// Modules whose names start so are Septuagint texts.
constexpr const char* kSeptuagintPrefix = "LXX";

bool IsQuickDigit19(uint8_t c) { return c >= '1' && c <= '9'; }
bool IsQuickDigit(uint8_t c) { return c >= '0' && c <= '9'; }

uint8_t LastLetterOf(int16_t language) {
  switch (language) {
    case 2:
    case 10: return 'w';
    case 3:
    case 6:
    case 8: return 't';
    case 4: return '}';
    case 5: return 0xFF;
    case 7: return 'y';
    default: return 'z';
  }
}

uint8_t NextLetter(uint8_t c, int16_t language) {
  const bool ordered = UsesLetterOrder(language);
  if (ordered) ToOrderLetter(language, c);
  c = static_cast<uint8_t>(c + 1);
  if (ordered) ToFontLetter(language, c);
  return c;
}

// The rows of one build: each group opens with a separator (when rows came
// before) and its heading.
class TRowBuilder {
 public:
  TRowBuilder(TQuickEntryArray& rows) : fRows(rows) {}
  void Add(int16_t script, int16_t insertMode, int16_t wordFlag, int16_t category, const std::string& text,
           const std::string& label) {
    if (category != fOpenGroup) {
      if (fRows.GetCount() > 0) fRows.Add(0, 0, kQuickSeparator, 0, std::string(), std::string());
      fRows.Add(0, 0, category, 0, std::string(), std::string());
      fOpenGroup = category;
    }
    // The box reports the third value as the row's kind and the first as its script.
    fRows.Add(script, insertMode, category, wordFlag, text, label);
    ++fTextRows;
  }
  int32_t TextRows() const { return fTextRows; }
  TQuickEntryArray& Rows() { return fRows; }

 private:
  TQuickEntryArray& fRows;
  int16_t fOpenGroup = -1;
  int32_t fTextRows = 0;
};

// The part of a bracketed name or tag the word is compared with: from its
// bracket when the word has one, else after it.
bool NameBeginsWithWord(const std::string& name, const std::string& word, bool bracketed) {
  const std::string compared = bracketed || name.empty() ? name : name.substr(1);
  if (compared.size() < word.size()) return false;
  return EqualStrLoose(compared.substr(0, word.size()), word);
}

bool BeginsWithBracket(const std::string& word) { return !word.empty() && (word[0] == '<' || word[0] == '['); }

void AddCommandRows(const std::vector<int16_t>& codes, const std::string& word, TRowBuilder& rows, int32_t& selected) {
  if (gOperatorNames == nullptr) return;
  const bool bracketed = BeginsWithBracket(word);
  for (int16_t code : codes) {
    if (code < 1 || code > gOperatorNames->Count()) continue;
    const std::string name = gOperatorNames->Get(code);
    if (name.empty() || !NameBeginsWithWord(name, word, bracketed)) continue;
    std::string label;
    const int16_t entry = SearchCommandMenuEntry(code);
    if (entry > 0) GetListStringMac(kQuickEntryCommandLabelList, entry, label);
    rows.Add(1, 2, 0, kQuickCommands, name, label);
    if (!bracketed && selected > 0) ++selected;
  }
}

void AddTagRows(const TProtoVersion* module, const std::string& word, TRowBuilder& rows, int32_t& selected) {
  const int16_t list = module->fLang == 1 || module->fLang == 2 ? kLatinTagList : kOtherTagList;
  const bool septuagint = module->GetModuleName().rfind(kSeptuagintPrefix, 0) == 0;
  struct Tag {
    std::string text;
    std::string label;
  };
  std::vector<Tag> tags;
  const int16_t count = CountListStrings(list);
  for (int16_t n = 1; n <= count; ++n) {
    if (list == kLatinTagList && n == kSeptuagintOnlyTag && !septuagint) continue;
    std::string entry;
    GetListStringMac(list, n, entry);
    if (!entry.empty()) tags.push_back({"[" + entry + "]", std::string()});
  }
  if (gOperatorNames != nullptr && gOperatorNames->Count() >= kTagCommandCode) {
    std::string label;
    GetListStringMac(kQuickEntryCommandLabelList, kTagCommandCode, label);
    const std::string name = gOperatorNames->Get(kTagCommandCode);
    if (!name.empty()) tags.push_back({name, label});
  }
  const bool bracketed = BeginsWithBracket(word);
  for (const Tag& tag : tags) {
    if (!NameBeginsWithWord(tag.text, word, bracketed)) continue;
    rows.Add(1, 2, 0, kQuickTags, tag.text, tag.label);
    if (!bracketed && selected > 0) ++selected;
  }
}

// Counts only rows with a text; from is a row number of the whole list.
void SelectTypedRow(TQuickEntryArray& rows, const std::string& word, int16_t script, int32_t from, bool ignoreCase,
                    int32_t& selected) {
  const int32_t last = std::min(rows.GetCount(), kSelectTypedRowWindow);
  int32_t withText = 0;
  for (int32_t n = 1; n <= last; ++n) {
    std::string text;
    rows.GetText1(n, text);
    if (text.empty()) continue;
    ++withText;
    if (n <= from || rows.GetValue1(n) != script) continue;
    if (EqualStr(text, word, ignoreCase, false)) {
      selected = withText;
      return;
    }
  }
}

// A name matches the word at its start, after a leading digit (the typed
// digit, when there is one, must be that digit) or after a "_".
bool BookNameMatches(const std::string& name, const std::string& word, char digit) {
  const auto startsWith = [&word](const std::string& s) {
    return s.size() >= word.size() && EqualStrLoose(s.substr(0, word.size()), word);
  };
  if (startsWith(name)) return true;
  if (!name.empty() && IsQuickDigit(static_cast<uint8_t>(name[0])) && (digit == 0 || digit == name[0])) {
    std::string rest = name.substr(1);
    rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size()));
    if (startsWith(rest)) return true;
  }
  const size_t bar = name.find('_');
  return bar != std::string::npos && startsWith(name.substr(bar + 1));
}

// The module that parses references for the book rows and its name lists.
struct TBookSource {
  const TProtoVersion* module = nullptr;
  std::vector<const TStrArray*> lists;
};

TBookSource BookSourceOf(const TQuickEntryInput& input) {
  TBookSource source;
  if (input.docKind == kEntryTool && input.scriptureField) {
    auto* scripture = dynamic_cast<TScriptureList*>(input.fieldList);
    if (scripture != nullptr && scripture->fTool != nullptr) {
      const TProtoVersion* tool = scripture->fTool;
      source.module = tool;
      if (scripture->fScriptureKind == 0) source.lists = {tool->fBookNames.get(), tool->fBookAbbrevs.get()};
      else source.lists = {tool->fAltBookNames.get(), tool->fAltBookNames2.get()};
      return source;
    }
  }
  const TProtoVersion* module = input.module;
  source.module = module;
  source.lists = {module->fBookNames.get(), module->fBookAbbrevs.get()};
  if (module->fLang == 1) source.lists.push_back(module->fAltBookNames.get());
  return source;
}

// A word ending in a digit after a book name that, with it, parses as a
// reference offers no books and no words.
bool CheckReferenceContext(int32_t wordStart, const std::string& word, const std::string& text,
                           const TProtoVersion* parser) {
  if (wordStart <= 0 || word.empty() || !IsQuickDigit(static_cast<uint8_t>(word.back())) || parser == nullptr) return true;
  std::string before = text.substr(0, static_cast<size_t>(wordStart));
  while (!before.empty() && before.back() == ' ') before.pop_back();
  size_t from = before.size();
  while (from > 0 && before[from - 1] != ' ' && before[from - 1] != ',' && before[from - 1] != ';' &&
         before[from - 1] != '=')
    --from;
  std::string book = before.substr(from);
  // "1 Kings 3": the book's number comes along, without its blank.
  if (from >= 2 && before[from - 1] == ' ' && IsQuickDigit(static_cast<uint8_t>(before[from - 2])) &&
      (from == 2 || before[from - 3] == ' ' || before[from - 3] == ',' || before[from - 3] == ';'))
    book = before.substr(from - 2, 1) + book;
  if (!book.empty() && book.back() == '.') book.pop_back();
  if (book.empty()) return true;
  std::string reference = book + " " + word;
  int16_t verse = 0;
  TError error(nullptr, 0, false);
  parser->ParseReference(reference, verse, error);
  // Verse numbers start far below zero; 0 is the parser's failure.
  return verse == 0 || error.fIndex != 0;
}

bool AddBookRows(const TQuickEntryInput& input, const std::string& word, const std::string& text, int32_t wordStart,
                 TRowBuilder& rows, int32_t& selected) {
  const TBookSource source = BookSourceOf(input);
  if (!CheckReferenceContext(wordStart, word, text, source.module)) return false;
  if (IsInsideBrackets(text)) return false;
  // A single digit and one blank before the word: "1 Ki".
  char digit = 0;
  if (wordStart >= 2 && text[wordStart - 1] == ' ' && IsQuickDigit(static_cast<uint8_t>(text[wordStart - 2])) &&
      (wordStart == 2 || text[wordStart - 3] == ' '))
    digit = text[wordStart - 2];
  const int32_t before = rows.Rows().GetCount();
  const int32_t books = source.lists.empty() || source.lists[0] == nullptr ? 0 : source.lists[0]->Count();
  for (int32_t book = 1; book <= books; ++book) {
    for (const TStrArray* list : source.lists) {
      if (list == nullptr || book > list->Count()) continue;
      std::string name = list->Get(book);
      if (name.empty() || !BookNameMatches(name, word, digit)) continue;
      TitleCaseMacWord(name);
      rows.Add(1, 0, 0, kQuickBooks, name, std::string());
      break;
    }
  }
  if (rows.Rows().GetCount() > before) SelectTypedRow(rows.Rows(), word, 1, 0, true, selected);
  return true;
}

struct TWordListChoice {
  TProtoWordList* list = nullptr;
  int16_t language = 1;
  bool spelledForms = false;
  bool tool = false;
};

TWordListChoice ChooseWordList(const TQuickEntryInput& input, std::string& word) {
  TWordListChoice choice;
  const TProtoVersion* module = input.module;
  const auto* text = dynamic_cast<const TVersion*>(module);
  if (input.docKind == kEntryTool || dynamic_cast<const THelpsVersion*>(module) != nullptr) {
    choice.tool = true;
    if (input.hasActiveField) {
      choice.list = input.fieldList;
      choice.language = input.fieldLanguage;
    }
  } else if (module->fTagged && text != nullptr) {
    choice.language = module->fLang;
    if (!word.empty() && word[0] == '"') {
      choice.list = text->fTextWords.get();
      word.erase(0, 1);
    } else if (!word.empty() && word[0] == '+') {
      // The program's shared lexical lists are not kept here; the text's own
      // lexical forms stand in.
      choice.list = text->fLexicalForms != nullptr ? text->fLexicalForms.get() : text->fTextWords.get();
      word.erase(0, 1);
    } else if (module->fLang == 3 && input.searchType == 3) {
      choice.list = text->fTextWords.get();
    } else {
      choice.list = text->fLexicalForms != nullptr ? text->fLexicalForms.get() : text->fTextWords.get();
    }
    const int16_t l = module->fLang;
    choice.spelledForms = (l == 3 || l == 6 || l == 7 || l == 8) && !module->IsUnicode();
  } else if (text != nullptr) {
    choice.list = text->fTextWords.get();
    choice.language = module->fLang;
  }
  // An opening quote is the search's business, not part of the word.
  if (!word.empty() && word[0] == '"') word.erase(0, 1);
  return choice;
}

int32_t PositionAfterPrefix(TProtoWordList* list, const std::string& next) {
  if (next.empty()) return list->GetCount() + 1;
  int32_t index = 0;
  list->FindWord(next, index);
  return std::clamp(index, 1, list->GetCount() + 1);
}

void AddSpelledForms(int16_t language, const std::string& prepared, TProtoWordList* list, TRowBuilder& rows) {
  int32_t first = 0;
  list->FindWord(prepared, first);
  first = std::max(first, 1);
  const int32_t last = PositionAfterPrefix(list, NextWordPrefix(prepared, language, true));
  std::string previous;
  int32_t added = 0;
  for (int32_t n = first; n < last && added < kMaxSpelledForms; ++n) {
    std::string form;
    list->GetWord(n, true, false, form);
    list->NormalizeWord(form, false, false);
    if (form.empty() || form == previous) continue;
    previous = form;
    if (language == 3 && std::string("kpxmn").find(form.back()) != std::string::npos)
      form.back() = static_cast<char>(form.back() - 'a' + 'A');
    rows.Add(language, 0, 1, kQuickSpelledForms, form, std::string());
    ++added;
  }
}

void AddWordRows(const TQuickEntryInput& input, int16_t language, const std::string& word, bool tool,
                 TProtoWordList* list, bool selectedWasZero, TRowBuilder& rows, int32_t& selected) {
  std::string prepared = word;
  if (tool) list->NormalizeTypedWord(prepared, false);
  else list->NormalizeWord(prepared, false, false);
  if (prepared.empty()) return;
  int32_t first = 0;
  list->FindWord(prepared, first);
  first = std::clamp(first, 1, list->GetCount() + 1);
  const std::string next = NextWordPrefix(prepared, language);
  const int32_t last = PositionAfterPrefix(list, next);
  const int32_t before = rows.Rows().GetCount();
  for (int32_t n = first; n < last; ++n) {
    std::string text;
    list->GetDisplayWord(n, text);
    rows.Add(language, 2, 1, kQuickWords, text, std::string());
  }
  if (rows.Rows().GetCount() == before) {
    const uint8_t end = static_cast<uint8_t>(word.empty() ? 0 : word.back());
    const bool closed = end == ')' || end == '>' || end == ']';
    if (closed || (language == 3 && input.searchType == 3)) return;
    // Three words on either side of where the word would stand.
    const int32_t from = std::max(1, first - 3);
    const int32_t to = std::min(list->GetCount(), first + 2);
    if (from > to) return;
    if (rows.Rows().GetCount() == 0) selected = 0;
    for (int32_t n = from; n <= to; ++n) {
      std::string text;
      list->GetDisplayWord(n, text);
      rows.Add(language, 2, 1, kQuickNearbyWords, text, std::string());
    }
    return;
  }
  if (!selectedWasZero)
    SelectTypedRow(rows.Rows(), prepared, language, input.usesModuleLanguage ? before + 1 : 0, false, selected);
}

}  // namespace

int32_t QuickEntryWordStart(const std::string& text, int16_t language) {
  int32_t start = static_cast<int32_t>(text.size());
  while (start > 0) {
    const auto c = static_cast<uint8_t>(text[start - 1]);
    if (c == ' ' || c == '(' || c == '@' || c == ',' || c == '-' || c == '.') break;
    if (language != 3 && language != 6 && (c == ';' || c == kNonBreakingSpace)) break;
    --start;
  }
  return start;
}

int16_t DetectEntryMode(const std::string& text, int16_t language, bool toolWindow, bool scriptureField,
                        bool usesModuleLanguage) {
  if (toolWindow) return scriptureField ? 1 : 2;
  const auto has = [&text](char c) { return text.find(c) != std::string::npos; };
  if (has('[') && has(']')) return 2;
  if (has('<') && has('>')) return 2;
  if (has('(') || has(')')) return 2;
  if (has('-')) return 1;
  if (language == 1) {
    const auto separator = [](uint8_t c) { return c == ',' || c == '.' || c == ';' || IsQuickDigit19(c); };
    for (size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<uint8_t>(text[i]);
      if (c == ' ') {
        if (i > 0 && separator(static_cast<uint8_t>(text[i - 1]))) continue;
        size_t j = i + 1;
        while (j < text.size() && text[j] == ' ') ++j;
        if (j < text.size() && !separator(static_cast<uint8_t>(text[j]))) return 2;
      } else if (c == '.') {
        return i == 0 || text[i - 1] == ' ' || text[i - 1] == '.' ? 2 : 1;
      } else if (c == ',' || c == ':' || c == ';') {
        return 1;
      }
    }
    return 0;
  }
  return usesModuleLanguage ? 2 : 0;
}

bool IsInsideBrackets(const std::string& text) {
  for (size_t i = text.size(); i-- > 0;) {
    const char c = text[i];
    if (c == ')' || c == '>' || c == ']') return false;
    if ((c == '<' || c == '[') && i + 1 < text.size()) return true;
  }
  return false;
}

std::string NextWordPrefix(const std::string& prefix, int16_t language, bool lastCarriesOnly) {
  std::string next = prefix;
  const bool carries = !lastCarriesOnly || language == 3 || language == 6 || language == 7 || language == 8;
  const uint8_t last = LastLetterOf(language);
  while (!next.empty()) {
    const auto c = static_cast<uint8_t>(next.back());
    if (carries && c == last) {
      next.pop_back();
      continue;
    }
    uint8_t up = NextLetter(c, language);
    if ((language == 2) && (up == 'j' || up == 'v')) up = NextLetter(up, language);
    next.back() = static_cast<char>(up);
    return next;
  }
  return next;
}

std::vector<int16_t> QuickEntryCommandCodes(int16_t docKind) {
  std::vector<int16_t> codes;
  for (int16_t code = 1; code <= kOperatorNameCount; ++code)
    if (SearchCommandMenuEntry(code) > 0) codes.push_back(code);
  return codes;
}

void BuildQuickEntryRows(const TQuickEntryInput& input, TQuickEntryArray& rows, int32_t& selected) {
  rows.Clear();
  selected = 0;
  const std::string& text = input.text;
  if (text.empty() || input.module == nullptr) return;
  const int16_t entryLanguage = input.hasActiveField ? input.fieldLanguage : input.module->fLang;
  const int32_t wordStart = QuickEntryWordStart(text, entryLanguage);
  std::string word = text.substr(static_cast<size_t>(wordStart));
  if (!word.empty() && word[0] == '=') word.erase(0, 1);
  if (word.empty() || input.caret <= wordStart || word.find_first_of("?*") != std::string::npos) return;
  const TProtoVersion* module = input.module;
  selected = module->fLang == 3 && input.searchType == 3 ? 0 : 1;
  const bool selectedWasZero = selected == 0;
  const bool toolWindow = input.docKind == kEntryTool;
  const int16_t mode =
      DetectEntryMode(text, module->fLang, toolWindow, input.scriptureField, input.usesModuleLanguage);
  const bool free = !IsInsideBrackets(text.substr(0, static_cast<size_t>(wordStart)));
  TRowBuilder builder(rows);
  if (free && !(mode == 1 && !toolWindow)) AddCommandRows(input.commandCodes, word, builder, selected);
  if (module->fTagged && mode != 1 && free) AddTagRows(module, word, builder, selected);
  bool goOn = true;
  if (mode == 2) goOn = free;
  else goOn = AddBookRows(input, word, text, wordStart, builder, selected);
  if (!goOn || mode == 1) return;
  const std::string before = text.substr(0, static_cast<size_t>(wordStart));
  if (std::count(before.begin(), before.end(), '"') % 2 == 1 && word[0] != '"') word = "\"" + word;
  TWordListChoice choice = ChooseWordList(input, word);
  if (choice.list == nullptr || word.empty()) return;
  bool err = false;
  choice.list->EnsureLoaded(err);
  if (err || choice.list->GetCount() <= 0) return;
  if (choice.spelledForms) {
    std::string prepared = word;
    choice.list->NormalizeWord(prepared, false, false);
    if (!prepared.empty()) AddSpelledForms(choice.language, prepared, choice.list, builder);
  }
  AddWordRows(input, choice.language, word, choice.tool, choice.list, selectedWasZero, builder, selected);
}

void ShowQuickEntry(TEntryDoc* document) {
  if (document == nullptr) return;
  TQuorvaView* view = document->GetView();
  if (view == nullptr) return;
  if (gDocumentLayerHooks.frontWindow != nullptr && document->GetWindow() != nullptr &&
      gDocumentLayerHooks.frontWindow() != document->GetWindow())
    return;
  TControl* control = FindItemControl(view, kEntryQuickItem);
  if (control == nullptr) {
    CreateItemControl(view, kEntryQuickItem);
    control = FindItemControl(view, kEntryQuickItem);
    if (control != nullptr) control->Hide();
  }
  TQuickEntryInput input;
  input.docKind = document->fKind;
  input.searchType = document->fSearchType;
  input.usesModuleLanguage = document->UsesModuleLanguage();
  input.module = dynamic_cast<TProtoVersion*>(document->GetVersion());
  input.commandCodes = QuickEntryCommandCodes(document->fKind);
  TUserText* active = document->fMainText;
  bool entryActive = active != nullptr && active == document->fEntryText.get();
  if (auto* tool = dynamic_cast<THelpsMainDoc*>(document)) {
    int16_t field = 0, row = 0;
    entryActive = tool->FindActiveEntry(field, row);
    if (entryActive && tool->GetFieldInfo(field) != nullptr) {
      input.hasActiveField = true;
      input.fieldList = tool->GetFieldInfo(field)->wdGroupList;
      input.fieldLanguage = tool->FieldLanguage(field);
      input.scriptureField = tool->IsScriptureField(field);
    }
  }
  if (entryActive && active->fText) {
    input.text = active->fText->GetText();
    input.caret = active->fText->fSelEnd;
  }
  TQuickEntryArray scratch;
  auto* box = dynamic_cast<TQuickEntryControl*>(control);
  TQuickEntryArray& rows = box != nullptr ? *box->Entries() : scratch;
  int32_t selected = 0;
  BuildQuickEntryRows(input, rows, selected);
  if (box == nullptr) return;
  if (rows.GetCount() == 0) {
    document->HideQuickEntry();
    box->Hide();
    return;
  }
  const bool wasHidden = box->IsHidden();
  if (wasHidden) {
    // Under the focused entry; the rest of the view stays as it is (a full
    // arrangement would scroll a long entry back).
    TControl* field = FindItemControl(view, document->fFocusItem);
    TUserText* focused = document->GetUserTextForItem(document->fFocusItem);
    if (field != nullptr && focused != nullptr) {
      Rect bounds;
      field->GetBounds(bounds);
      box->SetFrame(QuickEntryFrame(bounds, focused->IsRightToLeft()));
    }
  }
  box->ResetList(selected);
  box->Show(true);
  if (wasHidden) {
    // Over the panes, which were made after it.
    SetWindowPosition(box->GetWindowHandle(), 0, 0, kSwpNoMove | kSwpNoSize, 0, 0, 0);
    if (TControl* bar = box->ScrollBar(); bar != nullptr && !bar->IsHidden())
      SetWindowPosition(bar->GetWindowHandle(), 0, 0, kSwpNoMove | kSwpNoSize, 0, 0, 0);
  }
  box->Invalidate();
  document->fQuickEntryShown = true;
  document->fHasQuickEntry = true;
}

void RefreshQuickEntry(TEntryDoc* document) {
  if (document == nullptr || GetBoolSetting(kSettingHideQuickEntry) || gQuickEntrySuppressed) return;
  document->QueueQuickEntry();
}
