// Scripture references in imported files are found and checked with the
// user's default text: its book names and versification decide what counts.
#include <memory>
#include <string>

#include "app/wiring/import_services.h"
#include "app/wiring/lower_layer_services.h"
#include "modules/imports/import_file.h"
#include "modules/imports/import_text.h"
#include "modules/imports/pdf_reference_marking.h"
#include "modules/text/version.h"
#include "modules/usertools/scripture_markup.h"
#include "modules/utilities/import_references.h"
#include "modules/utilities/module_codes.h"

namespace {

bool MarkWithDefaultText(std::string& text, bool /*unicode*/) {
  const TVersion* bible = GetDefaultTextModule();
  if (bible == nullptr || text.empty()) return false;
  bool found = false;
  int32_t end = static_cast<int32_t>(text.size());
  MarkScriptureRefsInHTML(bible, nullptr, nullptr, found, false, end, text);
  if (end >= 0 && end < static_cast<int32_t>(text.size())) text.resize(static_cast<size_t>(end));
  return found;
}

// Keeps the last reference it parsed, so that a continuation ("; 4:2") takes
// its book and chapter.
class TDefaultTextReferenceFinder : public TImportReferenceFinder {
 public:
  explicit TDefaultTextReferenceFinder(const TProtoVersion* bible) : fBible(bible) {}

  bool FindBackward(const std::string& text, int32_t lowLimit, int32_t position, int32_t& start,
                    int32_t& length) override {
    if (position > static_cast<int32_t>(text.size()) || lowLimit < 0 || lowLimit >= position) return false;
    std::string reference;
    int32_t refStart = 0;
    int32_t pos = position;
    if (!FindScriptureReference(text, position, lowLimit, reference, refStart, pos, false, true)) return false;
    start = refStart;
    length = static_cast<int32_t>(reference.size());
    return length > 0;
  }

  bool FindFollowing(const std::string& text, int32_t from, int32_t limit, int32_t& start,
                     int32_t& length) override {
    if (from < 0 || limit > static_cast<int32_t>(text.size()) || from >= limit) return false;
    std::string reference;
    int32_t position = from;
    int32_t refStart = 0;
    if (!FindFollowingReference(fBible, text, limit, reference, fInfo, position, refStart, true)) return false;
    if (position > limit || refStart < from) return false;
    start = refStart;
    length = position - refStart;
    return length > 0;
  }

  bool ParsesForTool(const std::string& reference) override {
    fInfo.Clear();
    return TryParseToolReference(fBible, reference, false, fInfo);
  }

 private:
  const TProtoVersion* fBible;
  ScriptureInfoRec fInfo;
};

// The PDF import asks once per file; the finder lives until the next file.
std::unique_ptr<TImportReferenceFinder> gFinder;

TImportReferenceFinder* DefaultTextFinder(TImportTarget& /*tool*/) {
  const TVersion* bible = GetDefaultTextModule();
  if (bible == nullptr) return nullptr;
  gFinder = MakeTextReferenceFinder(bible);
  return gFinder.get();
}

}  // namespace

std::unique_ptr<TImportReferenceFinder> MakeTextReferenceFinder(const TProtoVersion* text) {
  return std::make_unique<TDefaultTextReferenceFinder>(text);
}

void InstallImportServices() {
  gMarkScriptureRefsHook = &MarkWithDefaultText;
  gImportFinderHook = &DefaultTextFinder;
}

void RemoveImportServices() {
  gMarkScriptureRefsHook = nullptr;
  gImportFinderHook = nullptr;
  gFinder.reset();
}
