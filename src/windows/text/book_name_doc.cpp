#include "windows/text/book_name_doc.h"

#include <algorithm>

#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "controls/control_factory.h"
#include "documents/export/single_verse.h"
#include "documents/workspace/workspace.h"
#include "framework/application/application.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/item_operations.h"
#include "framework/services/help_records.h"
#include "framework/target/document_names.h"
#include "modules/text/proto_version.h"
#include "platform/data/dialog_items.h"
#include "platform/data/style_records.h"
#include "platform/fonts/system_font.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/text/text_editing.h"

TOpenBookHook gOpenBookHook = nullptr;

namespace {

constexpr int32_t kDefaultSizeStep = 4;
constexpr int16_t kBookNameTextItemName = 261;

int16_t SizeForStep(int32_t step) {
  int32_t size = 12;
  GetFontSizeForStep(step, size);
  return static_cast<int16_t>(size);
}

int32_t StepForSize(int32_t size) {
  int32_t step = kDefaultSizeStep;
  GetStepForFontSize(size, step);
  return step;
}

}  // namespace

void BuildBookNameText(const std::vector<TBookNameLine>& books, bool readyForDisplay, std::string& chars,
                       THyperArray& links) {
  chars.clear();
  links.Clear();
  int32_t book = 0;
  for (const TBookNameLine& line : books) {
    ++book;
    if (!readyForDisplay) {
      chars += line.abbreviation;
      chars += '\t';
    }
    const int32_t start = static_cast<int32_t>(chars.size());
    chars += line.name;
    chars += '\r';
    // The return belongs to the link, so a click at the end of the line opens it too.
    links.Add(start, start + static_cast<int32_t>(line.name.size()), 0, 0, book);
  }
}

int16_t FindBookLinkAt(const THyperArray& links, int32_t offset) {
  for (int32_t n = 1; n <= links.GetCount(); ++n) {
    if (offset >= links.GetStartChar(n) && offset <= links.GetStopChar(n)) return static_cast<int16_t>(n);
  }
  return 0;
}

Rect BookNameTextRect(const Rect& b) {
  Rect r = SimpleTextRect(b);
  r.top = static_cast<int16_t>(b.top + 24);
  r.right = static_cast<int16_t>(r.right + 3);
  return r;
}

Rect BookNameScrollBarRect(const Rect& b) {
  return Rect{static_cast<int16_t>(b.top + 23), static_cast<int16_t>(b.right - 15), b.bottom, b.right};
}

// ---- the document -----------------------------------------------------------------------

TBookNameDoc::TBookNameDoc(TQuorvaModel* owner, TDocument* source, TProtoVersion* module)
    : TSimpleTextDoc(owner, kBookNameDocKind), fSourceDoc(source), fModule(module),
      fLinks(std::make_unique<THyperArray>()) {
  GetSystemFontName(fFontName);
  fFontSize = SizeForStep(kDefaultSizeStep);
  MakeText();
  if (module != nullptr) FillList();
}

TBookNameDoc* TBookNameDoc::Open(TDocument* source, TProtoVersion* module) {
  TWorkspace* workspace = nullptr;
  if (TheApplication() != nullptr) workspace = AsWorkspace(TheApplication()->fWindows.GetFrontWindow());
  if (workspace == nullptr) workspace = NewWorkspaceForDocument();
  if (workspace == nullptr) return nullptr;
  auto* doc = new TBookNameDoc(workspace->GetRootModel(), source, module);
  if (!workspace->AddDocument(doc)) {
    delete doc;
    return nullptr;
  }
  doc->SetUpView();
  if (module != nullptr) {
    // Filled again now that the text has its place in the view: the list the
    // constructor made had no width to be laid out in.
    doc->FillList();
    if (TQuorvaView* view = doc->GetView()) view->ArrangeControls();
    SetNameFromListMac(doc, 500, 71, module->fModuleName, "");
    doc->ShowWindow();
  }
  return doc;
}

TBookNameDoc::~TBookNameDoc() {
  if (fScrollText == fMainText) fScrollText = nullptr;
  delete fMainText;
  fMainText = nullptr;
}

void TBookNameDoc::MakeText() {
  auto* text = new TUserText();
  Rect r;
  GetTextRect(r);
  RGBColor background;
  GetThemeBkgrColor(1, true, background);
  text->Init(this, GetView(), BWRect{float(r.left), float(r.right), float(r.top), float(r.bottom)}, fFontName,
             fFontSize, RGBColor{}, false);
  fMainText = text;
  if (text->fText != nullptr) text->fText->fTabInterval = 11.0f * fFontSize;
}

float TBookNameDoc::TabWidth() const {
  return fMainText != nullptr && fMainText->fText != nullptr ? fMainText->fText->fTabInterval : 0;
}

void TBookNameDoc::FillList() {
  if (fModule == nullptr) return;
  std::vector<TBookNameLine> books;
  const bool ready = fModule->fPlainBookNames;
  for (int32_t book = 1; book <= fModule->fNumBooks; ++book) {
    TBookNameLine line;
    fModule->GetBookName(book, line.name);
    if (fModule->fBookAbbrevs != nullptr) line.abbreviation = fModule->fBookAbbrevs->Get(book);
    books.push_back(line);
  }
  FillFromLines(books, ready, fModule->fModuleName);
}

void TBookNameDoc::FillFromLines(const std::vector<TBookNameLine>& books, bool readyForDisplay,
                                 const std::string& moduleName) {
  fModuleName = moduleName;
  fBookNames.clear();
  for (const TBookNameLine& line : books) fBookNames.push_back(line.name);
  std::string chars;
  BuildBookNameText(books, readyForDisplay, chars, *fLinks);
  if (fMainText == nullptr || fMainText->fText == nullptr) return;
  fMainText->fText->SetTextString(chars, false);
  StyleList(readyForDisplay);
}

void TBookNameDoc::StyleList(bool readyForDisplay) {
  TText& text = *fMainText->fText;
  RGBColor label;
  GetThemeBkgrColor(12, true, label);
  TStyleElem plain;
  text.MakeStyle(fFontName, 0, fFontSize, 0, false, label, 0, 0, false, false, plain);
  TStyleElem link;
  text.MakeStyle(fFontName, 0, fFontSize, kUnderlineFace, false, kLinkColour, 0, 0, false, false, link);
  int32_t lineStart = 0;
  for (int32_t n = 1; n <= fLinks->GetCount(); ++n) {
    const int32_t start = fLinks->GetStartChar(n);
    const int32_t stop = fLinks->GetStopChar(n);
    if (start > lineStart) text.SetStyleForRange(lineStart, start, plain);
    text.SetStyleForRange(start, stop + 1, link);
    lineStart = stop + 1;
  }
  text.MergeRuns();
  text.fTabInterval = 11.0f * fFontSize;
  text.InvalidateAll();
}

TControlItemInfo* TBookNameDoc::GetItemInfo(int16_t item) {
  switch (item) {
    case kSmallerTextItem: {
      TIconItemInfo* info = TIconItemInfo::CreateSmallerTextButton();
      info->fName = "smallSizingBtn";
      info->fPlaceItem = kLargerTextItem;
      info->fSide = kPlaceLeft;
      info->fAlign = kPlaceBottom;
      return info;
    }
    case kLargerTextItem: {
      TIconItemInfo* info = TIconItemInfo::CreateLargerTextButton();
      info->fName = "largeSizingBtn";
      info->fSide = kPlaceRight;
      info->fInside = true;
      info->fOffsetH = 22;
      info->fOffsetV = 4;
      return info;
    }
    case kSimpleTextItem: {
      auto* info = new TStaticUserTextItemInfo();
      info->fName = "bookNameText";
      GetTextRect(info->fPlaceRect);
      info->fSide = kPlaceTop;
      info->fFontName = fFontName;
      info->fFontSize = fFontSize;
      info->fTextOwner = fMainText;
      info->fFlag3 = false;  // no frame: the text fills its rectangle exactly
      return info;
    }
    default:
      return TSimpleTextDoc::GetItemInfo(item);
  }
}

void TBookNameDoc::Duplicate() {
  TBookNameDoc* copy = Open(fSourceDoc, nullptr);
  if (copy == nullptr) return;
  copy->fModule = fModule;
  copy->CopyListFrom(*this);
  copy->SetName(GetName());
  if (TQuorvaView* view = copy->GetView()) view->ArrangeControls();
  copy->ShowWindow();
}

void TBookNameDoc::CopyListFrom(TBookNameDoc& other) {
  fFontName = other.fFontName;
  fFontSize = other.fFontSize;
  fModuleName = other.fModuleName;
  fBookNames = other.fBookNames;
  fLinks->Clear();
  fLinks->AppendOffset(*other.fLinks, 0);
  if (fMainText == nullptr || fMainText->fText == nullptr || other.fMainText == nullptr ||
      other.fMainText->fText == nullptr) {
    return;
  }
  TText& from = *other.fMainText->fText;
  TSingleVerse styled;
  styled.LoadFromText(from, 0, from.fLength);
  TText& to = *fMainText->fText;
  to.SetTextString("", false);
  to.SetSelection(0, 0);
  styled.CopyToText(to, false);
  to.fTabInterval = from.fTabInterval;
  to.InvalidateAll();
}

void TBookNameDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kSmallerTextItem || item == kLargerTextItem) {
    StepTextSize(item == kSmallerTextItem ? -1 : 1);
    return;
  }
  TSimpleTextDoc::DoItemHit(item, event);
}

void TBookNameDoc::GetTextRect(Rect& r) {
  r = BookNameTextRect(LocalModelBounds(this));
}

void TBookNameDoc::StepTextSize(int32_t delta) {
  const int32_t step = std::clamp(StepForSize(fFontSize) + delta, 1, 19);
  fFontSize = SizeForStep(step);
  if (fMainText == nullptr || fMainText->fText == nullptr) return;
  TText& text = *fMainText->fText;
  text.fTabInterval = 11.0f * fFontSize;
  // Every style moves one ladder step, within the ladder.
  for (auto& style : text.fStyles) {
    if (style == nullptr) continue;
    const int32_t s = std::clamp(StepForSize(style->stSize) + delta, 1, 19);
    style->stSize = SizeForStep(s);
    text.UpdateStyleMetrics(*style);
  }
  text.InvalidateAll();
}

void TBookNameDoc::PressAtChar(int32_t offset, bool altHeld) {
  fClickedLink = 0;
  fLinkClicked = false;
  if (altHeld) return;
  fClickedLink = FindBookLinkAt(*fLinks, offset);
  fLinkClicked = fClickedLink > 0;
}

bool TBookNameDoc::ClickPressedLink() {
  if (!fLinkClicked) return false;
  if (fClickedLink > 0 && fClickedLink <= static_cast<int16_t>(fBookNames.size())) {
    const std::string& book = fBookNames[static_cast<size_t>(fClickedLink - 1)];
    if (gOpenBookHook != nullptr) {
      gOpenBookHook(this, fModuleName, book);
    } else if (TheApplication() != nullptr) {
      intptr_t window = 0;
      TheApplication()->OpenToolEntry(0, std::u16string(fModuleName.begin(), fModuleName.end()), window, u"",
                                      std::u16string(book.begin(), book.end()), u"");
    }
  }
  return true;
}

// ---- the view ---------------------------------------------------------------------------

void TBookNameDocView::SetupControls() {
  CreateItemControl(this, kSmallerTextItem);
  CreateItemControl(this, kLargerTextItem);
  ResetItem(kLargerTextItem, this);
  ResetItem(kSmallerTextItem, this);
  ShowItem(this, kSmallerTextItem, true);
  ShowItem(this, kLargerTextItem, true);
  TSimpleTextDocView::SetupControls();
}

void TBookNameDocView::ArrangeControls() {
  TSimpleTextDocView::ArrangeControls();
  ResetItem(kLargerTextItem, this);
  ResetItem(kSmallerTextItem, this);
}

void TBookNameDocView::PlaceScrollBars() {
  if (!HasItem(this, kTextScrollBarItem)) return;
  Rect bounds;
  GetLocalBounds(bounds);
  SetItemLocalFrame(this, kTextScrollBarItem, BookNameScrollBarRect(bounds));
}

bool TBookNameDocView::FindItemAt(TTextViewHit& hit) {
  if (!TSimpleTextDocView::FindItemAt(hit)) return false;
  auto* doc = dynamic_cast<TBookNameDoc*>(GetSimpleDoc());
  TUserText* text = doc != nullptr ? doc->GetMainUserText() : nullptr;
  if (text == nullptr || text->fText == nullptr) return true;
  bool pastEnd = false;
  const int32_t offset = text->fText->PointToChar(PointF{float(hit.point.h), float(hit.point.v)}, true, pastEnd);
  if (FindBookLinkAt(doc->Links(), offset) > 0) hit.cursor131 = true;
  return true;
}

void TBookNameDocView::ChildMouseDown(Point p, TQuorvaView* child, const QuorvaEvent& event, int16_t& trackingKind,
                                      bool& cont) {
  TSimpleTextDocView::ChildMouseDown(p, child, event, trackingKind, cont);
  auto* doc = dynamic_cast<TBookNameDoc*>(GetSimpleDoc());
  if (!cont || doc == nullptr) return;
  doc->PressAtChar(-1, true);
  if (trackingKind != 1 || event.alt) return;
  TUserText* text = doc->GetMainUserText();
  if (text == nullptr || text->fText == nullptr) return;
  bool pastEnd = false;
  const int32_t offset = text->fText->PointToChar(PointF{float(p.h), float(p.v)}, true, pastEnd);
  doc->PressAtChar(offset, false);
}

void TBookNameDocView::ChildClick(TQuorvaView* child, const QuorvaEvent& event, intptr_t arg, int16_t trackingKind,
                                  bool& handled) {
  if (trackingKind != 1) {
    TSimpleTextDocView::ChildClick(child, event, arg, trackingKind, handled);
    return;
  }
  auto* doc = dynamic_cast<TBookNameDoc*>(GetSimpleDoc());
  handled = doc != nullptr && doc->ClickPressedLink();
}

void TBookNameDocView::Draw(bool& drawn) {
  TSimpleTextDocView::Draw(drawn);
  DrawButtonBand(this, IsActive());
}
