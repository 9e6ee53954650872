#include "search/construct/gram_items.h"

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/modules/proto_module.h"
#include "modules/entry/module_entry.h"
#include "modules/text/version.h"
#include "platform/data/byte_buffer.h"
#include "platform/drawing/render.h"
#include "platform/text/string_lists.h"
#include "settings/records/pane_display_rec.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_info_rec.h"
#include "search/construct/gram_item_editors.h"
#include "search/construct/gram_item_records.h"
#include "search/construct/gram_palette.h"
#include "text/layout/text_object.h"
#include "text/scripts/script_codes.h"
#include "text/user/user_text.h"

TGramItemEditors gGramItemEditors;

namespace {

// Palette sections of the items here.
constexpr int32_t kTagSection = 2;
constexpr int32_t kWordSection = 3;
constexpr int32_t kOtherSection = 4;
// The lists the palette takes those labels from, for windows without one.
constexpr int16_t kWordLabelList = 5503;
constexpr int16_t kSimpleWordLabelList = 5504;
constexpr int16_t kOtherLabelList = 5505;
constexpr int16_t kRangeTagTitleList = 10800;
constexpr int16_t kRangeTagTitleIndex = 22;

// Item texts are drawn in the interface's text colour: black would vanish in
// a dark theme.
RGBColor ItemTextColour() {
  RGBColor ink{};
  GetThemeBkgrColor(12, true, ink);
  return ink;
}

// The default style of a module's text: its own display font when it names
// one, else its script's.
void StyleTextForModule(TText& text, int16_t script, const std::string& moduleName) {
  const TScriptFont font = GetScriptFont(script);
  std::string fontName = font.name.empty() ? std::string("Lato") : font.name;
  TObj* opened = nullptr;
  if (!moduleName.empty()) {
    opened = gGramDocHooks.openTextModule != nullptr ? gGramDocHooks.openTextModule(moduleName)
                                                      : GetTextModule(moduleName, 0);
  }
  if (auto* module = dynamic_cast<TVersion*>(opened);
      module != nullptr && module->fVerseDisplay != nullptr && !module->fVerseDisplay->font.empty())
    fontName = module->fVerseDisplay->font;
  text.SetDefaultFont(fontName, font.size, 0, 0, ItemTextColour(), ::IsRightToLeftScript(script), false, true);
}

Rect NewItemFrame(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t column, int16_t row) {
  Rect frame{};
  GetNewItemFrame(doc, group, container, column, row, frame);
  return frame;
}

int16_t WindowKind(const TGramDoc* doc) { return doc != nullptr ? doc->fGramKind : int16_t{kGramSimple}; }

std::u16string PaletteLabel(TGramDoc* doc, int32_t section, int16_t entry, int16_t list) {
  if (doc != nullptr && doc->fPalette && entry >= 1 && entry <= doc->fPalette->EntryCount(section))
    return doc->fPalette->Label(section, entry);
  std::u16string label;
  GetListString(list, entry, label);
  return label;
}

std::string TitleMacRoman(const std::u16string& title) { return UStrToMacRoman(title); }

// The module's script (its language; plain text when unknown).
int16_t ModuleScript(TObj* module) {
  if (module != nullptr && gGramDocHooks.moduleLanguage != nullptr) return gGramDocHooks.moduleLanguage(module);
  return 1;
}

std::string ModuleName(TObj* module) {
  if (auto* m = dynamic_cast<TProtoModule*>(module)) return m->GetModuleName();
  return std::string();
}

// The record after the base record: from the buffer at pos (native order) or
// from the file in its byte order.
bool ReadWordInfo(TFile* file, TByteBuffer* buffer, int32_t& pos, TWordInfoRec& rec) {
  TByteBuffer block;
  if (!GramReadBlock(file, buffer, pos, kWordInfoRecSize, block)) return false;
  int32_t at = 0;
  rec.ReadFromBuffer(&block, at, GramReadSwap(file));
  return true;
}

void AppendWordInfo(TByteBuffer* buffer, bool swap, int32_t& pos, const TWordInfoRec& rec) {
  GramEnsureRoom(buffer, pos, kWordInfoRecSize);
  rec.WriteToBuffer(buffer, pos, swap);
}

void SetTextUnicode(TUserText* field, bool unicode) {
  if (field == nullptr) return;
  field->fUnicode = unicode;
}

}  // namespace

// ---- TTagGram ----

TTagGram::TTagGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t column,
                   int16_t row, bool loading)
    : TGramObject(doc, group, kind, 1, NewItemFrame(doc, group, container, column, row)) {
  const int16_t n = TagKind();
  fIsRangeTag = doc != nullptr && doc->fPalette && n == doc->fPalette->EntryCount(kTagSection);
  fHasText = TagItemHasText(WindowKind(doc), doc != nullptr ? doc->fSyntaxKind : int16_t{kSyntaxTellwick}, n);
  FinishCreate(fHasText, loading);
  // A tag without a text is complete as it is dropped.
  if (!fHasText && !loading && doc != nullptr) doc->ContentChanged();
}

void TTagGram::SetDefaultTitle() {
  std::u16string title;
  if (fIsRangeTag) {
    GetListString(kRangeTagTitleList, kRangeTagTitleIndex, title);
  } else {
    GetListString(TagTitleList(WindowKind(fDoc), fSyntaxKind), TagKind(), title);
    title = CutTagTitle(title, fGroup != nullptr);
  }
  fTitle = UpperTagTitle(title);
}

void TTagGram::GetTextArea(Rect& r) {
  TGramObject::GetTextArea(r);
  r = ItemTextArea(TTextAreaInput{r, fKind, true, false, 0});
}

void TTagGram::GetFrame(Rect& r) {
  r = fFrame;
  r.top = static_cast<int16_t>(r.top + 1);
}

void TTagGram::Edit(bool newItem) {
  if (!fHasText) return;
  if (fIsRangeTag) {
    if (gGramItemEditors.rangeDialog != nullptr)
      gGramItemEditors.rangeDialog(this, kRangeDialogText, 119, Text(), newItem, false, true);
  } else if (gGramItemEditors.tagDialog != nullptr) {
    gGramItemEditors.tagDialog(this, newItem);
  }
}

void TTagGram::AppendSearchText(std::string& term, int16_t& textOffset, bool join, bool plus, bool unicodeModule,
                                bool& flag1, bool& flag2, bool& error) {
  TGramObject::AppendSearchText(term, textOffset, join, false, unicodeModule, flag1, flag2, error);
  if (error) return;
  TGramTerm base;
  base.term = term;
  base.textOffset = textOffset;
  const TGramTerm wrapped = WrapItemTerm(TItemTermInput{fKind, TitleMacRoman(fTitle), fNegated, join}, base);
  term = wrapped.term;
  textOffset = wrapped.textOffset;
}

int16_t TTagGram::GetRequiredVersion() { return TagKind() >= 12 ? 2 : 0; }

// ---- TWordGram ----

TWordGram::TWordGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t column,
                     int16_t row, int16_t script, TObj* module, bool first, bool plus, bool fourth, bool loading)
    : TGramObject(doc, group, kind, module != nullptr ? ModuleScript(module) : script,
                  NewItemFrame(doc, group, container, column, row)),
      fTextName(ModuleName(module)),
      fFirstFlag(first),
      fPlusFlag(plus),
      fFourthFlag(fourth) {
  FinishCreate(true, loading);
}

void TWordGram::SetDefaultTitle() {
  const bool simple = WindowKind(fDoc) == kGramSimple;
  const int16_t entry = GetWordVariant(WindowKind(fDoc), fKind).titleEntry;
  std::u16string title = PaletteLabel(fDoc, kWordSection, entry, simple ? kSimpleWordLabelList : kWordLabelList);
  fTitle = fGroup != nullptr ? GroupItemTitle(title) : title;
}

void TWordGram::GetTextArea(Rect& r) {
  TGramObject::GetTextArea(r);
  r = ItemTextArea(TTextAreaInput{r, fKind, !fTitle.empty(), fDoc != nullptr && fDoc->IsHebrew(), 0});
}

void TWordGram::SetScript(int16_t script) {
  fScript = script;
  if (fText == nullptr || fText->fText == nullptr) return;
  const TScriptFont font = GetScriptFont(script);
  fText->fText->SetDefaultFont(font.name.empty() ? std::string("Lato") : font.name, font.size, 0, 0,
                               ItemTextColour(), font.rightToLeft, false, true);
  int16_t change = 0;
  FitTextHeight(change);
}

void TWordGram::Edit(bool newItem) {
  TVersion* module = GetTextModule(fTextName, 0);
  if (module == nullptr) return;
  if (gGramItemEditors.wordDialog != nullptr) gGramItemEditors.wordDialog(this, module, newItem);
}

void TWordGram::AppendSearchText(std::string& term, int16_t& textOffset, bool join, bool plus, bool unicodeModule,
                                 bool& flag1, bool& flag2, bool& error) {
  TGramObject::AppendSearchText(term, textOffset, join, fPlusFlag, unicodeModule, flag1, flag2, error);
  if (error) return;
  TGramTerm base;
  base.term = term;
  base.textOffset = textOffset;
  const TGramTerm wrapped = WrapItemTerm(TItemTermInput{fKind, std::string(), fNegated, join}, base);
  term = wrapped.term;
  textOffset = wrapped.textOffset;
  TWordVariant variant{fFirstFlag, fPlusFlag, fFourthFlag, 1};
  GetWordResultFlags(WindowKind(fDoc), variant, flag1, flag2);
}

void TWordGram::WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) {
  TGramObject::WriteItem(buffer, swap, pos);
  TWordInfoRec rec;
  rec.fTextName = fTextName;
  AppendWordInfo(buffer, swap, pos, rec);
}

void TWordGram::ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) {
  if (error) return;
  if (fScript <= 0) {
    // Older constructs: no word record; the window chooses a text.
    fScript = static_cast<int16_t>(-fScript);
    TObj* module = nullptr;
    if (fDoc == nullptr || !fDoc->ChooseWordText(fScript == 1 && fFirstFlag, module) || module == nullptr) {
      error = true;
      return;
    }
    fTextName = ModuleName(module);
    SetScript(ModuleScript(module));
  } else {
    TWordInfoRec rec;
    if (!ReadWordInfo(file, buffer, pos, rec)) {
      error = true;
      return;
    }
    fTextName = rec.fTextName;
  }
  // The text only tells whether the field holds Unicode; a construct whose
  // text was removed still opens, and the search names the missing text
  // when it runs.
  if (fScript == 1) {
    TVersion* module = fTextName.empty() ? nullptr : GetTextModule(fTextName, 0);
    if (module == nullptr) {
      WriteDebugLog("construct word item: text \"" + fTextName + "\" is not installed; the item keeps its name");
      return;
    }
    if (module->IsUnicode()) SetTextUnicode(fText, true);
  }
}

void TWordGram::CopyItemData(TGramObject* other) {
  auto* word = dynamic_cast<TWordGram*>(other);
  if (word == nullptr) return;
  word->fTextName = fTextName;
  word->fFirstFlag = fFirstFlag;
  word->fPlusFlag = fPlusFlag;
  word->fFourthFlag = fFourthFlag;
}

// ---- TProtoGram family ----

TProtoGram::TProtoGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t column,
                       int16_t row, int16_t subKind, int16_t script, bool loading)
    : TProtoGram(TDeferred{}, doc, group, container, kind, column, row, subKind, script) {
  FinishCreate(true, loading);
}

TProtoGram::TProtoGram(TDeferred, TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind,
                       int16_t column, int16_t row, int16_t subKind, int16_t script)
    : TGramObject(doc, group, kind, script, NewItemFrame(doc, group, container, column, row)), fSubKind(subKind) {
  fIsPlace = subKind == 5;
}

void TProtoGram::SetDefaultTitle() {
  std::u16string title = PaletteLabel(fDoc, kOtherSection, fSubKind, kOtherLabelList);
  if (!title.empty() && title.back() == u'.') title.pop_back();
  fTitle = fGroup != nullptr ? GroupItemTitle(title) : title;
}

void TProtoGram::GetTextArea(Rect& r) {
  TGramObject::GetTextArea(r);
  int16_t titleWidth = 0;
  if (fSubKind == 1 || fSubKind == 4 || fSubKind == 5) {
    TRender* render = fDoc != nullptr ? fDoc->GetRender() : nullptr;
    if (render != nullptr) {
      float width = 0, height = 0;
      render->SetFont("Lato", 1, 11);
      render->MeasureText(fTitle, width, height);
      titleWidth = static_cast<int16_t>(width);
    } else if (fDoc != nullptr && gGramDocHooks.textWidth != nullptr) {
      titleWidth = gGramDocHooks.textWidth(fDoc, fTitle);
    }
  }
  r = ItemTextArea(TTextAreaInput{r, fKind, true, fDoc != nullptr && fDoc->IsHebrew(), titleWidth});
}

void TProtoGram::Edit(bool newItem) {
  TGramItemEditors& e = gGramItemEditors;
  switch (fSubKind) {
    case 1:
      if (e.rangeDialog != nullptr)
        e.rangeDialog(this, kRangeDialogCharacters, 108, Text(), newItem, false, fText != nullptr && fText->fUnicode);
      break;
    case 2:
      if (e.hitsDialog != nullptr) e.hitsDialog(this, newItem);
      break;
    case 3:
      if (e.textFunctionDialog != nullptr) e.textFunctionDialog(this, newItem);
      break;
    case 4:
      if (e.rangeDialog != nullptr) e.rangeDialog(this, kRangeDialogCount, 0, Text(), newItem, false, false);
      break;
    case 5:
      if (e.rangeDialog != nullptr) e.rangeDialog(this, kRangeDialogPlace, 10, Text(), newItem, false, false);
      break;
    default:
      break;
  }
}

void TProtoGram::AppendSearchText(std::string& term, int16_t& textOffset, bool join, bool plus, bool unicodeModule,
                                  bool& flag1, bool& flag2, bool& error) {
  TGramObject::AppendSearchText(term, textOffset, join, false, unicodeModule, flag1, flag2, error);
  if (error || fSubKind == 1) return;
  TGramTerm base;
  base.term = term;
  base.textOffset = textOffset;
  const TGramTerm wrapped = WrapItemTerm(TItemTermInput{fKind, TitleMacRoman(fTitle), fNegated, join}, base);
  term = wrapped.term;
  textOffset = wrapped.textOffset;
}

THitGram::THitGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t column, int16_t row,
                   bool loading)
    : TProtoGram(TDeferred{}, doc, group, container, kHitGramKind, column, row, 2, 1) {
  FinishCreate(true, loading);
}

TCountGram::TCountGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t column, int16_t row,
                       bool loading)
    : TProtoGram(TDeferred{}, doc, group, container, kCountGramKind, column, row, 4, 1) {
  FinishCreate(true, loading);
}

TPlaceGram::TPlaceGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t column, int16_t row,
                       bool loading)
    : TProtoGram(TDeferred{}, doc, group, container, kPlaceGramKind, column, row, 5, 1) {
  FinishCreate(true, loading);
}

TTextGram::TTextGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t column, int16_t row,
                     int16_t script, bool loading)
    : TProtoGram(TDeferred{}, doc, group, container, kTextGramKind, column, row, 3, script) {
  FinishCreate(true, loading);
}

void TTextGram::SetDefaultTitle() {
  if (fModuleName.empty()) {
    TProtoGram::SetDefaultTitle();
    return;
  }
  fTitle = MacRomanToUStr(TextFunctionTitle(fModuleName, fHitRange));
}

void TTextGram::SetFunction(const std::string& moduleName, const THitRange& range) {
  fModuleName = moduleName;
  fHitRange = range;
  SetDefaultTitle();
  Invalidate();
}

std::string TTextGram::GetModuleWord() const {
  return fModuleName.empty() ? TitleModuleWord(TitleMacRoman(fTitle)) : fModuleName;
}

void TTextGram::ApplyModuleStyle(TUserText* text) {
  if (text == nullptr || text->fText == nullptr) return;
  // The text runs in its module's font, script and direction; the module is
  // the title's first word.
  StyleTextForModule(*text->fText, fScript, GetModuleWord());
}

void TTextGram::WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) {
  TGramObject::WriteItem(buffer, swap, pos);
  TWordInfoRec rec;
  // Older readers take the range from the title; when the whole title does
  // not fit, the range still travels in the record's own fields.
  const std::string title = TitleMacRoman(fTitle);
  rec.fTextName = title.size() <= kWordInfoNameLimit ? title : GetModuleWord();
  if (rec.fTextName.size() > kWordInfoNameLimit)
    WriteDebugLog("construct: text function module name longer than the record keeps: " + rec.fTextName);
  rec.fHitRange = fHitRange;
  AppendWordInfo(buffer, swap, pos, rec);
}

void TTextGram::ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) {
  if (error) return;
  TWordInfoRec rec;
  if (!ReadWordInfo(file, buffer, pos, rec)) {
    error = true;
    return;
  }
  const size_t blank = rec.fTextName.find(' ');
  fModuleName = rec.fTextName.substr(0, blank);
  fHitRange = rec.fHitRange;
  if (fHitRange == THitRange{} && blank != std::string::npos)
    fHitRange = ParseHitsText(rec.fTextName.substr(blank + 1));
  SetDefaultTitle();
  ApplyModuleStyle(fText);
}

void TTextGram::CopyItemData(TGramObject* other) {
  auto* copy = dynamic_cast<TTextGram*>(other);
  if (copy == nullptr) return;
  copy->fModuleName = fModuleName;
  copy->fHitRange = fHitRange;
  copy->fTitle = fTitle;
  copy->ApplyModuleStyle(copy->fText);
}

// ---- the factory ----

namespace {

TGramObject* MakeTag(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t column,
                     int16_t row) {
  return new TTagGram(doc, group, container, kind, column, row, true);
}

TGramObject* MakeWord(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t script,
                      int16_t column, int16_t row) {
  if (kind < kWordGramFirst || kind > kWordGramLast) return nullptr;
  const TWordVariant v = GetWordVariant(WindowKind(doc), kind);
  return new TWordGram(doc, group, container, kind, column, row, script, nullptr, v.first, v.plus, v.fourth, true);
}

TGramObject* MakeOther(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t script,
                       int16_t column, int16_t row) {
  switch (kind) {
    case kProtoGramKind: return new TProtoGram(doc, group, container, kind, column, row, 1, WindowKind(doc), true);
    case kHitGramKind: return new THitGram(doc, group, container, column, row, true);
    case kTextGramKind: return new TTextGram(doc, group, container, column, row, script, true);
    case kCountGramKind: return new TCountGram(doc, group, container, column, row, true);
    case kPlaceGramKind: return new TPlaceGram(doc, group, container, column, row, true);
    default: return nullptr;
  }
}

TGramObject* NewTag(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t column,
                    int16_t row) {
  return new TTagGram(doc, group, container, kind, column, row, false);
}

TGramObject* NewWord(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, TObj* module,
                     bool first, bool plus, bool fourth, int16_t column, int16_t row) {
  return new TWordGram(doc, group, container, kind, column, row, 1, module, first, plus, fourth, false);
}

TGramObject* NewOther(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t itemNumber,
                      int16_t column, int16_t row) {
  switch (itemNumber) {
    case 1: return new TProtoGram(doc, group, container, kProtoGramKind, column, row, 1, WindowKind(doc), false);
    case 2: return new THitGram(doc, group, container, column, row, false);
    case 3: return new TTextGram(doc, group, container, column, row, 1, false);
    case 4: return new TCountGram(doc, group, container, column, row, false);
    case 5: return new TPlaceGram(doc, group, container, column, row, false);
    default: return nullptr;
  }
}

}  // namespace

void InstallGramItemMakers() {
  gGramDocHooks.newTag = NewTag;
  gGramDocHooks.newWord = NewWord;
  gGramDocHooks.newOther = NewOther;
  gGramItemMakers.makeTag = MakeTag;
  gGramItemMakers.makeWord = MakeWord;
  gGramItemMakers.makeOther = MakeOther;
}
