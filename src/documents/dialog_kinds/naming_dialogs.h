#pragma once
// Dialogs that ask for a name: renaming a document or window (or naming a
// copy), and naming something new the user creates. Names that become file
// names share one cleaning rule.

#include <cstdint>
#include <string>
#include <vector>

#include "documents/dialogs/dialog_doc.h"

class TFile;
class TWindow;

inline constexpr int16_t kNamingTitleList = 500;
inline constexpr int16_t kNamingPromptList = 400;

// What the rename dialog starts with: the title entry and the text.
struct TWindowNameStart {
  int16_t titleIndex = 0;
  std::u16string text;
};
// A copy: entry 153 and the document's name + " 1"; the window itself (or a
// window outside a workspace): entry 14 and its title without the product
// name; a document in a workspace: entry 19 and its name.
TWindowNameStart WindowNameStart(const std::u16string& documentName, const std::u16string& windowTitle,
                                 bool saveCopy, bool renameWindow, bool workspace);

// The names of the other interlinear sets; the pane layer fills it before it
// opens the naming dialog, which empties it when it goes.
extern std::vector<std::u16string> gInterlinearSetNames;
// Names or drops the provisional interlinear set (index, 1-based) the naming
// dialog was opened for; installed by the pane layer.
using TStoreInterlinearSetNameHook = void (*)(TDocument* owner, int16_t kind, int32_t index, bool cancelled,
                                              const std::u16string& name);
extern TStoreInterlinearSetNameHook gStoreInterlinearSetNameHook;
void StoreInterlinearSetName(TDocument* owner, int16_t kind, int32_t index, bool cancelled,
                             const std::u16string& name);
// The papers folder (nil when there is none); installed by the papers layer.
extern TFile* (*gPapersFolderHook)();
// The names (without extension) of the paper files in a folder.
std::vector<std::u16string> PaperNamesInFolder(const TFile* folder);
// The names of the saved module groups; installed by the layer that keeps them.
extern std::vector<std::u16string> (*gModuleGroupNamesHook)();

inline constexpr int32_t kMaxFileNameChars = 31;
inline constexpr int32_t kShortFileNameChars = 27;
inline constexpr int16_t kWindowNameDitl = 2020;
inline constexpr int16_t kUserFileNameDitl = 2021;
// Kinds of new names.
inline constexpr int16_t kNameAny = -1006;
inline constexpr int16_t kNameModuleGroup = -1007;
inline constexpr int16_t kNamePaper = -1008;
inline constexpr int16_t kNameHighlightFile = -1011;
inline constexpr int16_t kNameInterlinearSet = -1012;

// One of * / : < > ? \ | (anything above code 128 is valid).
bool IsInvalidFileNameChar(char16_t c);
// Cuts the name to 31 characters; with replace, invalid characters become
// "-". changed says whether anything happened.
void CleanFileName(std::u16string& name, bool replace, bool& changed);

class TWindowNameDlg : public TDialogDoc {
 public:
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  TWindowNameDlg(TDocument* document, TWindow* window, bool renameWindow, bool saveCopy, bool fileNameRules);
  static TWindowNameDlg* Create(TDocument* document, TWindow* window, bool renameWindow, bool saveCopy,
                                bool fileNameRules, const std::u16string& startText);
  // Opens the dialog with the title and text its task calls for, as a sheet
  // on the document's window when it can.
  static TWindowNameDlg* Open(TDocument* document, TWindow* window, bool renameWindow, bool saveCopy,
                              bool fileNameRules);

  void TextChanged(bool byTyping) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  // Takes the name; a name that reaches a file (a document's rename or its
  // copy) is always cleaned as a file name first.
  bool AcceptDialog() override;
  std::string ClassName() const override { return "TWindowNameDlg"; }

  TDocument* fSubjectDocument = nullptr;
  TWindow* fTargetWindow = nullptr;
  bool fRenameWindow = false;
  bool fSaveCopy = false;
  bool fFileNameRules = false;

 protected:
  virtual std::u16string GetName();
  virtual void SetName(const std::u16string& name);
  virtual void RefusedName(const std::u16string& name);
  virtual void SetWindowTitle(const std::u16string& name);
};

class TNewUserFileNameDlg : public TDialogDoc {
 public:
  TNewUserFileNameDlg(TDocument* owner, int16_t ditlId, int16_t titleIndex, int16_t kind, int32_t requestData);
  ~TNewUserFileNameDlg() override;
  // Opens the dialog: the prompt (entry of list 400), the default name when
  // its index is above 0, and the names the kind may not repeat.
  static TNewUserFileNameDlg* Open(TDocument* owner, int16_t ditlId, int16_t titleIndex, int16_t promptIndex,
                                   int16_t defaultNameIndex, int16_t kind, int32_t requestData);
  // The names a new name of the kind may not repeat.
  static std::vector<std::u16string> TakenNamesFor(int16_t kind);
  // The default name: entry (400, index) localised; for a kind that needs
  // MacRoman the untranslated entry when the translation has no MacRoman form.
  static std::u16string DefaultName(int16_t kind, const std::u16string& entry, const std::u16string& translated);
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void DoCancel(bool& handled) override;
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;

  // Whether a typed key goes through with a name of length chars, and what
  // it becomes (an invalid file-name character becomes "-" unless the kind
  // keeps it). Refused keys and replaced characters beep.
  static bool FilterTypedKey(int16_t kind, bool shortNames, size_t length, char16_t& key, bool& beep);
  static bool KeepsInvalidChars(int16_t kind) { return kind == kNameModuleGroup || kind == kNameInterlinearSet; }
  static bool NeedsMacRoman(int16_t kind) {
    return kind != kNameAny && kind != kNamePaper && kind != kNameInterlinearSet;
  }

  void DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) override;
  void TextChanged(bool byTyping) override;
  bool AcceptDialog() override;
  std::string ClassName() const override { return "TNewUserFileNameDlg"; }

  int16_t fNameKind = 0;
  int32_t fRequestData = 0;
  TDocument* fOwnerDocument = nullptr;
  bool fShortNames = false;
  // Names the new one may not repeat (ignoring case and diacritics): the
  // module groups, the papers or the other interlinear sets.
  std::vector<std::u16string> fTakenNames;

 protected:
  virtual std::u16string GetName();
  virtual void SetName(const std::u16string& name);
  virtual void RefusedName(int16_t index, const std::u16string& name);
  virtual void PassTyping(char16_t ch, const std::u16string& text);
};
