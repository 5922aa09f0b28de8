/*
 * Compiles GLSL sources, links them into the one GL program an object owns, and answers uniform
 * lookups from a small cache. Building needs a current GL context and must come before any uniform
 * lookup, since locations belong to the linked program. Failures leave GL's log text in the
 * caller's error string, and the destructor deletes the program.
 */
#include "engine/render/gl_program.h"

namespace engine {

namespace {
GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Longer logs are cut to 2047 characters and still end in a zero.
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool link(GLuint program, std::string& error) {
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("program does not link: ") + log;
        return false;
    }
    return true;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) {
        glDeleteProgram(id_);
    }
}

bool GlProgram::build(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) {
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    const bool ok = link(id_, error);
    // Attached shaders are only flagged for deletion here; GL frees them once the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return ok;
}

bool GlProgram::build_compute(const char* compute, std::string& error) {
    GLuint cs = compile(GL_COMPUTE_SHADER, compute, error);
    if (!cs) {
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, cs);
    const bool ok = link(id_, error);
    glDeleteShader(cs);
    return ok;
}

GLint GlProgram::uniform(std::string_view name) {
    for (const Slot& s : uniforms_) {
        if (s.name == name) {
            return s.location;
        }
    }
    const std::string n(name);
    const GLint loc = glGetUniformLocation(id_, n.c_str());
    // A missing name is stored too, with -1, so it is not asked of GL again.
    uniforms_.push_back(Slot{n, loc});
    return loc;
}

}  // namespace engine
