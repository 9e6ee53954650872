#pragma once
// TConcordDoc: the concordance window of a search. For every word of the
// search it lists the lemmas (tagged texts) or forms (other texts) the
// search found there, each with its number of occurrences and its verses:
// each verse with a context line when there are few, a compact list of
// references when there are more, a note when there are very many. It
// follows the search, keeps its own concordance settings, and a click on a
// reference shows the verse.

#include <map>
#include <memory>
#include <string>

#include <vector>

#include "search/analytics/long_text_doc.h"

class TConcordDisplayRec;
class TConcordSource;
struct TConcordReportResult;
struct TConcordReportText;

// Clear of the zone kinds from 1000 up: the link zones (1001, 1002, 1004)
// take their view class by their kind, and would be made as this view.
inline constexpr int16_t kConcordViewKind = 1204;
// The action popup's texts and the line of an entry with too many verses.
inline constexpr int16_t kConcordActionTexts = 9525;
inline constexpr int16_t kConcordOverflowIndex = 90;
inline constexpr int16_t kConcordTextOption = 0;

class TConcordDoc : public TLongTextDoc {
 public:
  TConcordDoc(TQuorvaModel* owner, TStatInfo* statInfo, const TConcordDisplayRec* settings, bool fromRecord);
  ~TConcordDoc() override;
  std::string ClassName() const override { return "TConcordDoc"; }

  // A concordance of the search in the given workspace (nil: the front
  // one, or a new one), built at once unless from a record.
  static TConcordDoc* Open(TStatInfo* statInfo, const TConcordDisplayRec* settings, bool fromRecord,
                           TWorkspace* into = nullptr);

  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool CanDuplicate() override { return true; }
  void Duplicate() override { DuplicateWindow(); }
  TConcordDoc* DuplicateWindow();
  void DoZoom(bool smaller, bool alternate) override;
  void WriteAnalysisState(TFile* file, bool& error) override;
  void UpdateTitle() override;
  void BuildReport(bool fromChange) override;
  bool IsUnicodeParagraph(int32_t paragraph) override;

  // The action popup's choice at position (1-based).
  void ChooseAction(int32_t position);
  // Writes the report of a text's or a tool's reading into the window:
  // the settings' context facts, the window's writer and measure.
  void WriteConcordance(TConcordSource& source, TConcordReportText& facts, AnalysisFillRec& fill,
                        TConcordReportResult& result);

  // A tool concordance's references are article titles: the article a
  // title written in the report stands for; 0 for any other text.
  int32_t ToolArticleOfTitle(const std::string& title) const;
  // Brings the tool search window forward on the titled article; false
  // when the report wrote no such title or its search is gone.
  bool ShowToolArticle(const std::string& title);
  bool IsToolConcordance() const;
  // The report's first line of a verse with its reference; empty without.
  std::string FirstVerseLine() const;

  std::unique_ptr<TConcordDisplayRec> fConcordSettings;
  int32_t fConcordType = 0;
  std::string fOverflowLine;
  // Report paragraphs holding UTF-8 text, ascending.
  std::vector<int32_t> fUnicodeParagraphs;
  // The titles of the last tool report with their articles.
  std::map<std::string, int32_t> fToolArticles;
};

// Copies every setting of a concordance record.
void CopyConcordSettings(const TConcordDisplayRec& from, TConcordDisplayRec& to);
