#pragma once
// The information box of a content module: its title, an optional picture,
// then the module's name, abbreviation and information text as styled text,
// with a button that copies the whole text.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"
#include "framework/documents/document.h"

class TSingleVerse;

inline constexpr int16_t kAboutBoxDocKind = 56;
inline constexpr int16_t kAboutTitleItem = 1;
inline constexpr int16_t kAboutCopyItem = 2;
inline constexpr int16_t kAboutPictureItem = 3;

// What the caller tells the box about the module (the text modules fill it).
struct TAboutBoxInfo {
  std::string shortName;
  std::string longName;
  std::string versionText;
  std::string infoText;  // infoLength bytes of the module's information text
  bool utf8Text = false;
};

// "long name (short name)" when the title differs from the short name, then
// two returns.
std::string AboutHeading(const TAboutBoxInfo& info, const std::string& title);
// Heading in bold, the information text plain, and for UTF-8 modules with a
// version text a version line in italics (versionLine is the localised
// template with the version filled in).
void BuildAboutVerse(const TAboutBoxInfo& info, const std::string& title, const std::string& versionLine,
                     TSingleVerse& verse);
// How far the title runs into the copy button, plus 4; never below 0.
int32_t AboutExtraWidth(int32_t titleRight, int32_t copyLeft);
// Text height h gives h + 84, but 150 for a short text and at most 700.
int32_t AboutBoxHeight(int32_t textHeight);
// The box's top-left corner: beside the mouse, centred over the owner's
// window, or centred in the work area; always inside the work area.
Point PlaceAboutBox(int32_t width, int32_t height, const Rect& workArea, const Rect* ownerFrame,
                    const Point* mouse);
// The copied text: the title line, then the characters of the verse.
std::string AboutCopyText(const std::string& title, const TSingleVerse& verse);

class TAboutTextDlg : public TDocument {
 public:
  TAboutTextDlg(TQuorvaModel* owner, const TAboutBoxInfo& info, TObj* picture, bool floating);
  ~TAboutTextDlg() override;
  int16_t GetDocKind() override { return kAboutBoxDocKind; }
  TControlItemInfo* GetItemInfo(int16_t item) override;
  std::string ClassName() const override { return "TAboutTextDlg"; }

  TAboutBoxInfo fInfo;
  std::string fTitle;
  TObj* fPicture = nullptr;
  TSingleVerse* fAboutVerse = nullptr;
  bool fFloating = false;
};
