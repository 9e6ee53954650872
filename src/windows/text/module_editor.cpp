#include "windows/text/module_editor.h"

#include <algorithm>
#include <filesystem>

#include "app/core/registries.h"
#include "documents/workspace/workspace.h"
#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "foundation/settings_cache.h"
#include "foundation/setting_descriptors.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "modules/tools/loaded_modules.h"
#include "modules/usertools/edited_text_rebuild.h"
#include "panes/tools/article_text.h"
#include "platform/drawing/render.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/fonts/system_font.h"
#include "platform/services/alert_utils.h"
#include "platform/text/text_services.h"
#include "platform/windows/cursors.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/text/module_editor_titles.h"
#include "windows/tools/user_module_doc.h"

namespace {

constexpr int32_t kEditorUserToolsSync = 8;
constexpr int16_t kEditorMarginCursor = 204;
constexpr int16_t kEditorMarginAltCursor = 205;
constexpr int16_t kEditorMarginAltShiftCursor = 206;
constexpr int16_t kEditorIBeamCursor = 1;
constexpr int16_t kEditorArrowCursor = 0;
constexpr int16_t kEditorMarginTextColour = 13;
constexpr uint16_t kEditorMarginBoxRed = 0xD4D4;
constexpr uint16_t kEditorMarginBoxOther = 0x6565;
constexpr int16_t kEditorNoTextMarginTop = 54;

std::string ToolName(const TUserVersion* tool) { return tool != nullptr ? tool->GetModuleName() : std::string(); }

bool ArticleLength(void* context, int32_t entry, int32_t& length) {
  bool err = false;
  int32_t first = 0, last = 0;
  GetArticleParagraphRange(static_cast<TUserVersion*>(context), entry, first, err, length, last);
  return !err;
}

}  // namespace

TEditModuleDoc::TEditModuleDoc(TQuorvaModel* owner, TUserVersion* tool, int32_t entry)
    : TProtoEditDoc(owner, kModuleEditDocKind, tool, nullptr), fTool(tool) {
  fUnicodeText = UserToolTextIsUnicode(tool);
  ResetTitles();
  fCurrentEntry = std::max(entry, 1);
}

TEditModuleDoc::~TEditModuleDoc() { WriteDebugLog("Module editor closed on " + ToolName(fTool)); }

void TEditModuleDoc::ResetTitles() {
  fTitles.TruncatePairs(0);
  fTitles.InsertTitle(0, 0, 1);
}

void TEditModuleDoc::UpdateTitle() { SetName(MacRomanToUStr(ToolName(fTool))); }

void TEditModuleDoc::OpenEntries() {
  MakeEditText();
  if (TText* text = EditText(); text != nullptr && fUnicodeText) text->fUTF8 = true;
  if (GetView() != nullptr && fMainText != nullptr) {
    CreateItemControl(GetView(), kSimpleTextItem);
    SetScrollText(this, fMainText);
    GetView()->ArrangeControls();
    FocusItem(kSimpleTextItem, 0);
  }
  SetCurrentEntry(fCurrentEntry);
  if (GetEntryCount() > 0) LoadChunk();
  ClearWindowChanged();
  if (GetView() != nullptr) SetItemDisabled(GetView(), kEditUpdateItem, true);
  UpdateTitle();
  UpdateFormatControls();
}

void TEditModuleDoc::LoadChunk() {
  TText* text = EditText();
  if (text == nullptr || fTool == nullptr) return;
  fLinks.Clear();
  TLongPairArray levels;
  int32_t lines = 0, articles = 0;
  LoadArticlesIntoText(fCurrentEntry, kModuleEditChunkLimit, fMainText, lines, articles, fLinks, levels, fTool);
  if (fUnicodeText) text->fUTF8 = true;
  // Each loaded entry starts where the characters of the ones before it end.
  fTitles.TruncatePairs(0);
  int32_t position = 0;
  for (int32_t n = 0; n < articles; ++n) {
    const int32_t entry = fCurrentEntry + n;
    const int32_t level = fTool->fArticleLevel && entry <= fTool->fArticleLevel->Count()
                              ? std::clamp<int32_t>(fTool->fArticleLevel->Get(entry), 0, kModuleEditMaxLevel)
                              : 0;
    fTitles.InsertTitle(position, level, fTitles.GetTitleCount() + 1);
    int32_t length = 0;
    if (!ArticleLength(fTool, entry, length)) break;
    position += length;
  }
  if (fTitles.GetTitleCount() == 0) ResetTitles();
  fLoadedEntries = articles;
  ClearUndo();
  InvalidateMargin();
  WriteDebugLog("Module editor on " + ToolName(fTool) + " loaded entries " + std::to_string(fCurrentEntry) + " to " +
                std::to_string(fCurrentEntry + articles - 1));
}

// ---- simple answers ----------------------------------------------------------------------

bool TEditModuleDoc::UseSmartQuotes() { return !GetBoolSetting(kSettingUseNotesPlainQuotes); }

bool TEditModuleDoc::DoTabKey(bool) {
  DoTyping(9, u"\t", false, false);
  return false;
}

bool TEditModuleDoc::UsesModule(TObj* module, bool) {
  return module != nullptr && module == static_cast<TObj*>(fTool);
}

bool TEditModuleDoc::AllowTextLength(int32_t newLength, int16_t alertIndex) {
  if (newLength <= kModuleEditMaxLength) return true;
  ShowListAlertMac(kTextLengthAlertList, alertIndex, std::to_string(kModuleEditMaxLength));
  return false;
}

int32_t TEditModuleDoc::GetEntryCount() { return fTool != nullptr ? fTool->fArticleCount : 0; }

bool TEditModuleDoc::ChecksExistingLinks() { return fTool == nullptr || fTool->fLang != kVerseKeyedToolKind; }

bool TEditModuleDoc::IsLinkAt(int32_t position) {
  for (int32_t n = 1; n <= fTitles.GetTitleCount(); ++n)
    if (fTitles.GetTitlePos(n) == position) return true;
  return false;
}

double TEditModuleDoc::GetEntryDate() {
  if (fTool == nullptr || fTool->fFromFile == nullptr) return 0;
  std::error_code ec;
  const auto when = std::filesystem::last_write_time(NativePath(TFileFullPath(fTool->fFromFile)), ec);
  if (ec) return 0;
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count());
}

void TEditModuleDoc::GoToEntry(int32_t n) {
  SetCurrentEntry(n);
  if (TText* text = EditText()) {
    text->SetTextString(std::string(), false);
    text->SetSelection(0, 0);
  }
  ResetTitles();
  fLoadedEntries = 0;
  if (GetEntryCount() > 0) LoadChunk();
  InvalidateMargin();
}

void TEditModuleDoc::GoToAdjacentEntry(bool previous, bool byPage) {
  if (fChanged) SaveEdits(false);
  if (fChanged) return;
  if (!byPage) {
    TProtoEditDoc::GoToAdjacentEntry(previous, false);
    return;
  }
  if (!previous) {
    if (fCurrentEntry >= GetEntryCount()) {
      ErrorBeep();
      return;
    }
    GoToEntry(std::min(fCurrentEntry + fTitles.GetTitleCount(), GetEntryCount()));
    return;
  }
  int32_t target = 0;
  bool refused = false;
  if (PreviousPageEntry(fCurrentEntry, &ArticleLength, fTool, target, refused))
    GoToEntry(target);
  else if (refused)
    ErrorBeep();
}

// ---- titles following the edits -----------------------------------------------------------

void TEditModuleDoc::SaveEditState() {
  TText* text = EditText();
  if (text == nullptr) return;
  fSavedSelStart = text->fSelStart;
  fSavedSelEnd = text->fSelEnd;
  fSavedLength = text->fLength;
  fSavedLine = text->LineOfChar(text->fSelStart);
}

void TEditModuleDoc::RestoreEditState() {
  TText* text = EditText();
  if (text == nullptr) return;
  const int32_t delta = text->fLength - fSavedLength;
  int32_t start = fSavedSelStart, end = fSavedSelEnd;
  if (start == end && delta < 0) {
    // A caret deletion: backspace takes what stood before it, forward delete what followed.
    if (fSavedKey == 8)
      start += delta;
    else
      end -= delta;
  }
  AdjustEditTitles(fTitles, start, end, delta, delta <= 0);
  if (text->fMarkedRangeStarts)
    for (int32_t n = 1; n <= text->fMarkedRangeStarts->Count(); ++n) {
      const int32_t p = text->fMarkedRangeStarts->Get(n);
      if (p > start) text->fMarkedRangeStarts->Put(std::max(start, p + delta), n);
    }
  InvalidateMargin();
  fSavedSelStart = fSavedSelEnd = fSavedLength = fSavedLine = 0;
  fSavedKey = 0;
}

void TEditModuleDoc::DeleteText(int16_t key, const std::u16string&) {
  SaveEditState();
  fSavedKey = key;
}

void TEditModuleDoc::AfterDeleteText() { RestoreEditState(); }

void TEditModuleDoc::DoCut(int16_t format) {
  SaveEditState();
  TProtoEditDoc::DoCut(format);
  RestoreEditState();
}

void TEditModuleDoc::DoClear() {
  SaveEditState();
  TProtoEditDoc::DoClear();
  RestoreEditState();
}

void TEditModuleDoc::DoUndo() {
  TText* text = EditText();
  const int32_t before = text != nullptr ? text->fLength : 0;
  const int32_t caret = text != nullptr ? text->fSelStart : 0;
  TProtoEditDoc::DoUndo();
  if (text == nullptr) return;
  const int32_t delta = text->fLength - before;
  // An undone insertion is a removal of what stood before the caret.
  if (delta < 0)
    AdjustEditTitles(fTitles, caret + delta, caret, delta, true);
  else
    AdjustEditTitles(fTitles, std::min(caret, text->fSelStart), std::min(caret, text->fSelStart), delta, false);
  InvalidateMargin();
}

void TEditModuleDoc::TextReplaced(int32_t start, int32_t end, bool, int32_t delta) {
  AdjustEditTitles(fTitles, start, end, delta, delta <= 0);
  InvalidateMargin();
}

void TEditModuleDoc::TextScrolled() { InvalidateMargin(); }

void TEditModuleDoc::TextEdited() { InvalidateMargin(); }

// ---- the margin -------------------------------------------------------------------------

Rect TEditModuleDoc::MarginRect() {
  const Rect bounds = LocalModelBounds(this);
  Rect text;
  GetTextRect(text);
  const int16_t top = EditText() != nullptr && EditText()->fLength > 0 ? static_cast<int16_t>(text.top - 4)
                                                                       : static_cast<int16_t>(bounds.top + kEditorNoTextMarginTop);
  return Rect{top, bounds.left, static_cast<int16_t>(bounds.bottom - 29),
              static_cast<int16_t>(bounds.left + kModuleEditMarginWidth)};
}

void TEditModuleDoc::InvalidateMargin() {
  if (GetView() == nullptr) return;
  InvalViewRect(MarginRect());
  if (auto* view = dynamic_cast<TEditModuleDocView*>(GetView()); view != nullptr && gModuleEditorViewHooks.redraw)
    gModuleEditorViewHooks.redraw(view);
}

void TEditModuleDoc::DrawMargin(TRender* render) {
  if (render == nullptr) return;
  const Rect margin = MarginRect();
  render->SaveState();
  RGBColor colour;
  GetThemeBkgrColor(1, true, colour);
  render->SetForeColor(colour);
  render->DoPaintRect(margin);
  render->ClipRect(margin);
  TText* text = EditText();
  if (text != nullptr) {
    text->UpdateLayout();
    std::string font;
    GetLatoFontSpec(font);
    Rect field;
    GetTextRect(field);
    if (HasItem(GetView(), kSimpleTextItem)) GetItemLocalBounds(GetView(), kSimpleTextItem, field);
    const float fieldTop = field.top;
    for (int32_t n = 1; n <= fTitles.GetTitleCount(); ++n) {
      BWRect line;
      const int32_t position = std::min(fTitles.GetTitlePos(n), text->fLength);
      text->GetLineRangeRect(position, position, true, line);
      // Line positions count from the text's top, which scrolls with it.
      const auto top = static_cast<int16_t>(fieldTop + text->fDestRect.top - text->fViewRect.top + line.top);
      if (top > margin.bottom) break;
      if (top + 4 < margin.top) continue;
      render->SetForeColor(RGBColor{kEditorMarginBoxRed, kEditorMarginBoxOther, kEditorMarginBoxOther});
      render->DoPaintRect(Rect{top, margin.left, static_cast<int16_t>(top + 16), margin.right});
      GetColorCodeRGB(kEditorMarginTextColour, colour);
      render->SetForeColor(colour);
      render->SetFont(font, 1, 10);
      const int32_t level = fTitles.GetTitleLevel(n);
      const std::u16string mark = level == 0 ? u"T" : std::u16string(1, static_cast<char16_t>(u'0' + level));
      render->DrawTextAtF(mark, PointF{static_cast<float>(margin.left + 3), static_cast<float>(top + 12)});
    }
  }
  render->RestoreState();
}

void TEditModuleDoc::MarginClick(Point p, bool alt, bool shift) {
  TText* text = EditText();
  if (text == nullptr) return;
  text->UpdateLayout();
  Rect field;
  GetTextRect(field);
  if (HasItem(GetView(), kSimpleTextItem)) GetItemLocalBounds(GetView(), kSimpleTextItem, field);
  // From the view's coordinates to the text's own.
  bool pastEnd = false;
  const PointF at{text->fViewRect.left + 1, text->fViewRect.top + static_cast<float>(p.v - field.top)};
  const int32_t position = text->PointToChar(at, false, pastEnd);
  MarginClickAtPosition(position, alt, shift);
}

void TEditModuleDoc::MarginClickAtPosition(int32_t position, bool alt, bool shift) {
  TText* text = EditText();
  if (text == nullptr) return;
  const int32_t start = ParagraphStartAt(text->GetText(), position);
  if (ClickTitleMargin(fTitles, start, alt, shift) == EMarginClick::kRefused) {
    ErrorBeep();
    return;
  }
  InvalidateMargin();
  ContentChanged();
}

// ---- saving -----------------------------------------------------------------------------

bool TEditModuleDoc::SaveChecksPass(TText& text) {
  if ((fTitles.GetTitleCount() == 0 || fTitles.GetTitlePos(1) != 0) && fCurrentEntry >= 2) {
    const int32_t prefix = fTitles.GetTitleCount() > 0 ? fTitles.GetTitlePos(1) : text.fLength;
    int32_t previous = 0;
    if (ArticleLength(fTool, fCurrentEntry - 1, previous) && previous + prefix > kModuleEditPrefixMax) {
      ShowListAlertDetailMac(kModuleEditAlertList, kModuleEditPrefixAlert, kModuleEditPrefixDetail,
                             std::to_string(kModuleEditPrefixMax));
      return false;
    }
  }
  if (const int32_t n = FindOverlongTitle(text, fTitles, fUnicodeText); n > 0) {
    const int32_t start = fTitles.GetTitlePos(n);
    fMainText->SetSelection(start, TitleLimitEnd(text, start, fUnicodeText));
    fMainText->ScrollToSelection();
    ShowListAlertMac(kModuleEditAlertList, kModuleEditTitleAlert, std::to_string(kModuleEditTitleMax));
    return false;
  }
  if (const int32_t n = fTitles.FindLevelJump(); n > 0) {
    const int32_t start = fTitles.GetTitlePos(n);
    fMainText->SetSelection(start, start + 1);
    fMainText->ScrollToSelection();
    ShowListAlertMac(kModuleEditAlertList, kModuleEditLevelAlert, std::string());
    return false;
  }
  return true;
}

void TEditModuleDoc::SaveEdits(bool) {
  TText* text = EditText();
  if (!fChanged || fTool == nullptr || text == nullptr) return;
  if (!SaveChecksPass(*text)) return;
  int32_t selStart = text->fSelStart, selEnd = text->fSelEnd;
  if (TidyEditedText(*text, fTitles, fUnicodeText, selStart, selEnd)) {
    text->InvalidateAll();
    text->SetSelection(selStart, selEnd);
  }
  const int64_t need = (3 * int64_t{text->fLength} + 2 * fTool->fFileSize) / 1024;
  if (!CheckMemoryOK(TheApplication(), fTool, static_cast<int32_t>(std::min<int64_t>(need, INT32_MAX)))) return;
  text->MergeRuns();
  bool err = false;
  TFile* newFile = nullptr;
  SaveEditedUserTool(fTool, fCurrentEntry, fLoadedEntries, err, newFile, fLinks, &fTitles, fTitles.GetTitleCount(),
                     true, *text);
  if (err || newFile == nullptr) {
    WriteDebugLog("Module editor: " + ToolName(fTool) + " was not written");
    return;
  }
  const int32_t loadedBefore = fLoadedEntries;
  fLoadedEntries = fTitles.GetTitleCount();

  std::vector<std::string> fieldNames;
  if (std::unique_ptr<TStrArray> names = GetToolFieldNames(fTool))
    for (int32_t n = 1; n <= names->Count(); ++n) fieldNames.push_back(names->Get(n));
  TFile* pathFile = nullptr;
  int16_t copyErr = 0;
  DuplicateTFileOK(fTool->fFromFile, copyErr, pathFile);
  bool restored = false;
  std::unique_ptr<TUserVersion> reopened =
      ReopenSavedUserTool(pathFile, newFile, restored, static_cast<int16_t>(std::max(fTool->fListIndex, 1)));
  if (reopened == nullptr || restored) {
    // The old tool stays (read again from its restored file when that
    // worked); the text and its changes wait for another save.
    if (reopened != nullptr) TakeReopenedTool(reopened.release(), fieldNames);
    // The text still stands for the entries it was loaded from.
    fLoadedEntries = loadedBefore;
    WriteDebugLog("Module editor: the rewritten " + ToolName(fTool) + " did not open; the old tool is back");
    ShowListAlertMac(kModuleEditAlertList, kModuleEditReopenAlert, ToolName(fTool));
    return;
  }
  TakeReopenedTool(reopened.release(), fieldNames);
  if (TApplication* app = TheApplication()) app->MarkSyncNeeded(kEditorUserToolsSync);
  WriteDebugLog("Module editor saved " + ToolName(fTool) + ": " + std::to_string(fTool->fArticleCount) + " entries");
  // The text is loaded again from the rewritten tool; with no title left
  // the editor shows the entry before.
  if (fTitles.GetTitleCount() == 0 && fCurrentEntry > 1)
    GoToEntry(fCurrentEntry - 1);
  else
    GoToEntry(fCurrentEntry);
  ClearWindowChanged();
  if (GetView() != nullptr) SetItemDisabled(GetView(), kEditUpdateItem, true);
  UpdateFormatControls();
}

void TEditModuleDoc::TakeReopenedTool(TUserVersion* fresh, const std::vector<std::string>& oldFieldNames) {
  TUserVersion* old = fTool;
  // The windows move while the old tool still exists.
  RetargetUserToolWindows(fresh, old, oldFieldNames, old == nullptr || old->fArticleCount == 0);
  // The windows redisplaying the tool do not take the user away from the editor.
  if (GetWindow() != nullptr) SelectInWindow();
  fTool = fresh;
  fModule = fresh;
  TLoadedModulesList* loaded = GetLoadedModulesList(kLoadedUserTools);
  TProtoModule* indexed = nullptr;
  if (loaded != nullptr && loaded->FindModule(ToolName(old), indexed) && indexed == old) {
    loaded->RemoveModule(old);
    if (fOwnedTool.get() == fresh) fOwnedTool.release();
    loaded->AddModule(fresh);
    return;
  }
  // Outside the loaded list the editor keeps what it opened.
  if (fOwnedTool.get() != fresh) fOwnedTool.reset(fresh);
}

// ---- the view ---------------------------------------------------------------------------

TModuleEditorViewHooks gModuleEditorViewHooks;

TEditModuleDocView::TEditModuleDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TProtoEditDocView(parent, model, bounds) {}

TEditModuleDocView::~TEditModuleDocView() {
  // The margin widget's render belongs to the widget, not to the view.
  fOwnRender = nullptr;
  if (gModuleEditorViewHooks.gone != nullptr) gModuleEditorViewHooks.gone(this);
}

void TEditModuleDocView::ArrangeControls() {
  TProtoEditDocView::ArrangeControls();
  if (gModuleEditorViewHooks.placed != nullptr) gModuleEditorViewHooks.placed(this);
}

bool TEditModuleDocView::InMargin(Point p) {
  auto* doc = dynamic_cast<TEditModuleDoc*>(GetModel());
  if (doc == nullptr) return false;
  const Rect m = doc->MarginRect();
  return p.h >= m.left && p.h < m.right && p.v >= m.top && p.v < m.bottom;
}

void TEditModuleDocView::Draw(bool& drawn) {
  TProtoEditDocView::Draw(drawn);
  if (auto* doc = dynamic_cast<TEditModuleDoc*>(GetModel())) doc->DrawMargin(GetRender());
}

void TEditModuleDocView::AdjustCursor(const QuorvaEvent& event, Point p) {
  if (InMargin(p)) {
    SetCursorByID(event.alt ? (event.shift ? kEditorMarginAltShiftCursor : kEditorMarginAltCursor) : kEditorMarginCursor);
    return;
  }
  Rect field{};
  if (HasItem(this, kSimpleTextItem)) GetItemLocalBounds(this, kSimpleTextItem, field);
  if (p.h >= field.left && p.h < field.right && p.v >= field.top && p.v < field.bottom) {
    TProtoEditDocView::AdjustCursor(event, p);
    return;
  }
  SetCursorByID(kEditorArrowCursor);
  (void)kEditorIBeamCursor;
}

void TEditModuleDocView::Click(const QuorvaEvent& event, bool& handled, Point p) {
  TProtoEditDocView::Click(event, handled, p);
  if (handled || !InMargin(p)) return;
  if (auto* doc = dynamic_cast<TEditModuleDoc*>(GetModel())) {
    doc->MarginClick(p, event.alt, event.shift);
    handled = true;
  }
}

// Every click of a quick run in the margin acts once, through Click.
void TEditModuleDocView::DoubleClick(const QuorvaEvent& event, Point p) {
  if (!InMargin(p)) TProtoEditDocView::DoubleClick(event, p);
}

void TEditModuleDocView::TripleClick(const QuorvaEvent& event, int16_t itemNumber, Point p) {
  if (!InMargin(p)) TProtoEditDocView::TripleClick(event, itemNumber, p);
}

// ---- opening ----------------------------------------------------------------------------

TEditModuleDoc* OpenModuleEditor(TUserVersion* tool, int32_t entry) {
  if (tool == nullptr) return nullptr;
  TWorkspace* workspace = NewWorkspaceForDocument();
  if (workspace == nullptr) return nullptr;
  auto* doc = new TEditModuleDoc(workspace->GetRootModel(), tool, entry);
  if (!workspace->AddDocument(doc)) {
    delete doc;
    return nullptr;
  }
  doc->SetUpView();
  doc->PlaceEditWindow();
  doc->OpenEntries();
  doc->ShowWindow();
  WriteDebugLog("Module editor opened on " + ToolName(tool) + " at entry " + std::to_string(doc->fCurrentEntry) +
                " in " + (doc->GetView() != nullptr ? doc->GetView()->ClassName() : std::string("no view")));
  return doc;
}

void InstallModuleEditor() {
  TQuorvaViewClass c;
  c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new TEditModuleDocView(parent, model, bounds);
  };
  RegisterViewClass(kModuleEditDocKind, c);
}
