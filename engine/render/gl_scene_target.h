#pragma once

namespace engine {

// Where the window's cameras draw when the 3D picture is made at less than
// the window's own pixels: an offscreen colour and depth target, stretched
// over the whole window with linear filtering once the cameras are done.
// The UI is drawn after that, straight into the window, so it stays sharp.
// A driver that cannot make the target leaves it unused (the scene then
// draws at full size) and is not asked again until the size changes.
//
// Needs the renderer's GL context for its whole life.
class GlSceneTarget {
  public:
    GlSceneTarget() = default;
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // Makes the target at width x height pixels, or keeps the one of that
    // size. False when the driver refused it.
    bool ensure(int width, int height);
    unsigned framebuffer() const { return fbo_; }
    int width() const { return w_; }
    int height() const { return h_; }
    // Stretches the picture over the window's framebuffer and leaves that bound.
    void show(int window_width, int window_height) const;

  private:
    void release();

    unsigned fbo_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    int w_ = 0;
    int h_ = 0;
    bool failed_ = false;  // at w_ x h_
};

}  // namespace engine
