// The pictures of an editable text and what the link and picture-size
// dialogs ask of it: the block table beside the text, the placeholder
// character of each picture, its thumbnail in the text, and the adapter
// through which the dialogs change links and store pictures.

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/records/hyper_pict.h"
#include "framework/services/alert_routing.h"
#include "framework/target/file_dialogs.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/style_records.h"
#include "platform/drawing/render.h"
#include "platform/fonts/system_font.h"
#include "platform/files/file.h"
#include "platform/images/pictures.h"
#include "text/layout/text_object.h"
#include "text/user/layout_hooks.h"
#include "text/user/user_text.h"
#include "windows/dialogs/link_dialog.h"
#include "windows/dialogs/link_rules.h"
#include "windows/text/edit_doc_rules.h"
#include "windows/dialogs/picture_size_dialog.h"
#include "windows/text/edit_doc_link_client.h"
#include "windows/text/edit_text_doc.h"
#include "windows/text/text_editing.h"

namespace {

// The open dialog's file group for pictures and its prompt.
constexpr int32_t kPictureFileGroup = 8;
constexpr int16_t kPicturePromptList = 400;
constexpr int16_t kPicturePromptIndex = 186;
// A picture that cannot be re-encoded.
constexpr int16_t kPictureAlertList = 7011;
constexpr int16_t kPictureAlertIndex = 19;
// Re-encoding at a negative width fits the picture into 192 by 128.
constexpr int32_t kThumbnailWidth = -1;

std::u16string TextToU(const TText& text, const std::string& bytes) {
  return text.fUTF8 ? AnsiToUStr(bytes) : MacRomanToUStr(bytes);
}

}  // namespace

// ---- the dialogs' view of the document -------------------------------------------------

TDocument* TEditDocLinkClient::LinkDialogOwner() { return fDoc; }

bool TEditDocLinkClient::FindSelectedLink(std::u16string& target, std::u16string& shown) {
  TText* text = fDoc->EditText();
  if (text == nullptr) return false;
  int32_t from = 0, to = 0;
  std::string targetBytes;
  if (!fDoc->FindLinkAtSelection(from, to, targetBytes)) return false;
  target = TextToU(*text, targetBytes);
  shown = TextToU(*text, text->GetTextRange(from, to - from));
  text->SetSelection(from, to);
  return true;
}

std::u16string TEditDocLinkClient::SelectedText() {
  TText* text = fDoc->EditText();
  return text != nullptr ? TextToU(*text, text->GetSelectedText()) : std::u16string();
}

void TEditDocLinkClient::RecordUndoStep(char kind) { fDoc->AddTextUndo(static_cast<uint8_t>(kind)); }

void TEditDocLinkClient::ReplaceSelection(const std::u16string& replacement) {
  TText* text = fDoc->EditText();
  if (text == nullptr) return;
  fDoc->SaveEditState();
  const int32_t start = text->fSelStart;
  const std::string bytes = fDoc->TextBytesOf(replacement);
  text->InsertString(bytes);
  fDoc->RestoreEditState();
  fDoc->TextChanged(false);
  text->SetSelection(start, start + static_cast<int32_t>(bytes.size()));
}

void TEditDocLinkClient::ApplyLinkStyle() {
  if (TText* text = fDoc->EditText()) ::ApplyLinkStyle(*text, kLinkColour);
}

void TEditDocLinkClient::AddLinkTarget(const std::u16string& target) {
  fDoc->AddLinkTarget(fDoc->TextBytesOf(target));
}

void TEditDocLinkClient::RemoveSelectedLink() { fDoc->RemoveLinkAtSelection(); }

void TEditDocLinkClient::LinksChanged() {
  fDoc->UpdateFormatControls();
  fDoc->ContentChanged();
}

void TEditDocLinkClient::StorePicture(TQuorvaPic* picture, const std::string& data) {
  fDoc->StorePicture(picture, data);
}

TLinkDialogClient* TProtoEditDoc::LinkClient() {
  if (fLinkClient == nullptr) {
    fLinkClient = std::make_unique<TEditDocLinkClient>(this);
    fLinkClient->fLastPictureSizeChoice = fLastPictureSize;
  }
  return fLinkClient.get();
}

int16_t TProtoEditDoc::LastPictureSizeChoice() const {
  return fLinkClient != nullptr ? fLinkClient->fLastPictureSizeChoice : fLastPictureSize;
}

void TProtoEditDoc::OpenLinkDialog() { TEditLinkDlg::Open(LinkClient()); }

// ---- links at the selection --------------------------------------------------------------

bool TProtoEditDoc::FindLinkAtSelection(int32_t& from, int32_t& to, std::string& target) {
  TText* text = EditText();
  if (text == nullptr) return false;
  const int32_t selStart = text->fSelStart, selEnd = text->fSelEnd;
  // The last explicit link that overlaps the selection.
  for (size_t n = fLinkPositions.size(); n-- > 0;) {
    const int32_t start = fLinkPositions[n];
    if (start < 0 || start > text->fLength) continue;
    const int32_t run = std::clamp(text->RunOfChar(start + 1), 1, text->fRunCount);
    const int32_t runEnd = text->fRuns[static_cast<size_t>(run - 1)].fEnd;
    if (!LinkOverlapsSelection(start, runEnd, selStart, selEnd)) continue;
    target = LinkTarget(static_cast<int32_t>(n) + 1);
    if (target.empty()) break;
    from = start;
    to = runEnd;
    return true;
  }
  // Otherwise a run in the link style: its characters are its target.
  int32_t first = 0, last = 0;
  text->RunsOfRange(selStart, selEnd, first, last);
  for (int32_t run = first; run >= 1 && run <= last; ++run) {
    const TStyleElem* style = text->Style(text->fRuns[static_cast<size_t>(run - 1)].fStyle);
    if (style == nullptr || !IsLinkStyle(*style, kLinkColour)) continue;
    from = text->RunStart(run);
    to = text->fRuns[static_cast<size_t>(run - 1)].fEnd;
    target = text->GetTextRange(from, to - from);
    return true;
  }
  return false;
}

std::string TProtoEditDoc::LinkTarget(int32_t k) const {
  if (k < 1 || k > static_cast<int32_t>(fUrlOffsets.size())) return {};
  const int32_t total = static_cast<int32_t>(fUrlChars.size());
  const int32_t start = std::clamp(fUrlOffsets[static_cast<size_t>(k - 1)], 0, total);
  const int32_t end =
      k < static_cast<int32_t>(fUrlOffsets.size()) ? std::clamp(fUrlOffsets[static_cast<size_t>(k)], start, total) : total;
  return std::string(fUrlChars.begin() + start, fUrlChars.begin() + end);
}

void TProtoEditDoc::RemoveLinkAtSelection() {
  TText* text = EditText();
  if (text == nullptr) return;
  const auto found = std::find(fLinkPositions.begin(), fLinkPositions.end(), text->fSelStart);
  if (found != fLinkPositions.end()) {
    const int32_t n = static_cast<int32_t>(found - fLinkPositions.begin()) + 1;
    fLinkPositions.erase(found);
    RecordDeleted(n, 0);
  }
  LinkSelection(false, true, false);
}

// ---- the side tables ---------------------------------------------------------------------

int32_t TProtoEditDoc::BuildRecordTable(const std::string& thumbnail, const std::string& data, bool& error) {
  if (error) return 0;
  const int32_t record = static_cast<int32_t>(fPictOffsets.size()) + 1;
  fPictOffsets.push_back(static_cast<int32_t>(fPictBytes.size()));
  fPictBytes.insert(fPictBytes.end(), thumbnail.begin(), thumbnail.end());
  fPictOffsets.push_back(static_cast<int32_t>(fPictBytes.size()));
  fPictBytes.insert(fPictBytes.end(), data.begin(), data.end());
  return record;
}

std::string TProtoEditDoc::PictureBlock(int32_t n) const {
  const int32_t count = static_cast<int32_t>(fPictOffsets.size());
  if (n < 1 || n > count) return {};
  const int32_t used = static_cast<int32_t>(fPictBytes.size());
  const int32_t start = std::clamp(fPictOffsets[static_cast<size_t>(n - 1)], 0, used);
  const int32_t end = n < count ? std::clamp(fPictOffsets[static_cast<size_t>(n)], start, used) : used;
  return std::string(fPictBytes.begin() + start, fPictBytes.begin() + end);
}

bool TProtoEditDoc::GetRecordRange(int32_t n, std::string& thumbnail, std::string& data) const {
  thumbnail.clear();
  data.clear();
  if (n < 1 || n > static_cast<int32_t>(fPictOffsets.size()) - 1) return false;
  thumbnail = PictureBlock(n);
  data = PictureBlock(n + 1);
  return true;
}

void TProtoEditDoc::RecordDeleted(int32_t link, int32_t picture) {
  if (picture > 0 && picture < static_cast<int32_t>(fPictOffsets.size())) {
    // Both blocks of the pair go; the bytes after them move down, and the
    // bytes used (the end of the last block) always match the blocks left.
    RemovePictureRecord(fPictOffsets, fPictBytes, picture + 1);
    RemovePictureRecord(fPictOffsets, fPictBytes, picture);
  }
  if (link >= 1 && link <= static_cast<int32_t>(fUrlOffsets.size())) {
    const int32_t total = static_cast<int32_t>(fUrlChars.size());
    const size_t n = static_cast<size_t>(link - 1);
    const int32_t start = std::clamp(fUrlOffsets[n], 0, total);
    const int32_t end = n + 1 < fUrlOffsets.size() ? std::clamp(fUrlOffsets[n + 1], start, total) : total;
    fUrlChars.erase(fUrlChars.begin() + start, fUrlChars.begin() + end);
    fUrlOffsets.erase(fUrlOffsets.begin() + static_cast<std::ptrdiff_t>(n));
    for (size_t i = n; i < fUrlOffsets.size(); ++i) fUrlOffsets[i] -= end - start;
  }
}

void TProtoEditDoc::DropUnusedPictures() {
  TText* text = EditText();
  if (text == nullptr) return;
  THyperPictArray* elements = text->fHyperPicts.get();
  auto used = [&](int32_t record) {
    for (int32_t e = 1; elements != nullptr && e <= elements->Count(); ++e) {
      if (const THyperPictRec* element = elements->GetRec(e); element != nullptr && element->thePictNum == record) {
        return true;
      }
    }
    return false;
  };
  for (int32_t record = static_cast<int32_t>(fPictOffsets.size()) - 1; record >= 1; record -= 2) {
    if (used(record)) continue;
    RecordDeleted(0, record);
    for (int32_t e = 1; elements != nullptr && e <= elements->Count(); ++e) {
      THyperPictRec* element = elements->GetRec(e);
      if (element != nullptr && element->thePictNum > record) element->thePictNum -= 2;
    }
  }
}

// ---- inserting pictures ------------------------------------------------------------------

void TProtoEditDoc::InsertPicture(TQuorvaPic* picture) {
  TLinkDialogClient* client = LinkClient();
  InsertPictureWithSizeRule(client, picture);
  fLastPictureSize = client->fLastPictureSizeChoice;
}

void TProtoEditDoc::StorePicture(TQuorvaPic* picture, const std::string& data) {
  TText* text = EditText();
  const std::string thumbnail = EncodePictureAtWidth(picture, kThumbnailWidth);
  if (text == nullptr || data.empty() || thumbnail.empty()) {
    ShowAlertMac(kPictureAlertList, kPictureAlertIndex, std::string());
    return;
  }
  SaveEditState();
  bool error = false;
  const int32_t record = BuildRecordTable(thumbnail, data, error);
  if (!error) {
    const int32_t at = text->fSelStart;
    text->InsertString(" ");
    TStyleElem placeholder;
    GetSystemFontName(placeholder.stFontName);
    placeholder.stSize = 1;
    placeholder.stFontCode = 1;
    placeholder.stColor = RGBColor{};
    text->UpdateStyleMetrics(placeholder);
    text->SetStyleForRange(at, at + 1, placeholder);
    if (!text->fHyperPicts) text->fHyperPicts = std::make_unique<THyperPictArray>();
    auto* element = new THyperPictRec();
    element->theCharPos = at + 1;
    element->thePictNum = record;
    int32_t before = 1;
    while (before <= text->fHyperPicts->Count() && text->fHyperPicts->GetRec(before)->theCharPos <= at + 1) ++before;
    text->fHyperPicts->Insert(element, before);
    text->InvalidateAll();
    AfterFieldTyping();
    ContentChanged();
  }
  RestoreEditState();
  // The caret follows the picture.
  if (!error) text->SetSelection(text->fSelEnd, text->fSelEnd);
}

void TProtoEditDoc::InsertPictureFiles(TObjectArray& files) {
  for (int32_t n = 1; n <= files.Count(); ++n) {
    auto* file = static_cast<TFile*>(files.Get(n));
    auto* picture = new TQuorvaPic();
    picture->LoadFromFile(file);
    // A file that does not open as a picture is skipped.
    if (picture->HasSizedImage()) {
      InsertPicture(picture);
    } else {
      ReleasePicture(picture);
    }
  }
}

void TProtoEditDoc::ChoosePictureFiles() {
  TObjectArray files;
  if (AskForOpenFiles(999, kPictureFileGroup, nullptr, kPicturePromptList, kPicturePromptIndex, u"", files)) {
    InsertPictureFiles(files);
  }
  for (int32_t n = 1; n <= files.Count(); ++n) {
    auto* file = static_cast<TFile*>(files.Get(n));
    DisposeTFile(file);
  }
}

// ---- pictures in the text ----------------------------------------------------------------

TThumbnailBox TProtoEditDoc::PictureElementBox(THyperPictRec* element) {
  if (element == nullptr) return {};
  if (element->thePicture == nullptr) {
    const std::string thumbnail = PictureBlock(element->thePictNum);
    if (!thumbnail.empty()) {
      // The picture takes the buffer over.
      auto* buffer = new TByteBuffer(static_cast<int32_t>(thumbnail.size()));
      std::copy(thumbnail.begin(), thumbnail.end(), buffer->data.begin());
      auto* picture = new TQuorvaPic();
      picture->LoadFromBuffer(buffer);
      element->thePicture = picture;
    }
  }
  int32_t width = 10, height = 10;
  if (element->thePicture != nullptr && element->thePicture->HasSizedImage()) {
    width = static_cast<int32_t>(element->thePicture->fWidth);
    height = static_cast<int32_t>(element->thePicture->fHeight);
  }
  return ThumbnailBox(width, height);
}

void TProtoEditDoc::GetHyperlinkInfo(TUserText*, TObj* element, bool& flagA, bool& flagB, int16_t& sizeStep,
                                     int16_t& height, int16_t& width, TObj*& reference) {
  flagA = flagB = false;
  reference = nullptr;
  sizeStep = 4;
  const TThumbnailBox box = PictureElementBox(dynamic_cast<THyperPictRec*>(element));
  width = static_cast<int16_t>(box.width);
  height = static_cast<int16_t>(box.height);
}

void TProtoEditDoc::GetHyperlinkTarget(TUserText* owner, TObj* element, int32_t penH, int32_t penV,
                                       int16_t& drawnWidth, int32_t) {
  drawnWidth = 0;
  auto* picture = dynamic_cast<THyperPictRec*>(element);
  TText* text = owner != nullptr ? owner->fText.get() : EditText();
  const TThumbnailBox box = PictureElementBox(picture);
  if (picture == nullptr || box.width < 1 || text == nullptr || text->fRender == nullptr) return;
  drawnWidth = static_cast<int16_t>(box.width);
  if (picture->thePicture == nullptr) return;
  const float left = static_cast<float>(penH), bottom = static_cast<float>(penV);
  text->fRender->SaveState();
  text->fRender->ClipRectF(text->fDestRect);
  picture->thePicture->DrawF(BWRect{left, left + static_cast<float>(box.width), bottom - static_cast<float>(box.height), bottom},
                             text->fRender);
  text->fRender->RestoreState();
}

bool TProtoEditDoc::TriggersAutoSelect(uint8_t, int32_t position) {
  TText* text = EditText();
  if (text == nullptr || text->fRunCount < 1) return false;
  int32_t run = 1;
  if (position > 0) {
    run = text->RunOfChar(position);
    if (run < 1 || run > text->fRunCount || text->fRuns[static_cast<size_t>(run - 1)].fEnd != position) return false;
  }
  const TRunPair& pair = text->fRuns[static_cast<size_t>(run - 1)];
  const TStyleElem* style = text->Style(pair.fStyle);
  return pair.fEnd - text->RunStart(run) == 1 && style != nullptr && style->stSize == 1;
}

// ---- the text engine asks the document ---------------------------------------------------

namespace {

void ElementExtent(TUserDocument* document, TUserText* owner, TText*, TObj* element, int16_t& width,
                   int16_t& height, bool& flag) {
  bool flagB = false;
  int16_t step = 0;
  TObj* reference = nullptr;
  document->GetHyperlinkInfo(owner, element, flag, flagB, step, height, width, reference);
}

void DrawElement(TUserDocument* document, TText* text, TObj* element, const PointF& pen, bool lineEnds,
                 float& width) {
  int16_t drawn = 0;
  document->GetHyperlinkTarget(text->fOwner, element, static_cast<int32_t>(std::lround(pen.h)),
                               static_cast<int32_t>(std::lround(pen.v)), drawn, lineEnds ? 1 : 0);
  width = drawn;
}

}  // namespace

void InstallEditTextElementHooks() {
  gTextDocumentHooks.getHyperlinkInfo = ElementExtent;
  gTextDrawHooks.drawHyperlinkElement = DrawElement;
}
