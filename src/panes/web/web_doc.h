#pragma once
// TWebDoc: a window showing a web page or a local page in the embedded web
// view. Browser mode (kind 22) has a toolbar with the address field above
// the page; plain mode (kind 58) shows the page alone, for pages of a tool
// module. Its session record is kind 25, save version 1, a TWebDocRec and
// the address in UTF-8.

#include <cstdint>
#include <string>

#include "documents/views/text_view_controller.h"
#include "foundation/record.h"

class TByteBuffer;
class TCharArray;
class TFile;
class TProtoVersion;
class TProtoModule;
class TWebPageAccess;
class TWebDoc;
class TMenuRefArray;

enum : int16_t { kWebBrowserDocKind = 22, kWebPlainDocKind = 58 };
enum : int32_t { kWebDocRecordKind = 25, kWebDocSaveVersion = 1 };

// Items of a web window.
enum : int16_t {
  kWebViewItem = 380,
  kWebBackItem = 381,
  kWebForwardItem = 382,
  kWebOpenInBrowserItem = 383,
  kWebSmallerItem = 384,
  kWebLargerItem = 385,
  kWebRefreshItem = 386,
  kWebAddressItem = 387,
  kWebCloseItem = 388,
};

// The stored part of a web window: sixteen 16-bit lengths (1 is the
// address's byte length) and, in the old layout, the address itself.
class TWebDocRec : public TRecord {
 public:
  static constexpr int32_t kValueCount = 16;
  static constexpr int32_t kOldAddressField = 256;
  static constexpr int32_t kSizeOld = 296;
  static constexpr int32_t kSizeCurrent = 72;

  TRecord* Clone() const override;
  // Version 0: the old layout; any other: the current one.
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  // Always the current layout.
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static int32_t StoredSizeForVersion(int32_t version) { return version == 0 ? kSizeOld : kSizeCurrent; }
  std::string ClassName() const override { return "TWebDocRec"; }

  uint16_t fValues[kValueCount] = {};
  std::string fAddress;  // the old layout's address
};

// The web-search page the address field uses for text without a dot.
inline constexpr const char16_t* kWebSearchPrefix = u"https://www.google.com/search?q=";
inline constexpr const char16_t* kWebSearchSuffix = u"&ie=UTF-8&oe=UTF-8";
// The maker's short and main web roots.
inline constexpr const char16_t* kMakerShortRoot = u"https://qvn.link/";
inline constexpr const char16_t* kMakerMainRoot = u"https://www.quorvandel.com/";

// What the web window asks of the application beyond itself; nil ones do
// nothing.
struct TWebDocHooks {
  // A new web window's document in its place; nil: browser mode as a tab of
  // the front workspace (or a new one), plain mode in a window of its own
  // (over the preferences when they are in front). The document is shown.
  TWebDoc* (*make)(bool browserMode, bool overPreferences) = nullptr;
  // Opens a text at the verses first to last of a verse link;
  // nil: the application opens the text at the list of those verses.
  void (*openVerses)(TWebDoc* document, int16_t versionNumber, int32_t first, int32_t last) = nullptr;
};
extern TWebDocHooks gWebDocHooks;

// Session code 25 reads into a browser window; kinds 22 and 58 write it.
void InstallWebWindowSessionRecords();

class TWebDoc : public TTextViewController {
 public:
  // owner: the model whose view holds the document's view (nil: none).
  explicit TWebDoc(bool browserMode, TQuorvaModel* owner = nullptr);
  ~TWebDoc() override;
  std::string ClassName() const override { return "TWebDoc"; }

  // A new window at the address (see the class comment); shown.
  static TWebDoc* Create(const std::u16string& address, bool browserMode, TProtoModule* module);

  // Sets the address from the link (a name inside the module resolves only
  // inside its folder) and, unless noNavigate, shows it.
  void LoadURL(const std::u16string& link, TProtoModule* module, bool noNavigate);
  void GetURL(std::u16string& address) const { address = fAddress; }
  bool IsBrowserMode() const { return fBrowserMode; }
  // The typed address: a text without "://" and without a dot is searched
  // for (percent-encoded), one with a dot gets "https://".
  void DoDefaultButton() override;
  static std::u16string TypedAddressToURL(const std::u16string& typed);

  int16_t GetDocKind() override { return fBrowserMode ? kWebBrowserDocKind : kWebPlainDocKind; }
  int32_t GetSaveVersion() override { return kWebDocSaveVersion; }
  bool HasRecycleButton() override { return true; }
  int16_t GetMinWindowExtent(bool vertical) override { return 300; }
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) override;
  bool DoMenuCommand(int16_t command) override;
  void DoUndo() override;
  void DoRedo() override;
  // Editing goes to the address field while it has the keyboard focus, else
  // to the page; pasting always goes to the page.
  void DoCut(int16_t format) override;
  void DoCopy(int16_t format) override;
  void DoClear() override;
  void DoSelectAll() override;
  void DoPaste(int16_t format, bool flag) override;
  bool HasSelection() override;
  // Over a modal window (the preferences) the window closes.
  void DoCancel(bool& handled) override;
  void Duplicate() override;
  bool CanDuplicate() override { return true; }
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;

  // Session state: kind 25, version 1, the record, the address in UTF-8.
  void SaveToWorkspace(TFile* file, bool& error) override;
  void WriteState(TByteBuffer& buffer, int32_t& pos, bool swap, bool& error);
  // Reads what SaveToWorkspace wrote after the record kind; false (nothing
  // applied) on a file error or a newer version (alert 7500/117).
  bool ReadState(TFile* file, const std::string& utf8FileName);
  // The same from a session buffer; answers whether the record was read
  // whole (pos then stands after it); applied tells whether its version
  // was accepted and the address taken.
  bool ReadStateFromBuffer(TByteBuffer& buffer, int32_t& pos, bool swap, const std::string& utf8FileName,
                           bool& applied);
  // The web view and, in browser mode, the toolbar (once the document has a view).
  void CreateControls();
  // The text a verse link of the page belongs to: 1 the default web text
  // (or the first alternate when none is set), 2 and 3 the alternates, 0
  // the one under the pointer; nil when none is named or it does not open.
  TProtoVersion* GetVerseModule(int16_t versionNumber);

  // The page's right-click menu (2420): its entries and the five shared
  // submenus, the search submenu's dynamic menus numbered first to last; a
  // verse link under the pointer adds a search of word studies.
  void FillContextMenu(TMenuRefArray* menus, int32_t& first, int32_t& last);
  // The page bytes with their scripture references made verse links of the
  // three web texts.
  void TagScripture(TCharArray& chars);

  // The address field's text (the control's when there is one).
  std::u16string GetAddressText();
  void SetAddressText(const std::u16string& text);
  void UpdateNavButtons();
  int16_t VersionNumber() const { return fVersionNumber; }

  // The page's web view; nil before its control exists.
  virtual TWebPageAccess* PageView();

  std::u16string fAddress;
  int16_t fFirstVerse = 0;
  int16_t fLastVerse = 0;
  int16_t fVersionNumber = 0;
  bool fBrowserMode = true;
  bool fOverPreferences = false;

 private:
  void ShowAddress();
  void ApplyRestoredAddress(const std::string& utf8);
  std::u16string fTypedText;  // the address field without a control
};

// The page's selected text in the program's 8-bit script text, with the
// language of its first script run (1 when nothing answers); needsUnicode
// tells that a language-1 text holds characters MacRoman lacks. A Greek
// selection comes back in double quotation marks.
bool GetWebSelection(TWebDoc* document, std::string& text, int16_t& language, bool& needsUnicode);

