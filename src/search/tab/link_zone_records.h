#pragma once
// Link zones and the search tabs' link records: a new link zone of a search
// tab is tied to the tab's record; a record tells the link zones tied to it
// to redraw after a search and lets go of them when it goes.

class TDocument;
class TLinkZone;
class TStatInfo;

// Ties the zone to the search's link record (a search tab's; other searches
// keep their link number only).
void AttachLinkZoneToSearch(TDocument* search, TLinkZone* zone);
// Calls visit for every link zone of the program's workspaces tied to record.
void ForEachLinkZoneOf(const TStatInfo* record, void (*visit)(TLinkZone* zone));

void InstallLinkZoneRecords();
void RemoveLinkZoneRecords();
