#pragma once
// Stepping a picture window to the next or previous picture its research
// window lists, like slides. The research window's result is seen through a
// small view so that the stepping itself does not depend on that window.

#include <cstdint>
#include <functional>
#include <vector>

struct TSlideHyperlink {
  int32_t fKind = 0;
  int32_t fTarget = 0;
};

struct TSlideSource {
  // Each entry's target (a tool article number) and text position.
  std::vector<int32_t> fEntryTargets;
  std::vector<int32_t> fEntryTextPositions;
  std::vector<TSlideHyperlink> fHyperlinks;
  // The hyperlink index each group starts at.
  std::vector<int32_t> fGroupStarts;
  // The starting group of each display page (0 or less: none).
  std::vector<int32_t> fPageGroups;
  // 1-based.
  int32_t fCurrentEntry = 1;
  // Called when stepping forward passes the last hyperlink: the research
  // window refreshes its display and lets its background job deliver what
  // it has (without blocking the caller). It may append hyperlinks.
  std::function<void(TSlideSource&)> fRefresh;
};

struct TSlideAnswer {
  bool fFound = false;
  int32_t fEntry = 0;
  int32_t fPage = 0;
  int32_t fGroup = 0;
  int32_t fHyperlink = 0;
  int32_t fTarget = 0;
  // The entry's text position in relative form (minus 32767).
  int32_t fTextPosition = 0;
};

// Hyperlink kinds that name a picture range: 2000 to 2020 and their
// negatives (defined with the tool articles).
bool IsRangeHyperKind(int32_t kind);

// Finds the next (forward) or previous picture; on success the source's
// current entry moves to it.
TSlideAnswer FindNextSlide(TSlideSource& source, bool forward);
// The display page of a group: the page before the first whose starting
// group is past it, else the last page that starts a group; at least 1.
int32_t FindPageOfGroup(const TSlideSource& source, int32_t group);
