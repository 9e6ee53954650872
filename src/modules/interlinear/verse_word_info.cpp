#include "modules/interlinear/verse_word_info.h"

#include <memory>

#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "modules/text/display_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"

namespace {

// Codes of one stream; 'main' when the stream is not there.
bool ReadStream(TVersion& text, int32_t verse, int32_t part, std::vector<int32_t>& out) {
  bool err = false;
  int32_t count = 0;
  TLongIntArray codes;
  text.fTextList->ReadEntryWords(verse, true, err, count, codes, part);
  out.clear();
  if (err) return false;
  for (int32_t i = 1; i <= count && i <= codes.Count(); ++i) out.push_back(codes.Get(i));
  return true;
}

}  // namespace

void InitWordInfoRec(TVerseWordInfo& info, bool create) {
  (void)create;
  info = TVerseWordInfo();
}

void FreeWordInfoRec(TVerseWordInfo& info) { info = TVerseWordInfo(); }

bool FillWordInfoRec(int32_t verse, TVersion* text, TVerseWordInfo& info) {
  InitWordInfoRec(info, true);
  if (text == nullptr || !text->fTextList || !text->fDisplayList) return false;
  info.text = text;
  info.textName = text->GetModuleName();
  info.gloss = text->fGloss.get();
  if (!ReadStream(*text, verse, 0, info.codes)) return false;
  info.wordCount = static_cast<int32_t>(info.codes.size());
  info.tagCodes = info.codes;
  if (text->fTagWords && !ReadStream(*text, verse, 1, info.tagCodes)) return false;
  info.lexicalCodes = info.codes;
  if (text->fLexicalForms && !ReadStream(*text, verse, 2, info.lexicalCodes)) return false;
  info.tagCount = static_cast<int32_t>(info.tagCodes.size());
  info.lexicalCount = static_cast<int32_t>(info.lexicalCodes.size());

  TDisplayList& display = *text->fDisplayList;
  bool err = false;
  TIntArray* rawEnds = nullptr;
  int32_t endCount = 0;
  display.ReadEntryBytes(rawEnds, display.EntryOf(verse), err, endCount);
  std::unique_ptr<TIntArray> ends(rawEnds);
  if (err || !ends) return false;
  for (int32_t i = 1; i <= ends->Count(); ++i) info.wordEnds.push_back(ends->Get(i));
  TCharArray chars;
  int32_t length = 0;
  display.ReadEntryText(verse, chars, err, length);
  if (err) return false;
  info.bytes = chars.GetStr(0, length);
  info.textLength = length;
  THelpStyleArray styles;
  int32_t runs = 0;
  display.ReadEntryStyles(styles, verse, err, false, runs);
  if (err) return false;
  for (int32_t r = 1; r <= runs; ++r) {
    THelpStyleRec run;
    styles.GetRecord(r, run);
    info.styles.push_back({run.startChar, static_cast<int16_t>(run.fontCode), static_cast<int16_t>(run.superScript)});
  }
  info.styleRunCount = runs;
  if (text->fTextWords) {
    int32_t at = 0;
    text->fTextWords->FindWord("c", at);
    info.letterC = at;
  }
  info.verse = verse;
  return true;
}

std::vector<std::string> WordInfoWords(const TVerseWordInfo& info, int32_t kind) {
  std::vector<std::string> words;
  if (info.text == nullptr) return words;
  const std::vector<int32_t>& stream = kind == 1 ? info.tagCodes : kind == 2 ? info.lexicalCodes : info.codes;
  TLongIntArray codes;
  for (int32_t code : stream) codes.Add(code);
  words.resize(stream.size());
  for (size_t i = 0; i < stream.size(); ++i)
    info.text->GetWordText(codes, kind, 0, static_cast<int32_t>(i) + 1, info.text->fLang == 3, words[i]);
  return words;
}
