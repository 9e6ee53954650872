#pragma once
// Link zones: workspace zones (kind above 1000) that show analyses of a
// search document through its link set. After a session is read a zone
// carries the saved link id of its source until it is attached again; zones
// whose source is gone are removed, and closing a search document closes
// every zone of its link set. The zones, link sets and search documents
// belong to the search layer, which hands them over through the hooks.

#include <cstdint>
#include <vector>

class TDocument;
class TObj;

inline constexpr int32_t kFirstLinkZoneKind = 1001;

// One link zone of a workspace window.
class TLinkZoneHandle {
 public:
  virtual ~TLinkZoneHandle() = default;
  virtual int32_t Kind() const = 0;
  // The source's link id kept since the session was read (0: attached).
  virtual int64_t SavedLinkId() const = 0;
  virtual TObj* LinkSet() const = 0;
  // Clears the saved id and takes the link set.
  virtual void Attach(TObj* linkSet) = 0;
  virtual void Documents(std::vector<TDocument*>& out) const = 0;
  // Removes the zone (and its documents) from its window.
  virtual void Remove() = 0;
};

struct TLinkZoneHooks {
  // Every link zone of every workspace window, window by window.
  void (*linkZones)(std::vector<TLinkZoneHandle*>& out) = nullptr;
  // Every open document.
  void (*allDocuments)(std::vector<TDocument*>& out) = nullptr;
  // The link set of a search document (kinds 1, 6, 15; nil for others) and
  // the link id its zones were saved under.
  TObj* (*linkSetOf)(TDocument* document) = nullptr;
  int64_t (*savedLinkIdOf)(TDocument* document) = nullptr;
  void (*clearSavedLinkId)(TDocument* document) = nullptr;
  // Registers an analysis document of a re-attached zone in the link set
  // by its kind and sub-kind, ties it to the search document and its module.
  void (*registerAnalysis)(TObj* linkSet, TDocument* analysis, TDocument* search) = nullptr;
};
extern TLinkZoneHooks gLinkZoneHooks;

// Re-attaches the zones read with a session to their search documents and
// removes the orphans. When the lists are given, an orphan's first document
// that is in frontDocuments leaves it, together with its flag.
void CloseOrphanLinkZones(std::vector<TDocument*>* frontDocuments, std::vector<bool>* activeFlags);
// Closes every link zone of the document's link set; without a document,
// those of every document of the departing container.
void CloseLinkZones(const std::vector<TDocument*>& container, TDocument* document);
