#include "modules/text/words/verse_json.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include <nlohmann/json.hpp>

#include "foundation/char_array.h"
#include "foundation/record.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/utf8_chars.h"
#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "modules/text/display_list.h"
#include "modules/text/language_rules.h"
#include "modules/text/references/reference_texts.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/text/words/tag_text.h"
#include "text/conversion/legacy_convert.h"

namespace {

std::atomic<TToolModuleOpener> gToolModuleOpener{nullptr};

constexpr uint8_t kPilcrow = 0xA6;
constexpr uint8_t kVerseMarkGreekHebrew = 0xB9;
constexpr int32_t kFirstUnitOffset = 32767;
constexpr int32_t kLastWordCode = 32766;

bool IsJsonBlankByte(uint8_t ch) { return ch == 0 || ch == 9 || ch == 10 || ch == 12 || ch == 13 || ch == ' '; }

void AddWord(nlohmann::json& words, const std::string& wrd, const std::string& stl, const std::string& key = {},
             const std::string& tag = {}, const std::string& lex = {}, const std::string& lnk = {}) {
  nlohmann::json word = nlohmann::json::object();
  const std::pair<const char*, const std::string*> fields[] = {
      {"wrd", &wrd}, {"stl", &stl}, {"key", &key}, {"tag", &tag}, {"lex", &lex}, {"lnk", &lnk}};
  for (const auto& [name, value] : fields)
    if (!value->empty()) word[name] = *value;
  words.push_back(std::move(word));
}

// Word details read from a text's word lists.
class TVersionWordDetails : public TJsonWordDetails {
 public:
  TVersionWordDetails(TVersion& text, const std::string& ref, const TLongIntArray& tagCodes,
                      const TLongIntArray& lexCodes)
      : fText(text), fRef(ref), fTagCodes(tagCodes), fLexCodes(lexCodes) {}

  void GetDetails(int32_t j, std::string& key, std::string& tag, std::string& lex) override {
    key.clear();
    tag.clear();
    lex.clear();
    if (fText.fTagWords == nullptr) return;
    const int32_t code = UsableCode(fTagCodes, j);
    if (fText.fTagged) {
      if (code != 0) {
        fText.fTagWords->GetDisplayWord(code, tag);
        DescribeTextTag(tag, kTagStyleFullWords, fText.GetModuleName(), fText.fLang, fText.fLang == kLangHebrew);
        tag = MacRomanToUTF8(tag);
      }
      const int32_t lexCode = UsableCode(fLexCodes, j);
      if (fText.fLexicalForms != nullptr && lexCode != 0) fText.fLexicalForms->GetUnicodeWord(lexCode, lex);
      return;
    }
    if (code == 0) return;
    fText.fTagWords->GetUnicodeWord(code, key);
    int32_t i = 0;
    if (key.empty() || fText.fKeyLists[0] == nullptr || !fText.fKeyLists[0]->FindWord(key, i)) return;
    TWordList* greek = fText.fKeyLists[1].get();
    TWordList* hebrew = fText.fKeyLists[2].get();
    if (key[0] == 'H') {
      if (hebrew != nullptr && greek != nullptr) hebrew->GetUnicodeWord(i - greek->GetCount(), lex);
    } else if (greek != nullptr) {
      greek->GetUnicodeWord(i, lex);
    }
  }

  int32_t GetFootnoteLink(const std::string& word) override {
    if (!fNotesOpened) {
      // Once per request: the two footnote tools and the marker word.
      fNotesOpened = true;
      std::string first, third;
      GetModuleInfoStrings(&fText, first, fMarkerWord, third);
      TToolModuleOpener opener = gToolModuleOpener.load();
      if (opener != nullptr && !first.empty()) fNotes = opener(first);
      if (opener != nullptr && !third.empty()) fMarkerNotes = opener(third);
    }
    TObj* notes = (!fMarkerWord.empty() && word == fMarkerWord) ? fMarkerNotes : fNotes;
    if (notes == nullptr) return 0;
    const TActionResult result =
        notes->HandleActionResponse(knGetParaNumForVerseFootnote, {fRef, word});
    auto* wrapped = dynamic_cast<TWrapInt*>(reinterpret_cast<TObj*>(result));
    if (wrapped == nullptr) return 0;
    const int32_t para = wrapped->GetVal();
    delete wrapped;
    return para;
  }

 private:
  static int32_t UsableCode(const TLongIntArray& codes, int32_t j) {
    const int32_t code = j <= codes.Count() ? codes.Get(j) : 0;
    return code > 0 && code < kLastWordCode ? code : 0;
  }

  TVersion& fText;
  const std::string& fRef;
  bool fNotesOpened = false;
  std::string fMarkerWord;
  TObj* fNotes = nullptr;        // not owned: the module caches hold them
  TObj* fMarkerNotes = nullptr;
  const TLongIntArray& fTagCodes;
  const TLongIntArray& fLexCodes;
};

}  // namespace

int16_t FontCodeToLanguage(int32_t fontCode, int16_t textLanguage) {
  static constexpr int16_t kLanguages[] = {2, 3, 4, 5, 10, 6, 7, 8};
  return fontCode >= 1 && fontCode <= 8 ? kLanguages[fontCode - 1] : textLanguage;
}

void SetJsonToolModuleOpener(TToolModuleOpener opener) { gToolModuleOpener = opener; }

void BuildUnitWords(nlohmann::json& words, const std::string& ref, const std::string& chars,
                    const TIntArray& wordEnds, const THelpStyleArray& styles, int16_t language,
                    bool unicode, TJsonWordDetails& details) {
  const int32_t charCount = static_cast<int32_t>(chars.size());
  const int32_t count = wordEnds.Count();
  if (charCount == 0 || count == 0) return;
  const int32_t offset = charCount - wordEnds.Get(count);
  std::string styleCode;
  int16_t runLanguage = language;
  bool noteRun = false;
  int32_t run = 1;
  int32_t start = 0;
  for (int32_t j = 1; j <= count && start < charCount; ++j) {
    const int32_t end = std::clamp(wordEnds.Get(j) + offset, start, charCount);
    THelpStyleRec rec;
    if (run <= styles.GetCount()) styles.GetRecord(run, rec);  // answers the small-caps flag, not success
    if (run <= styles.GetCount() && rec.startChar <= start) {
      FormatStyleCode(rec, styleCode, 0);
      runLanguage = FontCodeToLanguage(rec.fontCode, language);
      noteRun = rec.superScript == 1 || rec.fontCode == 4;
      ++run;
    }
    const std::string bytes = chars.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    std::string text;
    // Word ends that split a character would make text no JSON reader takes.
    if (unicode) text = IsValidUTF8(bytes) ? bytes : RepairUTF8(bytes);
    else LegacyTextToUnicode(bytes, runLanguage, text);

    size_t lead = 0;
    while (lead < text.size() && IsJsonBlankByte(static_cast<uint8_t>(text[lead]))) ++lead;
    size_t trail = text.size();
    while (trail > lead && IsJsonBlankByte(static_cast<uint8_t>(text[trail - 1]))) --trail;
    if (lead > 0) AddWord(words, text.substr(0, lead), styleCode);
    if (trail > lead) {
      const std::string word = text.substr(lead, trail - lead);
      std::string key, tag, lex, lnk;
      details.GetDetails(j, key, tag, lex);
      if (noteRun) {
        const int32_t para = details.GetFootnoteLink(word);
        if (para > 0) lnk = std::to_string(para);
      }
      AddWord(words, word, styleCode, key, tag, lex, lnk);
    }
    if (trail < text.size() && trail >= lead) AddWord(words, text.substr(std::max(trail, lead)), styleCode);
    start = end;
  }
  nlohmann::json label = {{"wrd", ref + " "}, {"stl", "r"}};
  const uint8_t firstByte = static_cast<uint8_t>(chars[0]);
  const bool afterFirst = ((language == kLangGreek || language == kLangHebrew) && firstByte == kVerseMarkGreekHebrew) ||
                          firstByte == kPilcrow;
  if (afterFirst && !words.empty()) words.insert(words.begin() + 1, std::move(label));
  else words.insert(words.begin(), std::move(label));
}

nlohmann::json* CreateJsonRep(TVersion& text, int32_t first, int32_t count) {
  auto answer = std::make_unique<nlohmann::json>(nlohmann::json::array());
  TDisplayList* display = text.fDisplayList.get();
  const int32_t unitCount = display != nullptr ? display->fEntryCount : 0;
  if (first < 1 || count <= 0 || first > unitCount) return answer.release();
  const int32_t last = static_cast<int32_t>(std::min<int64_t>(int64_t{first} + count - 1, unitCount));
  for (int32_t n = first; n <= last; ++n) {
    const int32_t verse = n - kFirstUnitOffset;
    std::string ref;
    text.GetVerseRefText(static_cast<int16_t>(verse), ref);
    ref = MacRomanToUTF8(ref);

    bool err = false;
    TIntArray* ends = nullptr;
    int32_t endCount = 0;
    display->ReadEntryBytes(ends, display->EntryOf(verse), err, endCount);
    std::unique_ptr<TIntArray> ownEnds(ends);
    TCharArray buffer;
    int32_t length = 0;
    if (!err) display->ReadEntryText(verse, buffer, err, length);
    THelpStyleArray styles;
    int32_t styleCount = 0;
    if (!err) display->ReadEntryStyles(styles, verse, err, false, styleCount);
    std::string chars;
    for (int32_t i = 0; !err && i < length; ++i) chars += static_cast<char>(buffer.GetByte(i));
    const bool failed = err || chars.empty() || ownEnds == nullptr || ownEnds->Count() == 0;

    TLongIntArray tagCodes, lexCodes;
    if (!failed && text.fTextList != nullptr) {
      bool codesErr = false;
      int32_t codeCount = 0;
      if (text.fTagWords != nullptr) text.fTextList->ReadEntryWords(verse, true, codesErr, codeCount, tagCodes, 1);
      codeCount = 0;
      codesErr = false;
      if (text.fTagged && text.fLexicalForms != nullptr)
        text.fTextList->ReadEntryWords(verse, true, codesErr, codeCount, lexCodes, 2);
    }
    nlohmann::json words = nlohmann::json::array();
    if (!failed) {
      TVersionWordDetails details(text, ref, tagCodes, lexCodes);
      BuildUnitWords(words, ref, chars, *ownEnds, styles, text.fLang, text.fUnicode, details);
    }
    answer->push_back({{"ref", ref}, {"words", std::move(words)}});
  }
  return answer.release();
}

TActionResult VerseJsonActionResponse(TVersion& text, const TActionArgs& args) {
  if (args.size() != 2 || !std::holds_alternative<int32_t>(args[0]) || !std::holds_alternative<int32_t>(args[1]))
    return 0;
  return reinterpret_cast<TActionResult>(CreateJsonRep(text, std::get<int32_t>(args[0]), std::get<int32_t>(args[1])));
}
