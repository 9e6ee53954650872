#include "documents/core/text_documents.h"

#include <algorithm>
#include <memory>

#include "documents/core/verse_services.h"
#include "documents/export/selection_verses.h"
#include "documents/export/single_verse.h"
#include "foundation/rect_record.h"
#include "foundation/text_convert.h"
#include "platform/data/dictionary.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

namespace {

TVerseServices DefaultVerseServices() {
  TVerseServices s;
  s.loadFromText = [](TSingleVerse& verse, TText& text, int32_t start, int32_t end) {
    verse.LoadFromText(text, start, end);
    return true;
  };
  s.copyToText = [](TSingleVerse& verse, TText& text, int32_t position) {
    if (verse.fNumChars <= 0) return false;
    text.SetSelection(position, position);
    verse.CopyToText(text, false);
    return true;
  };
  s.buildFromSelection = [](TDocument*, TUserTextGrp* group, bool forCopy, TSingleVerse& verse) {
    if (group == nullptr) return false;
    std::unique_ptr<TSingleVerse> fragment;
    bool stop = false;
    BuildVerseFromSelection(group, fragment, stop, forCopy ? kBuildWithCopyAdjustments : 0);
    if (stop || fragment == nullptr) return false;
    verse.Assign(*fragment);
    return true;
  };
  s.copyToClipboard = [](TSingleVerse& verse, int32_t, TSingleVerse* second, bool justify,
                         int32_t wrapWidth) { verse.CopyToClipboard(nullptr, second, justify, wrapWidth); };
  s.dropNoteRuns = [](TSingleVerse& verse) { verse.DropNoteRuns(); };
  return s;
}

}  // namespace

TVerseServices gVerseServices = DefaultVerseServices();

namespace {

int32_t ViewFrameWidth(const TText& text) {
  return RoundSingleToInt(text.fViewRect.right - text.fViewRect.left);
}

// The Unicode form, when the verse needs one, and the clipboard.
void SendVerseToClipboard(TSingleVerse& verse, int32_t format, bool justify, int32_t wrapWidth) {
  if (verse.fHasUTF8Chars || verse.HasForceUnicodeRun()) verse.ConvertToUnicode(false);
  if (gVerseServices.copyToClipboard != nullptr)
    gVerseServices.copyToClipboard(verse, format, nullptr, justify, wrapWidth);
}

}  // namespace

void RemoveHiddenRuns(TSingleVerse& verse) {
  bool any = false;
  for (int32_t n = 1; n <= verse.RunCount(); ++n) {
    if (verse.Run(n)->stSize != 1) continue;
    any = true;
    const int32_t start = std::max(0, verse.Run(n)->stStartChar);
    const int32_t end = std::min(verse.RunEnd(n), verse.fNumChars);
    for (int32_t i = start; i < end; ++i) verse.fChars[static_cast<size_t>(i)] = '\0';
  }
  if (any) verse.RemoveNulls();
}

int32_t DragModuleTypeForKind(int16_t kind) {
  switch (kind) {
    case 1: return 1;
    case 6: return 2;
    case 7: return 3;
    case 17: return 4;
    case 9: return 5;
    default: return 0;
  }
}

// ---- TTextDoc -----------------------------------------------------------------------

TTextDoc::TTextDoc(TQuorvaModel* owner, int16_t kind) : TTargetDocument(owner, kind) {}

void TTextDoc::CopySelectionToVerse(TUserTextGrp* group, bool& error, bool flag,
                                    TSingleVerse*& verse) {
  verse = new TSingleVerse();
  error = gVerseServices.buildFromSelection == nullptr ||
          !gVerseServices.buildFromSelection(this, group, true, *verse);
  if (error) {
    delete verse;
    verse = nullptr;
  }
}

TObjectArray* TTextDoc::CreateDragItems() {
  std::string name;
  GetModuleName(name);
  const int32_t type = DragModuleTypeForKind(GetDocKind());
  if (name.empty() || type == 0) return nullptr;
  TDictionary* item = nullptr;
  NewDictionary(item);
  SetDictionaryUnicodeString(item, u"com.brackwyn.drag.name", MacRomanToUStr(name));
  SetDictionaryLongInt(item, u"com.brackwyn.drag.type", type);
  SetDictionaryBoolean(item, u"com.brackwyn.drag.isfolder", false);
  auto* list = new TObjectArray();
  list->Add(item);
  return list;
}

void TTextDoc::CopyTextSelection(TText* text, int32_t format) {
  if (text == nullptr) return;
  auto verse = std::make_unique<TSingleVerse>();
  if (gVerseServices.loadFromText != nullptr)
    gVerseServices.loadFromText(*verse, *text, text->fSelStart, text->fSelEnd);
  AdjustCopiedVerse(*verse);
  SendVerseToClipboard(*verse, format, IsLeftToRight(true), ViewFrameWidth(*text));
}

void TTextDoc::CopyGroupSelection(TUserTextGrp* group, int32_t format) {
  bool error = false;
  TSingleVerse* raw = nullptr;
  CopySelectionToVerse(group, error, true, raw);
  std::unique_ptr<TSingleVerse> verse(raw);
  if (error || verse == nullptr) return;
  RemoveHiddenRuns(*verse);
  int32_t width = 0;
  if (group != nullptr && group->RowCount() > 0 && group->Row(1)->Text(1) != nullptr)
    width = ViewFrameWidth(*group->Row(1)->Text(1));
  SendVerseToClipboard(*verse, format, IsLeftToRight(true), width);
}

// ---- TProtoGraphDoc -----------------------------------------------------------------

TProtoGraphDoc::TProtoGraphDoc(TQuorvaModel* owner, int16_t kind) : TTargetDocument(owner, kind) {
  fOpacity = 1.0f;
}

// ---- TWordGroupRec ------------------------------------------------------------------

TRecord* TWordGroupRec::Clone() const {
  auto* copy = new TWordGroupRec();
  for (int i = 0; i < 3; ++i) copy->fValues[i] = fValues[i];
  for (int i = 0; i < 2; ++i) copy->fShorts[i] = fShorts[i];
  return copy;
}
