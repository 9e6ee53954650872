#pragma once
// A report window for tests: each build writes the given lines as
// paragraphs through the fill kit, and counts how often it ran.

#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "framework/documents/document.h"
#include "search/analytics/long_text_display_list.h"
#include "search/analytics/long_text_doc.h"

class TTestReportDoc : public TLongTextDoc {
 public:
  TTestReportDoc(int16_t subKind, TStatInfo* statInfo) : TLongTextDoc(nullptr, subKind, statInfo, 0) {}
  void BuildReport(bool fromChange) override {
    ++fBuilds;
    fFromChange = fromChange;
    BeginReport();
    AnalysisFillRec fill;
    InitAnalysisFillRec(this, 4, "", fill, nullptr, nullptr, false, true);
    fStopped = false;
    int32_t done = 0;
    for (const std::string& line : fLines) {
      fill.Append(line, line.empty() ? nullptr : fill.fBold.get());
      FlushAnalysisFillRec(this, fill, false, fStopped);
      if (fStopped || !BuildProgressOK(++done, static_cast<int32_t>(fLines.size()))) break;
    }
    FreeAnalysisFillRec(fill);
    EndReport();
  }
  void WriteAnalysisState(TFile* file, bool& error) override { ++fStatesWritten; }
  std::string Paragraph(int32_t n) {
    TCharArray buffer;
    bool err = false;
    int32_t length = 0;
    fDisplayList->ReadEntryText(n, buffer, err, length);
    return err ? "<error>" : std::string(reinterpret_cast<const char*>(buffer.BytePtr(0)), static_cast<size_t>(length));
  }

  std::vector<std::string> fLines;
  int fBuilds = 0;
  int fStatesWritten = 0;
  bool fFromChange = false;
  bool fStopped = false;
};

// The search a report follows: its kind, name and module.
class TFakeSearchWindow : public TDocument {
 public:
  explicit TFakeSearchWindow(int16_t kind, TObj* version) : TDocument(nullptr), fKind(kind), fVersion(version) {
    SetName(u"Search 1");
  }
  int16_t GetDocKind() override { return fKind; }
  TObj* GetVersion() override { return fVersion; }
  int16_t fKind;
  TObj* fVersion;
};
