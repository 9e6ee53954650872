#pragma once
// The import-user-Bible command: the source file is asked for, the passes run
// under a progress dialog, and the comments dialog (title and about text)
// decides whether the new module is written.

#include <cstdint>
#include <memory>
#include <string>

#include "documents/dialogs/dialog_doc.h"
#include "study/import/user_bible_entry.h"

class TPendingUserBible;
struct TImportBase;

inline constexpr int16_t kUserBibleCommentsDitl = 2022;
inline constexpr int16_t kUserBibleTitleItem = 4;
inline constexpr int16_t kUserBibleAboutItem = 6;

class TUserBibleCommentsDlg : public TDialogDoc {
 public:
  // Takes the import over; the dialog finishes it when it goes.
  explicit TUserBibleCommentsDlg(std::unique_ptr<TPendingUserBible> pending);
  // Finishes the import: OK writes the module, anything else undoes it.
  ~TUserBibleCommentsDlg() override;
  // Opens the dialog titled with the file's name, items 4 and 6 filled.
  static TUserBibleCommentsDlg* Open(std::unique_ptr<TPendingUserBible> pending, const std::string& fileName);

  // Return types a line break in the two fields.
  bool ReturnIsDefault() override { return false; }
  bool AcceptDialog() override;
  std::string ClassName() const override { return "TUserBibleCommentsDlg"; }

  std::unique_ptr<TPendingUserBible> fPending;
  int16_t fLanguage = 1;
  bool fRegistered = false;
  bool fUnicode = false;
  bool fAccepted = false;
  std::string fTitle;  // MacRoman
  std::string fAbout;
};

// The menu command: asks for the source file and checks the memory, then
// opens the name dialog with the file's name; its command event runs
// CreateImportedUserBible.
void ImportUserBible();
// The name dialog's import record (name, followed text, book names, Arabic)
// becomes the pending request.
void TakeUserBibleNameRecord();
// The name dialog's command event: true when it was the user Bible's and the
// import ran.
bool RunUserBibleCommandEvent(int16_t code);
// The answer to the name dialog's event: the module file in the user-Bibles
// folder, the passes, then the comments dialog.
void CreateImportedUserBible();
// The command's hooks: registration in the text library (the path in the
// library's stored form) and its undoing, the book-names question, alerts.
TUserBibleHooks MakeUserBibleCommandHooks();
// A text of the new name already exists (fileExists: as a user Bible): asks
// before replacing it and closes the windows that show it; another kind of
// text of that name is refused with an alert. True when the import goes on.
bool UserBibleNameOK(const std::string& name, bool fileExists);
// The built-in base: the default versification file of the Resources folder
// and the book-name lists. False with the file's name in problem when the
// file is missing or damaged.
bool LoadBuiltInImportBase(TImportBase& base, std::string& problem);
