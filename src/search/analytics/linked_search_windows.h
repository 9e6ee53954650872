#pragma once
// The search windows the program opens: a search tab and a tool search
// window that keep their analysis windows with them. A copy takes them
// along, and a window read back from an older file opens those it saved.

#include <cstdint>

#include "search/tab/search_doc.h"
#include "windows/tools/helps_search_doc.h"

class TFile;

class TSearch1Doc : public TSearchDoc {
 public:
  using TSearchDoc::TSearchDoc;
  std::string ClassName() const override { return "TSearch1Doc"; }
  void Duplicate() override;
  void ReadExtraState(TFile* file, bool concordance, bool& accepted, bool& error) override;
};

class TToolsSearchDoc : public THelpsSearchDoc {
 public:
  using THelpsSearchDoc::THelpsSearchDoc;
  std::string ClassName() const override { return "TToolsSearchDoc"; }
  void Duplicate() override;
  // The block may always hold concordance windows.
  void ReadExtraState(TFile* file, bool& ok, bool& error) override;
};

// Reads the stored block of the analyses of search (through its link
// record info) and opens them for it; a search without a window or link
// record reads the block through and opens nothing.
void ReadSearchLinkedAnalyses(TDocument* search, TStatInfo* info, TFile* file, bool concordance, bool& accepted,
                              bool& error);

// The program's search tabs and tool search windows are of these classes.
void InstallLinkedSearchWindows();
