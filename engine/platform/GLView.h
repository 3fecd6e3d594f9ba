#pragma once

#include <string>

#include "base/Ref.h"
#include "math/Geometry.h"

namespace mirel2d {

struct GLContextAttrs {
    int redBits;
    int greenBits;
    int blueBits;
    int alphaBits;
    int depthBits;
    int stencilBits;
};

// A drawing surface with a GL context.
class GLView : public Ref {
public:
    // Applies to views created afterwards.
    static void setGLContextAttrs(GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    ~GLView() override;

    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual bool windowShouldClose() = 0;
    virtual void pollEvents();

    // Size in design pixels, before the frame zoom.
    virtual Size getFrameSize() const;
    virtual void setFrameSize(float width, float height);
    const std::string& getViewName() const;
    void setViewName(const std::string& viewName);
    virtual bool isResizable() const;
    virtual float getFrameZoomFactor() const;

protected:
    GLView();

    Size _frameSize;
    std::string _viewName;
    bool _resizable = false;
    float _frameZoomFactor = 1.0f;
};

}  // namespace mirel2d
