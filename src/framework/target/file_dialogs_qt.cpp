#include "framework/target/file_dialogs_qt.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include "platform/windows/native_window.h"
#include "platform/windows/window_qt.h"

namespace {

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string FromQString(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<size_t>(text.size()));
}

// The description without a trailing "(patterns)" it may carry already.
QString BareDescription(const QString& description) {
  const QString trimmed = description.trimmed();
  if (trimmed.endsWith(u')')) {
    const qsizetype open = trimmed.lastIndexOf(QStringLiteral(" ("));
    if (open > 0) return trimmed.left(open);
  }
  return trimmed;
}

QWidget* OwnerWidget(TNativeWindow* owner) {
  if (owner != nullptr && IsNativeWindow(owner)) {
    if (auto* window = dynamic_cast<TQtNativeWindow*>(owner)) return window->Widget();
  }
  return QApplication::activeWindow();
}

QString ParentFolder(const QString& path) {
  QString p = path;
  while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
  return QFileInfo(p).absolutePath();
}

}  // namespace

QStringList QtNameFilters(const std::vector<TDialogFilter>& filters) {
  QStringList out;
  for (const TDialogFilter& filter : filters) {
    QStringList patterns;
    for (const std::u16string& p : filter.fPatterns) {
      const QString pattern = ToQString(p);
      if (pattern == QStringLiteral("*.*") || pattern == QStringLiteral("*")) {
        if (!patterns.contains(QStringLiteral("*"))) patterns << QStringLiteral("*");
        continue;
      }
      for (const QString& form : {pattern, pattern.toLower(), pattern.toUpper()}) {
        if (!patterns.contains(form)) patterns << form;
      }
    }
    out << BareDescription(ToQString(filter.fDescription)) + QStringLiteral(" (") +
               patterns.join(u' ') + QStringLiteral(")");
  }
  return out;
}

TQvnFileDialog::TQvnFileDialog(const TFileDialogRequest& request, QWidget* parent)
    : QFileDialog(parent), fRequest(request) {
  setOption(QFileDialog::DontUseNativeDialog, true);
  setWindowTitle(ToQString(request.fTitle));
  setWindowModality(Qt::ApplicationModal);
  if (!request.fInitialFolder.empty()) setDirectory(ToQString(request.fInitialFolder));
  const QStringList filters = QtNameFilters(request.fFilters);
  if (!filters.isEmpty()) setNameFilters(filters);
  switch (request.fKind) {
    case kFileDialogOpen:
      setAcceptMode(QFileDialog::AcceptOpen);
      setFileMode(request.fMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
      setLabelText(QFileDialog::FileName, QStringLiteral("File name:"));
      setLabelText(QFileDialog::FileType, QStringLiteral("File type:"));
      fHook.Init();
      connect(this, &QFileDialog::directoryEntered, this, &TQvnFileDialog::OnDirectoryEntered);
      connect(this, &QFileDialog::currentChanged, this, &TQvnFileDialog::OnCurrentChanged);
      break;
    case kFileDialogSave: {
      setAcceptMode(QFileDialog::AcceptSave);
      setFileMode(QFileDialog::AnyFile);
      QString suffix = ToQString(request.fDefaultExtension);
      if (suffix.startsWith(QStringLiteral("*."))) suffix = suffix.mid(2);
      if (!suffix.isEmpty()) setDefaultSuffix(suffix);
      if (!request.fProposedName.empty()) selectFile(ToQString(request.fProposedName));
      break;
    }
    case kFileDialogFolder:
      setAcceptMode(QFileDialog::AcceptOpen);
      setFileMode(QFileDialog::Directory);
      setOption(QFileDialog::ShowDirsOnly, true);
      break;
  }
}

void TQvnFileDialog::OnDirectoryEntered(const QString& folder) {
  // A bundle that was entered is taken as the chosen file.
  if (fHook.FolderChanged(FromQString(folder))) ChooseBundle(folder);
}

void TQvnFileDialog::OnCurrentChanged(const QString& path) {
  if (path.isEmpty()) return;
  bool setName = false;
  std::u16string name;
  const bool acceptNow = fHook.SelectionChanged(FromQString(path), QFileInfo(path).isDir(), setName, name);
  if (setName && fHook.BundleSelected()) {
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText(ToQString(name));
  }
  if (acceptNow) ChooseBundle(path);
}

void TQvnFileDialog::ChooseBundle(const QString& bundlePath) {
  QString path = bundlePath;
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  setDirectory(ParentFolder(path));
  fChosen = {FromQString(path)};
  fBundleChosen = true;
  QDialog::accept();
}

void TQvnFileDialog::TakeSelection() {
  fChosen.clear();
  for (const QString& path : selectedFiles()) fChosen.push_back(FromQString(path));
}

void TQvnFileDialog::accept() {
  if (fRequest.fKind == kFileDialogOpen) {
    const QStringList selected = selectedFiles();
    bool allBundles = !selected.isEmpty();
    for (const QString& path : selected) {
      if (!QFileInfo(path).isDir() || !PathNamesModuleBundle(FromQString(path))) allBundles = false;
    }
    if (allBundles) {
      fChosen.clear();
      for (const QString& path : selected) fChosen.push_back(FromQString(path));
      fBundleChosen = true;
      QDialog::accept();
      return;
    }
  }
  QFileDialog::accept();
  if (result() == QDialog::Accepted && !fBundleChosen) TakeSelection();
}

bool TQtFileDialogHost::Run(const TFileDialogRequest& request, std::vector<std::u16string>& chosen,
                            bool& bundleChosen) {
  chosen.clear();
  bundleChosen = false;
  if (QApplication::instance() == nullptr) return false;
  TQvnFileDialog dialog(request, OwnerWidget(request.fOwner));
  if (RunDialog(dialog) != QDialog::Accepted) return false;
  chosen = dialog.ChosenPaths();
  bundleChosen = dialog.BundleChosen();
  return !chosen.empty();
}

int TQtFileDialogHost::RunDialog(TQvnFileDialog& dialog) { return dialog.exec(); }

void InstallQtFileDialogHost() {
  static TQtFileDialogHost host;
  SetFileDialogHost(&host);
}
