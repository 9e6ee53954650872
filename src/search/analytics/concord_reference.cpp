#include "search/analytics/concord_reference.h"

#include <algorithm>

#include "modules/text/proto_version.h"
#include "modules/text/word_group.h"
#include "search/analytics/long_text.h"
#include "search/analytics/long_text_doc.h"
#include "text/layout/text_object.h"
#include "text/user/error_record.h"

namespace {

std::string TrimmedReference(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

}  // namespace

std::string ReferenceTextAt(const std::string& paragraph, int32_t offset) {
  if (paragraph.empty() || paragraph[0] != '\t' || offset < 1 || offset >= static_cast<int32_t>(paragraph.size()))
    return {};
  const size_t at = static_cast<size_t>(offset);
  const size_t second = paragraph.find('\t', 1);
  if (second != std::string::npos) {
    // The reference column of a verse line; a continuation line ("\t\t")
    // has none.
    if (second == 1 || at >= second) return {};
    return TrimmedReference(paragraph.substr(1, second - 1));
  }
  // A compact reference list: the item around the offset.
  size_t start = paragraph.rfind(';', at == 0 ? 0 : at - 1);
  start = start == std::string::npos || start < 1 ? 1 : start + 1;
  if (paragraph[at] == ';') return {};
  size_t end = paragraph.find(';', at);
  if (end == std::string::npos) end = paragraph.size();
  return TrimmedReference(paragraph.substr(start, end - start));
}

std::string ReferenceTextAtPoint(TLongTextDoc& document, const PointF& at) {
  TLongText* text = document.GetLongTextObject();
  if (text == nullptr || text->RowCount() < 1 || at.v < 0 || at.h < 0) return {};
  int32_t line = 0;
  TText* row = nullptr;
  text->LineAtOffset(at.v - text->RowTop(1), line, row);
  if (row == nullptr || line < 1) return {};
  bool pastEnd = false;
  const int32_t offset = row->PointToChar(at, true, pastEnd);
  if (pastEnd) return {};
  // The paragraph around the offset: rows may hold more than one.
  const std::string chars = row->GetText();
  if (offset < 0 || offset >= static_cast<int32_t>(chars.size())) return {};
  size_t start = chars.rfind('\r', static_cast<size_t>(offset) == 0 ? 0 : static_cast<size_t>(offset) - 1);
  start = start == std::string::npos || offset == 0 ? 0 : start + 1;
  size_t end = chars.find('\r', static_cast<size_t>(offset));
  if (end == std::string::npos) end = chars.size();
  return ReferenceTextAt(chars.substr(start, end - start), offset - static_cast<int32_t>(start));
}

bool FindReferenceAtPoint(TLongTextDoc& document, const PointF& at, TProtoVersion* module, std::string& reference,
                          TVsGroupArray& ranges) {
  reference.clear();
  ranges.CutToRanges(0);
  if (module == nullptr) return false;
  const std::string candidate = ReferenceTextAtPoint(document, at);
  if (candidate.empty()) return false;
  std::string parsed = candidate;
  bool err = false;
  TError error(nullptr, 0, false);
  module->ParseReferences(parsed, ranges, err, false, true, error);
  if (err || ranges.GetRangeCount() < 1) {
    ranges.CutToRanges(0);
    return false;
  }
  reference = candidate;
  return true;
}
