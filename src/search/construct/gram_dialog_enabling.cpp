#include "search/construct/gram_dialog_enabling.h"

#include "framework/documents/item_operations.h"

void TGramDialogEnabling::SetItemEnabled(TQuorvaView* view, int16_t item, bool enabled) {
  fEnabled[item] = enabled;
  SetItemDisabled(view, item, !enabled);
}

bool TGramDialogEnabling::IsItemEnabled(int16_t item) const {
  const auto found = fEnabled.find(item);
  return found == fEnabled.end() || found->second;
}
