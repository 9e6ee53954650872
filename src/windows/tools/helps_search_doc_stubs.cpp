// Placeholders of the search window's saved state, hit highlighting and
// developer commands until their own files take their place.

#include "windows/tools/helps_search_doc.h"

void THelpsSearchDoc::AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model,
                                  int16_t button) {
  THelpsMainDoc::AlertResult(list, index, data, model, button);
}

void THelpsSearchDoc::WriteDocState(TFile* file, bool& error) {}

void THelpsSearchDoc::ReadDocState(TFile* file, bool& ok, bool& error) { ok = false; }

void THelpsSearchDoc::CopyStateTo(THelpsSearchDoc* target) {}

void THelpsSearchDoc::HighlightToolHits(TProtoPane* pane, TProtoVersion* module, int16_t style) {}

bool THelpsSearchDoc::DoDebugActionOK() { return false; }
