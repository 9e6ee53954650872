// The developer commands typed into a tool search window's main entry.

#include <string>

#include "foundation/string_access.h"
#include "modules/tools/helps_version.h"
#include "platform/data/registry.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/tools/external_link_report.h"
#include "windows/tools/helps_search_doc.h"

namespace {

std::string TrimEntry(const std::string& text) {
  size_t first = 0, last = text.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

bool StartsWithLoose(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && EqualStr(text.substr(0, prefix.size()), prefix, true, true);
}

}  // namespace

bool THelpsSearchDoc::DoDebugActionOK() {
  if (fEntryText == nullptr || fEntryText->fText == nullptr) return false;
  std::string entry = TrimEntry(fEntryText->fText->GetText());
  if (!StartsWithLoose(entry, "[DEBUG ") || !IsDevModeEnabled()) return false;
  entry.erase(0, 7);
  if (StartsWithLoose(entry, "Links")) {
    entry.erase(0, std::min<size_t>(6, entry.size()));
    const bool allErrors = StartsWithLoose(entry, "errors");
    // A report still running for this window is stopped before the new one.
    fLinkReport.reset();
    fLinkReport = StartExternalLinkReport(fTool, allErrors, this);
  }
  return true;
}
