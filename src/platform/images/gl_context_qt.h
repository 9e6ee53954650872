#pragma once
// OpenGL rendering contexts for a render (the 3D atlas view). The context
// draws into an offscreen framebuffer of the render's size; swapping the
// buffers copies the finished frame into the render's image. The render stays
// locked for drawing from creation to deletion.

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <memory>

#include "foundation/obj.h"

class TRender;

class TGLContext : public TObj {
 public:
  std::string ClassName() const override { return "TGLContext"; }
  std::unique_ptr<QOffscreenSurface> fSurface;
  std::unique_ptr<QOpenGLContext> fContext;
  std::unique_ptr<QOpenGLFramebufferObject> fFrame;
  TRender* fRender = nullptr;  // borrowed
};

// The format asked of a context: RGBA with 8 bits each (32 colour bits),
// 24 depth bits, any swap behaviour.
QSurfaceFormat GLPixelFormat();

// Locks the render, makes a context for it and answers it (also in context);
// nil when OpenGL is not available, with the render unlocked again.
TGLContext* CreateGLContextForRender(TRender* render, int32_t unused, TGLContext*& context);
// Makes the context with the format, makes it current and gives it a frame of
// width x height pixels. A failure is logged and answers nil.
TGLContext* BWCreateGLContext(const QSurfaceFormat& format, int32_t width, int32_t height);
// Makes the context current (on its frame) when the render has a target.
bool BWSetCurrentGLContext(TGLContext* context, TRender* render);
// Flushes OpenGL and shows the finished frame in the render.
void SwapGLBuffers(TGLContext* context);
// Makes no context current, deletes the context and unlocks the render.
void DeleteGLContext(TGLContext*& context, TRender* render);
