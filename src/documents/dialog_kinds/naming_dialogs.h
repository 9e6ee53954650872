#pragma once
// Dialogs that ask for a name: renaming a document or window (or naming a
// copy), and naming something new the user creates. Names that become file
// names share one cleaning rule.

#include <cstdint>
#include <string>
#include <vector>

#include "documents/dialogs/dialog_doc.h"

class TWindow;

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
  TWindowNameDlg(TDocument* document, TWindow* window, bool renameWindow, bool saveCopy, bool fileNameRules);
  static TWindowNameDlg* Create(TDocument* document, TWindow* window, bool renameWindow, bool saveCopy,
                                bool fileNameRules, const std::u16string& startText);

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
