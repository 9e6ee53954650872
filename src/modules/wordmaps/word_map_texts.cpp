// The group verse reader over the program's own text modules: the group
// text's verse (converted from the map's first text) with its display text,
// word ends and main-stream word codes.

#include <memory>

#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "modules/entry/module_entry.h"
#include "modules/text/display_list.h"
#include "modules/text/text_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/wordmaps/word_map.h"
#include "modules/wordmaps/word_map_list.h"

bool ReadGroupVerseOfTexts(const std::string& firstTextName, const std::string& groupTextName, int32_t verse,
                           TGroupVerse& out, int32_t& book) {
  TVersion* first = GetTextModule(firstTextName, 0);
  TVersion* group = first != nullptr ? GetTextModule(groupTextName, 0) : nullptr;
  if (first == nullptr || group == nullptr) return false;
  book = 0;
  if (first->fVsTable != nullptr) first->fVsTable->GetBookOfVerse(static_cast<int16_t>(verse), book);
  int32_t converted = verse;
  bool ok = false;
  TVersion::ConvertVerseBetweenTexts(first, group, converted, ok);
  TDisplayList* display = group->fDisplayList.get();
  if (!ok || display == nullptr || group->fTextList == nullptr) return false;

  bool err = false;
  TIntArray* ends = nullptr;
  int32_t endCount = 0;
  display->ReadEntryBytes(ends, display->EntryOf(converted), err, endCount);
  std::unique_ptr<TIntArray> ownEnds(ends);
  TCharArray buffer;
  int32_t length = 0;
  if (!err) display->ReadEntryText(converted, buffer, err, length);
  TLongIntArray codes;
  int32_t codeCount = 0;
  if (!err) group->fTextList->ReadEntryWords(converted, true, err, codeCount, codes, 0);
  if (err || ownEnds == nullptr) return false;

  out.text.clear();
  for (int32_t i = 0; i < length; ++i) out.text += static_cast<char>(buffer.GetByte(i));
  out.wordEnds.clear();
  for (int32_t i = 1; i <= ownEnds->Count(); ++i) out.wordEnds.push_back(ownEnds->Get(i));
  out.wordCodes.clear();
  for (int32_t i = 1; i <= codes.Count(); ++i) out.wordCodes.push_back(codes.Get(i));
  out.rules = WordCodeRulesOf(group);
  return true;
}
