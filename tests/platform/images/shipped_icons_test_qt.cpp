// The pictures the controls ask for ship under resources/icons and are real,
// visible images.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "platform/images/icon_cache.h"
#include "platform/images/icon_cache_qt.h"

namespace {

std::u16string IconsFolderName(int16_t) { return u"icons"; }

bool HasInk(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 128) return true;
  return false;
}

TEST(ShippedIconsTest, EveryControlPictureLoads) {
  struct Case {
    int16_t number;
    const char* what;
  };
  // Icon items ask for 10000 + their icon number, in the controls' kind 22.
  const Case cases[] = {
      {11001, "small disclosure closed"}, {11002, "small disclosure open"},
      {11003, "disclosure closed"},       {11004, "disclosure open / popup arrow"},
      {11005, "go-to prior link"},        {11006, "go-to next link"},
      {11007, "go-to arrow up"},          {11008, "go-to arrow down"},
      {11251, "go-to bookmark button"},   {11250, "margin bookmark"},
      {11255, "margin add-note pencil"},  {11260, "margin one note"},
      {11261, "margin several notes"},    {10321, "compare options"},
      {10654, "hover-pick options"},      {10400, "all panes horizontal"},
      {10498, "tab close"},               {11054, "row overflow"},
      {11046, "add row"},                 {10960, "contents toggle"},
      {10630, "condition pop-up"},        {11053, "add link"},
      {10500, "clear field"},             {10702, "more"},
      {11040, "recycle"},                 {10331, "about"},
      {11133, "versions pop-up"},         {11134, "zoom in"},
      {11135, "zoom out"},                {10490, "magnify zone"},
      {10491, "restore zone"},            {10350, "blank language"},
      {10450, "missing picture"},         {10496, "close zone"},
      {10518, "tab menu"},                {11041, "tab tie menu"},
      {11050, "tabs right"},              {11051, "tabs left"},
  };
  TIconCache::SetFolderNameProc(&IconsFolderName);
  TIconCache cache(QtIconToolkit(), QString(QVN_RESOURCES_DIR).toStdU16String());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " " << c.what);
    TIconImage* image = nullptr;
    TIconHandle icon = 0;
    cache.GetIconImage(c.number, 22, 96, false, false, image, icon);
    ASSERT_NE(image, nullptr);
    const QImage* pixels = QtIconImageOf(image);
    ASSERT_NE(pixels, nullptr);
    EXPECT_GE(pixels->width(), 8);
    EXPECT_TRUE(HasInk(*pixels));
  }
  TIconCache::SetFolderNameProc(nullptr);
}

}  // namespace
