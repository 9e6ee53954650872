// Building a verse alignment from the word map and the texts' verse words.

#include <atomic>
#include <memory>

#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "modules/text/display_list.h"
#include "modules/text/text_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "panes/alignment/alignment_data.h"
#include "panes/core/proto_pane.h"
#include "platform/drawing/render.h"
#include "settings/records/pane_display_rec.h"
#include "text/scripts/script_codes.h"

namespace {

std::atomic<TAlignmentHitsHook> gHitsHook{nullptr};

int32_t FindMapText(const TWordMap& map, const std::string& name) {
  const std::vector<std::string>& names = map.TextNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (TStrArray::EqualItems(names[i], name, kStrIgnoreCase)) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

}  // namespace

bool ReadAlignmentTextVerse(TVersion* text, int32_t verse, TAlignmentTextVerse& out) {
  if (text == nullptr) return false;
  TDisplayList* display = text->fDisplayList.get();
  if (display == nullptr || text->fTextList == nullptr) return false;
  bool err = false;
  TLongIntArray codes;
  int32_t codeCount = 0;
  text->fTextList->ReadEntryWords(verse, true, err, codeCount, codes, 0);
  if (err) return false;
  TIntArray* ends = nullptr;
  int32_t endCount = 0;
  display->ReadEntryBytes(ends, display->EntryOf(verse), err, endCount);
  std::unique_ptr<TIntArray> ownEnds(ends);
  TCharArray buffer;
  int32_t length = 0;
  if (!err) display->ReadEntryText(verse, buffer, err, length);
  if (err || ownEnds == nullptr) return false;
  out.chars.clear();
  for (int32_t i = 0; i < length; ++i) out.chars += static_cast<char>(buffer.GetByte(i));
  out.wordEnds.clear();
  for (int32_t i = 1; i <= ownEnds->Count(); ++i) out.wordEnds.push_back(ownEnds->Get(i));
  out.wordCodes.clear();
  for (int32_t i = 1; i <= codes.Count(); ++i) out.wordCodes.push_back(codes.Get(i));
  out.rules = WordCodeRulesOf(text);
  out.rightToLeft = IsRightToLeftScript(text->fLang);
  return true;
}

void SetAlignmentHitsHook(TAlignmentHitsHook hook) { gHitsHook = hook; }

void BuildAlignmentVerseFrom(TAlignmentVerseData* data, const TAlignmentTexts& texts) {
  if (data == nullptr) return;
  data->ResetColumns();
  TVersion* main = texts.mainText;
  data->fRightToLeft = main != nullptr && IsRightToLeftScript(main->fLang);
  TWordMap* map = data->fWordMap;
  if (main == nullptr || map == nullptr) return;
  int32_t book = 0;
  if (main->fVsTable != nullptr) main->fVsTable->GetBookOfVerse(static_cast<int16_t>(data->fVerse), book);
  for (size_t i = 0; i < texts.texts.size(); ++i) {
    TVersion* text = texts.texts[i];
    if (text == nullptr) continue;
    int32_t verse = data->fVerse;
    bool ok = false;
    TVersion::ConvertVerseBetweenTexts(main, text, verse, ok);
    const int32_t index = FindMapText(*map, text->GetModuleName());
    if (!ok || index == 0) continue;
    TAlignmentTextVerse part;
    part.textNumber = static_cast<int32_t>(i) + 1;
    // A map whose file does not open leaves the verse without columns.
    if (!map->ReadVerseElements(index, verse, book, texts.bookLabels, part.labels, part.columns)) return;
    if (part.columns.empty() || !ReadAlignmentTextVerse(text, verse, part)) continue;
    TAlignmentHitsHook hits = gHitsHook;
    if (hits != nullptr && !hits(data->fPane, text, verse, part.hits)) part.hits.clear();
    if (!data->AddTextElements(part)) {
      WriteDebugLog("alignment: word map " + map->fName2 + " gives " + text->GetModuleName() +
                   " a column beyond the verse; its words are left out");
    }
  }
  data->RemoveMissingColumns();
  data->JoinSplitWords();
}

void BuildAlignmentVerse(TAlignmentVerseData* data) {
  if (data == nullptr) return;
  TAlignmentTexts texts;
  if (!GetAlignmentPaneTexts(data->fPane, texts)) {
    data->ResetColumns();
    return;
  }
  BuildAlignmentVerseFrom(data, texts);
}

void LayoutAlignmentVerse(TAlignmentVerseData* data, const Rect& bounds, TRender* render) {
  if (data == nullptr || render == nullptr || data->fPane == nullptr || data->fPane->GetDisplayRec() == nullptr)
    return;
  render->BeginDrawing();
  render->SaveState();
  TRenderAlignmentMeasure measure(render);
  data->Layout(bounds.right - bounds.left, *data->fPane->GetDisplayRec(), measure);
  render->RestoreState();
  render->EndDrawing();
}
