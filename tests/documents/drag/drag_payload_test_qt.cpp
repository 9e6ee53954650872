// A text drag out of a real (offscreen) window: the MIME data the toolkit's
// drag carries, byte for byte. No modal drag loop runs.

#include <QDrag>
#include <QMimeData>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "documents/core/target_document.h"
#include "documents/core/verse_services.h"
#include "documents/drag/text_drag.h"
#include "documents/export/single_verse.h"
#include "platform/data/style_records.h"
#include "platform/windows/drag_store.h"
#include "platform/windows/dragging.h"
#include "platform/windows/dragging_qt.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"
#include "text/layout/fixed_metrics_render.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

using namespace textlay;

namespace {

class TPlainWindow : public TQuorvaWindow {
 public:
  TPlainWindow() : TQuorvaWindow(kDocumentWindowKind, nullptr, nullptr, false, false, false) {}
  ~TPlainWindow() override { DestroyNativeWindow(this); }
};

std::string StoreBytes(uint32_t type) {
  int32_t size = 0;
  if (GetDragDataSize(0, kDropItem, type, size) != kDragDataOK) return {};
  std::string bytes(static_cast<size_t>(size), '\0');
  GetDragData(0, kDropItem, type, bytes.data(), size, 0);
  return bytes;
}

}  // namespace

TEST(TextDragPayload, TheToolkitDragCarriesTheStoreAndTheRTF) {
  InstallQtWindowSystem();
  InstallQtDragAndDrop();
  const TVerseServices saved = gVerseServices;
  gVerseServices.loadFromText = [](TSingleVerse& verse, TText& text, int32_t start, int32_t end) {
    verse.AppendString(text.GetTextRange(start, end - start));
    verse.fStyleInfo.push_back(std::make_unique<TStyleInfoRec>());
    verse.fNumStyles = 1;
    return true;
  };
  QByteArray rich, dictionary;
  QStringList formats;
  gQtDragExec = [&](QDrag& drag, Qt::DropActions) {
    formats = drag.mimeData()->formats();
    rich = drag.mimeData()->data(kRichTextMime);
    dictionary = drag.mimeData()->data(kQuorvaDataDictionaryMime);
    return Qt::CopyAction;
  };

  TPlainWindow window;
  ASSERT_NE(window.GetNativeWindow(), nullptr);
  TTargetDocument doc(nullptr, 2);
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  TUserText text;
  text.Init(&doc, nullptr, BWRect{0, 100, 0, 100}, "Test", 10, RGBColor{}, false);
  text.fText->fRender = &render;
  text.fText->SetTextString("In the beginning", true);
  text.fText->SetSelection(7, 16);

  ASSERT_EQ(AddTextDragData(window.GetNativeWindow(), &text, 0), 0);
  const std::string rtf = StoreBytes(kDragRTFType);
  ASSERT_FALSE(rtf.empty());
  StartDragDropEx(window.GetNativeWindow(), nullptr, 8, 2);

  EXPECT_TRUE(formats.contains(kRichTextMime));
  EXPECT_TRUE(formats.contains(kQuorvaDataDictionaryMime));
  EXPECT_EQ(rich.toStdString(), rtf);
  TDictionary* store = CurrentDragData();
  ASSERT_EQ(dictionary.size(), static_cast<qsizetype>(sizeof store));
  EXPECT_EQ(std::memcmp(dictionary.constData(), &store, sizeof store), 0);
  EXPECT_EQ(StoreBytes(kDragTextType), "beginning");

  gQtDragExec = nullptr;
  gVerseServices = saved;
  FreeCurrentDragData();
}
