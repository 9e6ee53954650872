#pragma once
// The file dialogs on the desktop: the toolkit's own (not the system's)
// file dialog, so that module bundle folders can be chosen as files.

#include <QFileDialog>
#include <QStringList>

#include <string>
#include <vector>

#include "framework/target/file_dialogs.h"

class QWidget;

// The name filters of the toolkit for the program's filters: "Description
// (*.a *.A)". Patterns are given in lower and upper case as well, since the
// file system tells case apart; "*.*" becomes "*".
QStringList QtNameFilters(const std::vector<TDialogFilter>& filters);

// One open, save or folder dialog of a request.
class TQvnFileDialog : public QFileDialog {
 public:
  TQvnFileDialog(const TFileDialogRequest& request, QWidget* parent);

  // After the dialog was accepted: the chosen paths, and whether the choice
  // is a module bundle folder.
  const std::vector<std::u16string>& ChosenPaths() const { return fChosen; }
  bool BundleChosen() const { return fBundleChosen; }
  const TOpenDialogHookState& HookState() const { return fHook; }

  // A bundle folder named in the file-name field is chosen, not entered.
  void accept() override;

 private:
  void OnDirectoryEntered(const QString& folder);
  void OnCurrentChanged(const QString& path);
  void ChooseBundle(const QString& bundlePath);
  void TakeSelection();

  TFileDialogRequest fRequest;
  TOpenDialogHookState fHook;
  std::vector<std::u16string> fChosen;
  bool fBundleChosen = false;
};

// Shows each request as a TQvnFileDialog.
class TQtFileDialogHost : public TFileDialogHost {
 public:
  bool Run(const TFileDialogRequest& request, std::vector<std::u16string>& chosen,
           bool& bundleChosen) override;

 protected:
  // Runs the dialog to its end and answers its result (exec() here; tests
  // drive it without a nested loop).
  virtual int RunDialog(TQvnFileDialog& dialog);
};

// Installs one TQtFileDialogHost for the program's life.
void InstallQtFileDialogHost();
