#pragma once
// What the slide show asks of a document's zone when it moves between a
// search and the analyses in its link zone.

#include <cstdint>

class TDocument;

// The kind of the workspace zone holding the document (0 outside one).
int32_t DocumentZoneKind(TDocument* document);
// For a document in a link zone: the search (kind 1 or 6, in an ordinary
// zone of any workspace) whose link the zone carries; nil when it is gone.
TDocument* LinkZoneSource(TDocument* document);

// Gives the slide show these answers.
void InstallSlideShowPartnerHooks();
