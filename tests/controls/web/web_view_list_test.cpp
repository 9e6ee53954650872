// The list of live web views: activation order, and a view never stays
// listed after it is gone.

#include <gtest/gtest.h>

#include <set>

#include "controls/web/web_view_list.h"
#include "foundation/obj.h"

TEST(WebViewList, FrontIsTheLastActivatedViewOfTheFrontWindow) {
  TObj a, b, c;
  std::set<TObj*> inFront;
  const auto active = [&] { return FirstWebViewWhere([&](TObj* v) { return inFront.count(v) > 0; }); };

  AddWebView(&a);
  AddWebView(&b);
  AddWebView(&b);  // listed once
  AddWebView(&c);
  EXPECT_EQ(WebViewCount(), 3);
  inFront = {&b, &c};
  EXPECT_EQ(active(), &b);  // creation does not reorder
  BringWebViewToFront(&c);
  EXPECT_EQ(active(), &c);
  inFront = {&a, &b};
  EXPECT_EQ(active(), &a);  // c is front but in another window
  BringWebViewToFront(&b);
  EXPECT_EQ(active(), &b);

  RemoveWebView(&b);
  EXPECT_EQ(active(), &a);
  RemoveWebView(&a);
  EXPECT_EQ(active(), nullptr);
  RemoveWebView(&c);
  RemoveWebView(&c);  // twice does no harm
  EXPECT_EQ(WebViewCount(), 0);
}
