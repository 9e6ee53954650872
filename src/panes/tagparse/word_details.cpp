#include "panes/tagparse/word_details.h"

#include <algorithm>

#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "modules/text/display_list.h"
#include "modules/text/text_list.h"
#include "modules/text/word_list.h"
#include "platform/text/string_lists.h"
#include "modules/entry/module_entry.h"
#include "modules/text/companion_modules.h"
#include "modules/text/version.h"
#include "modules/text/words/syntax_word_info.h"
#include "modules/text/words/tag_text.h"
#include "modules/text/words/word_forms.h"
#include "modules/wordmaps/lemma_lookup.h"
#include "modules/wordmaps/module_tag_tables.h"
#include "modules/wordmaps/word_text.h"
#include "panes/lookup/interlinear_setup.h"
#include "panes/tagparse/key_numbers.h"
#include "panes/tagparse/syntax_labels.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "panes/tagparse/verse_cache.h"
#include "platform/data/dictionary.h"
#include "platform/fonts/script_fonts.h"
#include "settings/appearance/appearance_settings_file.h"

namespace {

constexpr uint8_t kBold = 1;

bool IsRightToLeftWord(int16_t language) {
  return language == 3 || language == 8 || language == 6 || language == 7;
}

bool IsHebrewLanguage(int16_t language) { return language == 3 || language == 8; }

// Reads the forms of the further parts of a word of several parts, from the
// code after position on (kind 1 tags, 2 lexical forms).
void CollectFurtherParts(const TVersion& text, const TLongIntArray& codes, int32_t count, int32_t position,
                         int32_t kind, int16_t tagStyle, bool hebrewTags, std::vector<std::string>& forms) {
  forms.assign(1, std::string());
  const bool hebrew = IsHebrewLanguage(text.fLang);
  int32_t i = position + 1;
  while (i <= count) {
    std::string form;
    if (text.IsEndWordAt(codes, i)) {
      if (i + 1 > count) break;
      text.GetWordText(codes, kind, tagStyle, i + 1, hebrewTags, form);
      forms.push_back(form);
      i += 2;
      continue;
    }
    if (!hebrew) {
      text.GetWordText(codes, kind, tagStyle, i, hebrewTags, form);
      forms.push_back(form);
    }
    break;
  }
}

// The script code of the style run that covers a Hebrew word, 0 when none.
int16_t StyleScriptOfWord(const TTagParseManager& m, int32_t word, int16_t language) {
  if (!IsHebrewLanguage(language) || m.fStyleCount <= 0 || word < 1) return 0;
  int32_t position = word > 1 && word - 1 <= m.fDisplayCount ? m.fDisplayIndex->Get(word - 1) : 0;
  if (language == 3 || language == 4 || language == 8) --position;
  int16_t code = 0;
  for (int32_t r = 1; r <= m.fStyleCount; ++r) {
    if (m.fVerseStyles->GetField(r, 1) > std::max(position, 0)) break;
    code = static_cast<int16_t>(m.fVerseStyles->GetField(r, 2));
  }
  return code >= 1 && code <= 8 ? code : 0;
}

void AppendText(TSingleVerse* details, const std::string& text, const std::string& font, bool rev, uint8_t face,
                int16_t size) {
  if (details != nullptr && !text.empty()) details->AppendStyledString(text, font, false, rev, face, size);
}

}  // namespace

bool LoadSourceVerse(TTagParseManager& m, TVersion& source, bool withSyntax) {
  TVersion* cached = m.CachedText();
  if (cached == nullptr || !source.fTextList || !source.fDisplayList) return false;
  int32_t verse = m.fAbsVerse;
  bool ok = false;
  TVersion::ConvertVerseBetweenTexts(cached, &source, verse, ok);
  if (!ok || verse == 0) return false;
  if (!m.fSourceLemmaCodes) m.fSourceLemmaCodes = std::make_unique<TLongIntArray>();
  if (!m.fSourceTagCodes) m.fSourceTagCodes = std::make_unique<TLongIntArray>();
  if (!m.fSourceDisplayBytes) m.fSourceDisplayBytes = std::make_unique<TIntArray>();
  if (!m.fSourceChars) m.fSourceChars = std::make_unique<TCharArray>();
  if (!m.fSourceStyles) m.fSourceStyles = std::make_unique<THelpStyleArray>();
  if (!m.fSourceSyntax) m.fSourceSyntax = std::make_unique<TSyntaxArray>();
  m.fSourceWordCount = m.fSourceDisplayCount = m.fSourceCharCount = m.fSourceStyleCount = 0;
  m.fSourceHasSyntax = false;
  m.fSourceSyntaxCount = 0;
  m.fSourceSyntax->Clear();
  bool err = false;
  int32_t count = 0, tagCount = 0;
  source.fTextList->ReadEntryWords(verse, true, err, tagCount, *m.fSourceTagCodes, 1);
  if (err) return false;
  m.fSourceWordCount = std::min(tagCount, m.fSourceTagCodes->Count());
  // A key-numbered source may have no lexical part; its codes then read as 0.
  bool lexicalErr = false;
  source.fTextList->ReadEntryWords(verse, true, lexicalErr, count, *m.fSourceLemmaCodes, 2);
  if (lexicalErr) m.fSourceLemmaCodes->Clear();
  TDisplayList& display = *source.fDisplayList;
  TIntArray* positions = m.fSourceDisplayBytes.release();
  int32_t displayCount = 0;
  display.ReadEntryBytes(positions, display.EntryOf(verse), err, displayCount);
  m.fSourceDisplayBytes.reset(positions != nullptr ? positions : new TIntArray());
  if (err) return false;
  m.fSourceDisplayCount = std::min(displayCount, m.fSourceDisplayBytes->Count());
  int32_t length = 0;
  m.fSourceChars->SetSize(0);
  display.ReadEntryText(verse, *m.fSourceChars, err, length);
  if (err) return false;
  m.fSourceCharCount = std::min(length, m.fSourceChars->GetSize());
  int32_t styles = 0;
  display.ReadEntryStyles(*m.fSourceStyles, verse, err, false, styles);
  if (err) return false;
  m.fSourceStyleCount = std::min(styles, m.fSourceStyles->GetCount());
  if (withSyntax && source.HasSyntaxModules()) {
    bool syntaxOk = false;
    int32_t verses = 1;
    LoadSyntaxWords(source, source.fLang == 3 ? 1 : 0, verse, syntaxOk, true, *m.fSourceSyntax, verses);
    m.fSourceHasSyntax = syntaxOk && m.fSourceSyntax->Count() > 0;
    m.fSourceSyntaxCount = m.fSourceHasSyntax ? m.fSourceSyntax->Count() : 0;
  }
  return true;
}

namespace {

// The key number, English words and special-key label of the key
// interlinear source for word n of the cached verse.
void AppendKeySourceBlock(TTagParseManager& m, int32_t word, const std::string& lexical, TSingleVerse* details,
                          int16_t smallSize) {
  std::string name = GetStrSetting(kSettingKeyInterlinearSource);
  if (name.empty()) GetDefaultInterlinearSource(kInterlinearKeySource, name);
  if (name.empty()) return;
  const TSortedStringArray* installed = GetModuleNameList(1);
  if (installed == nullptr || !installed->Contains(name)) return;
  TVersion* source = GetTextModule(name, 0);
  TVersion* cached = m.CachedText();
  if (source == nullptr || cached == nullptr || !LoadSourceVerse(m, *source, false)) return;

  int32_t extraParts = 0, sameForm = 0, sameCode = 0;
  std::string form;
  CountLexicalFormOccurrence(word, m.fWordCount, *cached, extraParts, sameForm, sameCode, form, true,
                             *m.fLemmaCodes);
  TKeyWordQuery query;
  query.module = source;
  query.codes = m.fSourceTagCodes.get();
  query.wordCount = m.fSourceWordCount;
  query.keyNumbered = source->fKeyNumbers;
  query.hebrew = IsHebrewLanguage(cached->fLang);
  query.occurrence = std::max(sameForm, 1);
  query.typed = form.empty() ? lexical : form;
  if (source->fKeyNumbers && source->fKeyLists[1]) {
    query.second.list = source->fKeyLists[1].get();
    query.second.codes = m.fSourceLemmaCodes.get();
    query.second.displayIndex = m.fSourceDisplayBytes.get();
  }
  TKeyWordHits found;
  FindKeyWordsInVerse(query, found);
  std::vector<int32_t> shown = found.outline.empty() ? found.hits : found.outline;
  std::erase_if(shown, [&](int32_t n) { return n < 1 || n > m.fSourceWordCount; });
  if (shown.empty()) return;
  std::vector<int32_t> exact = found.hits;
  std::erase_if(exact, [&](int32_t n) { return n < 1 || n > m.fSourceWordCount; });
  int32_t n = exact.empty() ? shown.front() : exact.front();

  AppendText(details, " \r\r", kDetailsSystemFont, false, 0, smallSize);
  int32_t step = 0, reduced = 0;
  GetStepForFontSize(smallSize, step);
  GetFontSizeForStep(std::max(step - 2, 1), reduced);
  AppendText(details, "[" + name + "]  ", kDetailsSystemFont, false, kBold, static_cast<int16_t>(reduced));
  if (UsesGKKeyNumbers(name)) AppendText(details, "GK ", kDetailsSystemFont, false, kBold, static_cast<int16_t>(reduced));
  {
    int32_t position = n, code = 0;
    bool continued = false;
    std::string key;
    ReadWordKeyNumbers(position, *source, *m.fSourceTagCodes, false, continued, key, code);
    AppendText(details, key + "  ", kDetailsSystemFont, false, kBold, smallSize);
  }
  int16_t fontSize = 0;
  std::string font;
  bool rtl = false;
  GetLanguageFontAndSize(source->fLang, smallSize, false, fontSize, font, rtl);
  const TVerseWordData data = SourceVerseWords(m, source);
  for (size_t i = 0; i < shown.size(); ++i) {
    std::string text;
    ExtractVerseWordText(data, shown[i], text);
    const bool bold = shown.size() == 1 || std::find(exact.begin(), exact.end(), shown[i]) != exact.end();
    AppendText(details, text + (i + 1 == shown.size() ? "  " : " "), font, rtl, bold ? kBold : 0, smallSize);
  }
  // A special key after an end code labels the word that follows.
  if (n > 1 && n < m.fSourceWordCount - 1) {
    bool isEnd = false, isSpecial = false;
    TWordList* tags = source->WordListOfKind(1);
    source->ClassifyWordCode(tags != nullptr ? tags->GetCount() : 0, m.fSourceTagCodes->Get(n - 1), isEnd,
                             isSpecial);
    if (isEnd) {
      int32_t position = n + 1, code = 0;
      bool continued = false;
      std::string key;
      ReadWordKeyNumbers(position, *source, *m.fSourceTagCodes, false, continued, key, code);
      const int32_t special = FindSpecialKeyIndex(key);
      if (special > 0) AppendText(details, SpecialKeyLabel(special), kDetailsSystemFont, false, 0, smallSize);
    }
  }
}

}  // namespace

int32_t FindSpecialKeyIndex(const std::string& key) {
  if (key.empty()) return 0;
  for (int16_t i = 1; i < 100; ++i) {
    std::string code;
    GetListStringMac(kSpecialKeyCodesList, i, code);
    if (code.empty()) return 0;
    if (EqualStrLoose(code, key)) return i;
  }
  return 0;
}

std::string SpecialKeyLabel(int32_t index) {
  std::string label;
  if (index <= 0) return label;
  GetLocalizedListStringMac(kStringsGeneral, kSpecialKeyLabelsList, static_cast<int16_t>(index == 1 ? 5 : index),
                            label);
  return label;
}

std::string LanguageFontName(int16_t language) {
  switch (language) {
    case 2: case 10: return "Corvessa";
    case 3: return "Tamberin";
    case 4: return "Olvanis";
    case 6: return "Qubrith";
    case 7: return "Fennari";
    case 8: return "Tobrenn";
    default: return kDetailsSystemFont;
  }
}

std::string ScriptCodeFontName(int16_t code) {
  static const char* const kFonts[] = {"Corvessa", "Tamberin", "Olvanis", "Scrivel",
                                       "Orthane",  "Qubrith",  "Fennari", "Tobrenn"};
  return code >= 1 && code <= 8 ? kFonts[code - 1] : std::string();
}

std::string UnicodeScriptFontName(int16_t script) {
  std::string greek, hebrew, syriac, arabic, uncial;
  TAppearanceSettingsFile appearance;
  appearance.GetUnicodeScriptFonts(greek, hebrew, syriac, arabic, uncial);
  switch (script) {
    case 3: return hebrew;
    case 6: return syriac;
    case 7: return arabic;
    case 10: return uncial;
    default: return greek;
  }
}

void GetDetailSizes(bool greek, int16_t& textSize, int16_t& smallSize, int16_t& wordSize) {
  const auto step = static_cast<int16_t>(GetIntSetting(kSettingInstantFontSize));
  textSize = 12;
  smallSize = 10;
  wordSize = 14;
  if (gTagParseOps.getTextPointSizes != nullptr)
    gTagParseOps.getTextPointSizes(step, greek, textSize, smallSize, wordSize);
  else
    GetTextPointSizes(step, greek, textSize, smallSize, wordSize);
}

void ExtractVerseWordText(const TVerseWordData& data, int32_t word, std::string& text) {
  text.clear();
  if (data.text == nullptr || data.chars == nullptr || data.displayBytes == nullptr || word < 1 ||
      word > data.displayCount)
    return;
  const int32_t length = std::clamp(data.charCount, 0, data.chars->GetSize());
  std::string bytes(length, '\0');
  for (int32_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(data.chars->GetByte(i));
  std::vector<int32_t> ends;
  const int32_t endCount = std::min(data.displayCount, data.displayBytes->Count());
  ends.reserve(endCount);
  for (int32_t i = 1; i <= endCount; ++i) ends.push_back(data.displayBytes->Get(i));
  std::vector<int32_t> codes;
  if (data.codes != nullptr)
    for (int32_t i = 1; i <= data.codes->Count(); ++i) codes.push_back(data.codes->Get(i));
  std::vector<TWordStyleRun> runs;
  if (data.styles != nullptr)
    for (int32_t r = 1; r <= std::min(data.styleCount, data.styles->GetCount()); ++r)
      runs.push_back(TWordStyleRun{data.styles->GetField(r, 1), static_cast<int16_t>(data.styles->GetField(r, 2)),
                                   static_cast<int16_t>(data.styles->GetField(r, 4))});
  TWordTextSource source;
  source.bytes = &bytes;
  source.verseLength = length;
  source.wordEnds = &ends;
  source.wordCodes = data.codes != nullptr ? &codes : nullptr;
  source.rules = WordCodeRulesOf(data.text);
  source.keyNumbered = data.text->fKeyNumbers;
  source.script = data.text->fLang;
  source.utf8 = data.text->IsUnicode();
  source.joined = false;
  source.styles = runs.empty() ? nullptr : &runs;
  source.runCount = static_cast<int32_t>(runs.size());
  bool trimmed = false;
  ExtractWordText(source, word, text, trimmed);
}

TVerseWordData CachedVerseWords(const TTagParseManager& m) {
  TVerseWordData data;
  data.text = m.CachedText();
  data.chars = m.fVerseChars.get();
  data.charCount = m.fCharCount;
  data.displayBytes = m.fDisplayIndex.get();
  data.displayCount = m.fDisplayCount;
  data.codes = m.fTagCodes.get();
  data.styles = m.fVerseStyles.get();
  data.styleCount = m.fStyleCount;
  return data;
}

TVerseWordData SourceVerseWords(const TTagParseManager& m, const TVersion* source) {
  TVerseWordData data;
  data.text = source;
  data.chars = m.fSourceChars.get();
  data.charCount = m.fSourceCharCount;
  data.displayBytes = m.fSourceDisplayBytes.get();
  data.displayCount = m.fSourceDisplayCount;
  data.codes = m.fSourceTagCodes.get();
  data.styles = m.fSourceStyles.get();
  data.styleCount = m.fSourceStyleCount;
  return data;
}

void ExtractCachedWordText(TTagParseManager& manager, int32_t word, std::string& text) {
  ExtractVerseWordText(CachedVerseWords(manager), word, text);
}

bool ShowTaggedWordDetails(TTagParseManager& m, int32_t word, TSingleVerse* details, TDictionary* results) {
  if (results != nullptr) SetDictionaryLongInt(results, kDetailsTypeKey, kDetailsTaggedWord);
  TVersion* text = m.CachedText();
  // A word number past the codes read (a damaged verse) shows nothing.
  if (text == nullptr || word < 1 || word > m.fWordCount || word > m.fLemmaCodes->Count() ||
      word > m.fTagCodes->Count())
    return true;
  const int16_t language = text->fLang;
  const int16_t script = text->fEffectiveLanguage == 10 ? 10 : language;
  const bool rtl = IsRightToLeftWord(language);
  const bool showInflect = GetBoolSetting(kSettingShowInstantInflect);
  const bool showLemma = GetBoolSetting(kSettingShowInstantLemma);
  const bool showParse = GetBoolSetting(kSettingShowInstantParse);
  const bool fullWords = GetBoolSetting(kSettingShowInstantFullWords);
  const bool showTranslit = GetBoolSetting(kSettingShowInstantTransliterate);
  const bool showGloss = GetBoolSetting(kSettingShowInstantGloss);
  const int16_t tagStyle = fullWords ? kTagStyleFullWords : kTagStyleAbbreviated;

  TWordDetailParts parts;
  int32_t n = word;
  if (showInflect || showTranslit) {
    ExtractCachedWordText(m, n, parts.inflected);
    parts.styleScript = StyleScriptOfWord(m, n, language);
    if (showTranslit && language != 1 && language != 4) {
      parts.transliteration = parts.inflected;
      TransliterateWord(parts.transliteration, script == 10 ? 2 : script, false, false);
      parts.transliteration += "  ";
      if (rtl) parts.inflected = " " + parts.inflected;
    } else if (!showTranslit && rtl) {
      parts.transliteration = language == 7 ? "   " : " ";
    }
    if (!showInflect) parts.inflected.clear();
  }

  const TLongIntArray& lemmas = *m.fLemmaCodes;
  const TLongIntArray& tags = *m.fTagCodes;
  const int32_t count = std::min(lemmas.Count(), m.fWordCount);
  bool multiPart = false;
  bool hasDetails = false;
  if (showLemma || showGloss || showTranslit) {
    if (text->IsEndWordAt(lemmas, n) && n < count) {
      ++n;
      multiPart = true;
    }
    text->GetWordText(lemmas, 2, 0, n, rtl, parts.lexical);
    if (multiPart) {
      CollectFurtherParts(*text, lemmas, count, n, 2, 0, rtl, parts.lexicalForms);
      parts.hasLists = true;
    }
    if (showTranslit && language != 1 && language != 4) {
      parts.lexicalTransliteration = parts.lexical;
      TransliterateWord(parts.lexicalTransliteration, script == 10 ? 2 : script, false, false);
      parts.lexicalTransliteration += "  ";
    }
    hasDetails = !parts.lexical.empty();
  }
  std::string lexicalForGloss = parts.lexical;
  if (showTranslit && !showLemma) {
    parts.lexical.clear();
    parts.lexicalForms.clear();
  }

  if (showParse || !hasDetails) {
    text->GetWordText(tags, 1, tagStyle, n, rtl, parts.parsing);
    if (!parts.parsing.empty()) hasDetails = true;
    if (multiPart) {
      CollectFurtherParts(*text, tags, std::min(tags.Count(), m.fWordCount), n, 1, tagStyle, rtl, parts.parsings);
      parts.hasLists = true;
      for (size_t i = 1; i < parts.parsings.size(); ++i) parts.parsings[i] += "  ";
    }
    if (!parts.parsing.empty()) parts.parsing += "  ";
  }

  if (showGloss && hasDetails && GetSyntaxDatabaseKind(text, std::string(), false) != kSyntaxDatabaseThirdHebrew) {
    std::string tag;
    text->GetWordText(tags, 1, kTagStyleRaw, n, rtl, tag);
    GetGloss(text->fGloss.get(), lexicalForGloss, tag, false, text->fCorpus == 6 || text->fCorpus == 7,
             text->IsUnicode(), false, text, language, parts.gloss);
  }

  if (m.fHasSyntax && !GetBoolSetting(kSettingSuppressInstantSyntax) && n > 0 && n <= m.fSyntaxCount)
    GetWordSyntaxText(n, GetSyntaxDatabaseKind(text, std::string(), false), *m.fVerseSyntax, parts.syntax, true,
                      false);

  if (hasDetails) AppendWordDetailLines(m, word, script, false, results, details, parts);

  if (!multiPart && word > 0 && word < m.fDisplayCount && word + 1 <= m.fWordCount &&
      m.fDisplayIndex->Get(word) == m.fDisplayIndex->Get(word + 1) && !text->IsSpecialWordAt(*m.fWordCodes, word + 1)) {
    AppendParagraphBreak(details, script == 2 || script == 10);
    ShowTaggedWordDetails(m, word + 1, details, results);
  }
  return true;
}

void AppendParagraphBreak(TSingleVerse* details, bool greek) {
  int16_t textSize = 0, smallSize = 0, wordSize = 0;
  GetDetailSizes(greek, textSize, smallSize, wordSize);
  AppendText(details, "\r\r", kDetailsSystemFont, false, 0, smallSize);
}

void AppendWordDetailLines(TTagParseManager& m, int32_t word, int16_t script, bool unicode, TDictionary*,
                           TSingleVerse* details, const TWordDetailParts& parts) {
  if (details == nullptr) return;
  int16_t textSize = 0, smallSize = 0, wordSize = 0;
  GetDetailSizes(script == 2 || script == 10, textSize, smallSize, wordSize);
  if (script == 1 || script == 4) wordSize = smallSize;
  std::string wordFont, inflectedFont;
  if (unicode || !m.fFontOverride.empty()) {
    wordFont = inflectedFont = UnicodeScriptFontName(script);
    details->fHasUTF8Chars = true;
  } else {
    wordFont = inflectedFont = script == 10 ? "Orthane" : LanguageFontName(script);
    if (parts.styleScript >= 1 && parts.styleScript <= 8) inflectedFont = ScriptCodeFontName(parts.styleScript);
  }
  const bool rev = script == 3 || script == 6 || script == 7 || script == 8;
  const uint8_t wordFace = script == 6 || script == 7 || script == 8 || script == 10 ? 0 : kBold;
  const bool showInflect = GetBoolSetting(kSettingShowInstantInflect);
  const bool showLemma = GetBoolSetting(kSettingShowInstantLemma);
  const bool showParse = GetBoolSetting(kSettingShowInstantParse);
  const size_t lines =
      parts.hasLists ? std::min(parts.parsings.size(), parts.lexicalForms.size()) : 1;
  for (size_t i = 0; i < std::max<size_t>(lines, 1); ++i) {
    if (i > 0) AppendText(details, "\r", kDetailsSystemFont, false, 0, smallSize);
    if (showInflect) {
      AppendText(details, parts.inflected, inflectedFont, rev, wordFace, wordSize);
      AppendText(details, " ", kDetailsSystemFont, false, 0, smallSize);
    }
    AppendText(details, parts.transliteration, kTransliterationFont, false, 0, textSize);
    if (showLemma) {
      AppendText(details, i == 0 ? parts.lexical : parts.lexicalForms[i], wordFont, rev, 0, wordSize);
      AppendText(details, " ", kDetailsSystemFont, false, 0, smallSize);
    }
    if (i == 0) AppendText(details, parts.lexicalTransliteration, kTransliterationFont, false, 0, textSize);
    const std::string& parsing = i == 0 ? parts.parsing : parts.parsings[i];
    if (showParse) {
      const size_t blank = parsing.find(' ');
      AppendText(details, parsing.substr(0, blank), kDetailsSystemFont, false, kBold, smallSize);
      if (blank != std::string::npos)
        AppendText(details, parsing.substr(blank), kDetailsSystemFont, false, 0, smallSize);
    }
  }
  if (GetBoolSetting(kSettingShowInstantGloss) && !parts.gloss.empty()) {
    details->AppendStyledStringMarked(UStrToAnsi(parts.gloss), kDetailsSystemFont, true, false, false, kBold,
                                      smallSize);
  }
  AppendText(details, parts.syntax, kDetailsSystemFont, false, 0, smallSize);
  if (word > 0 && !parts.lexical.empty() && !GetBoolSetting(kSettingSuppressInstantKeyInfo))
    AppendKeySourceBlock(m, word, parts.lexical, details, smallSize);
}

void InstallWordDetailsOps() {
  gTagParseOps.showTaggedWordDetails = &ShowTaggedWordDetails;
  gTagParseOps.extractWordText = &ExtractCachedWordText;
}
