#include "panes/lookup/lookup_app_hooks.h"

#include "app/sessions/window_closing.h"
#include "panes/lookup/book_lists.h"

void InstallLookupAppHooks() {
  // A text installed, updated or removed refreshes the text library; its
  // book list is read again on the next ask.
  gLibraryRefreshHooks.forgetTextData = &ForgetAllBookLists;
}

void RemoveLookupAppHooks() { gLibraryRefreshHooks.forgetTextData = nullptr; }
