#include "modules/usertools/user_tool_rebuild.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/text/string_lists.h"
#include "modules/text/module_blocks.h"
#include "modules/text/word_list.h"
#include "modules/tools/article_paragraphs.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "modules/usertools/user_tool_refs.h"
#include "modules/usertools/user_version.h"
#include "modules/utilities/import_build.h"

namespace {

constexpr int32_t kScriptureField = 4;
constexpr int32_t kHyperAddress = 998;
constexpr int32_t kHyperBracketed = 999;
constexpr int32_t kHyperPicture = 2000;

// The new field the words of an old field go to. Empty fields were dropped
// when the tool was written, so the old number alone does not tell: the
// title field stays first unless the titles are English (it is then dropped
// when empty), and the other title words keep their field's own name.
int32_t TargetField(const TUserVersion& tool, const THelpWdListInfo& old, int32_t oldField) {
  if (oldField == 1 && tool.fLang != kUserToolDefaultTitleLang) return 1;
  if (old.wdGroupIsScripture) return kScriptureField;
  std::string titleWords;
  GetListStringMac(kUserToolFieldNamesList, 2, titleWords);
  if (old.wdGroupLanguage == 1 && !titleWords.empty() && old.wdGroupName == titleWords) return 2;
  return UserToolFieldOfKind(old.wdGroupLanguage);
}

int32_t ArticleOf(const TUserVersion& tool, int64_t position) {
  return static_cast<int32_t>(position / std::max(tool.fPositionsPerArticle, 1));
}

// The positions of old word w of a field that lie in articles first..last.
void WordPositions(TUserVersion& tool, THelpWdListInfo& old, int32_t w, int32_t first, int32_t last,
                   std::vector<int64_t>& positions, bool& err) {
  positions.clear();
  if (old.wdGroupIndex == nullptr) return;
  THelpsRefList refs(&tool);
  if (!old.wdGroupIndex->ReadWordRefs(w, refs)) {
    err = true;
    return;
  }
  for (int32_t n = 1; n <= refs.GetCount(); ++n) {
    const int64_t position = refs.GetRef(n, false);
    const int32_t article = ArticleOf(tool, position);
    if (article >= first && article <= last) positions.push_back(position);
  }
}

// Word w of an old list as the new list finds it: the stored text, or the
// (book, verse) record of a scripture list.
bool FindInNewList(TProtoWordList& oldList, int32_t w, TProtoWordList& newList, bool insert, int32_t& index) {
  index = 0;
  if (auto* oldRefs = dynamic_cast<TScriptureList*>(&oldList)) {
    auto* newRefs = dynamic_cast<TScriptureList*>(&newList);
    int16_t book = 0, verse = 0;
    if (newRefs == nullptr || !oldRefs->GetRecord(w, book, verse)) return false;
    bool found = false;
    FindScriptureRecord(*newRefs, book, verse, insert, index, found);
    return found || insert;
  }
  std::string word;
  oldList.GetWord(w, false, true, word);
  if (word.empty()) return false;
  const bool found = newList.FindWord(word, index);
  if (!found && insert) newList.InsertWord(word, index);
  if (!found && !insert) return false;
  if (newList.HasIndexMap()) newList.MapIndex(index);
  return true;
}

bool TitleOfArticle(TUserVersion& tool, int32_t article, std::string& title) {
  title.clear();
  if (!tool.fArticleTitle || !tool.fTitleList) return false;
  const int32_t t = tool.fArticleTitle->Get(article);
  if (t < 1) return false;
  tool.fTitleList->GetWord(t, false, true, title);
  return !title.empty();
}

// The word starts of paragraph e as a user tool stores them: the table holds
// each paragraph's running total of starts up to its end.
void ReadParagraphWordStarts(THelpsDisplayList& list, int32_t e, std::vector<int16_t>& starts, bool& err) {
  starts.clear();
  if (err) return;
  TFile* file = list.GetModuleFile();
  if (file == nullptr || !list.fWordTable || e < 1 || e > list.fWordTable->Count()) {
    err = true;
    return;
  }
  const int32_t from = e == 1 ? 0 : list.fWordTable->Get(e - 1);
  const int32_t to = list.fWordTable->Get(e);
  if (from < 0 || to < from || to > list.fWordPosCount) {
    err = true;
    return;
  }
  TByteBuffer bytes;
  ReadModuleBlockAt(file, bytes, list.fWordPosOffset + int64_t{from} * 2, int64_t{to - from} * 2, err);
  for (int32_t k = 0; k < to - from && !err; ++k) starts.push_back(bytes.GetInt16(k * 2, file->fSwap));
}

// Both parts of picture n of the tool.
void ReadPictureParts(THelpsDisplayList& list, int32_t n, std::string& one, std::string& two, bool& err) {
  one.clear();
  two.clear();
  TFile* file = list.GetModuleFile();
  if (err || file == nullptr || n < 1 || n > list.fPictureCount) {
    err = true;
    return;
  }
  for (int part = 0; part < 2 && !err; ++part) {
    int32_t length = 0;
    int64_t position = 0;
    if (part == 0)
      GetPictureExtent(&list, n, length, err, position);
    else
      GetSecondPictureExtent(&list, n, length, err, position);
    if (err || length <= 0) continue;
    TByteBuffer bytes;
    ReadModuleBlockAt(file, bytes, position, length, err);
    if (!err) (part == 0 ? one : two).assign(reinterpret_cast<const char*>(bytes.GetData()), static_cast<size_t>(length));
  }
}

}  // namespace

TProtoWordList* GetNewFieldList(TUserVersion* tool, TWdListArray& fields, int32_t field, bool& err) {
  THelpWdListInfo* info = fields.GetInfo(field);
  if (info == nullptr) {
    err = true;
    return nullptr;
  }
  if (info->wdGroupList == nullptr) {
    THelpsIndexList* index = nullptr;
    CreateFieldWordList(tool, info->wdGroupLanguage, info->wdGroupIsScripture, err, index, info->wdGroupList);
    if (info->wdGroupIndex == nullptr) info->wdGroupIndex = index;
    else delete index;
  }
  return info->wdGroupList;
}

void CollectFieldWords(TUserVersion* tool, TWdListArray& fields, FieldInfoRec& info, bool& err, int32_t last,
                       int32_t first) {
  if (err || tool == nullptr || !tool->fFields || first > last) return;
  std::vector<int64_t> positions;
  for (int32_t f = 1; f <= tool->fStoredFieldCount && !err; ++f) {
    THelpWdListInfo* old = tool->fFields->GetInfo(f);
    if (old == nullptr || old->wdGroupList == nullptr) continue;
    TProtoWordList* target = GetNewFieldList(tool, fields, TargetField(*tool, *old, f), err);
    if (target == nullptr) break;
    for (int32_t w = 1; w <= old->wdGroupList->GetCount() && !err; ++w) {
      WordPositions(*tool, *old, w, first, last, positions, err);
      int32_t index = 0;
      if (!positions.empty()) FindInNewList(*old->wdGroupList, w, *target, true, index);
    }
  }
  if (err || !info.titleList) return;
  for (int32_t a = first; a <= last; ++a) {
    std::string title;
    if (!TitleOfArticle(*tool, a, title)) continue;
    int32_t index = 0;
    if (!info.titleList->FindWord(title, index)) info.titleList->InsertWord(title, index);
  }
}

void AddFieldWordsToConcord(TUserVersion* tool, bool counting, TWdListArray& fields, bool& err, int32_t shift,
                            int32_t last, int32_t first, FieldInfoRec& info, TConcordUnits& units) {
  if (err || tool == nullptr || !tool->fFields || first > last) return;
  const int32_t perArticle = std::max(tool->fPositionsPerArticle, 1);
  std::vector<int64_t> positions;
  for (int32_t f = 1; f <= tool->fStoredFieldCount && !err; ++f) {
    THelpWdListInfo* old = tool->fFields->GetInfo(f);
    if (old == nullptr || old->wdGroupList == nullptr) continue;
    const int32_t field = TargetField(*tool, *old, f);
    THelpWdListInfo* target = fields.GetInfo(field);
    if (target == nullptr || target->wdGroupList == nullptr) continue;
    THelpsConcordUnit* unit = units[static_cast<size_t>(field - 1)];
    if (unit == nullptr) continue;
    for (int32_t w = 1; w <= old->wdGroupList->GetCount() && !err; ++w) {
      WordPositions(*tool, *old, w, first, last, positions, err);
      int32_t index = 0;
      if (positions.empty() || !FindInNewList(*old->wdGroupList, w, *target->wdGroupList, false, index)) continue;
      for (int64_t position : positions) {
        int32_t moved = 0;
        const auto article = static_cast<int32_t>(position / perArticle) + shift;
        const auto word = static_cast<int32_t>(position % perArticle);
        if (!UserToolWordPosition(article, word, moved)) {
          err = true;
          break;
        }
        unit->AddOccurrence(index, moved, counting);
      }
    }
  }
  if (err || counting || !info.titleList) return;
  for (int32_t a = first; a <= last; ++a) {
    std::string title;
    int32_t index = 0;
    if (TitleOfArticle(*tool, a, title) && info.titleList->FindWord(title, index))
      SetArticleTitleIndex(info, a + shift, index);
  }
}

void CopyDisplayEntries(TUserVersion* tool, UserToolBuildRec& build, TWdListArray& fields, bool& err, int32_t last,
                        int32_t first) {
  if (err || tool == nullptr || !tool->fDisplayList || !tool->fArticleStart || first > last) return;
  THelpsDisplayList& list = *tool->fDisplayList;
  const int32_t entryCount = list.GetEntryCount();
  // The old scripture field and the new one, for reference links.
  TScriptureList* oldRefs = nullptr;
  int32_t oldRefField = 0;
  for (int32_t f = 1; f <= tool->fStoredFieldCount && oldRefs == nullptr; ++f) {
    THelpWdListInfo* info = tool->fFields ? tool->fFields->GetInfo(f) : nullptr;
    if (info != nullptr && info->wdGroupIsScripture) {
      oldRefs = dynamic_cast<TScriptureList*>(info->wdGroupList);
      oldRefField = f;
    }
  }
  THelpWdListInfo* newRefInfo = fields.GetInfo(kScriptureField);
  auto* newRefs = newRefInfo != nullptr ? dynamic_cast<TScriptureList*>(newRefInfo->wdGroupList) : nullptr;

  THyperArray* hypers = nullptr;
  THelpStyleArray styles;
  for (int32_t a = first; a <= last && !err; ++a) {
    const int32_t firstEntry = tool->fArticleStart->Get(a);
    const int32_t lastEntry = a < tool->fArticleCount ? tool->fArticleStart->Get(a + 1) - 1 : entryCount;
    build.StartArticle(tool->fArticleLevel ? tool->fArticleLevel->Get(a) : 1);
    for (int32_t e = std::max(firstEntry, 1); e <= std::min(lastEntry, entryCount) && !err; ++e) {
      const int64_t ref = int64_t{e} - kRelativeEntryBase;
      build.StartParagraph();
      TCharArray text;
      int32_t length = 0;
      list.ReadEntryText(ref, text, err, length);
      std::string bytes = text.GetStr(0, length);
      if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();  // the paragraph end is added again
      int32_t offset = 0;
      if (err || !build.AddText(bytes, offset)) {
        err = true;
        break;
      }
      std::vector<int16_t> wordStarts;
      ReadParagraphWordStarts(list, e, wordStarts, err);
      // The last start is the paragraph's end, which ending the paragraph adds again.
      for (size_t k = 0; k + 1 < wordStarts.size(); ++k) build.AddWordStart(wordStarts[k]);
      int32_t count = 0;
      list.ReadEntryStyles(styles, ref, err, false, count);
      for (int32_t s = 1; s <= count && !err; ++s) {
        THelpStyleRec record;
        if (styles.GetRecord(s, record)) build.styles.AddRecord(record);
      }
      list.ReadEntryHypers(hypers, ref, err);
      for (int32_t h = 1; hypers != nullptr && h <= hypers->GetCount() && !err; ++h) {
        int32_t start = 0, stop = 0, type = 0, number = 0, typeIndex = 0;
        hypers->GetRecord(h, start, stop, type, number, typeIndex);
        if (type == kHyperAddress || type == kHyperBracketed) {
          std::string target;
          list.GetLinkTarget(typeIndex, target);
          typeIndex = build.EnterURL(target);
        } else if (type == kHyperPicture) {
          std::string one, two;
          ReadPictureParts(list, number, one, two, err);
          if (err) {
            WriteDebugLog("Picture " + std::to_string(number) + " of \"" + tool->GetModuleName() +
                          "\" could not be read for the rebuilt tool");
            break;
          }
          number = build.AddPicture(one, two);
        } else if (type == oldRefField && oldRefs != nullptr) {
          int32_t index = 0;
          if (newRefs == nullptr || !FindInNewList(*oldRefs, typeIndex, *newRefs, false, index)) continue;
          type = kScriptureField;
          typeIndex = index;
        }
        build.hypers.Add(start, stop, type, number, typeIndex);
      }
      build.EndParagraph(list.GetEntryValue(ref));
    }
  }
  delete hypers;
}
