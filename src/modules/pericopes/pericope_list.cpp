#include "modules/pericopes/pericope_list.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "foundation/char_array.h"
#include "foundation/string_arrays.h"
#include "foundation/string_edit.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "modules/pericopes/text_notes_tool.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "platform/services/alert_utils.h"

namespace {

std::mutex gTitlesFieldLock;
std::unique_ptr<TStrArray> gTitlesFieldNames;

// Blanks around a heading, with the legacy non-breaking space (202).
std::string TrimHeading(std::string text) {
  static const TCharSet blanks = MakeCharSet("\t\n\r \xCA");
  TrimSet(text, blanks);
  return text;
}

}  // namespace

const TStrArray& GetTitlesFieldNames() {
  std::lock_guard<std::mutex> lock(gTitlesFieldLock);
  // A list that was not there yet (no resources) is asked for again.
  if (!gTitlesFieldNames || gTitlesFieldNames->Count() == 0)
    gTitlesFieldNames.reset(GetListStringArray(kTitlesFieldNamesList));
  return *gTitlesFieldNames;
}

int32_t FindTitlesField(const THelpsVersion* tool) {
  if (tool == nullptr || !tool->fFields) return 0;
  const TStrArray& names = GetTitlesFieldNames();
  for (int32_t n = 1; n <= tool->GetNumFields(); ++n) {
    const THelpWdListInfo* field = tool->fFields->GetInfo(n);
    if (field != nullptr && field->wdGroupLanguage == 1 && !field->wdGroupIsScripture &&
        names.Contains(field->wdGroupName, true))
      return n;
  }
  return 0;
}

TPericopeList::TPericopeList(TVersion* text) : TProtoPericopeList(text), fText(text) { Load(); }

void TPericopeList::Fill() {
  if (fText == nullptr) return;
  int16_t bulletKind = 0;
  THelpsVersion* tool = GetTextNotesTool(fText, std::string(), false, bulletKind);
  const int32_t field = FindTitlesField(tool);
  if (field == 0) return;
  fName = tool->GetModuleName();
  fTitlesField = field;
  THelpsIndexList* index = tool->fFields->GetInfo(field)->wdGroupIndex;
  if (index == nullptr) return;
  bool err = false;
  const TLongIntArray* stored = index->GetAllPositions(err);
  if (err || stored == nullptr) return;
  // Positions are unsigned on file.
  std::vector<int64_t> positions;
  positions.reserve(static_cast<size_t>(stored->Count()));
  for (int32_t i = 1; i <= stored->Count(); ++i) positions.push_back(static_cast<uint32_t>(stored->Get(i)));
  std::sort(positions.begin(), positions.end());
  AddHeadings(tool, positions);
}

void TPericopeList::AddHeadings(THelpsVersion* tool, const std::vector<int64_t>& positions) {
  if (tool == nullptr || !tool->fDisplayList || !tool->fArticleStart) return;
  THelpsDisplayList& list = *tool->fDisplayList;
  const int64_t multiplier = std::max(tool->fPositionsPerArticle, 1);
  int64_t previous = 0;
  for (int64_t position : positions) {
    const int64_t paragraph = position / multiplier;
    // The last paragraph holds headings too.
    if (paragraph <= previous || paragraph > tool->fArticleCount) continue;
    previous = paragraph;
    const int32_t entry = tool->fArticleStart->Get(static_cast<int32_t>(paragraph));
    TCharArray chars;
    int32_t length = 0;
    bool err = false;
    list.ReadEntryText(int64_t{entry} - kRelativeEntryBase, chars, err, length);
    if (err) continue;
    int32_t firstVerse = 0, lastVerse = 0;
    if (!GetEntryVerse(tool, entry, firstVerse, lastVerse)) continue;
    std::string heading = TrimHeading(chars.GetStr(0, length));
    if (tool->IsUnicode() != fText->IsUnicode())
      heading = fText->IsUnicode() ? MacRomanToUTF8(heading) : AnsiToMacRoman(heading);
    TPericopeFormat format;
    GetHeadingStyle(tool, entry, format);
    AddPericope(heading, firstVerse, format, lastVerse);
  }
}

bool TPericopeList::GetEntryVerse(THelpsVersion* tool, int32_t entry, int32_t& firstVerse, int32_t& lastVerse) {
  firstVerse = lastVerse = 0;
  THyperArray* raw = nullptr;
  bool err = false;
  tool->fDisplayList->ReadEntryHypers(raw, int64_t{entry} - kRelativeEntryBase, err);
  std::unique_ptr<THyperArray> hypers(raw);
  if (err || !hypers) return false;
  const int32_t fieldCount = tool->GetNumFields();
  for (int32_t h = 1; h <= hypers->GetCount(); ++h) {
    const int32_t field = hypers->GetHyperType(h);
    if (field < 1 || field > fieldCount) continue;
    // Only the first link to a field counts.
    const THelpWdListInfo* info = tool->fFields->GetInfo(field);
    if (info == nullptr || !info->wdGroupIsScripture) return false;
    auto* scripture = dynamic_cast<TScriptureList*>(info->wdGroupList);
    int16_t book = 0, verse = 0;
    if (scripture == nullptr || !scripture->GetRecord(hypers->GetTypeIndex(h), book, verse)) return false;
    bool failed = true;
    int32_t index = 0;
    fText->VerseFromRefRecord(TRefListInfoRec(book, verse), index, failed);
    if (failed || index == 0) return false;
    firstVerse = index;
    lastVerse = index + hypers->GetNumRange(h);
    return true;
  }
  return false;
}

void TPericopeList::GetHeadingStyle(THelpsVersion* tool, int32_t entry, TPericopeFormat& format) {
  format = TPericopeFormat();
  THelpsDisplayList& list = *tool->fDisplayList;
  const int64_t ref = int64_t{entry} - kRelativeEntryBase;
  format.entryValue = list.GetEntryValue(ref);
  if (list.fStyleRunCount == 0) return;
  THelpStyleArray styles;
  bool err = false;
  int32_t count = 0;
  list.ReadEntryStyles(styles, ref, err, false, count);
  if (err || count < 1) return;
  THelpStyleRec run;
  styles.GetRecord(1, run);
  format.face = static_cast<uint8_t>(run.face);
  format.size = run.size;
  format.smallCaps = run.useSmallCaps;
  for (int32_t r = 1; r <= count; ++r) {
    styles.GetRecord(r, run);
    if (run.superScript > 0) {
      format.superscriptPos = run.startChar;
      break;
    }
  }
}

TProtoPericopeList* EnsurePericopeList(TVersion* text) {
  if (text == nullptr) return nullptr;
  if (!text->fPericopeList) text->fPericopeList = std::make_unique<TPericopeList>(text);
  return text->fPericopeList.get();
}
