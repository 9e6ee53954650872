// The writing direction of a syntax-tree pane's text, kept apart from the
// font tables whose script names clash with the script codes.

#include "modules/text/proto_version.h"
#include "panes/syntaxtree/syntax_tree_drawing.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "text/scripts/script_codes.h"

bool SyntaxTextRunsRightToLeft(const TSyntaxTreePane* pane) {
  return pane != nullptr && pane->fModule != nullptr && IsRightToLeftScript(pane->fModule->fLang);
}
