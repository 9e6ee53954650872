#include "panes/alignment/alignment_data.h"

bool GetAlignmentPaneTexts(TProtoPane* pane, TAlignmentTexts& texts) {
  (void)pane;
  texts = TAlignmentTexts();
  return false;
}
