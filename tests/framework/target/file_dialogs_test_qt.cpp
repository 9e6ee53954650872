#include "framework/target/file_dialogs_qt.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "foundation/typed_arrays.h"
#include "platform/files/file.h"
#include "support/temp_path_override.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::u16string U(const std::string& s) { return UStrFromNativePath(s); }

// Drives each dialog through a step instead of a nested event loop.
class TDrivenHost : public TQtFileDialogHost {
 public:
  std::function<void(TQvnFileDialog&)> fDrive;

 protected:
  int RunDialog(TQvnFileDialog& dialog) override {
    dialog.open();
    if (fDrive) fDrive(dialog);
    const int result = dialog.result();
    dialog.close();
    return result;
  }
};

class FileDialogsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fRoot = fTemp.Path();
    for (const char* f : {"a.txt", "b.TXT", "c.pdf", "Gen.atext/Gen.atext", "sub/d.txt"}) {
      std::filesystem::create_directories(std::filesystem::path(fRoot + f).parent_path());
      std::ofstream(fRoot + f) << "x";
    }
    SetFileDialogHost(&fHost);
    LastOpenDialogFolder() = U(fRoot);
  }
  void TearDown() override {
    SetFileDialogHost(nullptr);
    LastOpenDialogFolder().clear();
  }
  static QLineEdit* NameField(QFileDialog& dialog) {
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  }

  TTempFolder fTemp;
  std::string fRoot;
  TDrivenHost fHost;
};

// Name filters as the toolkit shows them, and what they let through on a
// file system that tells case apart.
TEST_F(FileDialogsQtTest, FiltersMatchTheProgramsPatterns) {
  const QStringList text = QtNameFilters(ParseDialogFilter(GetOpenDialogFilterText(3)));
  EXPECT_EQ(text, QStringList{"Text files only (*.TXT *.txt)"});
  const QStringList pdf = QtNameFilters(ParseDialogFilter(GetOpenDialogFilterText(10)));
  EXPECT_EQ(pdf, (QStringList{"PDF files only (*.pdf *.PDF)", "All files (*)"}));

  TFileDialogRequest request;
  request.fFilters = ParseDialogFilter(GetOpenDialogFilterText(3));
  request.fInitialFolder = U(fRoot);
  TQvnFileDialog dialog(request, nullptr);
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(dialog.nameFilters(), text);
  EXPECT_EQ(dialog.labelText(QFileDialog::FileName), "File name:");
  const QString filter = text.first();
  const qsizetype open = filter.lastIndexOf(u'(');
  const QStringList patterns = filter.mid(open + 1, filter.size() - open - 2).split(u' ');
  const QStringList shown = QDir(Q(fRoot)).entryList(patterns, QDir::Files, QDir::Name);
  EXPECT_EQ(shown, (QStringList{"a.txt", "b.TXT"}));

  std::u16string ext;
  TFileDialogRequest save;
  save.fKind = kFileDialogSave;
  save.fFilters = ParseDialogFilter(GetSaveDialogFilterText(2, u"Map.jpg", ext));
  save.fDefaultExtension = ext;
  save.fProposedName = u"Map.jpg";
  TQvnFileDialog saveDialog(save, nullptr);
  EXPECT_EQ(saveDialog.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(saveDialog.defaultSuffix(), "jpg");
  EXPECT_EQ(saveDialog.nameFilters().first(), "Jpeg File (*.jpg *.JPG)");
}

TEST_F(FileDialogsQtTest, BundleNamedInTheFieldIsChosenNotEntered) {
  fHost.fDrive = [&](TQvnFileDialog& dialog) {
    NameField(dialog)->setText("Gen.atext");
    dialog.accept();
  };
  TGetFileInfoMgr manager(1);
  ASSERT_TRUE(manager.AskForFilesW(1, 1, 2000, u""));
  TFile* file = nullptr;
  ASSERT_TRUE(manager.GetFile(1, file));
  EXPECT_TRUE(file->fIsFolder);
  EXPECT_EQ(file->fFolderPath, U(fRoot + "Gen.atext"));
  DisposeTFile(file);
}

TEST_F(FileDialogsQtTest, EnteringABundleChoosesIt) {
  fHost.fDrive = [&](TQvnFileDialog& dialog) {
    emit dialog.directoryEntered(Q(fRoot + "Gen.atext"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(Q(fRoot)).absolutePath());
  };
  TGetFileInfoMgr manager(1);
  ASSERT_TRUE(manager.AskForFilesW(1, 1, 2000, u""));
  TFile* file = nullptr;
  ASSERT_TRUE(manager.GetFile(1, file));
  EXPECT_EQ(file->fFolderPath, U(fRoot + "Gen.atext"));
  EXPECT_TRUE(file->fIsFolder);
  DisposeTFile(file);
}

TEST_F(FileDialogsQtTest, PlainFilesAndFoldersBehaveAsUsual) {
  // A plain folder named in the field is entered; the dialog stays open.
  fHost.fDrive = [&](TQvnFileDialog& dialog) {
    NameField(dialog)->setText("sub");
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(Q(fRoot + "sub")).absolutePath());
    dialog.selectFile(Q(fRoot + "sub/d.txt"));
    dialog.accept();
  };
  TGetFileInfoMgr manager(1);
  ASSERT_TRUE(manager.AskForFilesW(3, 1, 2000, u""));
  TFile* file = nullptr;
  ASSERT_TRUE(manager.GetFile(1, file));
  EXPECT_EQ(TFileFullPath(file), U(fRoot + "sub/d.txt"));
  EXPECT_FALSE(file->fIsFolder);
  DisposeTFile(file);

  // Cancelled: nothing chosen.
  fHost.fDrive = [](TQvnFileDialog& dialog) { dialog.reject(); };
  TGetFileInfoMgr cancelled(1);
  EXPECT_FALSE(cancelled.AskForFilesW(3, 1, 2000, u""));
  EXPECT_EQ(cancelled.GetFileCount(), 0);
}

}  // namespace
