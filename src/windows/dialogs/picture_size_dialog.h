#pragma once
// The dialog that asks at which size a large picture goes into an editable
// text: its original size or a small, medium or large copy, each offered
// with its encoded size.

#include <cstdint>
#include <string>

#include "documents/dialogs/dialog_doc.h"

class TLinkDialogClient;
class TQuorvaPic;

inline constexpr int16_t kPictureSizeDitl = 2027;
inline constexpr int16_t kPictureSizeTitleList = 500;
inline constexpr int16_t kPictureSizeTitleIndex = 142;

// The size choice the user asked to keep (0 until then): later large
// pictures are stored at it without the dialog.
extern int16_t gRememberedPictureSizeChoice;

// The picture encoded at its original size and at the three smaller widths.
struct TPictureVersions {
  std::string original;
  std::string small;
  std::string medium;
  std::string large;
};
// The picture's encoded bytes at a width (0: its own); empty when it cannot
// be encoded. The hook stands in for the picture toolkit where there is none.
using TPictureEncoder = std::string (*)(TQuorvaPic* picture, int32_t width);
extern TPictureEncoder gPictureEncoderHook;
std::string EncodePictureAtWidth(TQuorvaPic* picture, int32_t width);
TPictureVersions EncodePictureVersions(TQuorvaPic* picture);

class TResizePictureDlg : public TDialogDoc {
 public:
  static constexpr int16_t kSmallItem = 6;
  static constexpr int16_t kMediumItem = 7;
  static constexpr int16_t kLargeItem = 8;
  static constexpr int16_t kOriginalItem = 9;
  static constexpr int16_t kRememberItem = 10;

  // Takes the picture over (freed with the dialog unless a cache keeps it).
  TResizePictureDlg(TQuorvaModel* zone, TLinkDialogClient* client, TQuorvaPic* picture, TPictureVersions versions);
  ~TResizePictureDlg() override;
  // Opens the dialog for a picture the client is inserting.
  static TResizePictureDlg* Open(TLinkDialogClient* client, int16_t lastChoice, TQuorvaPic* picture);

  // Checks the radio of the last choice and writes the sizes into the items.
  void ShowChoices(int16_t lastChoice);
  // 1 original, 2 small, 3 medium, 4 large: from the checked radio.
  int16_t CheckedChoice();

  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool AcceptDialog() override;
  std::string ClassName() const override { return "TResizePictureDlg"; }

  TLinkDialogClient* fClient = nullptr;
  TQuorvaPic* fPicture = nullptr;
  TPictureVersions fVersions;
};

// Stores a picture the client inserts: small pictures as they are, large ones
// at the remembered size, or through the picture-size dialog when none is
// remembered. The picture is the routine's (or the dialog's) to free.
void InsertPictureWithSizeRule(TLinkDialogClient* client, TQuorvaPic* picture);
