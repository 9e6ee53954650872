// Storing pictures in editable text: which sizes go in without asking, what
// the picture-size dialog offers and stores, and the choice it remembers.

#include "windows/dialogs/picture_size_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/documents/item_operations.h"
#include "platform/images/pictures.h"
#include "windows/dialogs/dialog_client_fixture.h"
#include "windows/dialogs/link_rules.h"

namespace {

// Encodings whose sizes show which width was asked for: the original is
// gOriginalBytes long, a copy of width w is w bytes.
int32_t gOriginalBytes = 0;
std::vector<int32_t> gEncodedWidths;
std::string FakeEncode(TQuorvaPic*, int32_t width) {
  gEncodedWidths.push_back(width);
  return std::string(static_cast<size_t>(width == 0 ? gOriginalBytes : width), 'x');
}

class TTestPictureDlg : public TResizePictureDlg {
 public:
  using TResizePictureDlg::TResizePictureDlg;
  void Close() override { ++fCloses; }
  int fCloses = 0;
};

class PictureSizeTest : public LinkDialogsTest {
 protected:
  void SetUp() override {
    LinkDialogsTest::SetUp();
    gPictureEncoderHook = FakeEncode;
    gRememberedPictureSizeChoice = kPictureSizeAsk;
    gEncodedWidths.clear();
  }
  void TearDown() override {
    gPictureEncoderHook = nullptr;
    gRememberedPictureSizeChoice = kPictureSizeAsk;
    LinkDialogsTest::TearDown();
  }
  static TQuorvaPic* Picture(uint32_t width) {
    auto* picture = new TQuorvaPic();
    picture->fWidth = width;
    picture->fHeight = width / 2;
    return picture;
  }
  TTestPictureDlg* Open(int16_t lastChoice, uint32_t width) {
    TQuorvaPic* picture = Picture(width);
    auto* d = new TTestPictureDlg(fWindow->GetRootModel(), &fClient, picture, EncodePictureVersions(picture));
    EXPECT_TRUE(fWindow->AddDocument(d));
    d->BuildDialog(false);
    d->ShowChoices(lastChoice);
    return d;
  }
  TRecordingLinkClient fClient;
};

}  // namespace

TEST_F(PictureSizeTest, PicturesUpTo100000BytesGoInWithoutAsking) {
  gOriginalBytes = 100000;
  InsertPictureWithSizeRule(&fClient, Picture(2000));
  EXPECT_EQ(fClient.fStored, (std::vector<size_t>{100000}));
  EXPECT_EQ(fClient.fAsked, 0);
  EXPECT_EQ(fClient.fUndoSteps, "V");

  gOriginalBytes = 100001;
  InsertPictureWithSizeRule(&fClient, new TQuorvaPic());
  EXPECT_EQ(fClient.fAsked, 1);
  EXPECT_EQ(fClient.fStored.size(), 1u);

  // With a remembered choice the copy of that width goes in unasked.
  gRememberedPictureSizeChoice = kPictureSizeMedium;
  InsertPictureWithSizeRule(&fClient, Picture(2000));
  EXPECT_EQ(fClient.fAsked, 1);
  EXPECT_EQ(fClient.fStored.back(), 800u);
}

TEST_F(PictureSizeTest, TheDialogOffersEachSizeAndStartsAtTheLastChoice) {
  gOriginalBytes = 300 * 1024;
  TTestPictureDlg* d = Open(kPictureSizeAsk, 2000);
  EXPECT_EQ(gEncodedWidths, (std::vector<int32_t>{0, 400, 800, 1200}));
  EXPECT_EQ(GetItemValue(d->ItemView(), TResizePictureDlg::kLargeItem), 1);
  EXPECT_EQ(d->CheckedChoice(), kPictureSizeLarge);
  EXPECT_EQ(GetItemValue(d->ItemView(), TResizePictureDlg::kRememberItem), 1);
  std::u16string original;
  GetItemTextW(d->ItemView(), TResizePictureDlg::kOriginalItem, original);
  EXPECT_NE(original.find(u"300 KB"), std::u16string::npos);
  EXPECT_EQ(original.find(u"%@"), std::u16string::npos);

  struct Case {
    int16_t last, radio;
  };
  const Case cases[] = {{kPictureSizeOriginal, TResizePictureDlg::kOriginalItem},
                        {kPictureSizeSmall, TResizePictureDlg::kSmallItem},
                        {kPictureSizeMedium, TResizePictureDlg::kMediumItem},
                        {kPictureSizeLarge, TResizePictureDlg::kLargeItem}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    TTestPictureDlg* e = Open(c.last, 2000);
    for (int16_t item = TResizePictureDlg::kSmallItem; item <= TResizePictureDlg::kOriginalItem; ++item) {
      EXPECT_EQ(GetItemValue(e->ItemView(), item), item == c.radio ? 1 : 0);
    }
  }
}

TEST_F(PictureSizeTest, AChoiceWithRememberOnStoresLaterPicturesUnasked) {
  gOriginalBytes = 200000;
  TTestPictureDlg* d = Open(kPictureSizeAsk, 1000);
  d->DoItemHit(TResizePictureDlg::kSmallItem, QuorvaEvent{});
  EXPECT_EQ(GetItemValue(d->ItemView(), TResizePictureDlg::kLargeItem), 0);
  d->DoItemHit(1, QuorvaEvent{});
  EXPECT_EQ(d->fCloses, 1);
  EXPECT_EQ(fClient.fStored, (std::vector<size_t>{250}));
  EXPECT_EQ(fClient.fLastPictureSizeChoice, kPictureSizeSmall);
  EXPECT_EQ(gRememberedPictureSizeChoice, kPictureSizeSmall);

  InsertPictureWithSizeRule(&fClient, Picture(1000));
  EXPECT_EQ(fClient.fAsked, 0);
  EXPECT_EQ(fClient.fStored.back(), 250u);
}

TEST_F(PictureSizeTest, WithoutRememberOnlyTheDocumentKeepsTheChoiceAndCancelStoresNothing) {
  gOriginalBytes = 200000;
  TTestPictureDlg* d = Open(kPictureSizeAsk, 1000);
  SetItemValue(d->ItemView(), TResizePictureDlg::kRememberItem, 0);
  d->DoItemHit(TResizePictureDlg::kOriginalItem, QuorvaEvent{});
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(fClient.fStored, (std::vector<size_t>{200000}));
  EXPECT_EQ(fClient.fLastPictureSizeChoice, kPictureSizeOriginal);
  EXPECT_EQ(gRememberedPictureSizeChoice, kPictureSizeAsk);

  TTestPictureDlg* e = Open(kPictureSizeOriginal, 1000);
  e->DoItemHit(2, QuorvaEvent{});
  EXPECT_EQ(e->fCloses, 1);
  EXPECT_EQ(fClient.fStored.size(), 1u);
}
