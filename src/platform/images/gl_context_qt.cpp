#include "platform/images/gl_context_qt.h"

#include <QOpenGLFunctions>
#include <QPainter>

#include "foundation/debug_log.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"

namespace {

void LogGLFailure(const char* where, const char* step) {
  WriteDebugLog(std::string("OPENGL -- ") + where + ": " + step + " failed");
}

void FrameSizeOf(TRender* render, int32_t& width, int32_t& height) {
  width = height = 1;
  TRenderTarget* target = render != nullptr ? render->GetTarget() : nullptr;
  if (target == nullptr) return;
  const QSize size = target->LogicalSize() * target->DevicePixelRatio();
  width = std::max(size.width(), 1);
  height = std::max(size.height(), 1);
}

}  // namespace

QSurfaceFormat GLPixelFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(1, 0);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setAlphaBufferSize(8);
  format.setDepthBufferSize(24);
  format.setSwapBehavior(QSurfaceFormat::DefaultSwapBehavior);
  return format;
}

TGLContext* BWCreateGLContext(const QSurfaceFormat& format, int32_t width, int32_t height) {
  auto context = std::make_unique<TGLContext>();
  context->fSurface = std::make_unique<QOffscreenSurface>();
  context->fSurface->setFormat(format);
  context->fSurface->create();
  if (!context->fSurface->isValid()) {
    LogGLFailure("BWCreateGLContext", "the offscreen surface");
    return nullptr;
  }
  context->fContext = std::make_unique<QOpenGLContext>();
  context->fContext->setFormat(format);
  if (!context->fContext->create()) {
    LogGLFailure("BWCreateGLContext", "creating the context");
    return nullptr;
  }
  if (!context->fContext->makeCurrent(context->fSurface.get())) {
    LogGLFailure("BWCreateGLContext", "making the context current");
    return nullptr;
  }
  QOpenGLFramebufferObjectFormat frameFormat;
  frameFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
  context->fFrame = std::make_unique<QOpenGLFramebufferObject>(QSize(width, height), frameFormat);
  if (!context->fFrame->isValid() || !context->fFrame->bind()) {
    LogGLFailure("BWCreateGLContext", "the frame buffer");
    context->fFrame.reset();
    context->fContext->doneCurrent();
    return nullptr;
  }
  return context.release();
}

TGLContext* CreateGLContextForRender(TRender* render, int32_t, TGLContext*& context) {
  context = nullptr;
  if (render == nullptr) return nullptr;
  render->LockDrawing(true);
  int32_t width = 1, height = 1;
  FrameSizeOf(render, width, height);
  context = BWCreateGLContext(GLPixelFormat(), width, height);
  if (context == nullptr) {
    render->LockDrawing(false);
    return nullptr;
  }
  context->fRender = render;
  return context;
}

bool BWSetCurrentGLContext(TGLContext* context, TRender* render) {
  if (context == nullptr || context->fContext == nullptr) return false;
  if (render == nullptr || render->GetTarget() == nullptr) return false;
  if (!context->fContext->makeCurrent(context->fSurface.get())) {
    LogGLFailure("BWSetCurrentGLContext", "making the context current");
    return false;
  }
  if (context->fFrame != nullptr) context->fFrame->bind();
  return true;
}

void SwapGLBuffers(TGLContext* context) {
  if (context == nullptr || context->fContext == nullptr) return;
  if (QOpenGLContext::currentContext() != context->fContext.get()) {
    if (!context->fContext->makeCurrent(context->fSurface.get())) return;
  }
  context->fContext->functions()->glFlush();
  if (context->fFrame == nullptr || context->fRender == nullptr) return;
  auto* target = dynamic_cast<TImageRenderTarget*>(context->fRender->GetTarget());
  if (target == nullptr) return;
  const QImage frame = context->fFrame->toImage();
  QPainter painter(&target->Image());
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QRect(QPoint(0, 0), target->Image().size()), frame);
  painter.end();
  target->Changed(QRect(QPoint(0, 0), target->LogicalSize()));
}

void DeleteGLContext(TGLContext*& context, TRender* render) {
  if (context != nullptr) {
    if (context->fContext != nullptr && context->fContext->makeCurrent(context->fSurface.get())) {
      context->fFrame.reset();  // needs its context current to be freed
      context->fContext->doneCurrent();
    }
    context->fFrame.reset();
    delete context;
    context = nullptr;
    if (render != nullptr) render->LockDrawing(false);
  }
}
