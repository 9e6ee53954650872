#pragma once
// The PDF reader as the PDF import drives it: after every paragraph that is
// not a heading the scripture references of the new text are found and their
// character ranges kept, in text order, for the import's reference links.

#include <cstdint>
#include <string>

#include "foundation/obj.h"
#include "modules/pdf/pdf_manager.h"

class TFile;

// Finding references in extracted text and checking them against the user
// tool being built (its versification and book names). The layer that parses
// references implements it.
class TImportReferenceFinder : public TObj {
 public:
  // The last reference that ends at or before position and starts at or after
  // lowLimit (letters right before or after it do not count).
  virtual bool FindBackward(const std::string& text, int32_t lowLimit, int32_t position,
                            int32_t& start, int32_t& length) = 0;
  // A continuation after a list separator (";" or ",") that begins at from;
  // it must end before limit.
  virtual bool FindFollowing(const std::string& text, int32_t from, int32_t limit, int32_t& start,
                             int32_t& length) = 0;
  // The reference text parses as a reference of the tool.
  virtual bool ParsesForTool(const std::string& reference) = 0;
};

class TPDFManager : public TProtoPDFManager {
 public:
  // finder is borrowed; nil marks no references.
  TPDFManager(TImportReferenceFinder* finder, TFile* file);
  std::string ClassName() const override { return "TPDFManager"; }

  void ProcessNewText() override;

 private:
  TImportReferenceFinder* fFinder;
};
