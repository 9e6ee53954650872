#pragma once
// Where an address the user clicked or asked for goes: the program's own link
// handler, the user's outside browser, the program's recycling web windows, or
// a new web window. Names inside a module resolve only inside its folder.

#include <cstdint>
#include <functional>
#include <string>

class TDocument;
class TDocumentList;
class TProtoModule;
class TWebDoc;

// The browser outside the program (the toolkit's desktop services). Only
// web and mail addresses reach it unasked.
class TOutsideBrowser {
 public:
  virtual ~TOutsideBrowser() = default;
  virtual void Open(const std::u16string& address) = 0;
};
// Borrowed; nil hands web and mail addresses to the platform's browser
// routine, which refuses everything else.
void SetOutsideBrowser(TOutsideBrowser* browser);
TOutsideBrowser* GetOutsideBrowser();

// What the link opener reaches beyond itself; nil ones take the default named.
struct TLinkOpenerHooks {
  // nil: the program-link dispatcher.
  void (*programLink)(const std::string& utf8) = nullptr;
  // Asked before an address that is no web or mail address leaves the
  // program; nil: question 151/74.
  bool (*confirmOutside)(const std::u16string& address) = nullptr;
  // Whether start-up has finished; nil: the application's answer.
  bool (*started)() = nullptr;
  // The open documents in window order; nil: every document of every window.
  void (*allDocuments)(TDocumentList& list) = nullptr;
  // Brings a reused window forward; nil: its own window selects it.
  void (*bringForward)(TDocument* document) = nullptr;
  // A new web window; nil: TWebDoc::Create.
  TWebDoc* (*createWebDoc)(const std::u16string& address, bool browserMode, TProtoModule* module) = nullptr;
};
extern TLinkOpenerHooks gLinkOpenerHooks;

// The first four characters are "http" (case and diacritics ignored).
bool IsHttpText(const std::string& text);
bool IsHttpURL(const std::u16string& text);
// "file" at the start, or a drive path (a letter, a colon and a backslash).
bool IsFileOrDriveURL(const std::u16string& text);
// Before start-up has finished, with Shift and Ctrl both held, for program
// links and for every address that is no http address.
bool UseOutsideBrowser(const std::u16string& address);

// How a name inside a module's folder resolved.
enum EModuleLinkResult : int8_t {
  kModuleLinkFound,    // path is the file's full path
  kModuleLinkMissing,  // a harmless name that names no file there
  kModuleLinkRefused,  // absolute, a drive, a scheme, ".." or leaving the folder
};
// The module's folder: the bundle itself, else the folder holding its file.
bool GetModuleFolderPath(const TProtoModule* module, std::string& folder);
EModuleLinkResult ResolveModuleLink(const std::u16string& link, const TProtoModule* module, std::string& path);

// Every open document, or what the test seam gives in its place.
void CollectOpenDocuments(TDocumentList& list, void (*allDocuments)(TDocumentList& list));
// Offers a load to every open document: load answers whether the document
// is a recycling window that took it. The first that took it comes forward
// (through bringForward when set). False when none took it.
bool LoadIntoRecyclingWindows(void (*allDocuments)(TDocumentList& list), void (*bringForward)(TDocument* document),
                              const std::function<bool(TDocument* document)>& load);

// Opens the address (see the header comment). Program links go to their
// handler; web and mail addresses that belong outside go to the outside
// browser; a name inside the module opens in a web window of the mode asked
// for; any other address leaves the program only after the user agreed.
void OpenLinkURL(const std::u16string& address, TProtoModule* module, bool browserMode);
// Web and mail addresses go to the outside browser; any other non-empty
// address only after the user agreed. Answers whether it was handed on.
bool OpenInOutsideBrowser(const std::u16string& address);
// Reloads the page of every browser-mode web window.
void ReloadWebBrowserWindows();
