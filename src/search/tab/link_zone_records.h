#pragma once
// Link zones and the search tabs' link records: a new link zone of a search
// tab is tied to the tab's record; a record tells the link zones tied to it
// to redraw after a search and lets go of them when it goes.

#include <cstdint>
#include <string>
#include <vector>

class TDocument;
class TLinkZone;
class TSearchDoc;
class TStatInfo;

// Ties the zone to the search's link record (a search tab's; other searches
// keep their link number only).
void AttachLinkZoneToSearch(TDocument* search, TLinkZone* zone);
// Calls visit for every link zone of the program's workspaces tied to record.
void ForEachLinkZoneOf(const TStatInfo* record, void (*visit)(TLinkZone* zone));

// The number a search's link zones answer (the low half of its link id); 0
// for a document without a link record.
int32_t SearchLinkNumber(TDocument* search);

// Whether a search window with this link record may close: not while a
// workspace that owns another window shows one of its link zones (alert
// 7500 #59 then). Without a record it may.
bool SearchDocOKToClose(TStatInfo* record);

// Runs the tab's entry again for an analysis window: while it runs, the
// record's re-run flags and words are set, so the analysis windows are not
// told of the new results a second time. False when the run fails.
bool RerunSearchForAnalysis(TSearchDoc& tab, const std::vector<std::string>& words, bool first, bool second);

void InstallLinkZoneRecords();
void RemoveLinkZoneRecords();
