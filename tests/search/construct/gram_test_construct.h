#pragma once
// A construct window without a screen and a plain item class standing in for
// the item kinds, for the tests of saving, undo and the view. The plain items
// are made by the factory for kinds 401-405 while a fixture lives.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_object.h"
#include "support/temp_path_override.h"

// An item with a small record of its own (one int16), so that reading checks
// that each item takes its own bytes.
class TPlainTestItem : public TGramObject {
 public:
  TPlainTestItem(TGramDoc* doc, int16_t kind, int16_t top, int16_t left)
      : TGramObject(doc, nullptr, kind, 1, Rect{top, left, static_cast<int16_t>(top + 30),
                                               static_cast<int16_t>(left + 115)}) {
    FinishCreate(false, true);
  }
  void WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) override {
    TGramObject::WriteItem(buffer, swap, pos);
    if (buffer != nullptr && buffer->GetSize() < pos + 2) buffer->SetSize(pos + 2);
    BufPutInt16(buffer, fExtra, swap, pos);
  }
  void ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) override {
    if (error) return;
    if (file != nullptr)
      ReadTFileInt16(file, fExtra, -1, false, error);
    else if (!BufGetInt16(buffer, false, fExtra, pos))
      error = true;
  }
  int16_t GetRequiredVersion() override { return fVersion; }

  int16_t fExtra = 0;
  int16_t fVersion = 0;
};

class GramConstructTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallConstructItemMakers();
    fSavedMakers = gGramItemMakers;
    gGramItemMakers.makeOther = [](TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind,
                                   int16_t, int16_t column, int16_t row) -> TGramObject* {
      Rect frame;
      GetNewItemFrame(doc, group, container, column, row, frame);
      return new TPlainTestItem(doc, kind, frame.top, frame.left);
    };
  }
  void TearDown() override {
    fDoc.reset();
    gGramItemMakers = fSavedMakers;
  }

  TGramDoc* MakeDoc(int16_t kind) {
    fDoc = std::make_unique<TGramDoc>(kind, nullptr, nullptr, false, false, true);
    return fDoc.get();
  }

  // A plain item at the end of a top-level column.
  TPlainTestItem* Add(int16_t column, int16_t extra) {
    fDoc->fElements->EnsureColumns(fDoc.get(), std::max<int16_t>(fDoc->fElements->fCount, column));
    TColumnList* list = fDoc->fElements->GetColumnList(column);
    Rect frame;
    GetNewItemFrame(fDoc.get(), nullptr, nullptr, column, static_cast<int16_t>(list->fCount + 1), frame);
    auto* item = new TPlainTestItem(fDoc.get(), 405, frame.top, frame.left);
    item->fExtra = extra;
    list->AppendItem(item);
    return item;
  }

  // A file in the test's folder, opened for writing and reading.
  TFile* OpenFile(const std::string& name, bool swap) {
    std::ofstream(fFolder.Path() + name, std::ios::binary).close();
    auto* file = new TFile();
    file->fFolderPath = UStrFromNativePath(fFolder.Path());
    file->fName = UStrFromNativePath(name);
    bool error = false;
    OpenTFile(file, error);
    EXPECT_FALSE(error);
    SetTFileSwap(file, swap);
    return file;
  }
  void CloseFile(TFile*& file) {
    CloseTFile(file, true);
    DisposeTFile(file);
    file = nullptr;
  }
  std::string ReadWhole(const std::string& name) {
    std::ifstream in(fFolder.Path() + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TTempFolder fFolder;
  std::unique_ptr<TGramDoc> fDoc;
  TGramItemMakers fSavedMakers;
};
