#include "windows/tools/helps_print.h"

#include "foundation/text_convert.h"
#include "panes/printing/pane_print.h"
#include "platform/drawing/render.h"
#include "windows/tools/helps_main_doc.h"

namespace {

class THelpsPrint : public TPanePrint {
 public:
  THelpsPrint(TProtoPaneDoc* doc, TProtoPane* pane, TUserText* entryText, int32_t rangeStart, int32_t rangeEnd,
              bool selectionOnly, bool& ok)
      : TPanePrint(doc, pane, entryText, nullptr, rangeStart, rangeEnd, selectionOnly, ok) {
    fPaneTitles = false;
  }
  std::string ClassName() const override { return "THelpsPrint"; }

  void PrintHeaderText(const PointF& titlePoint) override {
    auto* doc = dynamic_cast<THelpsMainDoc*>(fDoc);
    if (doc == nullptr || fRender == nullptr) return;
    // The field popup's title: the name of the field the window searches.
    const std::string field = doc->FieldName(doc->fField);
    if (field.empty()) return;
    fRender->DrawAnsiTextAtF(field, PointF{titlePoint.h + kToolPrintFieldOffset, titlePoint.v});
  }
  bool PrintsPaneTitles() override { return false; }
};

}  // namespace

TPanePrint* MakeHelpsPrint(TProtoPaneDoc* doc, TProtoPane* currentPane, TUserText* entryText, int32_t rangeStart,
                           int32_t rangeEnd, bool selectionOnly, bool& ok) {
  return new THelpsPrint(doc, currentPane, entryText, rangeStart, rangeEnd, selectionOnly, ok);
}
