#pragma once
// The dialogs that ask for the name of a new user file (a user Bible, a user
// tool, a notes file, a paper, a research file ...). They make no file: they
// leave their results in the import record, which the caller reads once the
// dialog closed, and the kind of the last confirmed dialog.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "documents/dialog_kinds/naming_dialogs.h"

class TFile;
class TMenu;

// Kinds of name dialog.
inline constexpr int16_t kNameUserBible = -1001;
inline constexpr int16_t kNameUserTool = -1002;
inline constexpr int16_t kNameToolFromTextFile = -1003;
inline constexpr int16_t kNameUserNotes = -1004;
inline constexpr int16_t kNameToolFromFile = -1005;
inline constexpr int16_t kNameNewFileEntry10 = -1010;

inline constexpr int16_t kUserBibleNameDitl = 2023;
inline constexpr int16_t kUserToolNameDitl = 2024;
// A new user Bible's name is cut to this many characters before the degree
// sign that marks user Bibles.
inline constexpr int32_t kUserBibleNameChars = 27;
inline constexpr int32_t kMaxUserNotesFiles = 100;

// Tool types of a new user tool.
enum : int16_t {
  kToolTypeGreekLexicon = 0,
  kToolTypeHebrewLexicon = 1,
  kToolTypeDictionary = 2,
  kToolTypeCommentary = 3,
  kToolTypeGeneral = 4,
};

struct TSaveImportRec {
  int16_t fValue = 0;
  int16_t fLanguage = 1;
  int32_t fToolType = kToolTypeGeneral;
  int32_t fValues[3] = {0, 0, 0};
  std::string fVersificationName;
  std::u16string fFileName;
  TFile* fSourceFile = nullptr;
  TFile* fBookNamesFile = nullptr;
  TDocument* fOwnerDocument = nullptr;
  uint8_t fFlag = 0;
  bool fOwnerIsToolSearch = false;
};
// The one import record, read by whoever opened a name dialog.
extern TSaveImportRec gSaveImportRec;
// Back to the values after start-up; the files are let go, not freed.
void ResetSaveImportRec();
// The kind of the last name dialog confirmed with OK.
extern int16_t gLastNameDialogKind;

// Title (list 500), prompt and suggested name (list 400) and item list of a
// dialog kind; 0 for none.
struct TNameDialogKindInfo {
  int16_t title = 0;
  int16_t prompt = 0;
  int16_t suggested = 0;
  int16_t ditl = kUserFileNameDitl;
};
TNameDialogKindInfo NameDialogKindInfo(int16_t kind);
// Every kind but these takes only names MacRoman can write.
bool NameKindNeedsMacRoman(int16_t kind);

// The name a dialog suggests for a given one: MacRoman-only kinds drop what
// MacRoman cannot write; at most 31 characters; an extension goes; a name
// already used by a user tool gets a number (kinds -1003 and -1005).
std::u16string SuggestedUserFileName(int16_t kind, const std::u16string& name);
// A user Bible's file name: its first 27 characters and the degree sign.
std::u16string UserBibleFileName(const std::u16string& name);
// Names that cannot become a file name: empty, "." or "..", or holding a
// "/" or a control character.
bool IsUnsafeFileName(const std::u16string& name);

// Whether a user tool of that name exists; the library's user tools unless a
// test installs another.
extern std::function<bool(const std::u16string&)> gUserToolNameTakenHook;
// The notes files of the library; the same.
extern std::function<std::vector<std::u16string>()> gUserNotesNamesHook;
// The library's texts in library order: (folder or divider, display name).
extern std::function<std::vector<std::pair<bool, std::u16string>>()> gLibraryTextEntriesHook;

class TUserFileNameDlg : public TNewUserFileNameDlg {
 public:
  TUserFileNameDlg(int16_t kind, const std::u16string& suggested);
  // Builds the dialog with its title, prompt and name and shows it.
  static TUserFileNameDlg* Open(int16_t kind, const std::u16string& suggested);

  // Run when the dialog closes with OK.
  virtual void StoreResult();
  // A name that cannot become a file is refused; an accepted one is stored.
  bool AcceptDialog() override;
  std::string ClassName() const override { return "TUserFileNameDlg"; }

  // Puts the prompt and the starting name into the built items.
  virtual void FillItems();

  std::u16string fSuggested;
};

class TNewUserModuleNameDlg : public TUserFileNameDlg {
 public:
  TNewUserModuleNameDlg();
  static TNewUserModuleNameDlg* Open();
  // The name, and "generalRadio" alone checked.
  void FillItems() override;
  void AdjustItemKind(int16_t item, int32_t& kind) override;
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void StoreResult() override;
  std::string ClassName() const override { return "TNewUserModuleNameDlg"; }
};

class TNewUserBibleNameDlg : public TUserFileNameDlg {
 public:
  explicit TNewUserBibleNameDlg(const std::u16string& suggested);
  ~TNewUserBibleNameDlg() override;
  static TNewUserBibleNameDlg* Open(const std::u16string& suggested);
  // The name, the remembered versification and the remembered form.
  void FillItems() override;
  void AdjustItemKind(int16_t item, int32_t& kind) override;
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void LayoutWindow() override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void StoreResult() override;
  // A taken name posts the dialog's command event, which runs the import.
  bool AcceptDialog() override;
  std::string ClassName() const override { return "TNewUserBibleNameDlg"; }

  // The mode and versification entry the next dialog starts with.
  static bool sAdvanced;
  static int32_t sVersification;

  bool fAdvanced = false;
  // Whether the items stand where the advanced form has them.
  bool fLaidOutAdvanced = true;
  TFile* fBookNamesFile = nullptr;
};

// Starts a new notes file for the owner: refused at 100 files, a question
// unless first-time or quiet, then the name dialog (or, for a first-time
// user with an owner, the standard name without one). True when it went on.
bool BeginNewUserNotesFile(TDocument* owner, bool quiet);
