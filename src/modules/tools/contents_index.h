#pragma once
// The contents browser of a tool: one entry per letter (or group of numbered
// titles, or book of a Scripture tool) at its first article, or one entry per
// article where the tool lists whole titles.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"

class THelpsVersion;
class TLongIntArray;
class TStrArray;

class TToolsIndex : public TObj {
 public:
  TToolsIndex(THelpsVersion* tool, bool& err, bool quiet);
  ~TToolsIndex() override;
  std::string ClassName() const override { return "TToolsIndex"; }

  int32_t GetCount() const;
  // The article of index entry n; 0 outside.
  int32_t GetArticle(int32_t n) const;
  // The label of entry n (the title itself where whole titles are listed).
  void GetLabel(int32_t n, std::string& label) const;

  bool fByTitleOnly = false;
  bool fWholeTitles = false;
  bool fQuiet = false;
  std::unique_ptr<TLongIntArray> fArticles;
  std::unique_ptr<TStrArray> fLabels;  // nil where whole titles are listed
  std::unique_ptr<TStrArray> fTitles;  // the listed titles where whole titles are listed

 private:
  bool DeriveLabel(THelpsVersion* tool, const std::string& title, std::string& label);
  bool fKindDecided = false;
  bool fNumbered = false;
};

// "A title of 16 or more characters" cut to 14 and the ellipsis (201).
std::string ShortIndexTitle(const std::string& title);
