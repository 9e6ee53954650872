#include "panes/tagparse/expanded_details.h"

#include <algorithm>

#include "documents/export/single_verse.h"
#include "foundation/number_format.h"
#include "foundation/pair_arrays.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/help_records.h"
#include "modules/entry/module_entry.h"
#include "modules/text/companion_modules.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_version.h"
#include "modules/text/words/syntax_word_info.h"
#include "modules/text/words/tag_text.h"
#include "modules/text/words/word_forms.h"
#include "modules/wordmaps/lemma_lookup.h"
#include "modules/wordmaps/module_tag_tables.h"
#include "panes/lookup/interlinear_setup.h"
#include "panes/tagparse/key_numbers.h"
#include "panes/tagparse/syntax_labels.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "panes/tagparse/verse_cache.h"
#include "panes/tagparse/word_details.h"
#include "platform/data/dictionary.h"
#include "platform/fonts/script_fonts.h"
#include "text/conversion/legacy_convert.h"

TExpandedDetailsOps gExpandedDetailsOps;

namespace {

constexpr uint8_t kBoldFace = 1;
constexpr int32_t kMaxLookupAttempts = 10;

void AppendExpandedText(TSingleVerse* details, const std::string& text, const std::string& font, bool rev,
                        uint8_t face, int16_t size) {
  if (details != nullptr && !text.empty()) details->AppendStyledString(text, font, false, rev, face, size);
}

// Base, Greek, Hebrew and Arabic sizes of the "instantfontsize" step.
struct TKeySizes {
  int16_t base, greek, hebrew, arabic;
};
TKeySizes KeyDetailSizes() {
  static constexpr TKeySizes kSizes[] = {{8, 10, 16, 18},  {10, 14, 18, 21}, {12, 16, 21, 24}, {14, 18, 24, 30},
                                         {16, 21, 30, 36}, {18, 24, 36, 42}, {21, 30, 42, 48}};
  const int64_t step = GetIntSetting(kSettingInstantFontSize);
  return step >= 1 && step <= 7 ? kSizes[step - 1] : kSizes[3];
}

int16_t ReducedSize(int16_t size) {
  int32_t step = 0, reduced = 0;
  GetStepForFontSize(size, step);
  GetFontSizeForStep(std::max(step - 2, 1), reduced);
  return static_cast<int16_t>(reduced);
}

bool StartsWithLetter(const std::string& text, char upper) {
  return !text.empty() && (text[0] == upper || text[0] == upper - 'A' + 'a');
}

template <typename T>
T* DictionaryObject(TDictionary* results, const char16_t* key) {
  TObj* object = nullptr;
  if (results == nullptr || !GetDictionaryObjectOK(results, key, object)) return nullptr;
  return dynamic_cast<T*>(object);
}

void AddPart(TDictionary* results, const std::string& name, int32_t from, int32_t to) {
  auto* names = DictionaryObject<TStrArray>(results, kDetailsModuleNameArrayKey);
  auto* ranges = DictionaryObject<TLongPairArray>(results, kDetailsModuleNameRangesKey);
  if (names == nullptr || ranges == nullptr) return;
  names->Add(name);
  ranges->AddPair(from, to);
}

// The interlinear source's word for a key's lexical form, with its parsing.
void AppendInterlinearSourceBlock(TTagParseManager& m, int32_t position, bool hebrew, const std::string& lexical,
                                  int32_t occurrence, TSingleVerse* details, const TKeySizes& sizes,
                                  int16_t lexicalSize) {
  std::string name = GetStrSetting(hebrew ? kSettingOtInterlinearSource : kSettingNtInterlinearSource);
  if (name.empty())
    GetDefaultInterlinearSource(hebrew ? kInterlinearOldTestamentSource : kInterlinearNewTestamentSource, name);
  if (name.empty() || m.fTagCodes->Get(position) <= 0) return;
  const TSortedStringArray* installed = GetModuleNameList(1);
  if (installed == nullptr || !installed->Contains(name)) return;
  TVersion* source = GetTextModule(name, 0);
  if (source == nullptr || !source->fTagged || !LoadSourceVerse(m, *source, true)) return;
  int32_t hits = 0, word = std::max(occurrence, 1);
  FindSourceWordByText(*source, lexical, source->WordListOfKind(2), hits, word, m.fSourceDisplayBytes.get(),
                       *m.fSourceLemmaCodes, m.fSourceWordCount);
  if (word < 1 || word > m.fSourceWordCount) return;

  AppendExpandedText(details, " \r\r", kDetailsSystemFont, false, 0, sizes.base);
  AppendExpandedText(details, "[" + name + "]  ", kDetailsSystemFont, false, kBoldFace, ReducedSize(sizes.base));
  std::string inflected;
  ExtractVerseWordText(SourceVerseWords(m, source), word, inflected);
  int16_t fontSize = 0;
  std::string font;
  bool rtl = false;
  GetLanguageFontAndSize(source->fLang, lexicalSize, false, fontSize, font, rtl);
  AppendExpandedText(details, inflected, font, rtl, 0, lexicalSize);
  AppendExpandedText(details, " ", kDetailsSystemFont, false, 0, sizes.base);
  if (!GetBoolSetting(kSettingHideInstantKeyTransliterate)) {
    std::string transliteration = inflected;
    TransliterateWord(transliteration, source->fLang, false, false);
    AppendExpandedText(details, transliteration + " ", kTransliterationFont, false, 0, sizes.greek);
  }
  const bool rtlTags = source->fLang == 3 || source->fLang == 8;
  std::string parsing;
  source->GetWordText(*m.fSourceTagCodes, 1,
                      GetBoolSetting(kSettingShowInstantFullWords) ? kTagStyleFullWords : kTagStyleAbbreviated, word,
                      rtlTags, parsing);
  AppendExpandedText(details, parsing, kDetailsSystemFont, false, 0, sizes.base);
  if (GetBoolSetting(kSettingShowInstantGloss)) {
    std::string sourceLexical, tag;
    source->GetWordText(*m.fSourceLemmaCodes, 2, 0, word, rtlTags, sourceLexical);
    source->GetWordText(*m.fSourceTagCodes, 1, kTagStyleRaw, word, rtlTags, tag);
    std::u16string gloss;
    GetGloss(source->fGloss.get(), sourceLexical, tag, false, false, source->IsUnicode(), false, source,
             source->fLang, gloss);
    if (!gloss.empty() && details != nullptr)
      details->AppendStyledStringMarked("  " + UStrToAnsi(gloss), kDetailsSystemFont, true, false, false, kBoldFace,
                                        sizes.base);
  }
  if (m.fSourceHasSyntax && !GetBoolSetting(kSettingSuppressInstantSyntax) && word <= m.fSourceSyntaxCount) {
    std::string syntax;
    GetWordSyntaxText(word, GetSyntaxDatabaseKind(source, std::string(), false), *m.fSourceSyntax, syntax, true,
                      false);
    AppendExpandedText(details, syntax, kDetailsSystemFont, false, 0, sizes.base);
  }
}

// The details of one key of a word (index from 0).
void AppendKeyDetails(TTagParseManager& m, TVersion& text, int32_t position, int32_t keyIndex, std::string key,
                      int32_t code, int32_t occurrence, TSingleVerse* details, TDictionary* results) {
  std::vector<int32_t> words, outline;
  TWordList* secondList = text.fKeyLists[1].get();
  if (secondList != nullptr && m.fKeyCodes->Get(position) > 0) {
    CollectSameKeyWords(text, position, m.fWordCount, outline, words, secondList, m.fDisplayIndex.get(),
                        *m.fTagCodes, *m.fKeyCodes);
  } else {
    for (int32_t j = 1; j <= m.fWordCount && words.size() < kMaxSameKeyWords; ++j)
      if (code != 0 && m.fTagCodes->Get(j) == m.fTagCodes->Get(position)) words.push_back(j);
  }
  if (words.empty()) words.push_back(position);
  if (results != nullptr) SetDictionaryString(results, kDetailsKeyNumberKey, key);
  const bool hebrew = StartsWithLetter(key, 'H');
  const std::string lexicalFont = hebrew ? "Tamberin" : "Corvessa";
  const TKeySizes sizes = KeyDetailSizes();
  std::string wordFont = kDetailsSystemFont;
  int16_t wordSize = sizes.base;
  switch (text.fLang) {
    case 2: wordFont = "Corvessa"; wordSize = sizes.greek; break;
    case 3: wordFont = "Tamberin"; wordSize = sizes.hebrew; break;
    case 7: wordFont = "Fennari"; wordSize = sizes.arabic; break;
    default: break;
  }
  const bool wordRtl = IsRightToLeftFont(wordFont);
  if (keyIndex > 0) AppendExpandedText(details, " \r", kDetailsSystemFont, false, 0, sizes.base);
  const int32_t special = FindSpecialKeyIndex(key);

  if (!GetBoolSetting(kSettingHideInstantEnglishWord) && (special == 0 || keyIndex == 0)) {
    for (size_t i = 0; i < words.size(); ++i) {
      std::string word;
      ExtractCachedWordText(m, words[i], word);
      if (word == "\xCA") continue;
      const bool bold = words.size() == 1 || words[i] == position;
      const std::string gap = i + 1 == words.size() ? "  " : " ";
      AppendExpandedText(details, wordRtl ? gap + word : word + gap, wordFont, wordRtl, bold ? kBoldFace : 0, wordSize);
    }
  }
  if (!GetBoolSetting(kSettingHideInstantKeyword)) {
    if (special == 0) {
      if (UsesGKKeyNumbers(text.GetModuleName()))
        AppendExpandedText(details, "GK ", kDetailsSystemFont, false, kBoldFace, ReducedSize(sizes.base));
      AppendExpandedText(details, key + "  ", kDetailsSystemFont, false, kBoldFace, sizes.base);
    } else {
      AppendExpandedText(details, SpecialKeyLabel(special), kDetailsSystemFont, false, 0, sizes.base);
    }
  }

  const bool hideLemma = GetBoolSetting(kSettingHideInstantKeyLemma);
  const bool hideTranslit = GetBoolSetting(kSettingHideInstantKeyTransliterate);
  const bool hideParsing = GetBoolSetting(kSettingHideInstantKeyParsing);
  if (special != 0 || (hideLemma && hideTranslit && hideParsing)) return;
  std::string lexical = KeyLookupText(key);
  MakeKeyNumberSearchText(&text, true, hebrew, lexical);
  if (lexical.empty()) return;
  if (!lexical.empty() && lexical.back() >= '0' && lexical.back() <= '9') lexical.pop_back();
  const int16_t lexicalSize = hebrew ? sizes.hebrew : sizes.greek;
  if (!hideLemma) {
    AppendExpandedText(details, lexical, lexicalFont, hebrew, 0, lexicalSize);
    AppendExpandedText(details, "  ", kDetailsSystemFont, false, 0, sizes.base);
  }
  if (!hideTranslit) {
    std::string transliteration = lexical;
    TransliterateWord(transliteration, hebrew ? 3 : 2, false, false);
    AppendExpandedText(details, transliteration, kTransliterationFont, false, 0, sizes.greek);
  }
  if (GetBoolSetting(kSettingShowInstantGloss) && text.fGloss != nullptr) {
    std::u16string gloss;
    GetGloss(text.fGloss.get(), lexical.substr(0, lexical.find(',')), std::string(), false, false, false, false,
             &text, hebrew ? 3 : 2, gloss);
    if (!gloss.empty() && details != nullptr)
      details->AppendStyledStringMarked("  " + UStrToAnsi(gloss), kDetailsSystemFont, true, false, false, kBoldFace,
                                        sizes.base);
  }
  if (!hideParsing)
    AppendInterlinearSourceBlock(m, position, hebrew, lexical, occurrence, details, sizes, lexicalSize);
}

// The text a lexicon is searched for; empty when there is none.
void PrepareLookupText(TTagParseManager& m, TVersion& text, int32_t word, int32_t verse, bool alternate,
                       bool referenceMode, bool keyNumbered, bool keyFallback, TLexiconTool* tool,
                       std::string& lookup, std::string& second, bool& hebrewKey, std::string& toolName) {
  lookup.clear();
  second.clear();
  if (referenceMode) {
    if (tool == nullptr) return;
    lookup = tool->ReferenceText(&text, verse);
    if (tool->BookLevelIndex()) lookup = lookup.substr(0, lookup.find(' '));
    return;
  }
  if (keyNumbered) {
    if (alternate) {
      text.GetWordText(*m.fLemmaCodes, 0, 0, word, false, lookup);
      return;
    }
    int32_t position = word, occurrence = 0, code = 0;
    bool continued = false;
    GetKeyOccurrence(position, m.fWordCount, text, occurrence, false, continued, lookup, code, *m.fTagCodes);
    hebrewKey = StartsWithLetter(lookup, 'H');
    if (keyFallback) {
      lookup = lookup.empty() ? std::string() : lookup.substr(1);
      MakeKeyNumberSearchText(&text, true, hebrewKey, lookup);
      return;
    }
    if (hebrewKey && tool != nullptr) {
      const std::string hebrewName = HebrewCounterpartName(toolName);
      if (!hebrewName.empty() && gExpandedDetailsOps.isInstalledTool != nullptr &&
          gExpandedDetailsOps.isInstalledTool(hebrewName))
        toolName = hebrewName;
    }
    lookup = KeyLookupText(lookup);
    return;
  }
  if (text.fTagged) {
    const TLongIntArray& lemmas = *m.fLemmaCodes;
    const int32_t n = text.IsEndWordAt(lemmas, word) ? word + 1 : word;
    text.GetWordText(lemmas, 2, 0, n, false, lookup);
    if (n == word && word < m.fDisplayCount && word + 1 <= m.fWordCount &&
        m.fDisplayIndex->Get(word) == m.fDisplayIndex->Get(word + 1) && !text.IsSpecialWordAt(*m.fWordCodes, word + 1)) {
      text.GetWordText(*m.fWordCodes, 0, 0, word, false, lookup);
      text.GetWordText(lemmas, 2, 0, word + 1, false, second);
    }
    if (!lookup.empty() && lookup.back() != '0') lookup = lookup.substr(0, lookup.find('_'));
    return;
  }
  text.GetWordText(*m.fTagCodes, 0, 0, word, false, lookup);
}

// The field a key number is looked up in; 0 when the tool has none.
int32_t KeyField(TLexiconTool& tool, bool keyFallback, bool gk) {
  if (keyFallback) {
    if (tool.ToolsType() == 0) return tool.PreferredField(1);
    if (tool.ToolsType() == 1) return tool.PreferredField(2);
    return 1;
  }
  for (int32_t f = 1; f <= tool.FieldCount(); ++f) {
    const std::string name = tool.FieldName(f);
    auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    if (gk ? (starts("G/K") || starts("GK ")) : (starts("Key") || starts("Strong"))) return f;
  }
  return 0;
}

// The fields from the chosen one on, then the second text; a final "s" is
// dropped and the search made again when nothing holds the word.
int32_t SearchFields(TLexiconTool& tool, int32_t field, std::string text, const std::string& second,
                     std::vector<int32_t>& entries) {
  const int32_t last = tool.ToolsType() == kFieldOneToolsType ? 1 : tool.FieldCount();
  for (int32_t pass = 0; pass < 2; ++pass) {
    for (int32_t f = field; f <= last; ++f) {
      if (tool.IsScriptureField(f)) continue;
      if (tool.FindEntries(f, text, entries) || (!second.empty() && tool.FindEntries(f, second, entries))) return f;
    }
    if (text.size() < 2 || text.back() != 's') break;
    text.pop_back();
  }
  return 0;
}

}  // namespace

std::string HebrewCounterpartName(const std::string& greekName) {
  const size_t at = greekName.find("Greek");
  if (at == std::string::npos) return std::string();
  return greekName.substr(0, at) + "Hebrew" + greekName.substr(at + 5);
}

std::string KeyLookupText(const std::string& key) {
  std::string text = key;
  if (!text.empty() && !(text[0] >= '0' && text[0] <= '9')) text.erase(0, 1);
  while (text.size() > 1 && text[0] == '0') text.erase(0, 1);
  return text;
}

void ShowKeyNumberDetails(TTagParseManager& m, int32_t word, TSingleVerse* details, TDictionary* results) {
  if (results != nullptr) SetDictionaryLongInt(results, kDetailsTypeKey, kDetailsKeyNumbers);
  if (details != nullptr) details->fHasUTF8Chars = true;
  TVersion* text = m.CachedText();
  if (text == nullptr || word < 1 || word > m.fWordCount || word > m.fTagCodes->Count()) return;
  TSecondKeys second;
  if (text->fKeyLists[1]) {
    second.list = text->fKeyLists[1].get();
    second.codes = m.fKeyCodes.get();
    second.displayIndex = m.fDisplayIndex.get();
  }
  int32_t position = word;
  for (int32_t keyIndex = 0; keyIndex < static_cast<int32_t>(kMaxSameKeyWords); ++keyIndex) {
    const int32_t at = position;
    int32_t occurrence = 0, code = 0;
    bool continued = false;
    std::string key;
    GetKeyOccurrence(position, m.fWordCount, *text, occurrence, false, continued, key, code, *m.fTagCodes, second);
    if (!key.empty() || (second.Usable() && m.fKeyCodes->Get(at) > 0))
      AppendKeyDetails(m, *text, at, keyIndex, key, code, occurrence, details, results);
    // The next key of a word of several keys stands after the one read.
    if (!continued || position >= m.fWordCount) break;
    ++position;
  }
}

void AppendWordHitCounts(TTagParseManager& m, int32_t word, TSingleVerse* details, TDictionary* results) {
  TVersion* text = m.CachedText();
  if (text == nullptr || gExpandedDetailsOps.countWordHits == nullptr || word < 1 || word > m.fWordCount) return;
  if (details != nullptr && text->IsUnicode()) details->fHasUTF8Chars = true;
  int16_t textSize = 0, smallSize = 0, wordSize = 0;
  GetDetailSizes(text->fLang == 2 || text->fLang == 10, textSize, smallSize, wordSize);
  if (text->fLang == 1) wordSize = smallSize;
  int16_t fontSize = 0;
  std::string font;
  bool rtl = false;
  GetLanguageFontAndSize(text->fLang, wordSize, false, fontSize, font, rtl);
  if (text->IsUnicode()) {
    font = UnicodeScriptFontName(text->fLang);
    rtl = false;
  }
  auto* links = DictionaryObject<THyperArray>(results, kDetailsHyperArrayKey);
  bool shown = false;
  auto appendCount = [&](int32_t count, int32_t kind, int32_t target) {
    AppendExpandedText(details, " (", kDetailsSystemFont, false, 0, smallSize);
    const int32_t start = details != nullptr ? details->fNumChars : 0;
    const std::string number = NumToStrWithSeparator(count, 0);
    AppendExpandedText(details, number + "x)", kDetailsSystemFont, false, 0, smallSize);
    if (links != nullptr)
      links->Add(start, start + static_cast<int32_t>(number.size()) + 1, kHitCountLinkType, kind, target);
    shown = true;
  };
  std::string inflected;
  ExtractCachedWordText(m, word, inflected);
  int32_t target = 0, count = 0;
  if (!inflected.empty() && gExpandedDetailsOps.countWordHits(inflected, 0, text, target, count) && count > 0) {
    AppendExpandedText(details, inflected, font, rtl, kBoldFace, wordSize);
    appendCount(count, 0, target);
  }
  std::string form;
  int32_t kind = 1;
  if (text->fKeyNumbers) {
    int32_t position = word, code = 0;
    bool continued = false;
    ReadWordKeyNumbers(position, *text, *m.fTagCodes, false, continued, form, code);
    kind = 2;
  } else if (text->fTagged) {
    text->GetWordTextAt(*m.fLemmaCodes, 2, 0, word, false, form);
  }
  target = count = 0;
  if (!form.empty() && gExpandedDetailsOps.countWordHits(form, kind, text, target, count) && count > 0) {
    AppendExpandedText(details, "  ", kDetailsSystemFont, false, 0, smallSize);
    if (kind == 2)
      AppendExpandedText(details, form, kDetailsSystemFont, false, 0, smallSize);
    else
      AppendExpandedText(details, form, font, rtl, 0, wordSize);
    // The link's range number: 2 a lexical form, 1 a key number.
    appendCount(count, kind == 2 ? 1 : 2, target);
  }
  if (shown) AppendExpandedText(details, "\r\r", kDetailsSystemFont, false, 0, smallSize);
}

void FindLexiconEntry(TTagParseManager& m, int32_t word, int32_t verse, bool alternate, bool referenceMode,
                      bool keyNumbered, TLexiconEntry& entry) {
  const int32_t carried = entry.start;
  entry = TLexiconEntry();
  TVersion* text = m.CachedText();
  if (text == nullptr || gExpandedDetailsOps.chooseLookupTool == nullptr || gExpandedDetailsOps.openLexicon == nullptr)
    return;
  int16_t start = static_cast<int16_t>(std::clamp(carried, -1, 32767));
  bool keyFallback = false;
  for (int32_t attempt = 0; attempt < kMaxLookupAttempts && !entry.found && start >= 0; ++attempt) {
    std::string lookup, second, toolName;
    bool hebrewKey = false;
    if (keyNumbered && !referenceMode)
      PrepareLookupText(m, *text, word, verse, alternate, false, true, keyFallback, nullptr, lookup, second, hebrewKey,
                        toolName);
    if (!gExpandedDetailsOps.chooseLookupTool(m, referenceMode, hebrewKey, alternate, start, keyFallback, toolName) ||
        start <= 0)
      return;
    std::unique_ptr<TLexiconTool> tool = gExpandedDetailsOps.openLexicon(toolName);
    if (!tool) continue;
    std::string name = tool->Name();
    PrepareLookupText(m, *text, word, verse, alternate, referenceMode, keyNumbered, keyFallback, tool.get(), lookup,
                      second, hebrewKey, name);
    if (name != tool->Name()) {
      tool = gExpandedDetailsOps.openLexicon(name);
      if (!tool) continue;
    }
    if (lookup.empty()) continue;
    if (tool->IsUnicode() && !text->IsUnicode() && !referenceMode) {
      const int16_t script = keyNumbered ? (hebrewKey ? 3 : 2) : text->fLang;
      std::string converted;
      LegacyTextToUnicode(lookup, script, converted);
      lookup = converted;
    }
    std::vector<int32_t> entries;
    if (referenceMode) {
      if (!tool->FindReference(lookup, entries) || entries.empty()) continue;
    } else {
      const bool keyLookup = keyNumbered && !alternate;
      int32_t field = keyLookup ? KeyField(*tool, keyFallback, UsesGKKeyNumbers(text->GetModuleName())) : 1;
      if (field <= 0) continue;
      field = SearchFields(*tool, field, lookup, second, entries);
      if (field <= 0) continue;
      if (tool->FieldLanguage(field) == 3) {
        const int32_t aramaic = tool->FindAramaicField(field, lookup);
        if (aramaic > 0 && aramaic != field) {
          std::vector<int32_t> moved;
          if (tool->FindEntries(aramaic, lookup, moved)) entries = moved;
        }
      }
      // A word of a field-one tool found in too many entries is no article.
      if (tool->ToolsType() == kFieldOneToolsType && entries.size() > kMaxLexiconEntries) continue;
    }
    if (entries.empty()) continue;
    int32_t chosen = 0;
    if (referenceMode) {
      chosen = entries.back();
    } else {
      if (tool->ToolsType() == 0 || tool->ToolsType() == 1) {
        std::vector<int32_t> ofVerse;
        if (tool->EntriesOfVerse(text, m.fAbsVerse, ofVerse))
          for (int32_t e : entries)
            if (std::find(ofVerse.begin(), ofVerse.end(), e) != ofVerse.end()) {
              chosen = e;
              break;
            }
      }
      if (chosen == 0) {
        // The word as it stands in the verse, and the form looked up.
        std::string inflected;
        if (!keyNumbered && word >= 1 && word <= m.fWordCount) ExtractCachedWordText(m, word, inflected);
        tool->UseText(text);
        chosen = tool->ChooseBestEntry(entries, inflected.empty() ? lookup : inflected, lookup);
      }
      if (chosen == 0) chosen = entries.front();
    }
    int32_t first = 0, last = 0;
    if (!tool->EntryParagraphs(chosen, first, last)) continue;
    entry.found = true;
    entry.start = first;
    entry.end = last;
    entry.tool = tool->Name();
    entry.module = tool->Module();
  }
  if (!entry.found) entry.start = start;
}

bool ShowLexiconArticle(TTagParseManager& m, int32_t word, int32_t verse, bool keyNumbered, bool referenceMode,
                        bool alternate, TSingleVerse* details, TDictionary* results) {
  TVersion* text = m.CachedText();
  if (text == nullptr) return false;
  auto length = [&] { return details != nullptr ? details->fNumChars : 0; };
  if (!referenceMode) {
    const int32_t before = length();
    AppendWordHitCounts(m, word, details, results);
    AddPart(results, text->GetModuleName(), before, length());
  }
  auto append = [&](const TLexiconEntry& entry) {
    const int32_t before = length();
    bool ok = false;
    if (gTagParseOps.appendToolEntry != nullptr)
      gTagParseOps.appendToolEntry(entry.module, entry.start, entry.end, ok, results, details, false, before > 0, false,
                                   std::string());
    if (ok) AddPart(results, entry.tool, before, length());
  };
  TLexiconEntry entry;
  FindLexiconEntry(m, word, verse, alternate, referenceMode, keyNumbered, entry);
  if (entry.found) append(entry);
  TLexiconEntry last = entry;
  if (keyNumbered && !alternate && !referenceMode) {
    TLexiconEntry secondEntry;
    FindLexiconEntry(m, word, verse, true, false, true, secondEntry);
    if (secondEntry.found) {
      append(secondEntry);
      last = secondEntry;
    } else if (entry.found) {
      // The first lexicon stays the result, from its start.
      last.start = 0;
    }
  }
  if (!entry.found && !last.found) return false;
  if (results != nullptr) {
    SetDictionaryString(results, kDetailsModuleNameKey, last.tool);
    SetDictionaryLongInt(results, kDetailsAbsIndexKey, last.start);
  }
  return true;
}

void InstallExpandedDetailsOps() {
  gTagParseOps.showLexiconArticle = &ShowLexiconArticle;
  gTagParseOps.showKeyNumberDetails = &ShowKeyNumberDetails;
}
