#pragma once
// The pane layer's side of the tag parse manager: the one operation through
// which a pane document's view asks for the instant details of the word under
// the mouse. The manager itself lives in a higher layer, which makes the one
// object at start-up and sets gProtoTagParseManager to it.

#include <cstdint>

#include "foundation/obj.h"

class TDictionary;
class TProtoPaneDoc;

class TProtoTagParseManager : public TObj {
 public:
  std::string ClassName() const override { return "TProtoTagParseManager"; }
  // Fills the details text for the point of the document's view; writes
  // "instantDetails.didUpdate BOOLEAN" into results. Does nothing here.
  virtual void UpdateInstantDetails(TProtoPaneDoc* doc, TDictionary* params, intptr_t where, TObj* details,
                                    TDictionary* results) {}
};

// Borrowed; nil until the application core made the manager.
extern TProtoTagParseManager* gProtoTagParseManager;
