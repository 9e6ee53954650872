#include "documents/views/text_undo.h"

#include "documents/views/text_view_controller.h"
#include "foundation/char_array.h"
#include "framework/records/hyper_pict.h"
#include "framework/records/typed_lists.h"
#include "platform/data/dictionary.h"
#include "platform/data/style_records.h"
#include "text/layout/text_object.h"

namespace {

std::vector<int32_t> ValuesOf(const TLongIntArray* array, int32_t count) {
  std::vector<int32_t> out;
  if (array == nullptr) return out;
  const int32_t n = count < 0 ? array->Count() : std::min(count, array->Count());
  for (int32_t i = 1; i <= n; ++i) out.push_back(array->Get(i));
  return out;
}

std::unique_ptr<TLongIntArray> ArrayOf(const std::vector<int32_t>& values) {
  auto array = std::make_unique<TLongIntArray>();
  for (int32_t v : values) array->Add(v);
  return array;
}

}  // namespace

TSavedTextBlock::TSavedTextBlock()
    : pictures(std::make_unique<THyperPictArray>()), resources(std::make_unique<THyperResourceArray>()) {}
TSavedTextBlock::~TSavedTextBlock() {
  if (pictures) pictures->HandleActionResponse(knClearData, TActionArgs{true});
}
TSavedTextBlock::TSavedTextBlock(TSavedTextBlock&&) noexcept = default;
TSavedTextBlock& TSavedTextBlock::operator=(TSavedTextBlock&& other) noexcept {
  if (this != &other) {
    if (pictures) pictures->HandleActionResponse(knClearData, TActionArgs{true});
    chars = std::move(other.chars);
    styleRecords = std::move(other.styleRecords);
    selStart = other.selStart;
    selEnd = other.selEnd;
    length = other.length;
    runCount = other.runCount;
    tableCount = other.tableCount;
    thirdCount = other.thirdCount;
    firstTable = std::move(other.firstTable);
    secondTable = std::move(other.secondTable);
    thirdTable = std::move(other.thirdTable);
    pictures = std::move(other.pictures);
    resources = std::move(other.resources);
    flags = other.flags;
  }
  return *this;
}

void SaveTextState(const TText& text, TSavedTextBlock& block) {
  block.chars = text.GetText();
  block.length = text.fLength;
  block.selStart = text.fSelStart;
  block.selEnd = text.fSelEnd;
  block.flags = text.fRightToLeft ? 1 : 0;
  // One record per run: where it starts and the style it uses.
  block.styleRecords.clear();
  int32_t start = 0;
  for (const TRunPair& run : text.fRuns) {
    auto rec = std::make_unique<TStyleInfoRec>();
    rec->stStartChar = start;
    if (const TStyleElem* style = text.Style(run.fStyle)) {
      rec->stFontName = style->stFontName;
      rec->stSize = style->stSize;
      rec->stFace = style->stFace;
      rec->stColor = style->stColor;
      rec->stSuperScript = style->stSuperScript;
      rec->stStyleID = style->stStyleID;
      rec->stRev = style->stRev;
      rec->stUseSmallCaps = style->stUseSmallCaps;
      rec->stForceUnicode = style->stForceUnicode;
      rec->stHeight = style->stFontCode;  // the font code travels in the spare field
    }
    block.styleRecords.push_back(std::move(rec));
    start = run.fEnd;
  }
  block.runCount = static_cast<int32_t>(block.styleRecords.size());
  block.tableCount = text.fParaCount;
  block.firstTable = ValuesOf(text.fParaFormats.get(), text.fParaCount);
  block.secondTable = ValuesOf(text.fParaStarts.get(), text.fParaCount);
  block.thirdTable = ValuesOf(text.fRecordStarts.get(), -1);
  block.thirdCount = static_cast<int32_t>(block.thirdTable.size());
  block.pictures->HandleActionResponse(knClearData, TActionArgs{true});
  if (text.fHyperPicts) block.pictures->AssignClones(*text.fHyperPicts);
  block.resources = std::make_unique<THyperResourceArray>();
  if (text.fHyperResources) block.resources->Assign(*text.fHyperResources);
}

void RestoreTextState(TText& text, const TSavedTextBlock& block) {
  text.SetText(reinterpret_cast<const uint8_t*>(block.chars.data()),
               static_cast<int32_t>(block.chars.size()), false);
  for (int32_t i = 1; i <= block.runCount; ++i) {
    const TStyleInfoRec& rec = *block.styleRecords[static_cast<size_t>(i - 1)];
    const int32_t from = i == 1 ? 0 : rec.stStartChar;
    const int32_t to = i < block.runCount ? block.styleRecords[static_cast<size_t>(i)]->stStartChar
                                          : block.length;
    if (to <= from) continue;
    TStyleElem style;
    text.MakeStyle(rec.stFontName, rec.stHeight, rec.stSize, rec.stFace, rec.stRev, rec.stColor,
                   rec.stSuperScript, rec.stStyleID, rec.stUseSmallCaps, rec.stForceUnicode, style);
    text.SetStyleForRange(from, to, style);
  }
  text.fRightToLeft = (block.flags & 0xFF) != 0;
  text.fParaCount = block.tableCount;
  if (block.tableCount == 0) {
    text.fParaFormats.reset();
    text.fParaStarts.reset();
  } else {
    text.fParaFormats = ArrayOf(block.firstTable);
    text.fParaStarts = ArrayOf(block.secondTable);
  }
  if (block.thirdCount > 0) text.fRecordStarts = ArrayOf(block.thirdTable);
  else if (text.fRecordStarts) text.fRecordStarts = std::make_unique<TLongIntArray>();
  if (!text.fHyperPicts) text.fHyperPicts = std::make_unique<THyperPictArray>();
  text.fHyperPicts->AssignClones(*block.pictures);
  if (!text.fHyperResources) text.fHyperResources = std::make_unique<THyperResourceArray>();
  text.fHyperResources->Assign(*block.resources);
  text.InvalidateAll();
  text.UpdateTypingStyle();
  text.SetSelection(block.selStart, block.selEnd);
}

TTextUndo::TTextUndo(TDocument* ownerDoc, char commandCode) : TUndo(ownerDoc, commandCode) {}

void TTextUndo::SetUndoKind(char commandCode) {
  switch (commandCode) {
    case 'A': fUndoKind = 15; break;
    case 'K': fUndoKind = 17; break;
    case 'P': fUndoKind = 14; break;
    case 'R': fUndoKind = 13; break;
    case 'T': fUndoKind = 3; break;
    case 'V': fUndoKind = 6; break;
    case 'X': fUndoKind = 4; break;
    case 'Y': fUndoKind = 8; break;
    default: fUndoKind = 7; break;
  }
}

TTextViewController* TTextUndo::Controller() const {
  return dynamic_cast<TTextViewController*>(fOwnerDoc);
}

void TTextUndo::SaveState() {
  if (TTextViewController* owner = Controller()) owner->SaveTextForUndo(this, false);
}

int32_t TTextUndo::KeystrokeClass() const {
  if (fTypedText.empty()) return 1;
  switch (static_cast<uint8_t>(fTypedText[0])) {
    case 8: return 2;
    case 127: return 3;
    case 10:
    case 13: return 4;
    default: return 1;
  }
}

bool TTextUndo::CanMergeWith(TUndo* prior) {
  auto* other = dynamic_cast<TTextUndo*>(prior);
  return CanMerge() && other != nullptr && other->fCommandCode == fCommandCode && other->CanMerge() &&
         other->fObjectID == fObjectID && other->KeystrokeClass() == KeystrokeClass();
}

void TTextUndo::SetUndoInfo(TObj* data) {
  auto* dict = dynamic_cast<TDictionary*>(data);
  fObjectID = 0;
  fTypedText.clear();
  if (dict == nullptr) return;
  GetDictionaryLongIntOK(dict, kUndoObjectIDKey, fObjectID);
  GetDictionaryStringOK(dict, kUndoTextKey, fTypedText);
}

void TTextUndo::UndoRedoStep(bool redo) {
  TTextViewController* owner = Controller();
  if (owner == nullptr) return;
  TUserText* text = owner->GetTextForUndo(fObjectID);
  ResetAfterState();
  owner->SaveTextForUndo(this, true, text);
  owner->RestoreTextFromUndo(text, redo, this);
  SwapStates();
  owner->TextChanged(false);
}
