#include "windows/dialogs/picture_size_dialog.h"

#include <memory>

#include "foundation/text_convert.h"
#include "framework/documents/item_operations.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dialog_items.h"
#include "platform/images/pictures.h"
#include "platform/text/size_texts.h"
#include "windows/dialogs/link_dialog_client.h"
#include "windows/dialogs/link_rules.h"

int16_t gRememberedPictureSizeChoice = kPictureSizeAsk;
TPictureEncoder gPictureEncoderHook = nullptr;

namespace {
constexpr int16_t kSizeOkItem = 1;
constexpr int16_t kSizeCancelItem = 2;
constexpr int16_t kOriginalSizeItem = 3;
constexpr int16_t kNoteItem = 4;

std::u16string SizeText(size_t bytes) {
  std::string text;
  FormatKilobytes(true, text, bytes / 1024);
  return AnsiToUStr(text);
}

int32_t PictureWidth(TQuorvaPic* picture) { return picture != nullptr ? static_cast<int32_t>(picture->fWidth) : 0; }
}  // namespace

std::string EncodePictureAtWidth(TQuorvaPic* picture, int32_t width) {
  if (gPictureEncoderHook != nullptr) return gPictureEncoderHook(picture, width);
  if (picture == nullptr) return {};
  int32_t size = 0;
  TByteBuffer* buffer = nullptr;
  picture->EncodeJPEG(width, size, buffer);
  std::unique_ptr<TByteBuffer> owned(buffer);
  if (owned == nullptr || size <= 0) return {};
  return std::string(reinterpret_cast<const char*>(owned->GetData()), static_cast<size_t>(size));
}

TPictureVersions EncodePictureVersions(TQuorvaPic* picture) {
  const TPictureWidths widths = PictureWidths(PictureWidth(picture));
  TPictureVersions v;
  v.original = EncodePictureAtWidth(picture, 0);
  v.small = EncodePictureAtWidth(picture, widths.small);
  v.medium = EncodePictureAtWidth(picture, widths.medium);
  v.large = EncodePictureAtWidth(picture, widths.large);
  return v;
}

TResizePictureDlg::TResizePictureDlg(TQuorvaModel* zone, TLinkDialogClient* client, TQuorvaPic* picture,
                                     TPictureVersions versions)
    : TDialogDoc(zone, kPictureSizeDitl), fClient(client), fPicture(picture), fVersions(std::move(versions)) {}

TResizePictureDlg::~TResizePictureDlg() { ReleasePicture(fPicture); }

TResizePictureDlg* TResizePictureDlg::Open(TLinkDialogClient* client, int16_t lastChoice, TQuorvaPic* picture) {
  auto* dialog = new TResizePictureDlg(nullptr, client, picture, EncodePictureVersions(picture));
  TDialogOpening how;
  how.owner = client != nullptr ? client->LinkDialogOwner() : nullptr;
  how.show = false;
  how.titleList = kPictureSizeTitleList;
  how.titleIndex = kPictureSizeTitleIndex;
  OpenDialogDoc(dialog, how);
  dialog->ShowChoices(lastChoice);
  dialog->ShowWindow();
  return dialog;
}

void TResizePictureDlg::ShowChoices(int16_t lastChoice) {
  TQuorvaView* view = ItemView();
  const int16_t checked = PictureSizeRadioForChoice(lastChoice);
  for (int16_t item = kSmallItem; item <= kOriginalItem; ++item) SetItemValue(view, item, item == checked ? 1 : 0);
  const std::u16string original = SizeText(fVersions.original.size());
  SetDocItemUStrWithInserts(this, kOriginalSizeItem, original, u"");
  SetDocItemUStrWithInserts(this, kOriginalItem, original, u"");
  SetDocItemUStrWithInserts(this, kSmallItem, SizeText(fVersions.small.size()), u"");
  SetDocItemUStrWithInserts(this, kMediumItem, SizeText(fVersions.medium.size()), u"");
  SetDocItemUStrWithInserts(this, kLargeItem, SizeText(fVersions.large.size()), u"");
}

int16_t TResizePictureDlg::CheckedChoice() {
  TQuorvaView* view = ItemView();
  for (int16_t item = kSmallItem; item <= kLargeItem; ++item) {
    if (GetItemValue(view, item) != 0) return PictureSizeChoiceForRadio(item);
  }
  return kPictureSizeOriginal;
}

void TResizePictureDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  switch (item) {
    case kOriginalSizeItem:
    case kNoteItem:
      if (auto* label = dynamic_cast<TStaticTextItemInfo*>(info)) {
        label->fVariant2 = true;
        if (item == kNoteItem) {
          label->fSmall = true;
          label->fHeight = 16;
        }
      }
      break;
    case kSmallItem: info->fName = "smallRadio"; break;
    case kMediumItem: info->fName = "mediumRadio"; break;
    case kLargeItem: info->fName = "largeRadio"; break;
    case kOriginalItem: info->fName = "originalRadio"; break;
    case kRememberItem:
      info->fName = "rememberCheck";
      if (auto* check = dynamic_cast<TCheckBoxItemInfo*>(info)) check->fValue = 1;
      break;
    default: TDialogDoc::AdjustItemInfo(item, info); break;
  }
}

void TResizePictureDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kSizeOkItem: CloseDialog(false); return;
    case kSizeCancelItem: CloseDialog(true); return;
    case kSmallItem:
    case kMediumItem:
    case kLargeItem:
    case kOriginalItem:
      // One size at a time.
      for (int16_t other = kSmallItem; other <= kOriginalItem; ++other) {
        SetItemValue(ItemView(), other, other == item ? 1 : 0);
      }
      return;
    default: TDialogDoc::DoItemHit(item, event); return;
  }
}

bool TResizePictureDlg::AcceptDialog() {
  const int16_t choice = CheckedChoice();
  const std::string* data = &fVersions.original;
  switch (choice) {
    case kPictureSizeSmall: data = &fVersions.small; break;
    case kPictureSizeMedium: data = &fVersions.medium; break;
    case kPictureSizeLarge: data = &fVersions.large; break;
    default: break;
  }
  if (fClient != nullptr) {
    fClient->StorePicture(fPicture, *data);
    fClient->fLastPictureSizeChoice = choice;
  }
  if (GetItemValue(ItemView(), kRememberItem) != 0) gRememberedPictureSizeChoice = choice;
  return true;
}

void TLinkDialogClient::AskPictureSize(TQuorvaPic* picture) {
  TResizePictureDlg::Open(this, fLastPictureSizeChoice, picture);
}

void InsertPictureWithSizeRule(TLinkDialogClient* client, TQuorvaPic* picture) {
  if (client == nullptr) {
    ReleasePicture(picture);
    return;
  }
  client->RecordUndoStep('V');
  std::string data = EncodePictureAtWidth(picture, 0);
  const int16_t action = PictureSizeAction(static_cast<int32_t>(data.size()), gRememberedPictureSizeChoice);
  if (action == kPictureSizeAsk) {
    client->AskPictureSize(picture);
    return;
  }
  if (action != kPictureSizeOriginal) {
    data = EncodePictureAtWidth(picture, PictureWidthForChoice(action, PictureWidth(picture)));
  }
  client->StorePicture(picture, data);
  ReleasePicture(picture);
}
