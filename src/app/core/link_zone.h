#pragma once
// A link zone: the zone of a workspace that holds the analysis windows of
// one search (statistics, concordance, word frequencies, hit graphs) beside
// it. It stays tied to the search through the search's link record, carries
// the search's link id, and its add-link button opens further analyses.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/workspace/zone.h"

class TDocument;
class TLinkZoneHandle;
class TStatInfo;

inline constexpr int32_t kLinkZoneKindBase = 1000;
inline constexpr int16_t kAddLinkIcon = 1053;
inline constexpr int16_t kAddLinkTitleList = 8311;
inline constexpr int16_t kAddLinkMenuList = 9520;
inline constexpr int16_t kLinkZoneTitleList = 300;
inline constexpr int16_t kLinkZoneTitleEntry = 32;
inline constexpr int16_t kLinkRefusedList = 7003;
inline constexpr int16_t kLinkRefusedIndex = 7;

class TLinkZone : public TZone {
 public:
  // A kind below 1000 is raised by 1000.
  TLinkZone(TQuorvaModel* contentModel, int32_t kind);
  ~TLinkZone() override;
  std::string ClassName() const override { return "TLinkZone"; }

  void InsertSubModel(int32_t index, TQuorvaModel* subModel) override;
  void DeleteSubModel(int32_t index) override;
  void UpdateTabs() override;
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void GetTitle(std::u16string& text) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void DuplicateInto(TZone* target, bool copyTitles) override;
  // The two 32-bit halves of the link id, the low half first.
  void GetZoneLink(int32_t& first, int32_t& second) const override;
  void SetSavedZoneLink(int64_t link) override { fSavedLinkId = link; }

  // Ties the zone to a search: its link record (not owned), the search
  // document that owns the record, and the record's id.
  void SetLinkRecord(TStatInfo* record, TDocument* owner, uint64_t linkId);
  // Opens analysis entry `value` of the add-link menu in this zone; false
  // (and alert 7003 #7) when it is refused.
  bool OpenAnalysis(int32_t value);
  // The add-link button is made once the zone has its view, and placed
  // again when the title it follows changes.
  void RefreshAddLinkButton();

  TStatInfo* fLinkRecord = nullptr;
  TDocument* fLinkOwner = nullptr;
  uint64_t fLinkId = 0;
  // The low half of the id, as the application's zone look-up compares it.
  int32_t fLinkNumber = 0;
  bool fAddTabRebuilt = false;
  // The id the zone was saved with, until it is attached to its search again.
  int64_t fSavedLinkId = 0;
  // How the session code sees the zone; made by the search layer.
  std::unique_ptr<TLinkZoneHandle> fHandle;
};

// The view of a link zone: its add-link button follows the title before
// the zone is laid out.
class TLinkZoneView : public TZoneView {
 public:
  using TZoneView::TZoneView;
  std::string ClassName() const override { return "TLinkZoneView"; }
  void ArrangeControls() override;
};

// One entry of the add-link menu: an entry of list 9520, or a separator (0).
struct TAddLinkEntry {
  int16_t index = 0;
  bool enabled = true;
  bool indented = false;
};
// The entries by zone kind: 1002 (tool searches) 2 and 12; 1004 (research)
// 2, 3, a separator, 7, 8; any other 1 to 13 with 1, 5 and 11 as disabled
// section heads and the others indented.
std::vector<TAddLinkEntry> AddLinkMenuEntries(int32_t zoneKind);
// What menu value v opens for an owner of document kind ownerKind: the open
// kind (1 graph, 2 statistics, 3 concordance, 4 word frequency) and the graph
// kind. False: the value opens nothing.
bool AddLinkOpenKind(int16_t ownerKind, int32_t value, int16_t& openKind, int16_t& subkind);
