#pragma once
// TParseLinkDoc: the parsing window. It parses the verses selected in a
// tagged text's pane, word by word, into a report of forms, lexical forms
// and tags; it keeps its own parse settings and saves its whole report with
// the workspace, so a restored or duplicated window shows it without
// reading the text again.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "search/analytics/long_text_doc.h"
#include "search/analytics/parse_doc_rec.h"

class TParseDisplayRec;
class TProtoVersion;
class TVersion;

class TParseLinkDoc : public TLongTextDoc {
 public:
  explicit TParseLinkDoc(TQuorvaModel* owner);
  ~TParseLinkDoc() override;
  std::string ClassName() const override { return "TParseLinkDoc"; }

  // A new window parsing the selection of the front document's current
  // pane (alerts when it cannot be parsed); nil when none was made.
  static TParseLinkDoc* OpenFromSelection(TDocument* front);
  // A window from its record (kind 18 or 118) in the given workspace; nil
  // when its module is gone or the record was refused.
  static TParseLinkDoc* OpenFromRecord(const TParseDocRec& rec, const TParseWindowBody& body, TWorkspace* into);

  // Points the window at the pane's selection and builds the report.
  bool AnalysePane(TDocument* paneDocument) override;
  void GetTitleParts(TDocument* source, int16_t& titleIndex, std::u16string& suffix) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool HasRecycleButton() override { return true; }
  bool IsRecycling() override { return fRecyclingOn; }
  void SetRecycling(bool on) override;
  bool CanDuplicate() override { return true; }
  void Duplicate() override { DuplicateWindow(); }
  TParseLinkDoc* DuplicateWindow();
  void DoZoom(bool smaller, bool alternate) override;
  void SaveToWorkspace(TFile* file, bool& error) override;
  bool AcceptsLanguage(int16_t language) override;
  bool IsUnicodeParagraph(int32_t paragraph) override { return true; }
  void BuildReport(bool fromChange) override { BuildParseReport(); }

  // The action popup's choice at position (1-based).
  void ChooseAction(int32_t position);
  // False when the report was stopped.
  bool BuildParseReport();
  // Texts with key numbers parse by them (a popup and word lines of their own).
  bool KeyNumbered() const;
  // False once the user named the window (or it was saved so).
  bool NameFollowsSelection() const;
  // The window's state and report as its workspace record holds them.
  void MakeRecord(TParseDocRec& rec, TParseWindowBody& body);

  TProtoVersion* fParseVersion = nullptr;  // not owned
  int16_t fParseTextSize = 0;
  int16_t fFirstWord = 0;
  int16_t fLastWord = 0;
  std::vector<int16_t> fVerses;
  std::vector<int32_t> fHitWords;
  std::unique_ptr<TParseDisplayRec> fParseSettings;
  std::string fParseFontName;
  bool fFromSearch = false;
  bool fNameFixed = false;
  bool fRecyclingOn = false;

 private:
  // Takes the window away again (a selection that could not be parsed).
  void Discard();
  void TakeModule(TProtoVersion* module);
  void ApplyColumns(const std::vector<int16_t>& widths);
  std::vector<int16_t> fColumnWidths;
};

// The parse-window hook of the application core and the session records of
// parsing windows (kinds 18 and 118).
void InstallParseDocWindows();
