#include "modules/tools/article_paragraphs.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "framework/services/module_titles.h"
#include "modules/text/library_registration.h"
#include "modules/text/module_blocks.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

namespace {

constexpr int32_t kMarkerScript = 4;

std::vector<int64_t> HelpsRefItems(const THelpsRefList& list) {
  std::vector<int64_t> values;
  for (int32_t n = 1; n <= list.fCount; ++n) values.push_back(list.Item(n));
  return values;
}

void Extent(THelpsDisplayList* list, int32_t n, int32_t count, int64_t startPos, int32_t total, int64_t dataPos,
            int32_t& length, bool& err, int64_t& position) {
  length = 0;
  position = 0;
  if (list == nullptr || n < 1 || n > count || err) return;
  TFile* file = list->GetModuleFile();
  const int32_t start = ReadModuleInt32At(file, startPos + int64_t{n - 1} * 4, err);
  const int32_t next = n < count ? ReadModuleInt32At(file, startPos + int64_t{n} * 4, err) : total;
  if (err) return;
  // Offsets come from the file: the picture must lie inside its block.
  if (start < 0 || next < start || next > total) {
    err = true;
    return;
  }
  length = next - start;
  position = dataPos + start;
}

bool RaisedOrMarker(const THelpStyleRec& run) { return run.superScript > 0 || run.fontCode == kMarkerScript; }

}  // namespace

void RestrictRefListToArticles(THelpsRefList& list, const THelpsRefList& other) {
  if (list.fEntireModule) {
    list.Assign(other);
    return;
  }
  if (other.fEntireModule) return;
  const int64_t m = list.Multiplier();
  const std::vector<int64_t> mine = HelpsRefItems(list);
  const std::vector<int64_t> theirs = HelpsRefItems(other);
  std::vector<int64_t> kept;
  size_t j = 0;
  int64_t lastArticle = -1;
  for (int64_t ref : mine) {
    const int64_t article = ref / m;
    if (article == lastArticle) continue;
    lastArticle = article;
    while (j < theirs.size() && theirs[j] / m < article) ++j;
    for (size_t k = j; k < theirs.size() && theirs[k] / m == article; ++k) kept.push_back(theirs[k]);
  }
  list.SetItems(kept);
}

void GetArticleParagraphRange(const THelpsVersion* tool, int32_t article, int32_t& first, int32_t& last) {
  first = last = 1;
  if (tool == nullptr || !tool->fArticleStart || article < 1 || article > tool->fArticleCount) return;
  first = tool->fArticleStart->Get(article);
  if (article < tool->fArticleCount) {
    last = tool->fArticleStart->Get(article + 1) - 1;
  } else {
    last = tool->fDisplayList ? tool->fDisplayList->fEntryCount : first;
  }
}

void GetPictureExtent(THelpsDisplayList* list, int32_t n, int32_t& length, bool& err, int64_t& position) {
  if (list == nullptr) return;
  Extent(list, n, list->fPictureCount, list->fPictureStartPos, list->fPictureDataTotal, list->fPictureDataPos,
         length, err, position);
}

void GetSecondPictureExtent(THelpsDisplayList* list, int32_t n, int32_t& length, bool& err, int64_t& position) {
  if (list == nullptr) return;
  n = std::min(n, list->fPictureCount);
  Extent(list, n, list->fPictureCount, list->fSecondPictureStartPos, list->fSecondPictureDataTotal,
         list->fSecondPictureDataPos, length, err, position);
}

bool FootnoteMarkerMatches(const std::string& marker, THelpsVersion* tool, int32_t entry, bool flag) {
  if (tool == nullptr || !tool->fDisplayList) return false;
  THelpsDisplayList& list = *tool->fDisplayList;
  if (list.fStyleRunCount == 0) return false;
  TCharArray chars;
  THelpStyleArray styles;
  bool err = false;
  int32_t length = 0, runCount = 0;
  const int64_t ref = entry - kRelativeEntryBase;
  list.ReadEntryText(ref, chars, err, length);
  if (!err) list.ReadEntryStyles(styles, ref, err, flag, runCount);
  if (err) return false;
  const int32_t runs = styles.GetCount();
  int32_t found = 0;
  for (int32_t r = 1; r <= runs && found == 0; ++r) {
    THelpStyleRec run, next;
    styles.GetRecord(r, run);
    if (!RaisedOrMarker(run)) continue;
    // GetRecord answers the small-caps flag, not whether there is a record.
    const bool hasNext = r < runs;
    if (hasNext) styles.GetRecord(r + 1, next);
    if (hasNext && next.superScript > 0 && next.fontCode == kMarkerScript) continue;
    found = r;
  }
  if (found == 0) return false;
  int32_t from = found;
  while (from > 1) {
    THelpStyleRec before;
    styles.GetRecord(from - 1, before);
    if (!RaisedOrMarker(before)) break;
    --from;
  }
  THelpStyleRec startRun;
  styles.GetRecord(from, startRun);
  int32_t end = chars.GetSize();
  if (found < runs) {
    THelpStyleRec after;
    styles.GetRecord(found + 1, after);
    end = after.startChar;
  }
  std::string text;
  for (int32_t i = std::max(startRun.startChar, 0); i < std::min(end, chars.GetSize()); ++i) {
    const char c = static_cast<char>(chars.GetByte(i));
    if (c != ' ' && c != '\t') text.push_back(c);
  }
  return text == marker;
}

bool EntryStartsWithNumberTab(const std::string& number, const std::string& characters) {
  size_t digits = 0;
  while (digits < characters.size() && characters[digits] >= '0' && characters[digits] <= '9') ++digits;
  if (characters.compare(0, digits, number) != 0 || digits != number.size()) return false;
  return digits + 1 < characters.size() && characters[digits] == '.' && characters[digits + 1] == '\t';
}

bool IsRangeHyperKind(int32_t kind) {
  const int32_t a = std::abs(kind);
  return a >= 2000 && a <= 2020;
}

bool IsParagraphHyperKind(int32_t kind) { return kind <= 0 && kind >= -997 && !IsRangeHyperKind(kind); }

int32_t ToolRunPointSize(int32_t baseSize, int32_t runSize) {
  auto size = static_cast<int32_t>(std::lround(static_cast<double>(baseSize) * runSize / 12.0));
  switch (size) {
    case 8: return 9;
    case 13: return 12;
    case 15: return 14;
    case 17: return 16;
    case 19: return 18;
    case 20:
    case 22: return 21;
    case 23: return 24;
    default: return size;
  }
}

int16_t GetInstalledTextCorpus(const std::string& moduleName) {
  TModuleKindListsHook hook = gModuleKindListsHook.load();
  TModuleKindLists lists;
  if (hook == nullptr || !hook(kModuleTypeText, lists) || lists.names == nullptr) return -2;
  int32_t index = 0;
  FindModuleIndex(lists.names, moduleName, false, index);
  if (index == 0) return -2;
  TFolderRec* entry = lists.library != nullptr ? lists.library->GetFolderRec(index) : nullptr;
  if (entry != nullptr && !entry->IsModule()) return -2;
  TVersionTypeRec* info = lists.types != nullptr ? lists.types->GetInfo(index) : nullptr;
  return info != nullptr ? info->fVCorpus : -2;
}
