#pragma once
// An object that counts its destructions, so tests see who releases what.

#include "foundation/obj.h"

class TCounted : public TObj {
 public:
  explicit TCounted(int* deaths) : fDeaths(deaths) {}
  ~TCounted() override { ++*fDeaths; }
  int* fDeaths;
};
