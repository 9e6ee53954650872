#pragma once
// The information box of a content module: its title, an optional picture,
// then the module's name, abbreviation and information text as styled text,
// with a button that copies the whole text.

#include <cstdint>
#include <string>

#include "documents/core/text_documents.h"
#include "documents/workspace/workspace.h"
#include "foundation/rect_record.h"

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

// The window size for text of height textHeight and a title that runs
// extraWidth into the copy button.
Point AboutBoxSize(int32_t textHeight, int32_t extraWidth);
// The height the styled text takes laid out from x 80 to x 446 + extraWidth.
int32_t MeasureAboutText(const TSingleVerse& verse, int32_t extraWidth);

class TAboutTextDlg : public TProtoGraphDoc {
 public:
  TAboutTextDlg(TQuorvaModel* owner, const TAboutBoxInfo& info, TObj* picture, bool floating);
  ~TAboutTextDlg() override;
  // Opens the box in the popover (or a floating) window, or in a modal
  // dialog while the program starts up; beside the mouse when given, else
  // centred over the owner's window or on the screen.
  static TAboutTextDlg* Open(const TAboutBoxInfo& info, TObj* picture, TDocument* owner, const Point* mouse,
                             bool floating);
  int16_t GetDocKind() override { return kAboutBoxDocKind; }
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  // Puts the title line and the text (without styles) on the clipboard.
  void CopyAboutText();
  std::string ClassName() const override { return "TAboutTextDlg"; }

  TAboutBoxInfo fInfo;
  std::string fTitle;
  TObj* fPicture = nullptr;
  TSingleVerse* fAboutVerse = nullptr;
  bool fFloating = false;
};

// The view of the information box: a band at the top, then the text.
class TAboutTextDlgView : public TOverlayDocView {
 public:
  using TOverlayDocView::TOverlayDocView;
  void Draw(bool& drawn) override;
  std::string ClassName() const override { return "TAboutTextDlgView"; }
};
