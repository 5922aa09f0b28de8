#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>

namespace engine {

// A linked GL program with its uniform locations looked up once. Engine
// code only: nothing above the renderer sees GL.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Vertex + fragment, or a compute shader alone. Returns false with the
    // compiler's message in error.
    bool build(const char* vertex, const char* fragment, std::string& error);
    bool build_compute(const char* compute, std::string& error);

    GLuint id() const { return id_; }
    // -1 when the program has no such active uniform (GL ignores -1).
    GLint uniform(std::string_view name);

  private:
    struct Slot {
        std::string name;
        GLint location;
    };
    GLuint id_ = 0;
    std::vector<Slot> uniforms_;
};

}  // namespace engine
