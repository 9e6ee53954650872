#include "modules/usertools/edited_text.h"

#include <algorithm>

#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "framework/records/hyper_pict.h"
#include "modules/usertools/module_edit_links.h"
#include "modules/usertools/user_version.h"
#include "platform/data/style_records.h"
#include "platform/fonts/script_fonts.h"
#include "platform/services/alert_utils.h"
#include "text/layout/text_object.h"

namespace {

constexpr uint8_t kArticleMark = 0xCA;  // a line starting with it starts an article (no title array)
constexpr int16_t kBadBracketsDetail = 12;

// The stored script code of a language (0 for Latin and anything else).
int16_t ScriptOfLanguage(int16_t language) {
  for (int16_t script = 1; script <= 8; ++script)
    if (ScriptToLanguage(script, 0) == language) return script;
  return 0;
}

}  // namespace

int16_t TitleLanguageField(int16_t titleLang) {
  switch (titleLang) {
    case 0: return 5;
    case 1: return 7;
    case 2: return 3;
    case 3: return 4;
    default: return 0;
  }
}

TEditedText::TEditedText(TUserVersion* tool, TText& text, const TModuleEditLinkStore& links,
                         const TEditTitleArray* titles)
    : fTool(tool), fText(text), fLinks(links), fTitles(titles) {
  fLength = std::clamp(text.fLength, 0, text.fChars ? text.fChars->GetSize() : 0);
  fUnicode = UserToolTextIsUnicode(tool);
}

uint8_t TEditedText::At(int32_t p) const { return p >= 0 && p < fLength ? fText.fChars->Data()[p] : 0; }

int32_t TEditedText::CharLength(int32_t p) const {
  if (!fUnicode) return 1;
  const uint8_t lead = At(p);
  const int32_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return std::min(n, fLength - p);
}

bool TEditedText::HasRuns() const { return !fText.fRuns.empty() && !fText.fStyles.empty(); }

int32_t TEditedText::RunCount() const { return static_cast<int32_t>(fText.fRuns.size()); }

int32_t TEditedText::RunOfChar(int32_t p) const {
  // The first run ending after p; runs are few enough per text that the
  // callers walk them in order, this is for the odd jump.
  const auto it = std::upper_bound(fText.fRuns.begin(), fText.fRuns.end(), p,
                                   [](int32_t pos, const TRunPair& run) { return pos < run.fEnd; });
  const auto n = static_cast<int32_t>(it - fText.fRuns.begin()) + 1;
  return std::min(n, RunCount());
}

void TEditedText::GetRun(int32_t n, TEditRun& run) const {
  run = TEditRun();
  if (n < 1 || n > RunCount()) {
    run.start = run.end = fLength;
    return;
  }
  run.start = std::clamp(fText.RunStart(n), 0, fLength);
  // The last run reaches the text's end, whatever the table says.
  run.end = n == RunCount() ? fLength : std::clamp(fText.fRuns[static_cast<size_t>(n - 1)].fEnd, run.start, fLength);
  run.style = fText.Style(fText.fRuns[static_cast<size_t>(n - 1)].fStyle);
  if (run.style == nullptr) return;
  if (fUnicode) {
    run.kind = run.style->stFontCode;
  } else {
    // Only the program's Greek, Hebrew and transliteration fonts give a legacy tool's words a language.
    const int16_t script = GetFontScript(run.style->stFontName);
    run.kind = script >= 1 && script <= 3 ? ScriptToLanguage(script, 1) : 1;
  }
  run.field = UserToolFieldOfKind(run.kind);
  if (run.field == 4) run.field = 3;
  if (run.field == 3) run.kind = 1;
  run.fontCode = fUnicode ? ScriptOfLanguage(run.kind) : GetFontScript(run.style->stFontName);
  const int16_t family = ScriptOfLanguage(run.kind);
  run.family = family >= 1 && family <= 3 ? family : 0;
  run.link = IsLinkStyleElem(run.style) || run.style->stSize == 1;
  if (run.link && run.end > run.start) {
    if (const THyperPictRec* picture = FindHyperPictAtPos(fText.fHyperPicts.get(), run.start))
      run.picture = std::max(picture->thePictNum, 1);
  }
}

int16_t TEditedText::LinkTarget(const TEditRun& run, std::string& target, ELinkTarget& kind) const {
  kind = ELinkTarget::kReference;
  const int16_t code = RawLinkTarget(run, target);
  return code != 0 ? code : ClassifyLinkTarget(target, kind);
}

int16_t TEditedText::RawLinkTarget(const TEditRun& run, std::string& target) const {
  target.clear();
  int32_t link = 0;
  if (const TLongIntArray* starts = fText.fMarkedRangeStarts.get()) {
    // The starts are sorted: the first at or after the run's start.
    int32_t lo = 1, hi = starts->Count();
    while (lo <= hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      if (starts->Get(mid) < run.start)
        lo = mid + 1;
      else
        hi = mid - 1;
    }
    if (lo <= starts->Count() && starts->Get(lo) == run.start) link = lo;
  }
  if (link > 0 && fLinks.GetLinkTarget(link, target)) {
    if (target.size() > kMaxLinkTargetLength) return kLinkTooLong;
  } else {
    target = fText.fChars->GetStr(run.start, run.end - run.start);
  }
  return 0;
}

bool TEditedText::ArticleStartsAt(int32_t lineStart, int32_t& nextTitle, int16_t& level) const {
  level = 1;
  if (fTitles == nullptr) return lineStart == 0 || At(lineStart) == kArticleMark;
  int32_t firstLetter = lineStart;
  while (firstLetter < fLength && At(firstLetter) == ' ') ++firstLetter;
  // Titles the text left behind (positions before this line) are passed over.
  while (nextTitle <= fTitles->GetTitleCount() && fTitles->GetTitlePos(nextTitle) < lineStart) ++nextTitle;
  if (nextTitle > fTitles->GetTitleCount() || fTitles->GetTitlePos(nextTitle) > firstLetter) return false;
  level = static_cast<int16_t>(fTitles->GetTitleLevel(nextTitle));
  ++nextTitle;
  return true;
}

int32_t TEditedText::LineEnd(int32_t p) const {
  while (p < fLength && At(p) != '\r') ++p;
  return p;
}

void TEditedText::ReportFault(int16_t code, int32_t start, int32_t end) {
  fText.SetSelection(start, std::max(start, end));
  const std::string name = fTool != nullptr ? fTool->GetModuleName() : std::string();
  ShowListAlertDetailMac(kUserToolMessageList, code, code == kLinkBadBrackets ? kBadBracketsDetail : 0, name);
}

void TEditedText::ReportWithText(int16_t list, int16_t index, int32_t start, int32_t end, const std::string& insert) {
  fText.SetSelection(start, std::max(start, end));
  ShowListAlertMac(list, index, insert);
}
