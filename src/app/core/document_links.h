#pragma once
// From one document to another kind: the link zones that hold a search's
// analyses beside it, the atlas opened at a place the selection names, the
// timeline at its events, and the requests for the instant-details window.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/link_zone.h"
#include "documents/workspace/zone.h"
#include "documents/zones/workspace_records.h"
#include "foundation/rect_record.h"

class TDocument;

// The zone kind of a document's analyses: 1001 search, 1002 tool search,
// 1004 search all; 0 for documents without link zones.
int32_t LinkZoneKind(int16_t documentKind);

// What the search and analysis layers answer; nil: no link zones.
struct TLinkAnalysisHooks {
  int32_t (*linkNumber)(TDocument* search) = nullptr;
  // The searched module is still the document's module, of the right kind.
  bool (*searchedModuleCurrent)(TDocument* search) = nullptr;
  // Makes analysis kind 1-4 (graph, statistics, concordance, word frequency).
  TDocument* (*makeAnalysis)(TDocument* search, int16_t kind, int16_t graphKind, int32_t linkNumber) = nullptr;
  // The instant-details document, filled for the word at the point when a
  // document is given.
  void (*makeInstantDetails)(TDocument* document, Point p) = nullptr;
  bool (*floatingDetailsExists)() = nullptr;
  // Ties a new link zone to the search's link record; nil: the zone keeps
  // the search's link number only.
  void (*attachLinkZone)(TDocument* search, TLinkZone* zone) = nullptr;
};
extern TLinkAnalysisHooks gLinkAnalysisHooks;

// ---- Atlas places ----
// Looks a name up in one pass (1 sites, 2 the wider matches, narrowed when
// narrow is set); a missing map document answers noMap.
enum class EPlaceLookUp { kNotFound, kFound, kNoMap };
using TPlaceLookUp = std::function<EPlaceLookUp(const std::u16string& name, int pass, bool narrow)>;
// The whole name in its two passes, else each word that is not a stop word;
// every word is tried, and only a missing map document stops. True when
// anything was found.
bool LookUpPlaceName(const std::u16string& name, const TPlaceLookUp& lookUp);

// ---- Timeline events ----
struct TEventSpan {
  int32_t region = 0;
  int32_t firstTime = 0;
  int32_t secondTime = 0;
};
// Events that lie far apart are offered for a choice first: their regions
// differ by 2 or more, or the latest start lies more than 500 after the
// earliest end.
bool EventsLieFarApart(const std::vector<TEventSpan>& events);
// The mode a timeline opens in for event kinds: 1 or 2, 0 for both.
int16_t TimelineModeForEvents(const std::vector<int16_t>& eventKinds);

// ---- Instant details ----
struct TDetailsRequestState {
  int16_t counter = 0;
  bool shown = false;           // a details window is shown
  bool floatingExists = false;  // a floating details window exists
  bool nextFloating = false;
  bool relayout = false;
  bool vertical = false;        // "instantorientationisvertical"
};
// One request for the details window: answers true when the "already
// shown" alert is due.
bool StepDetailsRequest(TDetailsRequestState& state);
