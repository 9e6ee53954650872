#include "app/messages/front_text_info.h"

#include "framework/documents/document.h"

TFrontTextHooks gFrontTextHooks;

int16_t GetSearchAllLanguage(int16_t kind) {
  switch (kind) {
    case 2:
    case 3:
      return kind;
    case 4:
      return 6;
    case 5:
    case 6:
    case 7:
      return static_cast<int16_t>(95 + kind);
    default:
      return 1;
  }
}

void GetFrontTextInfo(TDocument* front, bool& blocked, bool& tagged, std::string& moduleName, int16_t& language) {
  blocked = true;
  tagged = false;
  moduleName.clear();
  language = 1;
  if (front == nullptr) return;
  switch (front->GetDocKind()) {
    case 1: {
      blocked = gFrontTextHooks.entryBoxIsCurrent == nullptr || !gFrontTextHooks.entryBoxIsCurrent(front);
      bool moduleTagged = false;
      if (gFrontTextHooks.searchModule != nullptr &&
          gFrontTextHooks.searchModule(front, moduleName, language, moduleTagged) && !blocked)
        tagged = moduleTagged;
      return;
    }
    case 15: {
      blocked = false;
      const int16_t kind = gFrontTextHooks.searchAllKind != nullptr ? gFrontTextHooks.searchAllKind(front) : 0;
      language = GetSearchAllLanguage(kind);
      if (language > 6) language = 1;
      tagged = language > 1;
      return;
    }
    default:
      return;
  }
}
