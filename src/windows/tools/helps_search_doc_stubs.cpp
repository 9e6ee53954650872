// Placeholders of the search window's saved state, hit highlighting and
// developer commands until their own files take their place.

#include "windows/tools/helps_search_doc.h"

void THelpsSearchDoc::WriteDocState(TFile* file, bool& error) {}

void THelpsSearchDoc::ReadDocState(TFile* file, bool& ok, bool& error) { ok = false; }

void THelpsSearchDoc::CopyStateTo(THelpsSearchDoc* target) {}

