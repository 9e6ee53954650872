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
// runs CreateImportedUserBible with the file's name and the default options
// (the name dialog fills them once it exists).
void ImportUserBible();
// The answer to the name dialog's event: the module file in the user-Bibles
// folder, the passes, then the comments dialog.
void CreateImportedUserBible();
// The command's hooks: registration in the text library (paths relative to
// the user-files folder) and its undoing, the book-names question, alerts.
TUserBibleHooks MakeUserBibleCommandHooks(const std::string& userFilesFolder);
// The built-in base: the default versification file and book names lists.
bool LoadBuiltInImportBase(TImportBase& base);
