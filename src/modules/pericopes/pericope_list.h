#pragma once
// The section headings of a Bible text with the verse range each covers. The
// headings live in a titles field of the text's companion notes tool; the
// list is built from there once, when the text is first asked for it.

#include <cstdint>
#include <string>
#include <vector>

#include "modules/text/text_records.h"

class THelpsVersion;
class TStrArray;
class TVersion;

// String list of the names a titles field may carry.
inline constexpr int16_t kTitlesFieldNamesList = 11350;

class TPericopeList : public TProtoPericopeList {
 public:
  // Builds the list at once (the base's own load cannot reach this one).
  explicit TPericopeList(TVersion* text);

  void Load() override { Fill(); }
  std::string ClassName() const override { return "TPericopeList"; }

  // Finds the companion tool and its titles field and adds their headings;
  // any failure leaves the list empty.
  void Fill();
  // The headings of the sorted entry positions of the titles field: the
  // first reference of each paragraph, paragraphs strictly increasing.
  void AddHeadings(THelpsVersion* tool, const std::vector<int64_t>& positions);
  // The verse range the entry's first field link names; false when the
  // link is missing, names a non-scripture field or does not resolve.
  bool GetEntryVerse(THelpsVersion* tool, int32_t entry, int32_t& firstVerse, int32_t& lastVerse);
  // Face, size, small caps and raised start of the entry's runs, with its
  // display attribute.
  void GetHeadingStyle(THelpsVersion* tool, int32_t entry, TPericopeFormat& format);

  TVersion* fText = nullptr;  // not owned; the list lives inside it
  int32_t fTitlesField = 0;
};

// The text's list, made when it has none (nil for a nil text).
TProtoPericopeList* EnsurePericopeList(TVersion* text);

// The field names of list 11350, loaded once for the process.
const TStrArray& GetTitlesFieldNames();
// The first field of language 1, not scripture, named as a titles field; 0
// when the tool has none.
int32_t FindTitlesField(const THelpsVersion* tool);
