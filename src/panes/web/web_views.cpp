#include "panes/web/web_views.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "app/commands/menu_command.h"
#include "app/core/registries.h"
#include "app/messages/document_messages.h"
#include "documents/export/single_verse.h"
#include "modules/text/version.h"
#include "panes/tagparse/link_targets.h"
#include "panes/tagparse/tool_details.h"
#include "platform/data/dictionary.h"
#include "platform/fonts/system_font.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/target/video.h"
#include "foundation/text_convert.h"
#include "panes/web/link_opener.h"
#include "panes/web/media_doc.h"
#include "panes/web/web_doc.h"
#include "platform/windows/model.h"

namespace {

constexpr int16_t kRecycleItem = 260;
constexpr int16_t kWebTimerKind = 15;

template <class View>
TQuorvaViewClass MakeViewClass() {
  TQuorvaViewClass c;
  c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new View(parent, model, bounds);
  };
  return c;
}

// Video files play in the program's own media window, like a tool's movie links.
class TMediaWindowVideoPlayer final : public TVideoPlayer {
 public:
  bool Play(const std::u16string& path) override {
    if (path.empty()) return false;
    OpenMediaWindow(UStrToMacRoman(path), nullptr, nullptr, true);
    return true;
  }
};

}  // namespace

void TWebDocView::ArrangeControls() {
  auto* doc = dynamic_cast<TWebDoc*>(GetModel());
  if (doc == nullptr) {
    TTextView::ArrangeControls();
    return;
  }
  Rect bounds;
  GetLocalBounds(bounds);
  Rect page = bounds;
  if (doc->IsBrowserMode()) page.top = static_cast<int16_t>(page.top + 28);
  ResetItem(kWebViewItem, this);
  SetItemLocalFrame(this, kWebViewItem, page);
  if (!doc->IsBrowserMode()) return;
  const std::initializer_list<int16_t> toolbar = {kWebBackItem,  kWebForwardItem,       kRecycleItem,   kWebLargerItem,
                                                    kWebSmallerItem, kWebOpenInBrowserItem, kWebRefreshItem};
  for (int16_t item : toolbar) ResetItem(item, this);
  Rect refresh, open;
  GetItemLocalBounds(this, kWebRefreshItem, refresh);
  GetItemLocalBounds(this, kWebOpenInBrowserItem, open);
  Rect field{static_cast<int16_t>(bounds.top + 3), static_cast<int16_t>(refresh.right + 3),
             static_cast<int16_t>(bounds.top + 23), static_cast<int16_t>(open.left - 3)};
  if (field.right > field.left) SetItemLocalFrame(this, kWebAddressItem, field);
}

void TWebDocView::Activate(bool active) {
  TTextView::Activate(active);
  if (TControl* page = FindItemControl(this, kWebViewItem)) page->Activate(active);
  if (auto* doc = dynamic_cast<TWebDoc*>(GetModel())) {
    if (active) {
      doc->StartTimer(kWebTimerKind);
    } else {
      doc->StopTimer(kWebTimerKind);
    }
  }
}

void TWebDocView::UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t, TDictionary* results) {
  auto* doc = dynamic_cast<TWebDoc*>(GetModel());
  auto* verse = dynamic_cast<TSingleVerse*>(details);
  if (doc == nullptr || verse == nullptr || doc->VersionNumber() < 1) {
    if (verse != nullptr) verse->Clear();
    SetDictionaryBoolean(results, u"instantDetails.didUpdate BOOLEAN", true);
    return;
  }
  const int16_t number = doc->VersionNumber();
  const int32_t span = doc->fLastVerse - doc->fFirstVerse;
  bool expanded = false;
  if (params != nullptr) GetDictionaryBooleanOK(params, u"instantDetails.expanded BOOLEAN", expanded);
  std::string font;
  GetSystemFontName(font);
  bool nothingShown = false;
  auto* text = dynamic_cast<TVersion*>(doc->GetVerseModule(number));
  if (!expanded) {
    FillInstantDetailsVerses(text, doc->fFirstVerse, span, nothingShown, results, *verse, nullptr, font);
  } else if (text != nullptr) {
    // The same verses in the next text that can place them; when neither
    // can, the details stay as they are.
    doc->AddUsedModule(text);
    for (int16_t next = static_cast<int16_t>(number + 1); next <= number + 2; ++next) {
      auto* other = dynamic_cast<TVersion*>(doc->GetVerseModule(next));
      int32_t mapped = 0;
      if (other == nullptr || !TVersion::ConvertVerseByMatch(text, doc->fFirstVerse, other, mapped)) continue;
      FillInstantDetailsVerses(other, mapped, span, nothingShown, results, *verse, nullptr, font);
      break;
    }
    doc->RemoveUsedModule(text);
  }
  if (!nothingShown) return;
  verse->Clear();
  SetDictionaryBoolean(results, u"instantDetails.didUpdate BOOLEAN", true);
}

void TMultiMediaDocView::ArrangeControls() {
  auto* doc = dynamic_cast<TMultiMediaDoc*>(GetModel());
  if (doc == nullptr) {
    TTextView::ArrangeControls();
    return;
  }
  Rect bounds, movie;
  GetLocalBounds(bounds);
  ResetItem(kMovieViewItem, this);
  GetItemLocalBounds(this, kMovieViewItem, movie);
  movie.right = static_cast<int16_t>(bounds.right - 20);
  if (doc->fVideo) movie.bottom = static_cast<int16_t>(bounds.bottom - 40);
  if (movie.right > movie.left && movie.bottom > movie.top) SetItemLocalFrame(this, kMovieViewItem, movie);
  ResetItem(kRecycleItem, this);
  ResetItem(kMediaTitleItem, this);
  doc->SetTitle(doc->fTitle);
}

void InstallWebWindows() {
  RegisterViewClass(kWebBrowserDocKind, MakeViewClass<TWebDocView>());
  RegisterViewClass(kWebPlainDocKind, MakeViewClass<TWebDocView>());
  RegisterViewClass(kMediaDocKind, MakeViewClass<TMultiMediaDocView>());
  InstallWebWindowSessionRecords();
  static TMediaWindowVideoPlayer videoPlayer;
  SetVideoPlayer(&videoPlayer);
  // The application's menu commands and messages open their addresses here.
  gMenuCommandHooks.openLinkURL = [](const std::u16string& address) { OpenLinkURL(address, nullptr, true); };
  gDocumentMessageHooks.openLinkURL = [](const std::u16string& address, bool) {
    OpenLinkURL(address, nullptr, true);
  };
}
