#include "documents/dialogs/about_box.h"

#include <algorithm>

#include "documents/export/single_verse.h"
#include "framework/services/module_titles.h"
#include "platform/data/dialog_items.h"
#include "platform/text/string_lists.h"

namespace {

constexpr int16_t kAboutTextSize = 10;
constexpr int16_t kAboutVersionList = 360;

void AppendStyled(TSingleVerse& verse, const std::string& text, uint8_t face) {
  verse.AppendString(text);
  verse.ApplyStyle(0, static_cast<int32_t>(text.size()), std::string(), kAboutTextSize, face, false, false, RGBColor{},
                   0, 0, false, false, false);
}

}  // namespace

std::string AboutHeading(const TAboutBoxInfo& info, const std::string& title) {
  std::string heading = info.longName;
  if (title != info.shortName) heading += " (" + info.shortName + ")";
  return heading + "\r\r";
}

void BuildAboutVerse(const TAboutBoxInfo& info, const std::string& title, const std::string& versionLine,
                     TSingleVerse& verse) {
  verse.fHasUTF8Chars = info.utf8Text;
  AppendStyled(verse, AboutHeading(info, title), 1);
  AppendStyled(verse, info.infoText, 0);
  // Old module layouts carry no trustworthy version text.
  if (info.utf8Text && !info.versionText.empty()) AppendStyled(verse, "\r" + versionLine, 2);
}

int32_t AboutExtraWidth(int32_t titleRight, int32_t copyLeft) { return std::max(0, titleRight - copyLeft + 4); }

int32_t AboutBoxHeight(int32_t textHeight) {
  if (textHeight < 66) return 150;
  return std::min(textHeight + 84, 700);
}

Point PlaceAboutBox(int32_t width, int32_t height, const Rect& w, const Rect* ownerFrame, const Point* mouse) {
  int32_t left = 0;
  int32_t top = 0;
  const auto keepTop = [&] { top = std::max<int32_t>(w.top, std::min<int32_t>(top, w.bottom - height)); };
  if (mouse != nullptr) {
    left = mouse->h + 40;
    top = mouse->v - height / 2 + 10;
    keepTop();
  } else if (ownerFrame != nullptr) {
    left = (ownerFrame->left + ownerFrame->right - width) / 2;
    top = (ownerFrame->top + ownerFrame->bottom - height) / 2;
    left = std::max<int32_t>(w.left, std::min<int32_t>(left, w.right - width));
    keepTop();
  } else {
    left = (w.left + w.right - width) / 2;
    top = (w.top + w.bottom - height) / 2;
  }
  return Point{static_cast<int16_t>(top), static_cast<int16_t>(left)};
}

std::string AboutCopyText(const std::string& title, const TSingleVerse& verse) {
  return title + "\r" + verse.Text();
}

TAboutTextDlg::TAboutTextDlg(TQuorvaModel* owner, const TAboutBoxInfo& info, TObj* picture, bool floating)
    : TDocument(owner, kAboutBoxDocKind), fInfo(info), fPicture(picture), fFloating(floating) {
  if (!GetModuleTitle(info.shortName, fTitle) || fTitle.empty()) fTitle = info.shortName;
  fAboutVerse = new TSingleVerse();
  std::string version;
  if (info.utf8Text && !info.versionText.empty()) {
    bool found = false;
    GetListStringUTF8(kAboutVersionList, 1, found, version);
    if (!found || version.empty()) version = "Version %@";
    const size_t at = version.find("%@");
    if (at != std::string::npos) version.replace(at, 2, info.versionText);
  }
  BuildAboutVerse(fInfo, fTitle, version, *fAboutVerse);
}

TAboutTextDlg::~TAboutTextDlg() { delete fAboutVerse; }

TControlItemInfo* TAboutTextDlg::GetItemInfo(int16_t item) {
  switch (item) {
    case kAboutTitleItem: {
      auto* t = new TThemeTextItemInfo();
      t->fThemeText = fTitle;
      t->fFontName = "Georgia";
      t->fFontSize = 16;
      t->fPlaceRect = Rect{16, 16, 16, 16};
      return t;
    }
    case kAboutCopyItem: {
      auto* b = new TIconItemInfo();
      b->fName = "copyBtn";
      b->fIconNum = 331;
      b->fWidth = 20;
      b->SetTitleAndHelpRef(8300, 9);
      b->fSide = 1;
      b->fAlign = 2;
      b->fInside = true;
      b->fOffsetH = 12;
      b->fOffsetV = 16;
      return b;
    }
    case kAboutPictureItem: {
      auto* p = new TPictureItemInfo();
      p->fWidth = 80;
      p->fHeight = 80;
      p->fPlaceRect = Rect{62, 5, 142, 85};
      return p;
    }
    default: return TDocument::GetItemInfo(item);
  }
}
