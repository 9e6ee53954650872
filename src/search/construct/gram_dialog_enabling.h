#pragma once
// The construct dialogs' own record of the items they enabled or disabled:
// the rules stay readable where a control has no window to keep the state.

#include <cstdint>
#include <map>
#include <string>

#include "foundation/obj.h"

class TQuorvaView;

class TGramDialogEnabling : public TObj {
 public:
  std::string ClassName() const override { return "TGramDialogEnabling"; }
  // Enables or disables the item's control and remembers the state.
  void SetItemEnabled(TQuorvaView* view, int16_t item, bool enabled);
  // The state last set; true for an item never set.
  bool IsItemEnabled(int16_t item) const;

 private:
  std::map<int16_t, bool> fEnabled;
};
