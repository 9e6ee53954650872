#include "app/core/document_links.h"

#include <algorithm>

#include "app/core/proto_prog.h"
#include "documents/workspace/workspace.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "platform/services/alerts.h"
#include "platform/services/alert_utils.h"

TLinkAnalysisHooks gLinkAnalysisHooks;

namespace {

constexpr int16_t kAnalysisAlerts = 7003;

bool IsStopWord(const std::u16string& word) {
  std::u16string lower = word;
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  for (const char16_t* stop : {u"of", u"to", u"as", u"an", u"the", u"and"}) {
    if (lower == stop) return true;
  }
  return false;
}

std::vector<std::u16string> Words(const std::u16string& text) {
  std::vector<std::u16string> words;
  std::u16string word;
  for (char16_t c : text) {
    const bool separator = c == u' ' || c == u'\t' || c == u',' || c == u';' || c == u'.' || c == u'\n';
    if (separator) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// One name in its two passes; narrow holds once a site was shown.
EPlaceLookUp LookUpOneName(const std::u16string& name, const TPlaceLookUp& lookUp, bool& narrow) {
  EPlaceLookUp result = EPlaceLookUp::kNotFound;
  for (int pass = 1; pass <= 2; ++pass) {
    const EPlaceLookUp r = lookUp(name, pass, narrow);
    if (r == EPlaceLookUp::kNoMap) return r;
    if (r == EPlaceLookUp::kFound) {
      result = r;
      if (pass == 1) narrow = true;
    }
  }
  return result;
}

}  // namespace

int32_t LinkZoneKind(int16_t documentKind) {
  switch (documentKind) {
    case 1: return 1001;
    case 6: return 1002;
    case 15: return 1004;
    default: return 0;
  }
}

bool LookUpPlaceName(const std::u16string& name, const TPlaceLookUp& lookUp) {
  if (name.empty()) return false;
  bool narrow = false;
  const EPlaceLookUp whole = LookUpOneName(name, lookUp, narrow);
  if (whole != EPlaceLookUp::kNotFound) return whole == EPlaceLookUp::kFound;
  bool found = false;
  for (const std::u16string& word : Words(name)) {
    if (IsStopWord(word) || word == name) continue;
    const EPlaceLookUp r = LookUpOneName(word, lookUp, narrow);
    if (r == EPlaceLookUp::kNoMap) break;
    found = found || r == EPlaceLookUp::kFound;
  }
  return found;
}

bool EventsLieFarApart(const std::vector<TEventSpan>& events) {
  if (events.size() < 2) return false;
  const auto [minRegion, maxRegion] = std::minmax_element(
      events.begin(), events.end(), [](const TEventSpan& a, const TEventSpan& b) { return a.region < b.region; });
  if (maxRegion->region - minRegion->region >= 2) return true;
  int32_t latestStart = events.front().firstTime;
  int32_t earliestEnd = events.front().secondTime;
  for (const TEventSpan& e : events) {
    latestStart = std::max(latestStart, e.firstTime);
    earliestEnd = std::min(earliestEnd, e.secondTime);
  }
  return static_cast<int64_t>(latestStart) - earliestEnd > 500;
}

int16_t TimelineModeForEvents(const std::vector<int16_t>& eventKinds) {
  bool first = false;
  bool second = false;
  for (int16_t kind : eventKinds) {
    first = first || kind == 1;
    second = second || kind == 2;
  }
  if (first && !second) return 1;
  if (second && !first) return 2;
  return 0;
}

bool StepDetailsRequest(TDetailsRequestState& s) {
  if (s.shown) return s.counter == 1;
  ++s.counter;
  if (s.counter == 1) {
    s.vertical = !s.vertical;
    s.relayout = true;
  } else if (s.counter == 2) {
    if (s.floatingExists) return false;
    s.nextFloating = true;
    s.relayout = true;
    s.counter = 0;
    s.vertical = false;
  } else {
    s.counter = 0;
    s.vertical = !s.vertical;
  }
  return false;
}

void TProtoProg::FindLinkZone(TDocument* document, TWindow*& window, TQuorvaHybrid*& zone) {
  window = nullptr;
  zone = nullptr;
  if (document == nullptr || gLinkAnalysisHooks.linkNumber == nullptr) return;
  const int32_t link = gLinkAnalysisHooks.linkNumber(document);
  // 0: the document has no link record, so no zone is its.
  if (link == 0) return;
  for (int32_t i = 1; i <= fWindows.GetCount(); ++i) {
    TWindow* w = fWindows.GetWindow(i);
    if (w == nullptr || !w->IsWorkspace()) continue;
    for (int32_t n = 1; TZone* z = GetWorkspaceZone(w, n); ++n) {
      int32_t first = 0;
      int32_t second = 0;
      z->GetZoneLink(first, second);
      if (z->GetZoneKind() > kOrdinaryZoneKind && first == link) {
        window = w;
        zone = z;
        return;
      }
    }
  }
}

bool TProtoProg::OpenLinkZone(TDocument* search, int16_t analysisKind, TQuorvaHybrid*& zone, int16_t graphKind) {
  const int16_t kind = search != nullptr ? search->GetDocKind() : 0;
  const int32_t zoneKind = LinkZoneKind(kind);
  const bool current = kind == 15 || (gLinkAnalysisHooks.searchedModuleCurrent != nullptr &&
                                      gLinkAnalysisHooks.searchedModuleCurrent(search));
  if (zoneKind == 0 || !current || gLinkAnalysisHooks.makeAnalysis == nullptr) {
    ShowListAlertCore(0, kAnalysisAlerts, 47, 63, u"", u"");
    return false;
  }
  const int32_t link = gLinkAnalysisHooks.linkNumber != nullptr ? gLinkAnalysisHooks.linkNumber(search) : 0;
  auto* given = dynamic_cast<TZone*>(zone);
  fNextTargetZone = given;
  fNextTabIndex = given != nullptr ? given->CountDocuments() + 1 : 0;
  fNextZoneKind = zoneKind;
  TDocument* made = gLinkAnalysisHooks.makeAnalysis(search, analysisKind, kind == 6 ? 2 : graphKind, link);
  fNextTargetZone = nullptr;
  fNextTabIndex = 0;
  fNextZoneKind = kOrdinaryZoneKind;
  if (made == nullptr) return false;
  if (given == nullptr) {
    TZone* last = nullptr;
    for (int32_t n = 1; TZone* z = GetWorkspaceZone(made->GetWindow(), n); ++n) last = z;
    if (auto* linkZone = dynamic_cast<TLinkZone*>(last)) {
      linkZone->fLinkNumber = link;
      if (gLinkAnalysisHooks.attachLinkZone != nullptr) gLinkAnalysisHooks.attachLinkZone(search, linkZone);
    }
    zone = last;
  }
  return true;
}

void TProtoProg::ShowInstantDetails(TDocument* document, Point p) {
  if (gLinkAnalysisHooks.makeInstantDetails != nullptr) gLinkAnalysisHooks.makeInstantDetails(document, p);
  TDetailsRequestState s;
  s.counter = fInstantDetailsToggleCount;
  s.shown = fDetailsWindowShown;
  s.floatingExists = gLinkAnalysisHooks.floatingDetailsExists != nullptr && gLinkAnalysisHooks.floatingDetailsExists();
  s.vertical = GetBoolSetting(kSettingInstantOrientationIsVertical);
  const bool alert = StepDetailsRequest(s);
  if (alert) ShowListAlertCore(0, 7500, 188, 0, u"", u"");
  fInstantDetailsToggleCount = s.counter;
  fNextDetailsFloating = fNextDetailsFloating || s.nextFloating;
  fRelayoutRequested = fRelayoutRequested || s.relayout;
  if (s.vertical != GetBoolSetting(kSettingInstantOrientationIsVertical)) {
    SetBoolSetting(kSettingInstantOrientationIsVertical, s.vertical);
  }
}
