#include "panes/web/web_doc.h"

#include <algorithm>
#include <memory>

#include "app/sessions/session_records.h"
#include "controls/control_factory.h"
#include "controls/web_page_access.h"
#include "documents/workspace/workspace.h"
#include "foundation/data_folders.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/target/proto_pane_application.h"
#include "framework/target/target_window.h"
#include "highlights/marks/hilite_menus.h"
#include "documents/entry/entry_menus.h"
#include "foundation/char_array.h"
#include "modules/tools/scripture_tagging.h"
#include "panes/menu/pane_context_menu.h"
#include "platform/menus/menus.h"
#include "modules/entry/module_entry.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/web/link_opener.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dialog_items.h"
#include "platform/data/dictionary.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_names.h"
#include "platform/services/program_services.h"
#include "platform/text/string_lists.h"

TWebDocHooks gWebDocHooks;

namespace {

constexpr int16_t kPlainWindowKind = 331;
constexpr int16_t kOverPreferencesWindowKind = 201;
constexpr int16_t kPreferencesDocKind = 67;
constexpr int16_t kAddressFieldCommand = 12;
constexpr int16_t kWebRecycleItem = 260;
constexpr int16_t kWebFocusReason = 1;
constexpr char16_t kWebReturnKey = 13;

const std::u16string kUrlKey = u"url.query UStr";

TDictionary* DictionaryArg(const TActionArgs& args) {
  if (args.size() != 1) return nullptr;
  const auto* object = std::get_if<TObj*>(&args[0]);
  return object != nullptr ? dynamic_cast<TDictionary*>(*object) : nullptr;
}

// The address an action carries: "url.query UStr" of its dictionary, or the
// text the web view passes as its one argument.
bool UrlArg(const TActionArgs& args, std::u16string& url) {
  if (TDictionary* dict = DictionaryArg(args)) return GetDictionaryUnicodeStringOK(dict, kUrlKey, url);
  if (args.size() != 1) return false;
  if (const auto* text = std::get_if<std::u16string>(&args[0])) {
    url = *text;
    return true;
  }
  return false;
}

std::u16string PercentEncode(const std::u16string& text) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::u16string out;
  for (unsigned char c : UStrToAnsi(text)) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char16_t>(c);
    } else {
      out += u'%';
      out += static_cast<char16_t>(kDigits[c >> 4]);
      out += static_cast<char16_t>(kDigits[c & 15]);
    }
  }
  return out;
}

// A local file as an address: "#", "?", "%" and blanks in its path stay
// part of the path.
std::u16string FileAddress(const std::string& path) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return AnsiToUStr(out);
}

TIconItemInfo* IconButton(const char* name, int16_t icon, int16_t placeItem, int32_t side, int16_t h, int16_t v) {
  auto* info = new TIconItemInfo();
  info->fName = name;
  info->fWidth = 20;
  info->fHeight = 20;
  info->fIconNum = icon;
  info->fPlaceItem = placeItem;
  info->fSide = side;
  info->fInside = placeItem == 0;
  info->fOffsetH = h;
  info->fOffsetV = v;
  return info;
}

bool FrontWindowShowsPreferences(TWindow*& front) {
  TApplication* app = TheApplication();
  front = app != nullptr ? app->fWindows.GetFrontWindow() : nullptr;
  TDocument* doc = front != nullptr ? GetWindowDocument(front) : nullptr;
  return doc != nullptr && doc->GetDocKind() == kPreferencesDocKind;
}

TWebDoc* MakePlacedWebDoc(bool browserMode, bool overPreferences) {
  if (gWebDocHooks.make != nullptr) return gWebDocHooks.make(browserMode, overPreferences);
  TWebDoc* doc = nullptr;
  if (browserMode) {
    TApplication* app = TheApplication();
    TWindow* front = app != nullptr ? app->fWindows.GetFrontWindow() : nullptr;
    TWorkspace* workspace = front != nullptr ? AsWorkspace(front) : nullptr;
    if (workspace == nullptr) workspace = NewWorkspaceForDocument();
    doc = new TWebDoc(true, workspace->GetRootModel());
    doc->fOverPreferences = overPreferences;
    doc->ResetMenuFlags(false);
    if (!workspace->AddDocument(doc)) {
      delete doc;
      return nullptr;
    }
    if (doc->CanStaggerWindow()) doc->StaggerWindow();
  } else {
    TWindow* front = nullptr;
    const bool over = overPreferences && FrontWindowShowsPreferences(front);
    auto* owner = over ? dynamic_cast<TQuorvaWindow*>(front) : nullptr;
    auto* window = new TTargetWindow(over ? kOverPreferencesWindowKind : kPlainWindowKind, owner, over, false, false,
                                     false);
    doc = new TWebDoc(false, window->GetRootModel());
    doc->fOverPreferences = over;
    window->AddDocument(doc);
    if (over) TQuorvaWindow::SetModalChild(owner, window);
    doc->SetContentSize(0, 0, 1000, 600, false);
    doc->PositionWindow(false, false, true, true, false, false);
  }
  return doc;
}

}  // namespace

// ---- the stored record ------------------------------------------------------------------

TRecord* TWebDocRec::Clone() const {
  auto* copy = new TWebDocRec();
  std::copy(std::begin(fValues), std::end(fValues), copy->fValues);
  copy->fAddress = fAddress;
  return copy;
}

void TWebDocRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  if (version != 0) {
    ReadFromBuffer(buffer, pos, swap);
    return;
  }
  BufGetPString(buffer, kOldAddressField, fAddress, pos);
  for (int i = 0; i < 10; ++i) {
    int32_t reserved = 0;
    BufGetInt32(buffer, swap, reserved, pos);
  }
}

void TWebDocRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  for (uint16_t& value : fValues) BufGetUInt16(buffer, swap, value, pos);
  for (int i = 0; i < 10; ++i) {
    int32_t reserved = 0;
    BufGetInt32(buffer, swap, reserved, pos);
  }
}

void TWebDocRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  for (uint16_t value : fValues) BufPutUInt16(buffer, value, swap, pos);
  for (int i = 0; i < 10; ++i) BufPutInt32(buffer, 0, swap, pos);
}

// ---- the document -----------------------------------------------------------------------

TWebDoc::TWebDoc(bool browserMode, TQuorvaModel* owner)
    : TTextViewController(owner, browserMode ? kWebBrowserDocKind : kWebPlainDocKind), fBrowserMode(browserMode) {
  SetRecycling(true);
}

TWebDoc::~TWebDoc() { fMainText = nullptr; }

TWebDoc* TWebDoc::Create(const std::u16string& address, bool browserMode, TProtoModule* module) {
  TWindow* front = nullptr;
  const bool overPreferences = FrontWindowShowsPreferences(front) && front->IsDialog();
  TWebDoc* doc = MakePlacedWebDoc(browserMode, overPreferences);
  if (doc == nullptr) return nullptr;
  doc->LoadURL(address, module, true);
  doc->CreateControls();
  doc->SetRecycling(true);
  if (gWebDocHooks.make == nullptr) {
    if (browserMode) doc->SelectInWindow();
    doc->ShowWindow();
  }
  return doc;
}

void TWebDoc::CreateControls() {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  CreateItemControl(view, kWebViewItem);
  if (fBrowserMode) {
    CreateItemControls(view, kWebBackItem, kWebAddressItem);
    UpdateNavButtons();
    SetAddressText(fAddress);
  }
  if (fOverPreferences) CreateItemControl(view, kWebCloseItem);
  SetItemKeyFocus(view, kWebViewItem, kWebFocusReason, true);
}

TProtoVersion* TWebDoc::GetVerseModule(int16_t versionNumber) {
  if (versionNumber == 0) versionNumber = fVersionNumber;
  std::string name;
  switch (versionNumber) {
    case 1:
      name = GetStrSetting(kSettingWebHyperDefault);
      if (name.empty()) name = GetStrSetting(kSettingWebHyperFirstAlt);
      if (name.empty()) name = GetStrSetting(kSettingWebHyperSecondAlt);
      break;
    case 2:
      name = GetStrSetting(kSettingWebHyperFirstAlt);
      break;
    case 3:
      name = GetStrSetting(kSettingWebHyperSecondAlt);
      break;
    default:
      break;
  }
  return name.empty() ? nullptr : GetTextModule(name, 0);
}

TWebPageAccess* TWebDoc::PageView() {
  TQuorvaView* view = GetView();
  return view != nullptr ? dynamic_cast<TWebPageAccess*>(FindItemControl(view, kWebViewItem)) : nullptr;
}

void TWebDoc::LoadURL(const std::u16string& link, TProtoModule* module, bool noNavigate) {
  std::u16string address;
  if (IsHttpURL(link) || IsFileOrDriveURL(link)) {
    address = link;
  } else if (module != nullptr) {
    std::string path;
    switch (ResolveModuleLink(link, module, path)) {
      case kModuleLinkFound:
        address = FileAddress(path);
        break;
      case kModuleLinkMissing:
        address = u"http://" + link;
        break;
      case kModuleLinkRefused:
        WriteDebugLog("TWebDoc.LoadURL refused a name outside the module's folder: " + UStrToAnsi(link));
        break;
    }
  } else {
    address = u"http://" + link;
  }
  if (address == kMakerShortRoot) address = kMakerMainRoot;
  fAddress = address;
  if (!noNavigate) ShowAddress();
}

void TWebDoc::ShowAddress() {
  if (fAddress.empty() || fAddress == u"http://") return;
  if (TWebPageAccess* page = PageView()) page->NavigateTo(fAddress);
  if (GetView() != nullptr) InvalidateItem(GetView(), kWebViewItem);
}

std::u16string TWebDoc::GetAddressText() {
  if (GetView() != nullptr && FindItemControl(GetView(), kWebAddressItem) != nullptr) {
    std::u16string text;
    GetItemTextW(GetView(), kWebAddressItem, text);
    return text;
  }
  return fTypedText;
}

void TWebDoc::SetAddressText(const std::u16string& text) {
  fTypedText = text;
  if (GetView() != nullptr) SetItemTextW(GetView(), kWebAddressItem, text);
}

std::u16string TWebDoc::TypedAddressToURL(const std::u16string& typed) {
  if (typed.find(u"://") != std::u16string::npos) return typed;
  if (typed.find(u'.') == std::u16string::npos) {
    return std::u16string(kWebSearchPrefix) + PercentEncode(typed) + kWebSearchSuffix;
  }
  return u"https://" + typed;
}

void TWebDoc::DoDefaultButton() {
  const std::u16string typed = GetAddressText();
  if (typed.empty()) return;
  fAddress = TypedAddressToURL(typed);
  ShowAddress();
  if (GetView() != nullptr) SetItemKeyFocus(GetView(), kWebViewItem, kWebFocusReason, true);
}

void TWebDoc::UpdateNavButtons() {
  TQuorvaView* view = GetView();
  TWebPageAccess* page = PageView();
  if (!fBrowserMode || view == nullptr) return;
  SetItemDisabled(view, kWebBackItem, page == nullptr || !page->CanGoBack());
  SetItemDisabled(view, kWebForwardItem, page == nullptr || !page->CanGoForward());
  SetItemDisabled(view, kWebSmallerItem, page == nullptr || !page->CanZoomOut());
  SetItemDisabled(view, kWebLargerItem, page == nullptr || !page->CanZoomIn());
}

TControlItemInfo* TWebDoc::GetItemInfo(int16_t item) {
  switch (item) {
    case kWebViewItem: {
      auto* info = new TWebViewItemInfo();
      info->fPage = fAddress;
      info->fSide = kPlaceTop;
      info->fInside = true;
      info->fOffsetV = 28;
      return info;
    }
    case kWebRecycleItem: {
      TControlItemInfo* info = TTextViewController::GetItemInfo(item);
      if (info != nullptr) {
        info->fInside = true;
        info->fOffsetH = 3;
        info->fOffsetV = 3;
      }
      return info;
    }
    case kWebCloseItem:
      if (fOverPreferences) {
        TIconItemInfo* info = IconButton("closeBtn", 2007, 0, kPlaceTop, 0, 0);
        info->fWidth = info->fHeight = 64;
        return info;
      }
      break;
    default:
      break;
  }
  if (fBrowserMode && item >= kWebBackItem && item <= kWebAddressItem) {
    switch (item) {
      case kWebBackItem: return IconButton("backBtn", 1017, 0, kPlaceTop, 3, 3);
      case kWebForwardItem: return IconButton("forwardBtn", 1018, kWebBackItem, kPlaceRight, 3, 0);
      case kWebRefreshItem: return IconButton("refreshBtn", 1014, kWebForwardItem, kPlaceRight, 3, 0);
      case kWebLargerItem: return IconButton("largeSizingBtn", 1134, kWebRecycleItem, kPlaceLeft, 3, 0);
      case kWebSmallerItem: return IconButton("smallSizingBtn", 1135, kWebLargerItem, kPlaceLeft, 3, 0);
      case kWebOpenInBrowserItem: return IconButton("openInBrowserBtn", 1019, kWebSmallerItem, kPlaceLeft, 3, 0);
      case kWebAddressItem: {
        auto* info = new TEditTextItemInfo();
        info->fName = "URLText";
        info->fInitialText = fTypedText;
        info->fPlaceItem = kWebForwardItem;
        info->fSide = kPlaceRight;
        return info;
      }
      default: break;
    }
  }
  return TTextViewController::GetItemInfo(item);
}

void TWebDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  TWebPageAccess* page = PageView();
  switch (item) {
    case kWebBackItem:
      if (page != nullptr) page->GoBack();
      return;
    case kWebForwardItem:
      if (page != nullptr) page->GoForward();
      return;
    case kWebSmallerItem:
    case kWebLargerItem:
      if (page != nullptr) page->Zoom(item == kWebLargerItem);
      UpdateNavButtons();
      return;
    case kWebRefreshItem:
      if (page != nullptr) page->Reload();
      return;
    case kWebOpenInBrowserItem: {
      if (!OpenInOutsideBrowser(GetAddressText())) return;
      TApplication* app = TheApplication();
      TDocumentList* all = nullptr;
      GetAllDocuments(all);
      int32_t documents = 0;
      for (int32_t i = 1; all != nullptr && i <= all->Count(); ++i) {
        const int16_t kind = all->GetDoc(i)->GetDocKind();
        if (kind != 80 && kind != 81) ++documents;
      }
      delete all;
      if (app != nullptr && app->fWindows.Count() == 1 && documents == 1) {
        Close();
      } else {
        RemoveFromWindow();
      }
      return;
    }
    case kWebAddressItem:
      DoDefaultButton();
      return;
    case kWebCloseItem: {
      bool handled = false;
      DoCancel(handled);
      return;
    }
    default:
      TTextViewController::DoItemHit(item, event);
  }
}

void TWebDoc::DoTyping(char16_t ch, const std::u16string&, bool, bool) {
  if (ch == kWebReturnKey) DoDefaultButton();
}

bool TWebDoc::DoMenuCommand(int16_t command) {
  if (command == kAddressFieldCommand) {
    if (GetView() != nullptr) SetItemKeyFocus(GetView(), kWebAddressItem, kWebFocusReason, true);
    return true;
  }
  return TTextViewController::DoMenuCommand(command);
}

void TWebDoc::DoUndo() {
  if (TWebPageAccess* page = PageView()) page->UndoInPage();
}

void TWebDoc::DoRedo() {
  if (TWebPageAccess* page = PageView()) page->RedoInPage();
}

namespace {

bool AddressFieldFocused(TWebDoc* doc) {
  TControl* focused = nullptr;
  return doc->GetFocusControl(focused) && focused != nullptr && doc->GetView() != nullptr &&
         focused == FindItemControl(doc->GetView(), kWebAddressItem);
}

TControl* PageControl(TWebDoc* doc) {
  return doc->GetView() != nullptr ? FindItemControl(doc->GetView(), kWebViewItem) : nullptr;
}

}  // namespace

void TWebDoc::DoCut(int16_t format) {
  if (AddressFieldFocused(this)) {
    TTextViewController::DoCut(format);
  } else if (TControl* page = PageControl(this)) {
    page->Cut(false);
  }
}

void TWebDoc::DoCopy(int16_t format) {
  if (AddressFieldFocused(this)) {
    TTextViewController::DoCopy(format);
  } else if (TControl* page = PageControl(this)) {
    page->Copy(false);
  }
}

void TWebDoc::DoClear() {
  if (AddressFieldFocused(this)) {
    TTextViewController::DoClear();
  } else if (TControl* page = PageControl(this)) {
    page->Clear();
  }
}

void TWebDoc::DoSelectAll() {
  if (AddressFieldFocused(this)) {
    TTextViewController::DoSelectAll();
  } else if (TControl* page = PageControl(this)) {
    page->SelectAll();
  }
}

bool TWebDoc::HasSelection() {
  std::string text;
  int16_t language = 1;
  bool needsUnicode = false;
  return GetWebSelection(this, text, language, needsUnicode) && !text.empty();
}

void TWebDoc::DoCancel(bool& handled) {
  handled = false;
  if (fWindow == nullptr || !fWindow->HasModalChild()) return;
  handled = true;
  Close();
}

bool GetWebSelection(TWebDoc* document, std::string& text, int16_t& language, bool& needsUnicode) {
  text.clear();
  language = 1;
  needsUnicode = false;
  TWebPageAccess* page = document != nullptr ? document->PageView() : nullptr;
  if (page == nullptr) return false;
  std::u16string selected;
  page->GetSelectedText(selected);
  if (selected.empty()) return false;
  TApplication* app = TheApplication();
  if (app == nullptr) return false;
  TDictionary* dict = nullptr;
  NewDictionary(dict);
  SetDictionaryPointer(dict, u"utf.data DataPtr", selected.data());
  SetDictionaryLongInt(dict, u"utf.numBytes LONGINT", static_cast<int32_t>(selected.size() * 2));
  auto* answer = dynamic_cast<TDictionary*>(
      reinterpret_cast<TObj*>(app->HandleActionResponse(knSimpleUnicodeToText, {static_cast<TObj*>(dict)})));
  FreeDictionary(dict);
  language = 0;
  if (answer != nullptr) {
    GetDictionaryStringOK(answer, u"utf.string Str", text);
    int32_t script = 0;
    if (GetDictionaryLongIntOK(answer, u"utf.language LONGINT", script)) language = static_cast<int16_t>(script);
    FreeDictionary(answer);
  }
  if (language == 1) needsUnicode = !CanConvertToMacRoman(selected);
  if (language == 2 && !text.empty() && text.front() != '"') text = "\"" + text + "\"";
  return true;
}

void TWebDoc::DoPaste(int16_t, bool) {
  if (GetView() == nullptr) return;
  if (TControl* control = FindItemControl(GetView(), kWebViewItem)) control->Paste(false, false);
}

void TWebDoc::Duplicate() { TWebDoc::Create(fAddress, fBrowserMode, nullptr); }

TActionResult TWebDoc::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  TDictionary* dict = DictionaryArg(args);
  std::u16string url;
  switch (kind) {
    case kWebViewPageLoaded:
      if (fBrowserMode) UpdateNavButtons();
      return 0;
    case kWebViewNewPageLoad:
      if (!fBrowserMode || !UrlArg(args, url)) return 0;
      // The web view itself carries out a program link the user clicked (and
      // asks first for one that changes something); a page that merely
      // arrives at one never runs it.
      if (IsProgramLink(UStrToAnsi(url))) {
        WriteDebugLog("TWebDoc ignored a page load of a program link: " + UStrToAnsi(url));
        return 0;
      }
      fAddress = url;
      SetAddressText(url);
      return 0;
    case kWebViewLoadURL:
      if (!fBrowserMode || !UrlArg(args, url) || IsProgramLink(UStrToAnsi(url))) return 0;
      fAddress = url;
      SetAddressText(url);
      DoDefaultButton();
      return 0;
    case kWebViewSetVerseUnderMouse: {
      int32_t value = 0;
      if (!fBrowserMode || !GetDictionaryLongIntOK(dict, u"webview.hyper.versionNum LONGINT", value)) return 0;
      fVersionNumber = static_cast<int16_t>(value);
      if (GetDictionaryLongIntOK(dict, u"webview.hyper.firstVerse LONGINT", value)) {
        fFirstVerse = static_cast<int16_t>(value);
      }
      if (GetDictionaryLongIntOK(dict, u"webview.hyper.lastVerse LONGINT", value)) {
        fLastVerse = static_cast<int16_t>(value);
      }
      return 0;
    }
    case kWebViewClickVerseUnderMouse:
      if (!fBrowserMode || fVersionNumber < 1) return 0;
      if (gWebDocHooks.openVerses != nullptr) {
        gWebDocHooks.openVerses(this, fVersionNumber, fFirstVerse, fLastVerse);
      } else if (TProtoVersion* text = GetVerseModule(fVersionNumber)) {
        // A link whose last verse is below its first opens an empty list.
        auto* list = new TRefList(text);
        for (int32_t verse = fFirstVerse; verse <= fLastVerse; ++verse) list->AddRef(verse);
        if (TProtoPaneApplication* app = GetPaneApplication()) {
          app->OpenTextAtReference(text->GetModuleName(), std::string(), list);
        } else {
          delete list;
        }
      }
      return 0;
    case kWebViewClearVerseUnderMouse:
      fVersionNumber = 0;
      return 0;
    case kWebViewTagScripture: {
      TObj* object = nullptr;
      if (!fBrowserMode || !GetDictionaryObjectOK(dict, u"generic.charArray TCharArray", object)) return 0;
      if (auto* chars = dynamic_cast<TCharArray*>(object)) TagScripture(*chars);
      return 0;
    }
    case kWebViewFixContextMenu: {
      TObj* object = nullptr;
      if (!GetDictionaryObjectOK(dict, u"rightclick.web.menus TMenuRefArray", object)) return 0;
      auto* menus = dynamic_cast<TMenuRefArray*>(object);
      if (menus == nullptr) return 0;
      int32_t first = 0, last = 0;
      FillContextMenu(menus, first, last);
      SetDictionaryLongInt(dict, u"com.brackwyn.Quorvandel.rightclick.submenuStart", first);
      SetDictionaryLongInt(dict, u"com.brackwyn.Quorvandel.rightclick.submenuStop", last);
      return 0;
    }
    case kWebViewPreventNavigation: {
      bool exists = true;
      if (GetDictionaryBooleanOK(dict, u"generic.exists BOOLEAN", exists) && !exists && fVersionNumber != 0) {
        SetDictionaryBoolean(dict, u"generic.exists BOOLEAN", true);
      }
      return 0;
    }
    case kWebViewGetWebControl: {
      TControl* control = GetView() != nullptr ? FindItemControl(GetView(), kWebViewItem) : nullptr;
      return reinterpret_cast<TActionResult>(static_cast<TObj*>(control));
    }
    case kWebViewOpenNewBrowsingWindow: {
      // A page cannot open windows onto program links either.
      if (UrlArg(args, url) && IsProgramLink(UStrToAnsi(url))) return 0;
      TWebDoc* made = TWebDoc::Create(u"", true, nullptr);
      if (UrlArg(args, url) && !url.empty()) {
        made->fAddress = url;
        made->SetAddressText(url);
        made->DoDefaultButton();
      }
      TControl* control = made->GetView() != nullptr ? FindItemControl(made->GetView(), kWebViewItem) : nullptr;
      return reinterpret_cast<TActionResult>(static_cast<TObj*>(control));
    }
    default:
      return TTextViewController::HandleActionResponse(kind, args);
  }
}

void TWebDoc::TagScripture(TCharArray& chars) {
  // The first two texts stay held while the third opens.
  TProtoVersion* first = GetVerseModule(1);
  TProtoVersion* second = GetVerseModule(2);
  if (first != nullptr) AddUsedModule(first);
  if (second != nullptr) AddUsedModule(second);
  TProtoVersion* third = GetVerseModule(3);
  if (second != nullptr) RemoveUsedModule(second);
  if (first != nullptr) RemoveUsedModule(first);
  int32_t length = chars.GetSize();
  bool changed = false;
  TagScriptureReferences(first, second, third, changed, true, true, length, chars);
  if (chars.GetSize() > length) chars.SetSize(length);
}

void TWebDoc::FillContextMenu(TMenuRefArray* menus, int32_t& first, int32_t& last) {
  constexpr int32_t kPageMenu = 2420;
  constexpr int16_t kPageMenuList = 9300;
  constexpr int16_t kSearchList = 9303;
  first = last = 0;
  TMenu* menu = GetMenuByNumber(kPageMenu);
  if (menu == nullptr || menus == nullptr) return;
  DeleteAllMenuItems(menu);
  for (int16_t entry : {3, 4, 5, 51, 57}) AppendListMenuItem(menu, kPageMenuList, entry);
  AttachSubmenu(menu, 1, AddTextChoiceSubmenu(1, 1, nullptr, menu, *menus, false, false));
  AttachSubmenu(menu, 2, AddListSubmenu(2, 2, 6, true, *menus, menu));
  TMenu* ranges = NewSlotSubmenu(3, 3, menus, menu);
  if (ranges != nullptr && gEntryMenuHooks.fillRangesSubmenu != nullptr) gEntryMenuHooks.fillRangesSubmenu(ranges);
  AttachSubmenu(menu, 4, AddWorkspaceFavoritesSubmenu(4, 4, menu, *menus));
  AttachSubmenu(menu, 5, AddUserGroupsSubmenu(5, 5, menu, first, last, *menus));
  if (fVersionNumber != 0) {
    if (TMenu* searches = menus->GetMenu(2)) {
      AppendSeparator(searches);
      AppendListMenuItem(searches, kSearchList, 11);
    }
  }
}

// ---- session state ----------------------------------------------------------------------

void TWebDoc::WriteState(TByteBuffer& buffer, int32_t& pos, bool swap, bool& error) {
  if (error) return;
  std::string address = UStrToAnsi(fAddress);
  // The length is stored in 16 bits: a longer address is not kept at all.
  if (address.size() > 0xFFFF) address.clear();
  const int32_t size = static_cast<int32_t>(address.size());
  if (buffer.GetSize() < pos + 8 + TWebDocRec::kSizeCurrent + size) {
    buffer.SetSize(pos + 8 + TWebDocRec::kSizeCurrent + size);
  }
  buffer.PutInt32(pos, kWebDocRecordKind, swap);
  buffer.PutInt32(pos + 4, kWebDocSaveVersion, swap);
  pos += 8;
  TWebDocRec record;
  record.fValues[0] = static_cast<uint16_t>(size);
  record.WriteToBuffer(&buffer, pos, swap);
  buffer.PutStrBytes(pos, address);
  pos += size;
}

void TWebDoc::SaveToWorkspace(TFile* file, bool& error) {
  if (error || file == nullptr) return;
  TByteBuffer buffer;
  int32_t pos = 0;
  WriteState(buffer, pos, file->fSwap, error);
  if (!error) WriteTFileFromBuffer(file, buffer, -1, pos, true, error);
}

void TWebDoc::ApplyRestoredAddress(const std::string& utf8) {
  fAddress = AnsiToUStr(utf8);
  SetAddressText(fAddress);
  DoDefaultButton();
}

bool TWebDoc::ReadState(TFile* file, const std::string& utf8FileName) {
  bool error = false;
  const int32_t version = ReadNextTFileInt32(file, error);
  if (error) return false;
  const bool accepted = CheckSaveVersionOK(version, utf8FileName);
  TWebDocRec record;
  const int32_t size = TWebDocRec::StoredSizeForVersion(version);
  TByteBuffer buffer(size);
  ReadTFileToBuffer(file, buffer, -1, size, true, error);
  if (error) return false;
  int32_t pos = 0;
  record.ReadFromBufferVersion(&buffer, version, pos, file->fSwap);
  if (!accepted) return false;
  std::string address;
  if (version == 0) {
    address = record.fAddress;
  } else if (version == 1) {
    int32_t total = 0;
    for (uint16_t value : record.fValues) total += value;
    if (!TFileHoldsBytes(file, -1, total)) return false;
    ReadTFileStr(file, address, -1, total, true, error);
    if (error) return false;
    address.resize(std::min<size_t>(address.size(), record.fValues[0]));
  }
  ApplyRestoredAddress(address);
  return true;
}

bool TWebDoc::ReadStateFromBuffer(TByteBuffer& buffer, int32_t& pos, bool swap, const std::string& utf8FileName,
                                  bool& applied) {
  applied = false;
  if (pos < 0 || buffer.GetSize() - pos < 4) return false;
  const int32_t version = buffer.GetInt32(pos, swap);
  const int32_t size = TWebDocRec::StoredSizeForVersion(version);
  if (buffer.GetSize() - pos - 4 < size) return false;
  int32_t at = pos + 4;
  TWebDocRec record;
  record.ReadFromBufferVersion(&buffer, version, at, swap);
  int32_t total = 0;
  if (version != 0) {
    for (uint16_t value : record.fValues) total += value;
  }
  if (buffer.GetSize() - at < total) return false;
  std::string address;
  if (version == 0) {
    address = record.fAddress;
  } else {
    buffer.GetStrBytes(at, std::min<int32_t>(total, record.fValues[0]), address);
  }
  pos = at + total;
  if (!CheckSaveVersionOK(version, utf8FileName)) return true;
  applied = true;
  ApplyRestoredAddress(version <= 1 ? address : std::string());
  return true;
}

// ---- session records --------------------------------------------------------------------

void InstallWebWindowSessionRecords() {
  SetSessionDocumentOpener(kWebDocRecordKind, [](int32_t, TByteBuffer& buffer, int32_t& pos, bool swap,
                                                 const TSessionOpenRequest& request, bool& ok, TDocument*& made) {
    made = nullptr;
    ok = true;
    int32_t at = pos + 4;
    std::string name;
    if (request.fFile != nullptr) {
      name = UStrToAnsi(GetTFileName(request.fFile));
      const size_t dot = name.rfind('.');
      if (dot != std::string::npos) name.erase(dot);
    }
    // The record is read into a document of no window first: a skipped or
    // refused record makes no window.
    TWebDoc reader(true);
    bool applied = false;
    if (!reader.ReadStateFromBuffer(buffer, at, swap, name, applied)) return false;
    pos = at;
    ok = applied;
    if (request.fMode == ESessionOpenMode::kSkip || !applied) return true;
    // A restored web window is always a browser window.
    TWebDoc* doc = nullptr;
    if (request.fMode == ESessionOpenMode::kIntoWorkspace && request.fInto != nullptr) {
      TWorkspace* into = request.fInto;
      doc = new TWebDoc(true, into->GetRootModel());
      doc->ResetMenuFlags(false);
      if (!into->AddDocument(doc)) {
        delete doc;
        return false;
      }
    } else {
      doc = MakePlacedWebDoc(true, false);
      if (doc == nullptr) return false;
    }
    doc->fAddress = reader.fAddress;
    doc->SetAddressText(doc->fAddress);
    doc->CreateControls();
    made = doc;
    return true;
  });
  const TSessionDocumentWriter writer = [](TDocument* document, TByteBuffer& buffer, int32_t& pos, bool swap,
                                           bool& error) {
    auto* web = dynamic_cast<TWebDoc*>(document);
    if (web == nullptr) {
      error = true;
      return;
    }
    web->WriteState(buffer, pos, swap, error);
  };
  SetSessionDocumentWriter(kWebBrowserDocKind, writer);
  SetSessionDocumentWriter(kWebPlainDocKind, writer);
}
