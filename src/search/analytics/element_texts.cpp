#include "search/analytics/element_texts.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "foundation/text_convert.h"
#include "modules/entry/module_entry.h"
#include "modules/text/language_rules.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/text/words/tag_text.h"
#include "modules/wordmaps/word_map_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "panes/browse/word_stat_arrays.h"
#include "panes/tagparse/syntax_labels.h"
#include "platform/text/string_lists.h"
#include "search/analytics/statistics_tally.h"
#include "search/search_services.h"
#include "windows/search/word_stats.h"

namespace {

// Placeholder texts.
constexpr int16_t kElementTextList = 550;
constexpr int16_t kElementNoLemma = 4;
constexpr int16_t kElementNoKeyNumber = 8;
constexpr int16_t kElementNoForm = 10;
constexpr int16_t kElementNoLabel = 11;
constexpr int16_t kElementNoSyntaxList = 400;
constexpr int16_t kElementNoSyntax = 168;

std::string ElementListText(int16_t list, int32_t index) {
  if (index < 1 || index > 32767) return {};
  bool found = false;
  std::string text;
  GetListStringUTF8(list, static_cast<int16_t>(index), found, text);
  return text;
}

// The word at index as UTF-8; empty outside the list.
std::string ElementListWord(TProtoWordList* list, int32_t index) {
  std::string text;
  if (list == nullptr || index < 1 || index > list->GetCount()) return text;
  list->GetUnicodeWord(index, text);
  return text;
}

void ElementUpperFirstAscii(std::string& text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
}

// The syntax-text module's database kind; written by the window's build on
// the main thread, read by whichever thread makes report texts.
std::atomic<int16_t> gElementSyntaxKind{kSyntaxDatabaseGeneral};

bool ElementIsIntertextType(ESortType t) { return IsIntertextLexType(t) || IsIntertextWordType(t); }

bool ElementIsKnownType(ESortType t) {
  return (t >= kModuleSort && t <= kPartSpeech11 && t != kUnknownSort) || t == kAlignedLexSort ||
         t == kAlignedInflectSort || ElementIsIntertextType(t);
}

}  // namespace

void FillAnalysisModuleRec(TProtoVersion* module, int16_t field, AnalysisModuleRec& rec) {
  rec = AnalysisModuleRec();
  if (module == nullptr) return;
  rec.fLanguage = module->fLang;
  rec.fTagged = module->fTagged;
  rec.fModuleName = module->GetModuleName();
  if (auto* tool = dynamic_cast<THelpsVersion*>(module)) {
    rec.fIsTool = true;
    if (tool->fFields != nullptr) {
      if (THelpWdListInfo* info = tool->fFields->GetInfo(field)) rec.fToolWords = info->wdGroupList;
    }
    return;
  }
  auto* text = dynamic_cast<TVersion*>(module);
  if (text == nullptr) return;
  rec.fKeyNumbers = text->fKeyNumbers;
  rec.fLexicon = text->fLexicalForms.get();
  rec.fLiterals = text->fTextWords.get();
  rec.fLiterals2 = text->fTextWords.get();
  rec.fTags = text->fTagWords.get();
  rec.fPlaceholderCode = text->BlankWordCode();
  rec.fSyntaxDatabaseKind = GetSyntaxDatabaseKind(text, text->GetModuleName(), text->fLang == kLangGreek);
  // The aligned words of a hit are words of the text's partner in the word
  // maps: the first partner that opens names them.
  std::vector<std::string> partners;
  if (GetWordMapPartnerNames(rec.fModuleName, partners)) {
    for (const std::string& name : partners) {
      TVersion* partner = name != rec.fModuleName ? GetTextModule(name, 0) : nullptr;
      if (partner == nullptr) continue;
      rec.fAlignedModuleName = name;
      rec.fAlignedLexicon = partner->fLexicalForms.get();
      rec.fAlignedLiterals = partner->fTextWords.get();
      break;
    }
  }
  if (rec.fKeyNumbers) {
    rec.fKeyLookup = text->fKeyLists[0].get();
    rec.fGreekKeyLemmas = text->fKeyLists[1].get();
    rec.fHebrewKeyLemmas = text->fKeyLists[2].get();
    rec.fKeyGlosses = text->fKeyLists[3].get();
  }
}

void GetTagDisplayText(const AnalysisModuleRec& module, ESortType type, int16_t tagDisplayMode, bool& empty,
                       std::string& text, bool language4, bool hebrew) {
  empty = false;
  if (type == kTagSort) {
    if (tagDisplayMode == kTagStyleRaw) {
      UpperCaseTag(text);
      if (hebrew) RemoveTagZeros(text);
    } else if (hebrew && module.fSyntaxDatabaseKind == kSyntaxDatabaseThirdHebrew) {
      SyntaxTagToText(text, tagDisplayMode);
    } else {
      TagToText(text, tagDisplayMode, hebrew, module.fSyntaxDatabaseKind != kSyntaxDatabaseGeneral, language4);
    }
    return;
  }
  const bool hebrewScheme = hebrew || language4;
  const auto letter = static_cast<uint8_t>(text.empty() ? 0 : text[0]);
  const int16_t pos = hebrewScheme ? HebrewPartOfSpeech(letter) : GreekPartOfSpeech(letter);
  if (pos == 0) {
    text.clear();
    return;
  }
  if (type == kPartSpeechSort || type == kKeyNumberSort) {
    text = ElementListText(hebrewScheme ? 6000 : 5000, pos);
    return;
  }
  const int32_t n = type - 5;
  std::string name;
  if (n >= 2 && n <= 11) {
    int16_t position = 0;
    if (hebrewScheme) {
      const char stem = (letter == 'V' && text.size() >= 3) ? text[2] : ' ';
      HebrewTagFeaturePos(static_cast<int16_t>(n), static_cast<char>(letter), stem, position);
      if (position > 0) {
        const auto p = static_cast<size_t>(position);
        const auto ch = static_cast<uint8_t>(p <= text.size() ? text[p - 1] : ' ');
        name = HebrewTagCharName(letter, ch, static_cast<uint8_t>(stem),
                                 module.fSyntaxDatabaseKind != kSyntaxDatabaseGeneral, language4,
                                 static_cast<int16_t>(position - 1));
      }
    } else {
      const bool participle = letter == 'V' && text.size() >= 6 && text[5] == 'p';
      GreekTagFeaturePos(static_cast<int16_t>(n), static_cast<char>(letter), position, participle);
      if (position > 0) {
        const auto p = static_cast<size_t>(position);
        const auto ch = static_cast<uint8_t>(p <= text.size() ? text[p - 1] : ' ');
        name = GreekTagCharName(letter, ch, static_cast<int16_t>(position - 1));
      }
    }
  }
  if (name.empty()) {
    empty = true;
    text = "(no " + ElementListText(hebrewScheme ? 6200 : 5200, n) + ")";
    return;
  }
  ElementUpperFirstAscii(name);
  text = name;
}

void GetElementText(const AnalysisModuleRec* module, int32_t key, ESortType type, TElementText& out, bool hebrew,
                    const TWdHitStatInfo* record, int16_t tagDisplayMode) {
  out = TElementText();
  if (!ElementIsKnownType(type)) {
    out.fText = ElementListText(kElementTextList, kElementNoForm);
    out.fPlaceholder = out.fUnicode = true;
    return;
  }
  const bool keyNumbers = module != nullptr && module->fKeyNumbers;
  if (ElementIsIntertextType(type)) {
    std::string raw;
    if (record != nullptr)
      GetIntertextLabelText(*record, nullptr, type, out.fPlain, out.fMissing, out.fText, raw);
    else {
      out.fText = ElementListText(kElementTextList, kElementNoLabel);
      out.fPlain = out.fMissing = true;
    }
    out.fUnicode = true;
    return;
  }
  const bool noList = type == kSyntaxSort || type == kAlignedLexSort || type == kAlignedInflectSort ||
                      type == kModuleSort;
  out.fNeedsAttributeText = !noList && type != kLexicalSort && type != kLiteralSort &&
                            !(keyNumbers && type == kKeyNumberSort);
  TProtoWordList* list = nullptr;
  if (module != nullptr) {
    if (module->fIsTool) list = module->fToolWords;
    else if (type == kLexicalSort) list = module->fLexicon;
    else if (type == kLiteralSort) list = module->fLiterals;
    else if (!noList) list = module->fTags;
  }
  const bool placeholder = module != nullptr && key == module->fPlaceholderCode;
  bool inRange = list != nullptr && !noList && key <= list->GetCount();
  if (placeholder && keyNumbers && type == kKeyNumberSort) inRange = true;
  if (!inRange) {
    out.fUnicode = true;
    if (type == kSyntaxSort) {
      GetSyntaxCodeText(key, out.fText, true);
    } else if ((type == kAlignedLexSort || type == kAlignedInflectSort) && module != nullptr &&
               key >= 1) {
      TProtoWordList* aligned = type == kAlignedLexSort ? module->fAlignedLexicon : module->fAlignedLiterals;
      out.fText = ElementListWord(aligned, key);
    }
    if (out.fText.empty() && type != kSyntaxSort) {
      out.fText = ElementListText(kElementTextList, kElementNoForm);
      out.fPlaceholder = true;
    }
    return;
  }
  if (key < 1 || placeholder) {
    const int16_t index = (keyNumbers && type == kKeyNumberSort) ? kElementNoKeyNumber
                          : type == kLiteralSort                  ? kElementNoForm
                                                                  : kElementNoLemma;
    out.fText = ElementListText(kElementTextList, index);
    out.fPlain = out.fMissing = out.fUnicode = true;
    return;
  }
  out.fText = ElementListWord(list, key);
  out.fUnicode = true;
  if (keyNumbers && type == kKeyNumberSort && !module->fTagged) {
    out.fHebrewKey = !out.fText.empty() && out.fText[0] == 'H';
    std::string gloss;
    if (module->fKeyLookup != nullptr) {
      int32_t entry = 0;
      std::string stored;
      if (list != nullptr) list->ReadWord(key, stored);
      if (!stored.empty() && module->fKeyLookup->FindExactWord(stored, entry) && entry >= 1 &&
          entry <= module->fKeyLookup->GetCount()) {
        out.fKeyFound = true;
        out.fKeyEntry = entry;
        gloss = ElementListWord(module->fKeyGlosses, entry);
      }
    } else {
      gloss = ElementListWord(module->fKeyGlosses, key);
      out.fKeyFound = !gloss.empty();
      if (out.fKeyFound) out.fKeyEntry = key;
    }
    if (!gloss.empty()) out.fText += "\t" + gloss;
  }
  if (!out.fText.empty() && out.fNeedsAttributeText) {
    bool empty = false;
    GetTagDisplayText(*module, type, tagDisplayMode, empty, out.fText, module->fLanguage == 4, hebrew);
    out.fMissing = empty;
    if (out.fText.size() >= 2 && out.fText.compare(0, 2, "(+") == 0) {
      out.fText.erase(0, 2);
      ElementUpperFirstAscii(out.fText);
    }
  }
}

void SetSyntaxTextModule(const AnalysisModuleRec* module) {
  gElementSyntaxKind.store(module != nullptr ? module->fSyntaxDatabaseKind : int16_t{kSyntaxDatabaseGeneral});
}

int16_t GetSyntaxTextDatabaseKind() { return gElementSyntaxKind.load(); }

void GetSyntaxCodeText(int32_t code, std::string& text, bool capitalise) {
  text.clear();
  if (code < 1) {
    text = ElementListText(kElementNoSyntaxList, kElementNoSyntax);
    return;
  }
  const int16_t kind = gElementSyntaxKind.load();
  if (kind == kSyntaxDatabaseThirdHebrew) {
    // Decimal groups, each naming an item of its own list.
    struct Group {
      int16_t list;
      int32_t value;
    };
    const Group groups[] = {
        {3500, code / 100000000},         {3161, (code % 100000000) / 10000000}, {3171, (code % 10000000) / 100000},
        {3181, (code % 100000) / 1000}, {3191, (code % 1000) / 100},            {3201, code % 100},
    };
    for (const Group& g : groups) {
      if (g.value == 0) continue;
      const std::string name = ElementListText(g.list, g.value);
      if (name.empty()) continue;
      if (!text.empty()) text += ' ';
      text += name;
    }
    return;
  }
  const std::string letter(1, static_cast<char>(code % 1000 & 0xFF));
  const std::string function = code > 1000 ? std::string(1, static_cast<char>((code / 1000) & 0xFF)) : "";
  std::string label;
  if (kind == kSyntaxDatabaseSecondHebrew) GetClauseLabel(letter, function, "", label, false, false, 0);
  else GetSyntaxLabel(letter, function, 0, label, false, false);
  text = label.empty() ? letter : MacRomanToUTF8(label);
  if (capitalise) ElementUpperFirstAscii(text);
}

void JoinWordTexts(int32_t count, const int32_t* words, const AnalysisModuleRec* module, std::string& text,
                   TProtoWordList* list) {
  text.clear();
  if (words == nullptr || list == nullptr) return;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t w = words[k];
    if (w < 1 || w > list->GetCount()) continue;  // end markers, special codes, blanks
    if (module != nullptr && w == module->fPlaceholderCode) continue;
    std::string word;
    list->GetUnicodeWord(w, word);
    if (word.empty()) continue;
    if (!text.empty()) text += ' ';
    text += word;
  }
}

void GetIntertextLabelText(const TWdHitStatInfo& record, const TStatWords* words, ESortType type, bool& plain,
                           bool& missing, std::string& text, std::string& rawText, TLabelModuleFinder labelModule) {
  plain = true;
  missing = false;
  text.clear();
  rawText.clear();
  const bool lemmas = IsIntertextLexType(type);
  const int32_t column = IntertextColumnOf(type);
  const TPhraseWdArray* labels = lemmas ? record.wdStat.groupWdsA : record.wdStat.groupWdsB;
  std::vector<int32_t> values;
  if (column >= 1 && column <= kIntertextColumns && labels != nullptr &&
      column <= labels->GetItemCount()) {
    for (int32_t k = 1; k <= TPhraseWdArray::kSize; ++k) {
      const int32_t v = labels->GetValue(k, column);
      if (v == 0) break;
      values.push_back(v);
    }
  }
  if (values.empty()) {
    text = ElementListText(kElementTextList, kElementNoLabel);
    missing = true;
    return;
  }
  for (int32_t v : values) {
    if (!rawText.empty()) rawText += ' ';
    rawText += std::to_string(v);
  }
  std::string name;
  if (words != nullptr) name = UStrToAnsi(words->fElementLabels[static_cast<size_t>(column)]);
  AnalysisModuleRec module;
  bool haveModule = false;
  if (!name.empty()) {
    if (labelModule != nullptr) {
      haveModule = labelModule(name, module);
    } else if (TVersion* other = GetTextModule(name, 0)) {
      FillAnalysisModuleRec(other, 0, module);
      haveModule = true;
    }
  }
  if (haveModule) {
    TProtoWordList* list = lemmas ? (module.fKeyNumbers ? module.fTags : module.fLexicon) : module.fLiterals;
    JoinWordTexts(static_cast<int32_t>(values.size()), values.data(), &module, text, list);
    if (list != nullptr) plain = list->GetLanguage() == 1;
  }
  if (text.empty()) text = rawText;
}
