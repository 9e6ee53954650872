#include "panes/navigation/helps_pane_doc.h"

#include "modules/tools/article_titles.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "panes/navigation/goto_info.h"
#include "panes/navigation/tool_pane.h"
#include "panes/panetext/pane_text.h"
#include "panes/panetext/pane_text_factory.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/tool_display_rec.h"
#include "text/user/text_group.h"

TMakePaneTextHook gMakePaneTextHook = [](TProtoPane* pane) -> TUserTextGrp* { return MakePaneText(pane); };

THelpsPaneDoc::THelpsPaneDoc(TQuorvaModel* owner, int16_t kind, const std::string& fontName, int16_t fontSize,
                             uint8_t fieldOption, bool quiet, THelpsVersion* tool)
    : TGoToDoc(owner, kind, fontName, fontSize, fieldOption, quiet), fTool(tool) {
  if (tool != nullptr) {
    if (tool->fDisplayRec != nullptr)
      fDisplayRec.reset(dynamic_cast<TPaneDisplayRec*>(tool->fDisplayRec->Clone()));
    fRefList = std::make_unique<THelpsRefList>(tool);
  }
  if (fDisplayRec == nullptr) fDisplayRec = std::make_unique<THelpsDisplayRec>();
  fMainModule = tool;
}

THelpsPaneDoc::~THelpsPaneDoc() = default;

void THelpsPaneDoc::SetDefaultDisplay() {
  if (fTool != nullptr && fTool->fDisplayRec != nullptr && fDisplayRec != nullptr)
    fDisplayRec->Assign(*fTool->fDisplayRec);
}

void THelpsPaneDoc::GetModuleName(std::string& name) {
  name.clear();
  if (fTool != nullptr) name = fTool->GetModuleName();
}

TObj* THelpsPaneDoc::GetVersion() { return fTool; }

TObj* THelpsPaneDoc::GetRefList() { return fRefList.get(); }

void THelpsPaneDoc::GetRefCount(int32_t& count) { count = fRefList != nullptr ? fRefList->GetCount() : 0; }

TUserText* THelpsPaneDoc::GetCurrentPaneText() {
  if (gMakePaneTextHook == nullptr || fCurrentPane == nullptr) return nullptr;
  return gMakePaneTextHook(fCurrentPane);
}

void THelpsPaneDoc::MakeGoToInfo(TObj* module, TProtoGoToInfo*& info) {
  auto* helps = new THelpsGoToInfo(this);
  // The box starts in the tool's field language and font.
  helps->ApplyFieldFont(false);
  info = helps;
}

void THelpsPaneDoc::ShowRefIndex(int32_t position, bool flag) {
  auto* info = dynamic_cast<THelpsGoToInfo*>(GetGoToInfo());
  if (info == nullptr || fTool == nullptr || fRefList == nullptr || position < 1 ||
      position > fRefList->GetCount())
    return;
  const int32_t article = fTool->FindArticle(static_cast<int32_t>(fRefList->GetRef(position, true)));
  std::string title;
  bool err = false;
  int16_t language = 1;
  GetArticleTitle(fTool, article, title, err, language);
  if (err) title.clear();
  // A nested article carries the title of the one it belongs to.
  info->MakeArticleTitle(article, title);
  info->SetGoToText(article, false, title, false);
}

void THelpsPaneDoc::MakePane(int32_t kind, TProtoPane*& pane) {
  pane = MakeToolPaneOfKind(this, kind);
  if (pane == nullptr) TGoToDoc::MakePane(kind, pane);
}

void THelpsPaneDoc::SetDisplayMode(int16_t mode) {
  if (mode != 0) {
    fDisplayMode = mode;
  } else {
    ++fDisplayMode;
    if (fDisplayMode > kLastDisplayMode) fDisplayMode = kFirstDisplayMode;
  }
  DisplayResults(true);
}
