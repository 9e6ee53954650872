#pragma once
// The web view and the media player live in a library of their own that only
// the program loads (the browser engine is heavy); the factory reaches them
// through these hooks, which that library's install routine fills.

#include <cstdint>
#include <string>

class TControl;
class TMovieViewItemInfo;
class TQuorvaView;
class TWebViewItemInfo;
struct Rect;

struct TWebControlHooks {
  TControl* (*makeWebView)(TQuorvaView* parent, const TWebViewItemInfo& info, const Rect& r, int16_t item) = nullptr;
  TControl* (*makeMovieView)(TQuorvaView* parent, const TMovieViewItemInfo& info, const Rect& r,
                             int16_t item) = nullptr;
  // Plays a sound file in the background, no window; false when it cannot.
  bool (*playSound)(const std::u16string& path) = nullptr;
};
extern TWebControlHooks gWebControlHooks;
