// The verses a tool's Scripture links point at, collected into a verse
// list: from a tool window's (or a tool pane's) selection, or from a whole
// article for the look-up command.

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/char_array.h"
#include "framework/services/help_records.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "platform/windows/cursors.h"
#include "text/user/text_group.h"
#include "windows/lists/verses_doc.h"

TScriptureList* ToolScriptureList(THelpsVersion* tool, int32_t field) {
  if (tool == nullptr || !tool->fFields || field < 1 || field > tool->GetNumFields()) return nullptr;
  THelpWdListInfo* info = tool->fFields->GetInfo(field);
  auto* list = info != nullptr ? dynamic_cast<TScriptureList*>(info->wdGroupList) : nullptr;
  if (list == nullptr) return nullptr;
  bool err = false;
  list->EnsureLoaded(err);
  return err ? nullptr : list;
}

namespace {

// Whether any collected pair is a verse of the text.
bool AnyPairInText(const TAbsRefList& collection, const TVersion* text) {
  if (text == nullptr) return false;
  TRefList list(const_cast<TVersion*>(text));
  FillRefListFromCollection(collection, text, list, nullptr, false, false);
  return list.GetCount() > 0;
}

// Tools indexed by book only keep a second versification whose first book
// ends at the text's first verse: a link there with no verse count stands
// for the whole book.
bool IndexesWholeBooks(const THelpsVersion* tool) {
  const TVsTable* table = tool->fVsTable2.get();
  return tool->fCorpus != 0 && table != nullptr && table->fBookVerseEnds.Count() > 0 &&
         table->fBookVerseEnds.Get(1) <= -32766;
}

std::string LowerAsciiText(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Whether the display entry's text holds the (lower-cased) field text.
bool EntryHoldsText(THelpsVersion* tool, int64_t ref, const std::string& lowered) {
  TCharArray chars;
  int32_t length = 0;
  bool err = false;
  tool->fDisplayList->ReadEntryText(ref, chars, err, length);
  if (err) return false;
  std::string bytes;
  length = std::min(length, chars.GetSize());
  bytes.reserve(static_cast<size_t>(std::max(length, 0)));
  for (int32_t i = 0; i < length; ++i) bytes += static_cast<char>(chars.GetByte(i));
  return LowerAsciiText(bytes).find(lowered) != std::string::npos;
}

}  // namespace

bool TVersesDoc::AddToolLinks(THelpsVersion* tool, const TProtoRefList* units, int32_t field,
                              const TToolLinkRange& range) {
  auto* text = dynamic_cast<TVersion*>(MainText());
  TScriptureList* verses = ToolScriptureList(tool, field);
  if (text == nullptr || verses == nullptr || tool->fDisplayList == nullptr) return false;
  const bool wholeTool = units == nullptr || units->fEntireModule;
  const bool wholeBooks = IndexesWholeBooks(tool);
  const std::string fieldText = LowerAsciiText(range.fieldText);
  bool any = false;
  std::unique_ptr<THyperArray> owned;
  for (int32_t j = range.firstUnit; j <= range.lastUnit; ++j) {
    if (!wholeTool && (j < 1 || j > units->GetCount())) continue;
    const int64_t ref = wholeTool ? int64_t{j} - kRefBase : units->Item(j);
    if (!fieldText.empty() && !EntryHoldsText(tool, ref, fieldText)) continue;
    THyperArray* links = owned.release();
    bool err = false;
    tool->fDisplayList->ReadEntryHypers(links, ref, err);
    owned.reset(links);
    if (err || links == nullptr) continue;
    for (int32_t n = 1; n <= links->GetCount(); ++n) {
      int32_t start = 0, stop = 0, type = 0, count = 0, item = 0;
      links->GetRecord(n, start, stop, type, count, item);
      if (type != field) continue;
      if (!range.allLinks) {
        if (j == range.firstUnit && stop < range.startOffset) continue;
        if (j == range.lastUnit && start > range.endOffset) continue;
      }
      int16_t book = 0, verse = 0;
      if (!verses->GetRecord(item, book, verse)) continue;
      int16_t from = verse;
      auto to = static_cast<int16_t>(std::clamp(int32_t{verse} + std::max(count, 0), -32768, 32767));
      if (count == 0 && wholeBooks) {
        from = 1;
        to = static_cast<int16_t>(std::clamp(BookVerseCount(text, book), 1, 32767));
      }
      const TRefListInfoRec first(book, from);
      const TRefListInfoRec last(book, to);
      bool added = false, error = false;
      AddVerseSpan(*fCollection, text, first, last, added, error);
      any = any || added;
    }
  }
  return any;
}

void TVersesDoc::AddToolReferences(TProtoPaneDoc* source, int32_t field, int32_t entry, const std::string& firstName,
                                   const std::string& secondName, const std::string& fieldText) {
  if (source == nullptr) return;
  TProtoPane* pane = source->fCurrentPane;
  TUserTextGrp* paneText = pane != nullptr ? pane->GetPaneText() : nullptr;
  const bool paneIsCurrent = paneText != nullptr && source->fMainText == paneText;
  if (!paneIsCurrent && entry <= 0) return;
  // The tool of a tool pane beside a text, else the window's own.
  THelpsVersion* tool = nullptr;
  const TProtoRefList* units = nullptr;
  if (pane != nullptr && IsHorizToolPane(pane)) {
    tool = dynamic_cast<THelpsVersion*>(pane->fModule);
    TProtoRefList* list = nullptr;
    pane->GetRefList(list);
    units = list;
  } else {
    tool = dynamic_cast<THelpsVersion*>(source->GetVersion());
    units = dynamic_cast<TProtoRefList*>(source->GetRefList());
  }
  if (tool == nullptr) return;
  TToolLinkRange range;
  if (entry > 0) {
    // The display entries of the article, through the next article's first.
    const TLongIntArray* starts = tool->fArticleStart.get();
    const int32_t articles = starts != nullptr ? starts->Count() : 0;
    if (entry > articles) return;
    range.firstUnit = starts->Get(entry);
    range.lastUnit = entry < articles ? starts->Get(entry + 1)
                                      : (tool->fDisplayList != nullptr ? tool->fDisplayList->GetEntryCount() : 0);
    range.startOffset = 1;
    range.endOffset = 1;
    units = nullptr;
  } else {
    range.firstUnit = paneText->fSelStartVerse;
    range.lastUnit = paneText->fSelEndVerse;
    range.startOffset = paneText->fSelStartOffset;
    range.endOffset = paneText->fSelEndOffset;
  }
  range.allLinks = IsControlKeyDown();
  range.fieldText = fieldText;
  fCollection->Clear();
  bool any = AddToolLinks(tool, units, field, range);
  if (!firstName.empty()) {
    if (!secondName.empty()) SetModuleByName(secondName);
    auto* text = dynamic_cast<TVersion*>(MainText());
    if (!AnyPairInText(*fCollection, text)) {
      SetModuleByName(firstName);
      text = dynamic_cast<TVersion*>(MainText());
      if (!AnyPairInText(*fCollection, text)) {
        fCollection->Clear();
        any = AddToolLinks(tool, units, field, range);
      }
    }
  }
  if (any) Refresh(true, nullptr);
}
