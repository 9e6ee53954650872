#include "documents/entry/entry_text.h"

#include <algorithm>

#include "documents/entry/entry_doc.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/threads.h"
#include "foundation/utf8_chars.h"
#include "platform/data/style_records.h"
#include "platform/fonts/script_fonts.h"
#include "platform/fonts/system_font.h"
#include "text/conversion/legacy_convert.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

TPickListFontHook gPickListFontHook = nullptr;

namespace {

constexpr uint8_t kAtSign = '@';
constexpr uint8_t kNonBreakingSpace = 202;  // MacRoman

RGBColor ModifiedColor() {
  RGBColor color;
  GetThemeBkgrColor(12, true, color);
  return color;
}

uint8_t ByteAt(const std::string& s, int32_t p) {
  return p >= 0 && p < static_cast<int32_t>(s.size()) ? static_cast<uint8_t>(s[static_cast<size_t>(p)]) : 0;
}

void DefaultFont(int16_t language, bool large, bool utf8, TEntryFont& font) {
  bool fallback = false;
  GetDefaultLanguageFont(language, font.name, font.size, fallback, font.rightToLeft, utf8, large);
  font.second = fallback;
}

void StyleRange(TText& text, int32_t from, int32_t to, const TEntryFont& font, uint8_t face) {
  if (to <= from) return;
  text.SetRangeStyle(from, to, font.name, font.size, 1, face, ModifiedColor(), 0, 0, false, font.forceUnicode,
                     font.rightToLeft, false);
}

// Command word from after the opening character, past leading blanks, to the
// next blank or "=".
std::string CommandWord(const std::string& bytes, int32_t start, int32_t end) {
  int32_t p = start + 1;
  while (p < end && bytes[static_cast<size_t>(p)] == ' ') ++p;
  int32_t q = p;
  while (q < end && bytes[static_cast<size_t>(q)] != ' ' && bytes[static_cast<size_t>(q)] != '=') ++q;
  return bytes.substr(static_cast<size_t>(p), static_cast<size_t>(q - p));
}

bool StyleModuleCommand(TText& text, TEntryDoc* document, const std::string& bytes, int32_t start, int32_t end,
                        const TEntryFont& latin) {
  if (ByteAt(bytes, start) != '[') return false;
  int32_t p = start + 1;
  while (p < end && bytes[static_cast<size_t>(p)] == ' ') ++p;
  int32_t q = p;
  while (q < end && bytes[static_cast<size_t>(q)] != ' ' && bytes[static_cast<size_t>(q)] != ']') ++q;
  const std::string word = bytes.substr(static_cast<size_t>(p), static_cast<size_t>(q - p));
  if (word.empty()) return false;
  if (gEntryCommandHooks.isCommandName != nullptr && gEntryCommandHooks.isCommandName(word)) return false;
  int16_t language = 1;
  if (gEntryCommandHooks.textModuleLanguage == nullptr || !gEntryCommandHooks.textModuleLanguage(word, language))
    return false;
  // A field number after the name: "#" and a digit, or "=#" and a digit.
  if (q < end && (bytes.compare(static_cast<size_t>(q), 2, " #") == 0 || bytes.compare(static_cast<size_t>(q), 3, " =#") == 0)) {
    int32_t r = q + 1;
    if (bytes[static_cast<size_t>(r)] == '=') ++r;
    if (r + 1 < end && bytes[static_cast<size_t>(r)] == '#' && bytes[static_cast<size_t>(r + 1)] >= '0' &&
        bytes[static_cast<size_t>(r + 1)] <= '9') {
      q = r;
      while (q < end && bytes[static_cast<size_t>(q)] != ' ' && bytes[static_cast<size_t>(q)] != ']') ++q;
    }
  }
  const bool closed = end > start && (ByteAt(bytes, end - 1) == ']' || ByteAt(bytes, end - 1) == '>');
  const int32_t argEnd = closed ? end - 1 : end;
  StyleRange(text, start, q, latin, latin.second ? 1 : 0);
  if (closed) StyleRange(text, end - 1, end, latin, latin.second ? 1 : 0);
  if (argEnd > q) ApplyEntryFonts(text, language, document, true, false, argEnd, q, word);
  return true;
}

void StyleEntryCommand(TText& text, TEntryDoc* document, const std::string& bytes, int32_t start, int32_t end,
                       const TEntryFont& latin) {
  if (StyleModuleCommand(text, document, bytes, start, end, latin)) return;
  const std::string word = CommandWord(bytes, start, end);
  TEntryFont font = latin;
  font.forceUnicode = gEntryCommandHooks.isModuleNamingCommand != nullptr && gEntryCommandHooks.isModuleNamingCommand(word);
  font.rightToLeft = false;
  StyleRange(text, start, end, font, latin.second ? 1 : 0);
}

bool IsOpenBracket(uint8_t c) { return c == '<' || c == '['; }
bool IsCloseBracket(uint8_t c) { return c == '>' || c == ']'; }

}  // namespace

// ---- fonts ------------------------------------------------------------------------

void GetEntryFont(TEntryDoc* document, bool large, bool larger, int16_t language, bool utf8, TEntryFont& font) {
  font = TEntryFont{};
  if (document != nullptr && document->HasTextPanes() && document->UsesModuleLanguage() &&
      document->GetVersion() != nullptr && gPickListFontHook != nullptr) {
    std::string module;
    document->GetModuleName(module);
    if (gPickListFontHook(document, module, language, font)) {
      font.second = larger && language == 1;
      return;
    }
  }
  DefaultFont(language, large, utf8, font);
  if (utf8) font.size = 14;
  std::string own;
  int16_t size = 0;
  if (document != nullptr && document->GetOwnEntryFont(language, own, size) && size > 0) {
    font.name = own;
    font.size = size;
  }
}

void GetEntryFontSpec(TEntryDoc* document, const std::string& moduleName, int16_t language, TEntryFont& font) {
  if (document != nullptr) {
    GetEntryFont(document, false, false, language, document->fEntryText != nullptr && document->fEntryText->fText &&
                                                       document->fEntryText->fText->fUTF8,
                 font);
    return;
  }
  if (!moduleName.empty()) {
    if (gPickListFontHook == nullptr || !gPickListFontHook(nullptr, moduleName, language, font))
      DefaultFont(language, false, false, font);
    font.second = language == 1;
    return;
  }
  DefaultFont(1, false, false, font);
}

// ---- styling ----------------------------------------------------------------------

void FindEntryCommands(const std::string& bytes, int32_t start, int32_t end, std::vector<TEntryCommandRange>& commands,
                       bool& open) {
  commands.clear();
  open = false;
  int32_t depth = 0;
  int32_t commandStart = 0;
  end = std::min<int32_t>(end, static_cast<int32_t>(bytes.size()));
  for (int32_t p = std::max(start, 0); p < end; ++p) {
    const uint8_t c = ByteAt(bytes, p);
    const bool escaped = p > 0 && ByteAt(bytes, p - 1) == '.';
    if (IsOpenBracket(c) && !escaped) {
      if (++depth == 1) commandStart = p;
    } else if (depth > 0 && IsCloseBracket(c) && !escaped) {
      if (--depth <= 0) {
        commands.push_back({commandStart, p + 1});
        depth = 0;
      }
    }
  }
  if (depth > 0) {
    commands.push_back({commandStart, end});
    open = true;
  }
}

bool ApplyEntryFonts(TText& text, int16_t language, TEntryDoc* document, bool whole, bool blank, int32_t end,
                     int32_t start, const std::string& moduleName) {
  TEntryFont latin;
  DefaultFont(1, false, text.fUTF8, latin);
  TEntryFont term;
  GetEntryFontSpec(document, moduleName, language, term);
  const std::string bytes = text.GetText();
  end = std::min(end, text.fLength);
  if (whole) StyleRange(text, start, end, term, term.second ? 1 : 0);
  std::vector<TEntryCommandRange> commands;
  bool open = false;
  FindEntryCommands(bytes, start, end, commands, open);
  for (const TEntryCommandRange& c : commands) StyleEntryCommand(text, document, bytes, c.start, c.end, latin);
  const uint8_t last = end > start ? ByteAt(bytes, end - 1) : 0;
  if (!open && IsCloseBracket(last) && blank && end - start > 3 && whole) {
    // A blank after a closed command lets typing go on in the term font.
    text.SetSelection(end, end);
    text.InsertString(" ");
    StyleRange(text, end, end + 1, term, term.second ? 1 : 0);
    return true;
  }
  return false;
}

// ---- insertion --------------------------------------------------------------------

void PrepareEntryInsertion(const std::string& entry, int32_t s, int32_t e, const std::string& text, uint8_t separator,
                           int16_t language, TEntryInsertion& result) {
  result = TEntryInsertion{};
  const int32_t length = static_cast<int32_t>(entry.size());
  s = std::clamp(s, 0, length);
  e = std::clamp(e, s, length);
  // Inside an unfinished command the insertion goes to the end instead.
  for (int32_t p = s - 1; p >= 0; --p) {
    const uint8_t c = ByteAt(entry, p);
    if (IsOpenBracket(c) || IsCloseBracket(c)) {
      if (IsOpenBracket(c) && !(p > 0 && ByteAt(entry, p - 1) == '.')) s = e = length;
      break;
    }
  }
  std::string insert = text;
  const uint8_t before = s > 0 ? ByteAt(entry, s - 1) : 0;
  const bool needSeparator = separator != 0 && s > 0 && before != ' ' && before != separator &&
                             !(separator == kAtSign && before == '-');
  if (needSeparator) {
    if (language == 1)
      insert.insert(insert.begin(), static_cast<char>(separator));
    else
      result.separatorAlone = std::string(1, static_cast<char>(separator));
  }
  if (!text.empty() && IsOpenBracket(static_cast<uint8_t>(text[0]))) {
    const uint8_t prev = needSeparator ? separator : before;
    if (s == 0 || prev != ' ') insert.insert(insert.begin(), ' ');
    const bool atEnd = e >= length;
    const bool beforeBlank = !atEnd && ByteAt(entry, e) == ' ';
    if (atEnd || (!beforeBlank && insert.back() != ' ')) {
      if (insert.back() != ' ') {
        insert.push_back(' ');
        result.blankAdded = true;
      }
    }
  }
  result.start = s;
  result.end = e;
  result.text = insert;
}

std::string PrepareSmartEntryText(const std::string& entry, int32_t s, int32_t e, const std::string& text) {
  std::string t = text;
  const int32_t length = static_cast<int32_t>(entry.size());
  s = std::clamp(s, 0, length);
  e = std::clamp(e, s, length);
  auto isQuote = [](uint8_t c) { return c == '"' || c == '\''; };
  if (!t.empty() && (isQuote(static_cast<uint8_t>(t[0])) || t[0] == '=')) {
    if (s > 0) {
      if (isQuote(static_cast<uint8_t>(t[0])) && (isQuote(ByteAt(entry, s - 1)) || isQuote(ByteAt(entry, s - 2))))
        t.erase(0, 1);
      else if (t[0] == '=' && ByteAt(entry, s - 1) == '=')
        t.erase(0, 1);
    }
    if (e < length && !t.empty()) {
      size_t last = t.size() - 1;
      if (t[last] == ' ' && last > 0) --last;
      if (isQuote(static_cast<uint8_t>(t[last])) && isQuote(ByteAt(entry, e))) t.erase(t.size() - 1, 1);
    }
  }
  if (!t.empty() && t[0] == '[') {
    const uint8_t before = s > 0 ? ByteAt(entry, s - 1) : 0;
    // No at sign right after an opening bracket: the command goes into it.
    if (s > 0 && before != ' ' && before != '-' && before != '>' && before != kAtSign && before != ']' &&
        before != '[')
      t.insert(t.begin(), static_cast<char>(kAtSign));
    const size_t bracket = t.find('[');
    const size_t blank = t.find(' ', bracket);
    // The first word with the blank that ends it.
    const std::string firstWord = t.substr(bracket, blank == std::string::npos ? std::string::npos : blank - bracket + 1);
    const int32_t k = static_cast<int32_t>(firstWord.size());
    // The command already typed before the caret is not typed twice.
    if (k > 0 && s >= k && entry.compare(static_cast<size_t>(s - k), static_cast<size_t>(k), firstWord) == 0) {
      t.erase(bracket, static_cast<size_t>(k));
    } else if (before == '[') {
      t.erase(bracket, 1);
    }
    if (e < length) {
      size_t last = t.find_last_not_of(' ');
      if (last != std::string::npos && t[last] == ']' && ByteAt(entry, e) == ']') t.erase(last);
    }
  }
  return t;
}

std::string MarkExactForms(const std::string& terms) {
  std::string t = terms;
  t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
  std::string out = "=";
  for (size_t i = 0; i < t.size(); ++i) {
    out.push_back(t[i]);
    if (t[i] == ',' && !(i + 1 < t.size() && t[i + 1] >= '0' && t[i + 1] <= '9')) {
      while (i + 1 < t.size() && t[i + 1] == ' ') out.push_back(t[++i]);
      out.push_back('=');
    }
  }
  return out;
}

void PrepareQuickEntry(const std::string& entry, const std::string& suggestion, int16_t action, int16_t sourceKind,
                       int16_t docKind, int32_t searchType, bool utf8, TQuickEntryResult& result) {
  result = TQuickEntryResult{};
  const int32_t length = static_cast<int32_t>(entry.size());
  int32_t start = length;
  while (start > 0) {
    const uint8_t c = ByteAt(entry, start - 1);
    const bool delimiter = c == ' ' || c == '(' || c == ',' || c == '-' || c == '.' || c == kAtSign ||
                           (sourceKind != 3 && sourceKind != 6 && (c == ';' || c == kNonBreakingSpace));
    if (delimiter) break;
    --start;
  }
  result.wordStart = start;
  const std::string word = entry.substr(static_cast<size_t>(start));
  bool quoted = !word.empty() && word[0] == '"';
  if (!quoted && action == 4 && sourceKind == 1) quoted = suggestion.find('-') != std::string::npos;
  const bool plus = !word.empty() && word[0] == '+';
  bool equals = word.size() > (quoted ? 1u : 0u) && word[quoted ? 1 : 0] == '=';
  if (!quoted) quoted = sourceKind == 3 && searchType == 3 && !plus;
  std::string t = suggestion;
  if (action == 1 || action == 2) {
    result.isCommand = true;
    if (docKind == kEntrySearchTab) result.newSearchType = 2;
    if (t.size() >= 2) t = t.substr(1, t.size() - 2);
    result.replacement = t;
    return;
  }
  if (docKind == kEntrySearchTab) {
    if (action == 3)
      result.newSearchType = 1;
    else if (searchType == 1)
      result.newSearchType = 2;
  }
  if (!equals && docKind != kEntryTool) {
    equals = sourceKind == 3 && action == 4 && !plus && !utf8;
    if (equals) t = MarkExactForms(t);
  }
  if (quoted) {
    t = "\"" + t + "\"";
  } else if (plus) {
    t = "+" + t;
  } else if (std::count(entry.begin(), entry.begin() + start, '"') % 2 == 1) {
    t += "\"";
  }
  result.replacement = t;
}

// ---- the document's side ----------------------------------------------------------

bool TEntryDoc::TriggersAutoSelect(uint8_t ch, int32_t position) {
  return (ch == '>' || ch == ']') && fEntryText != nullptr && fMainText == fEntryText.get() && fEntryLanguage != 1;
}

void TEntryDoc::RecodeEntryText(int16_t language, int16_t item, bool wholeRange, bool insertBlank, uint8_t lastChar) {
  TUserText* user = GetUserTextForItem(item);
  if (user == nullptr || !user->fText) return;
  TText& text = *user->fText;
  if (text.fUTF8 && language != 7) return;
  const bool trigger = lastChar == '<' || lastChar == '>' || lastChar == '[' || lastChar == ']' ||
                       (text.fLength <= 1 && lastChar != 8);
  if (!trigger) return;
  ApplyEntryFonts(text, language, this, wholeRange, insertBlank, text.fLength, 0, std::string());
  text.UpdateTypingStyle();
  if (text.fRender != nullptr) text.MarkNeedsLayout();
  user->InvalidateView();
}

void TEntryDoc::SetEntryLanguage(int16_t item, int16_t language, bool rightToLeft, bool utf8) {
  if (item < 1) return;
  TUserText* user = GetUserTextForItem(item);
  if (user == nullptr || !user->fText) return;
  TText& text = *user->fText;
  if (item == kEntryFieldItem) {
    if (utf8 != text.fUTF8) {
      const std::string bytes = text.GetText();
      std::string converted;
      if (!utf8) {
        int16_t script = language;
        UnicodeToLegacyText(bytes, script, converted);
        // A text in another script than the new one has no place in it.
        if (!bytes.empty() && script != language) converted.clear();
      } else {
        LegacyTextToUnicode(bytes, fEntryLanguage, converted);
      }
      text.SetTextChars(reinterpret_cast<const uint8_t*>(converted.data()), 0, static_cast<int32_t>(converted.size()),
                        false);
      text.fUTF8 = utf8;
    }
    fEntryLanguage = language;
  }
  TEntryFont font;
  GetEntryFont(this, false, false, language, utf8, font);
  text.SetDefaultFont(font.name, font.size, 1, font.second ? 1 : 0, ModifiedColor(), font.rightToLeft,
                      language == 1 && IsMainThread() && text.fRender != nullptr, true);
  text.fUTF8 = utf8;
  user->fUnicode = utf8;
  if (utf8 && rightToLeft) text.SetBaseDirection(true);
  RecodeEntryText(language, item, !utf8 && language != 1, false, '<');
  if (GetView() != nullptr) GetView()->ArrangeControls();
}

void TEntryDoc::InsertIntoEntryText(const std::string& insert, int32_t selectBack, bool plain, bool restyle,
                                    uint8_t separator, int32_t selectLength) {
  HideQuickEntry();
  int16_t language = 1;
  GetEntryLanguage(language);
  TUserText* user = fMainText != nullptr ? fMainText : fEntryText.get();
  if (user == nullptr || !user->fText) return;
  TText& text = *user->fText;
  TEntryInsertion prepared;
  PrepareEntryInsertion(text.GetText(), text.fSelStart, text.fSelEnd, insert, separator, language, prepared);
  AddTextUndo(84);
  RecordTextUndo(GetUndoObjectID(user), prepared.text, std::u16string());
  TEntryFont font;
  GetEntryFont(this, false, false, language, text.fUTF8, font);
  text.SetSelection(prepared.start, prepared.end);
  if (!prepared.separatorAlone.empty()) {
    text.InsertString(prepared.separatorAlone);
    StyleRange(text, text.fSelStart - 1, text.fSelStart, font, font.second ? 1 : 0);
  }
  const int32_t at = text.fSelStart;
  text.InsertString(prepared.text);
  if (!plain && !text.fUTF8) {
    std::string system;
    GetSystemFontName(system);
    TEntryFont provisional = font;
    provisional.name = system;
    provisional.rightToLeft = false;
    StyleRange(text, at, at + static_cast<int32_t>(prepared.text.size()), provisional, font.second ? 1 : 0);
  }
  RecodeEntryText(language, fFocusItem != 0 ? fFocusItem : static_cast<int16_t>(kEntryFieldItem), restyle && language != 1, true, '<');
  if (selectBack > 0) {
    int32_t e = text.fSelEnd - selectBack - (prepared.blankAdded ? 1 : 0);
    text.SetSelection(e, e + selectLength);
  }
  user->ScrollToSelection();
  ContentChanged();
}

void TEntryDoc::InsertIntoEntry(const std::string& text, int32_t flags) {
  InsertIntoEntryText(text, 0, (flags & kInsertPlain) != 0, (flags & kInsertRestyle) != 0,
                      static_cast<uint8_t>(flags & 0xFF), 0);
}

void TEntryDoc::SetEntryText(const std::string& insert, int32_t language, bool plain) {
  TUserText* user = fMainText != nullptr ? fMainText : fEntryText.get();
  if (user == nullptr || !user->fText) return;
  TText& text = *user->fText;
  const std::string prepared = PrepareSmartEntryText(text.GetText(), text.fSelStart, text.fSelEnd, insert);
  AddTextUndo(84);
  RecordTextUndo(GetUndoObjectID(user), prepared, std::u16string());
  TEntryFont font;
  GetEntryFont(this, plain, plain, static_cast<int16_t>(language), text.fUTF8, font);
  if (fKind == kEntryParallel) font.second = false;
  const int32_t at = text.fSelStart;
  text.InsertString(prepared);
  StyleRange(text, at, at + static_cast<int32_t>(prepared.size()), font, font.second ? 1 : 0);
  user->ScrollToSelection();
  EntryModified();
}

void TEntryDoc::InsertCommandWithName(const std::string& name) {
  if (fEntryText == nullptr || !fEntryText->fText) return;
  if (fMainText == nullptr) SetActiveText(fEntryText.get());
  TText& text = *fEntryText->fText;
  const std::string bytes = text.GetText();
  const bool allBlank = bytes.find_first_not_of(' ') == std::string::npos;
  const bool allSelected = text.fSelStart == 0 && text.fSelEnd == text.fLength;
  if (!allBlank && !allSelected) return;
  std::string command = gEntryCommandHooks.commandName != nullptr ? gEntryCommandHooks.commandName(9) : std::string();
  if (command.empty()) return;
  command.insert(command.size() - 1, " " + name);
  const int32_t n = static_cast<int32_t>(name.size());
  InsertIntoEntryText(command, n + 1, false, true, 0, n);
}

void TEntryDoc::ConvertEntryToLegacy() {
  if (fEntryText == nullptr || !fEntryText->fText || !fEntryText->fText->fUTF8) return;
  TText& text = *fEntryText->fText;
  const std::string bytes = text.GetText();
  if (!IsASCIIText(bytes)) {
    const std::string legacy = UStrToMacRoman(AnsiToUStr(bytes));
    text.SetTextChars(reinterpret_cast<const uint8_t*>(legacy.data()), 0, static_cast<int32_t>(legacy.size()),
                      text.fRender != nullptr);
  }
  text.fUTF8 = false;
  fEntryText->fUnicode = false;
}

void TEntryDoc::TakeQuickEntrySuggestion(const std::string& suggestion, int16_t action, int16_t sourceKind) {
  TUserText* user = fMainText;
  if (suggestion.empty() || user == nullptr || !user->fText) return;
  TText& text = *user->fText;
  TQuickEntryResult result;
  PrepareQuickEntry(text.GetText(), suggestion, action, sourceKind, fKind, fSearchType, text.fUTF8, result);
  text.SetSelection(result.wordStart, text.fLength);
  text.Clear();
  if (result.newSearchType != 0) ChangeSearchType(result.newSearchType, true);
  if (result.isCommand) {
    if (gEntryDocHooks.runQuickCommand != nullptr) gEntryDocHooks.runQuickCommand(this, result.replacement, action);
  } else {
    text.InsertString(result.replacement);
    user->ScrollToSelection();
    TTextViewController::ContentChanged();
    EntryModified();
  }
  HideQuickEntry();
}
