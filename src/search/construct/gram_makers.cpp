#include "search/construct/gram_file.h"
#include "search/construct/gram_object.h"
#include "search/construct/gram_undo.h"
#include "search/construct/gram_view.h"

#include "search/construct/gram_connectors.h"
#include "search/construct/gram_item_dialogs.h"
#include "search/construct/gram_items.h"
#include "search/construct/gram_syntax.h"

// Each item file fills its slots of gGramItemMakers (and of the window's and
// the lists' hooks) in an installer called from here; the window calls this
// before it makes or reads items.
void InstallConstructItemMakers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  InstallGramItemMakers();
  InstallGramConnectorMakers();
  InstallGramItemEditors();
  InstallConstructUndo();
  InstallConstructFile();
  InstallConstructView();
  InstallSyntaxItems();
}
