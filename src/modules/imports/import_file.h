#pragma once
// The one entry that fills a user tool from a file the user picked: reads the
// chosen part of the file, lets the importer of its kind prepare the import
// text, and hands that to the user tool's build, which runs the word,
// concordance and text passes and writes the tool's file.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"
#include "modules/imports/import_text.h"

class TFile;
class TProgressDlg;
class TProtoPDFManager;

// What an importer prepared.
struct TImportText {
  int16_t fKind = 0;  // kImportPDF ... kImportByExtension
  // Plain text and HTML: UTF-8 or MacRoman (fUnicode) with CR paragraph ends,
  // "<T>"/HTML heading tags and "<$>" references; TLG: the converted text with
  // its control bytes, not Unicode.
  std::string fText;
  bool fUnicode = false;
  bool fHasReferences = false;
  bool fAuthorTable = false;
  bool fLargeTLG = false;
  // PDF: the reader after the page loop (text, paragraphs, styles, pictures,
  // reference ranges); owned.
  std::unique_ptr<TProtoPDFManager> fPDF;
  int32_t fPagesRead = 0;
};

// The user tool being filled. The user-tool module implements it.
class TImportTarget : public TObj, public TImportRefMarker {
 public:
  // Without a tool of its own: the installed hook.
  bool MarkScriptureRefs(std::string& text, bool unicode) override {
    return MarkImportScriptureRefs(text, unicode, nullptr);
  }
  // UTF-8.
  virtual std::string GetToolName() const = 0;
  // The tool file's name without extension (MacRoman), the first title of a
  // plain text whose source name is empty.
  virtual std::string GetFileBaseName() const = 0;
  virtual void SetUnicode(bool unicode) = 0;
  // Runs the build passes over the prepared text (for plain text
  // RunPlainTextPasses or RunHTMLPasses with the build state as its sink) and
  // replaces the tool's file
  // with the newly written one; on any failure or cancel the file stays as it
  // was and error is set.
  virtual void BuildFromImportText(TImportText& prepared, TProgressDlg* progress, TFile*& toolFile,
                                   bool& error) = 0;
};

// Finds and checks scripture references for the PDF path; nil finds none.
class TImportReferenceFinder;
using TImportFinderHook = TImportReferenceFinder* (*)(TImportTarget& tool);
extern TImportFinderHook gImportFinderHook;

// Alert list of the importers and its items.
inline constexpr int16_t kUserToolAlerts = 7011;

void ImportFileToUserTool(TImportTarget& tool, int16_t kind, TFile* source, TFile*& toolFile,
                          int32_t selector, int64_t fileSize, TProgressDlg* progress, bool& error);

// The importers (each also runs the build through the target).
void ImportPlainText(TImportTarget& tool, std::string& text, bool& error, TFile*& toolFile,
                     TProgressDlg* progress, const std::string& title);
void ImportHTML(TImportTarget& tool, std::string& text, bool& error, TFile*& toolFile,
                TProgressDlg* progress);
void ImportByExtension(TImportTarget& tool, std::string& text, bool& error,
                       const std::string& leadingIDBytes, TProgressDlg* progress, bool continuation,
                       int32_t selector, const std::string& fileName, TFile*& toolFile);
void ImportPDF(TImportTarget& tool, TFile* source, TProgressDlg* progress, TFile*& toolFile,
               bool& error);
