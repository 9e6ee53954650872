#include "windows/browser/text_browser_doc.h"

#include <algorithm>
#include <cmath>

#include "documents/export/single_verse.h"
#include "documents/workspace/workspace.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "panes/core/proto_pane.h"
#include "text/user/text_group.h"
#include "windows/text/text_editing.h"
#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "framework/services/module_titles.h"
#include "modules/text/display_list.h"
#include "text/user/text_chars.h"
#include "windows/search/verse_ref_text.h"
#include "framework/documents/item_operations.h"
#include "framework/modules/module_icons.h"
#include "modules/entry/module_entry.h"
#include "modules/text/version.h"
#include "panes/lookup/book_lists.h"
#include "settings/records/display_rec.h"
#include "framework/services/alert_routing.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/menus/menus.h"
#include "platform/files/file_fields.h"
#include "platform/text/text_services.h"
#include "platform/windows/view.h"
#include "windows/browser/text_browser_layout.h"
#include "windows/browser/text_browser_opening.h"
#include "windows/browser/text_browser_view.h"

TBrowserCandidatesProc gBrowserCandidatesProc = nullptr;

namespace {

// list 7000: a group without a text of the browser's corpus.
constexpr int16_t kGroupAlertList = 7000;
constexpr int16_t kGroupAlertIndex = 191;
// Per-text entries after the record: at most what a file of this size holds.
constexpr int64_t kMaxStateBytes = 1 << 24;

}  // namespace

TTextBrowserDoc::TTextBrowserDoc(TProtoVersion* mainText, const std::string& groupName, bool recycling,
                                 bool restoring, TQuorvaModel* owner)
    : TVersesDoc(kEntryTextBrowser, mainText, recycling, owner),
      fHeights([this](int32_t text, int32_t sizeStep) { return MeasureRow(text, sizeStep); }) {
  // The "browsertextgroup" setting keeps a fixed group untranslated.
  fState.fGroupName = TranslatedGroupName(groupName);
  fState.fRecycling = recycling;
  if (mainText != nullptr) {
    fCorpus = mainText->fCorpus;
    fState.fCorpus = fCorpus;
    fState.fMainTextName = mainText->GetModuleName();
  }
  if (restoring) return;
  SetStartVerse(kFirstVerseIndex);
  Refresh({.fromRow = 0, .rebuildList = true, .reset = true, .followLinks = false});
}

TTextBrowserDoc::~TTextBrowserDoc() {
  // The list area drawn over the view goes before the view does.
  if (gTextBrowserViewHooks.gone != nullptr) gTextBrowserViewHooks.gone(this);
}

bool TTextBrowserDoc::UsesModule(TObj* module, bool flag) {
  if (auto* text = dynamic_cast<TProtoVersion*>(module)) {
    const std::string name = text->GetModuleName();
    if (std::find(fState.fTextNames.begin(), fState.fTextNames.end(), name) != fState.fTextNames.end()) return true;
  }
  return TVersesDoc::UsesModule(module, flag);
}

void TTextBrowserDoc::AddPaneByIndex(int32_t, int32_t, TProtoPane*& pane, bool, bool, bool& ok) {
  pane = nullptr;
  ok = true;
}

// ---- the passage ----------------------------------------------------------------

int32_t TTextBrowserDoc::GetPassageLength(int32_t verse) {
  int32_t length = std::clamp(fState.fNumVerses, 1, kBrowserMaxVerses);
  TProtoVersion* text = MainText();
  if (verse != 0 && text != nullptr && text->fVsTable) {
    const int32_t last = text->fVsTable->GetVerseCount() - kLastVerseBase;
    if (last < verse + length - 1) length = std::max(0, last - verse + 1);
  }
  return length;
}

void TTextBrowserDoc::SetStartVerse(int32_t verse) {
  const int32_t length = GetPassageLength(verse);
  if (fCurrentList) {
    fCurrentList->Clear(false);
    for (int32_t k = 0; k < length; ++k) fCurrentList->AddRef(verse + k);
  }
  fState.fStartVerse = verse;
}

bool TTextBrowserDoc::NoteBookChange(int32_t verse) {
  TProtoVersion* text = MainText();
  int32_t book = 1;
  if (text != nullptr && text->fVsTable && verse >= kFirstVerseIndex) {
    text->fVsTable->GetBookOfVerse(static_cast<int16_t>(verse), book);
    if (text->fVsMatch) {
      int32_t inBook = 0;
      text->fVsMatch->ToStandardBookVerse(book, inBook);
    }
  }
  const bool changed = book != fBookNumber;
  fBookNumber = static_cast<int16_t>(book);
  return changed;
}

void TTextBrowserDoc::GoToVerse(int32_t verse) {
  SetStartVerse(verse);
  // Called while following another window: the links are not followed back.
  Refresh({.fromRow = 0, .rebuildList = NoteBookChange(verse), .reset = false, .followLinks = false});
}

void TTextBrowserDoc::ScrollToVerse(int32_t verse, bool go) {
  if (go) GoToVerse(verse);
}

void TTextBrowserDoc::GoToStart(int32_t verse) {
  SetStartVerse(verse);
  Refresh(BrowserNavigationRefresh(NoteBookChange(verse)));
}

TBrowserVerseLayout TTextBrowserDoc::VerseLayout() {
  TBrowserVerseLayout layout;
  TProtoVersion* text = MainText();
  if (text == nullptr || !text->fVsTable) return layout;
  const TVsTable& table = *text->fVsTable;
  layout.verseCount = table.GetVerseCount();
  // The tables hold each book's and chapter's last verse index.
  for (int32_t c = 1; c <= table.fChapterVerseEnds.Count(); ++c)
    layout.chapterStarts.push_back(c == 1 ? 1 : table.fChapterVerseEnds.Get(c - 1) + kLastVerseBase + 1);
  for (int32_t b = 1; b <= table.fBookVerseEnds.Count(); ++b)
    layout.bookStarts.push_back(b == 1 ? 1 : table.fBookVerseEnds.Get(b - 1) + kLastVerseBase + 1);
  return layout;
}

bool TTextBrowserDoc::StepPassage(EBrowserStep step, bool forward, bool shifted) {
  if (fCurrentList && fCurrentList->GetCount() > 0)
    fState.fStartVerse = static_cast<int32_t>(fCurrentList->Item(1));
  if (!fState.Step(VerseLayout(), step, forward, shifted)) return false;
  GoToStart(fState.fStartVerse);
  return true;
}

void TTextBrowserDoc::SetVerseCount(int32_t count) {
  fState.fNumVerses = std::clamp(count, 1, kBrowserMaxVerses);
  SetStartVerse(fState.fStartVerse);
  Refresh(BrowserVerseCountRefresh());
}

void TTextBrowserDoc::UseMainText(TProtoVersion* text) {
  if (text == nullptr || text == MainText()) return;
  fMainModule = text;
  fCurrentList = std::make_unique<TRefList>(text);
  fState.fMainTextName = text->GetModuleName();
  if (text->fCorpus != fCorpus) {
    fCorpus = text->fCorpus;
    fState.fCorpus = fCorpus;
    fState.fTextNames.clear();
  }
}

void TTextBrowserDoc::ChangeMainText(TProtoVersion* text) {
  TProtoVersion* old = MainText();
  if (text == nullptr || text == old) return;
  const bool corpusChanged = old == nullptr || text->fCorpus != old->fCorpus;
  int32_t verse = kFirstVerseIndex;
  bool ok = true;
  if (!corpusChanged) {
    verse = fCurrentList && fCurrentList->GetCount() > 0 ? static_cast<int32_t>(fCurrentList->Item(1))
                                                          : fState.fStartVerse;
    ConvertVerse(old->fVsMatch.get(), verse, text->fVsTable.get(), text->fVsMatch.get(), ok);
  }
  UseMainText(text);
  if (!ok) {
    fRows.reset();
    return;
  }
  SetStartVerse(verse);
  NoteBookChange(verse);
  Refresh({.fromRow = 0, .rebuildList = corpusChanged, .reset = false, .followLinks = true});
}

void TTextBrowserDoc::ChangeTextSize(int32_t n, bool larger, bool allTexts) {
  if (n < 1 || n > TextCount()) return;
  const int32_t step = larger ? 1 : -1;
  auto move = [step](TBrowserTextSizes& sizes) {
    sizes.textSize = std::clamp(sizes.textSize + step, 1, 19);
    sizes.referenceSize = std::clamp(sizes.referenceSize + step, 1, 19);
  };
  if (allTexts) {
    for (auto& [name, sizes] : fState.fTextSizes) move(sizes);
    fState.fSizeOffset += step;
  } else {
    const std::string& name = fState.fTextNames[static_cast<size_t>(n - 1)];
    auto it = fState.fTextSizes.find(name);
    if (it == fState.fTextSizes.end()) it = fState.fTextSizes.emplace(name, TBrowserTextSizes{}).first;
    move(it->second);
    fHeights.Forget(n);
  }
  Refresh({.fromRow = 1});
}

bool TTextBrowserDoc::ChooseGroup(int32_t choice, const std::string& name) {
  bool valid = choice == 1;
  if (choice >= 2 && choice <= 4) {
    for (const TBrowserCandidate& text : CollectCandidates())
      if (text.corpus == fCorpus && text.language + 1 == choice) valid = true;
  } else if (choice >= 5) {
    const std::vector<std::string> names = LibraryGroupTexts(LibraryEntries(), choice);
    for (const TBrowserCandidate& text : CollectCandidates())
      if (text.corpus == fCorpus && std::find(names.begin(), names.end(), text.name) != names.end()) valid = true;
  }
  if (!valid) {
    ShowAlertMac(kGroupAlertList, kGroupAlertIndex, name);
    return false;
  }
  fState.fGroupChoice = choice;
  fState.fGroupName = name;
  Refresh({.fromRow = 0, .rebuildList = true, .reset = true, .followLinks = true});
  return true;
}

void TTextBrowserDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  const bool shifted = event.shift;
  switch (item) {
    case 401:
    case 402:
      StepPassage(EBrowserStep::kVerse, item == 402, shifted);
      return;
    case 403:
    case 404:
      StepPassage(EBrowserStep::kChapter, item == 404, shifted);
      return;
    case 405:
    case 406:
      StepPassage(EBrowserStep::kBook, item == 406, shifted);
      return;
    case kBrowserNumVersesItem: {
      int32_t value = fState.fNumVerses, maximum = 0;
      GetItemValues(item, value, maximum);
      SetVerseCount(value);
      return;
    }
    case kBrowserMainTextItem: {
      std::string name;
      if (GetView() != nullptr) GetItemText(GetView(), item, name);
      if (!name.empty() && name != fState.fMainTextName) ChangeMainText(GetTextModule(name, 0));
      return;
    }
    case kBrowserGroupItem: {
      int32_t value = fState.fGroupChoice, maximum = 0;
      GetItemValues(item, value, maximum);
      ChooseGroup(value, fState.fGroupName);
      return;
    }
    default:
      TVersesDoc::DoItemHit(item, event);
  }
}

TTextBrowserDoc* TTextBrowserDoc::MakeDuplicate(TQuorvaModel* owner) {
  auto* copy = new TTextBrowserDoc(MainText(), fState.fGroupName, fState.fRecycling, true, owner);
  copy->SetName(GetName());
  copy->fState.fGroupChoice = fState.fGroupChoice;
  copy->fState.fNumVerses = fState.fNumVerses;
  copy->fState.fPendingTopIndex = fState.fTopIndex;
  copy->fState.fPendingSizeOffset = fState.fSizeOffset;
  copy->fState.fTextSizes = fState.fTextSizes;
  copy->fState.fCompare = fState.fCompare;
  copy->fClipHeight = fClipHeight;
  copy->SetStartVerse(fCurrentList && fCurrentList->GetCount() > 0 ? static_cast<int32_t>(fCurrentList->Item(1))
                                                                    : fState.fStartVerse);
  copy->NoteBookChange(copy->fState.fStartVerse);
  copy->Refresh({.fromRow = 0, .rebuildList = true, .reset = false, .followLinks = false});
  return copy;
}

void TTextBrowserDoc::Duplicate() {
  // Made in this browser's workspace, where it gets its view.
  TWorkspace* workspace = GetView() != nullptr ? AsWorkspace(GetView()->GetWindow()) : nullptr;
  TTextBrowserDoc* copy = MakeDuplicate(workspace != nullptr ? workspace->GetRootModel() : nullptr);
  // A taker that refuses the copy frees it.
  if (gTextBrowserOpened == nullptr) delete copy;
  else gTextBrowserOpened(copy);
}

void TTextBrowserDoc::FillItemMenu(int16_t item, TMenu* menu) {
  switch (item) {
    case kBrowserGroupItem:
      FillTextGroupMenu(menu, LibraryEntries());
      return;
    case kBrowserNumVersesItem:
      for (int32_t n = 1; n <= kBrowserMaxVerses; ++n) AppendMenuItemMac(menu, std::to_string(n));
      return;
    default:
      TVersesDoc::FillItemMenu(item, menu);
  }
}

void TTextBrowserDoc::FollowLinkedDoc(TEntryDoc* source, int32_t position) {
  auto* other = dynamic_cast<TPaneDoc*>(source);
  if (other == nullptr || other == this || other->MainText() == nullptr || MainText() == nullptr) return;
  int32_t verse = position;
  if (other->MainText() != MainText()) {
    bool ok = false;
    ConvertVerse(other->MainText()->fVsMatch.get(), verse, MainText()->fVsTable.get(), MainText()->fVsMatch.get(),
                 ok);
    if (!ok) return;
  }
  GoToVerse(verse);
}

// ---- the text list and the rows ------------------------------------------------

std::vector<TBrowserLibraryEntry> TTextBrowserDoc::LibraryEntries() { return TextLibraryEntries(); }

std::vector<TBrowserCandidate> TTextBrowserDoc::CollectCandidates() {
  if (gBrowserCandidatesProc != nullptr) return gBrowserCandidatesProc();
  std::vector<TBrowserCandidate> texts;
  TSortedStringArray* names = GetModuleNameList(kTextModuleKind);
  TVInfoArray* infos = GetVersionInfoList(kTextModuleKind);
  if (names == nullptr || infos == nullptr) return texts;
  for (int32_t n = 1; n <= names->Count(); ++n) {
    const TVersionTypeRec* info = infos->GetInfo(n);
    if (info == nullptr) continue;
    TBrowserCandidate text;
    names->Get(n, text.name);
    text.corpus = info->fVCorpus;
    text.language = info->fVLang;
    // Books only for the texts the list could take.
    if (text.corpus != fCorpus) continue;
    TIntArray books;
    if (!GetModuleBookList(text.name, books)) continue;
    for (int32_t b = 1; b <= books.Count(); ++b) text.books.push_back(books.Get(b));
    texts.push_back(std::move(text));
  }
  return texts;
}

bool TTextBrowserDoc::CanShowPassage(const std::string& textName) {
  TProtoVersion* main = MainText();
  if (main == nullptr || !fCurrentList || textName.empty()) return false;
  TVersion* text = GetTextModule(textName, 0);
  if (text == nullptr) return false;
  if (text == main) return fCurrentList->GetCount() > 0;
  for (int32_t n = 1; n <= fCurrentList->GetCount(); ++n) {
    int32_t verse = static_cast<int32_t>(fCurrentList->Item(n));
    bool ok = false;
    ConvertVerse(main->fVsMatch.get(), verse, text->fVsTable.get(), text->fVsMatch.get(), ok);
    if (ok) return true;
  }
  return false;
}

int32_t TTextBrowserDoc::MeasureRow(int32_t n, int32_t sizeStep) {
  if (n < 1 || n > TextCount()) return 0;
  if (fRowMeasure) return fRowMeasure(RowText(n), sizeStep);
  return CanShowPassage(fState.fTextNames[static_cast<size_t>(n - 1)]) ? kBrowserMinTextRow : kBrowserTitleOnlyRow;
}

TBrowserExportText TTextBrowserDoc::RowText(int32_t n) {
  TBrowserExportText row;
  if (n < 1 || n > TextCount()) {
    row.opens = false;
    return row;
  }
  row.name = fState.fTextNames[static_cast<size_t>(n - 1)];
  TVersion* text = GetTextModule(row.name, 0);
  TProtoVersion* main = MainText();
  if (text == nullptr || main == nullptr || !fCurrentList) {
    row.opens = false;
    return row;
  }
  std::string title;
  if (GetModuleTitle(row.name, title) && title != row.name) row.title = title;
  row.rightToLeft = text->fLang == 3;
  row.canShow = CanShowPassage(row.name);
  if (!row.canShow || !text->fDisplayList) return row;
  for (int32_t k = 1; k <= fCurrentList->GetCount(); ++k) {
    int32_t verse = static_cast<int32_t>(fCurrentList->Item(k));
    bool ok = text == main;
    if (!ok) ConvertVerse(main->fVsMatch.get(), verse, text->fVsTable.get(), text->fVsMatch.get(), ok);
    if (!ok) continue;
    TCharArray chars;
    int32_t length = 0;
    bool err = false;
    text->fDisplayList->ReadEntryText(verse, chars, err, length);
    if (err) continue;
    std::string label;
    text->GetVerseRefText(static_cast<int16_t>(verse), label);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i) bytes += static_cast<char>(chars.GetByte(i));
    row.verses.push_back(label + " " + bytes);
  }
  return row;
}

std::vector<TBrowserExportText> TTextBrowserDoc::AllRowTexts() {
  std::vector<TBrowserExportText> texts;
  texts.reserve(fState.fTextNames.size());
  for (int32_t n = 1; n <= TextCount(); ++n) texts.push_back(RowText(n));
  return texts;
}

std::string TTextBrowserDoc::PassageHeading() {
  TProtoVersion* main = MainText();
  if (main == nullptr || !fCurrentList || fCurrentList->GetCount() == 0) return {};
  TTextChars chars(false, false);
  BuildVerseRefText(1, fCurrentList->GetCount(), *fCurrentList, *main, false, false, true, chars);
  return chars.GetText();
}

TBrowserPassage TTextBrowserDoc::BuildPassage(const TBrowserExportSettings& settings) {
  const int32_t verses = fCurrentList ? fCurrentList->GetCount() : 0;
  return BuildBrowserPassageText(AllRowTexts(), verses, PassageHeading(), fState.fGroupName, settings);
}

bool TTextBrowserDoc::HasRowSelection() {
  TUserTextGrp* text = fCurrentPane != nullptr ? fCurrentPane->GetPaneText() : nullptr;
  return text != nullptr && text->fHasSelection &&
         (text->fSelStartVerse != text->fSelEndVerse || text->fSelStartOffset != text->fSelEndOffset);
}

bool TTextBrowserDoc::BuildPassageVerse(TSingleVerse& verse) {
  const TBrowserPassage passage = BuildPassage(ReadBrowserExportSettings());
  if (passage.error) return false;
  int32_t size = 16;
  if (GetBoolSetting(kSettingBrowserUseDefaultSize)) GetFontSizeForStep(GetIntSetting(kSettingBrowserTextSize), size);
  verse.Clear();
  // Text outside MacRoman turns the verse into UTF-8, and the file into UTF-16.
  verse.AppendStyledStringMarked(passage.text, kBrowserExportFont, true, false, false, 0, static_cast<int16_t>(size));
  return true;
}

void TTextBrowserDoc::WriteToFile(TFile* file, int16_t format, bool& error) {
  if (error) return;
  if (HasRowSelection()) {
    TPaneDoc::WriteToFile(file, format, error);
    return;
  }
  TSingleVerse verse;
  if (!BuildPassageVerse(verse)) {
    error = true;
    return;
  }
  WriteDocumentText(nullptr, &verse, file, format == kBrowserRTFFormat, error);
}

void TTextBrowserDoc::DoPrinting(bool selectionOnly, int32_t verseCount) {
  if (gTextBrowserViewHooks.print == nullptr) {
    TVersesDoc::DoPrinting(selectionOnly, verseCount);
    return;
  }
  gTextBrowserViewHooks.print(this, selectionOnly);
}

void TTextBrowserDoc::RebuildTextList(bool reset) {
  TProtoVersion* text = MainText();
  int32_t book = 1;
  if (fState.fStartVerse >= kFirstVerseIndex && text != nullptr && text->fVsTable) {
    text->fVsTable->GetBookOfVerse(static_cast<int16_t>(fState.fStartVerse), book);
    if (text->fVsMatch) {
      int32_t inBook = 0;
      text->fVsMatch->ToStandardBookVerse(book, inBook);
    }
  }
  fState.fCorpus = fCorpus;
  std::vector<std::string> groupTexts;
  if (fState.fGroupChoice >= 5) groupTexts = LibraryGroupTexts(LibraryEntries(), fState.fGroupChoice);
  fState.RebuildTextList(CollectCandidates(), book, reset, groupTexts);
  fHeights.Clear();
}

void TTextBrowserDoc::Refresh(const TBrowserRefresh& how) {
  ++fRowsRevision;
  if (how.rebuildList || fState.fTextNames.empty()) RebuildTextList(how.reset);
  if (fState.fTextNames.empty()) {
    fRows.reset();
    ShowRows();
    return;
  }
  if (how.fromRow == 0) fHeights.Clear();  // a new passage or size: measure again
  fRows = std::make_unique<TBrowserRowList>(fHeights, TextCount(), fClipHeight);
  fRows->fTopIndex = fState.fTopIndex;
  fRows->fTopOffset = fState.fTopOffset;
  fRows->fSizeStep = fState.fSizeOffset;
  fRows->Fill();
  StoreRowPosition();
  ShowRows();
  if (how.followLinks) {
    ++fFollowRequests;
    if (LinkCount() > 0) {
      MarkLinkLeader();
      FollowLinks(this, fState.fStartVerse);
    }
  }
}

void TTextBrowserDoc::ShowRows() {
  if (gTextBrowserViewHooks.placed != nullptr && GetView() != nullptr) gTextBrowserViewHooks.placed(this);
}

void TTextBrowserDoc::StoreRowPosition() {
  if (!fRows) return;
  fState.fTopIndex = fRows->fTopIndex;
  fState.fTopOffset = fRows->fTopOffset;
}

int32_t TTextBrowserDoc::GetRowHeight(int32_t n) { return fHeights.Get(n, TextCount(), fState.fSizeOffset); }

int32_t TTextBrowserDoc::GetPageSize() const {
  const int32_t rows = fRows ? static_cast<int32_t>(fRows->Rows().size()) : 0;
  return rows >= 2 ? (rows - 1) * kBrowserUnitsPerText : kBrowserUnitsPerText;
}

int32_t TTextBrowserDoc::ScrollMaximum() const {
  return TextCount() >= 2 ? (TextCount() - 1) * kBrowserUnitsPerText : 0;
}

int32_t TTextBrowserDoc::GetScrollDelta(int16_t part, int32_t oldValue, int32_t newValue) {
  if (fRows) fRows->fPendingTop = 0;
  switch (part) {
    case 0:
      return -kBrowserUnitsPerText;
    case 1:
      return kBrowserUnitsPerText;
    case 2:
      return -(fClipHeight - 10);
    case 3:
      return fClipHeight - 10;
    case 5: {
      if (!fRows) return 0;
      return BrowserThumbDelta(oldValue, newValue, [this](int32_t t) { return GetRowHeight(t); },
                               fRows->fPendingTop);
    }
    default:
      return 0;
  }
}

void TTextBrowserDoc::ScrollBy(int32_t d) {
  if (!fRows) return;
  fRows->ScrollBy(d);
  StoreRowPosition();
}

int32_t TTextBrowserDoc::ScrollValue() {
  if (!fRows) return 0;
  const int32_t value = fRows->ScrollValue();
  StoreRowPosition();
  return value;
}

int32_t TTextBrowserDoc::CurrentTextIndex() const {
  const std::string& name = fState.fCurrentTextName;
  if (name.empty()) return 0;
  const auto found = std::find(fState.fTextNames.begin(), fState.fTextNames.end(), name);
  return found == fState.fTextNames.end() ? 0 : static_cast<int32_t>(found - fState.fTextNames.begin()) + 1;
}

void TTextBrowserDoc::SetCurrentText(int32_t n) {
  if (n < 1 || n > TextCount()) fState.fCurrentTextName.clear();
  else fState.fCurrentTextName = fState.fTextNames[static_cast<size_t>(n) - 1];
}

void TTextBrowserDoc::SelectNextPane(bool backward, bool toText) {
  if (toText) {
    TPaneDoc::SelectNextPane(backward, toText);
    return;
  }
  const int32_t count = TextCount();
  int32_t index = CurrentTextIndex();
  if (count < 2 || index == 0) return;
  const bool wrapsBack = backward && index == 1;
  if (backward) index = index == 1 ? count : index - 1;
  else index = index == count ? 1 : index + 1;
  int32_t top = index;
  if (wrapsBack) {
    // The last text comes in low in the window, the texts above it filling in.
    const auto target = static_cast<int32_t>(std::lround(fClipHeight * 0.8));
    int32_t sum = 0;
    for (;;) {
      sum += GetRowHeight(top);
      if (top < 2 || sum > target) break;
      --top;
    }
  }
  SetCurrentText(index);
  const std::vector<TBrowserRowPlace>& rows = Rows();
  const auto row = std::find_if(rows.begin(), rows.end(), [index](const TBrowserRowPlace& r) { return r.text == index; });
  const bool scroll = row == rows.end() || row->top < 0 ||
                      row->top + static_cast<int32_t>(std::lround(row->height * 0.5)) > fClipHeight;
  if (scroll && fRows) {
    fRows->fPendingTop = top;
    ScrollBy(0);
    fRows->fPendingTop = 0;
  }
}

TBrowserClipRect TTextBrowserDoc::GetClipRect(const TBrowserClipRect& localBounds) {
  int16_t margin = 0;
  GetContentTopMargin(margin);
  // The content top is in the window's coordinates; the list area is in the
  // browser's own.
  const int16_t top = ModelTop();
  return BrowserClipRect(localBounds, GetContentTop() - (top > 0 ? top : 0), margin, TextCount());
}

bool TTextBrowserDoc::ClickInList(int32_t y) {
  if (fState.fCurrentTextName.empty()) return false;
  const int32_t current = CurrentTextIndex();
  const std::vector<TBrowserRowPlace>& rows = Rows();
  const bool shown = current > 0 && std::any_of(rows.begin(), rows.end(),
                                                [current](const TBrowserRowPlace& row) { return row.text == current; });
  if (!shown) {
    fState.fCurrentTextName.clear();
    return false;
  }
  if (rows.empty() || y < rows.back().Bottom()) return false;  // on a row: the row takes the click
  SetCurrentText(0);
  fFocusItem = 0;
  return true;
}

const std::vector<TBrowserRowPlace>& TTextBrowserDoc::Rows() const {
  static const std::vector<TBrowserRowPlace> none;
  return fRows ? fRows->Rows() : none;
}

void TTextBrowserDoc::SetClipHeight(int32_t height) {
  if (height == fClipHeight) return;
  fClipHeight = static_cast<int16_t>(std::clamp(height, 0, 32767));
  Refresh({.fromRow = 0});
}

// ---- saving ---------------------------------------------------------------------

void TTextBrowserDoc::WriteDocState(TFile* file, bool& error) {
  if (error || file == nullptr) return;
  if (LinkCount() > 0) MakeLinkIdUnique();
  fState.fLinkID = static_cast<int64_t>(fLinkId);
  TByteBuffer buffer;
  int32_t pos = 0;
  // A fixed group is saved in its language-independent form.
  TTextBrowserState saved = fState;
  std::string untranslated;
  if (GetUntranslatedGroupName(saved.fGroupName, untranslated)) saved.fGroupName = untranslated;
  saved.WriteDocState(buffer, pos, file->fSwap);
  WriteTFileFromBuffer(file, buffer, -1, pos, true, error);
}

void TTextBrowserDoc::ReadDocState(TFile* file, bool& ok, bool& error) {
  ok = false;
  if (error || file == nullptr) return;
  const int64_t at = GetTFilePos(file, error);
  const int64_t size = GetTFileSize(file, error);
  if (error) return;
  // Everything after the position, bounded: the counts inside are checked
  // against what was read.
  const int64_t left = std::clamp<int64_t>(size - at, 0, kMaxStateBytes);
  TByteBuffer buffer;
  ReadTFileToBuffer(file, buffer, -1, static_cast<int32_t>(left), false, error);
  if (error) return;
  TTextBrowserState restored = fState;
  int32_t pos = 0;
  if (!restored.ReadDocState(buffer, pos, file->fSwap)) return;
  if (!file->SetPositionOK(at + pos)) {
    error = true;
    return;
  }
  restored.fCorpus = fCorpus;
  restored.fGroupName = TranslatedGroupName(restored.fGroupName);
  fState = restored;
  fLinkId = static_cast<uint64_t>(fState.fLinkID);
  SetStartVerse(fState.fStartVerse);
  Refresh({.fromRow = 0, .rebuildList = true, .reset = false, .followLinks = false});
  ok = true;
}
