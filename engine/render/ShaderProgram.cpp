/*
 * Builds a GL program from a vertex and a fragment body and looks up its uniforms. The constructor
 * compiles both stages, links them and either ends with a usable program or throws ShaderError
 * after logging the driver's message. Because a destructor does not run when its constructor
 * throws, each failure path deletes the GL objects made so far.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // Room for at least one byte even when the driver reports no log; the resize below cuts it to
    // what was written.
    std::string log(std::size_t(std::max(length, 1)), '\0');
    GLsizei written = 0;
    if (program)
        glGetProgramInfoLog(object, length, &written, log.data());
    else
        glGetShaderInfoLog(object, length, &written, log.data());
    log.resize(std::size_t(written));
    while (!log.empty() && (log.back() == '\n' || log.back() == '\0')) log.pop_back();
    return log.empty() ? "(the driver gave no log)" : log;
}

[[noreturn]] void Fail(const std::string& message) {
    Log::Error(message);
    throw ShaderError(message);
}

GLuint Compile(const std::string& name, GLenum stage, const std::string& body, bool gles) {
    std::string source = ShaderSources::Versioned(body, gles);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // Read before the shader is deleted, as the log goes with it, and Fail() does not return.
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        Fail("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             ", " + (gles ? "GLSL ES 3.00" : "GLSL 3.30") + ") did not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, const std::string& vertexBody,
                             const std::string& fragmentBody, bool gles)
    : name_(std::move(name)) {
    GLuint vertex = Compile(name_, GL_VERTEX_SHADER, vertexBody, gles);
    GLuint fragment = 0;
    try {
        fragment = Compile(name_, GL_FRAGMENT_SHADER, fragmentBody, gles);
    } catch (...) {
        // The vertex stage already compiled and nothing else would free it.
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = InfoLog(program_, true);
        glDeleteProgram(program_);
        program_ = 0;
        Fail("shader '" + name_ + "' did not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

int ShaderProgram::Location(const std::string& uniform) {
    auto found = locations_.find(uniform);
    if (found != locations_.end()) return found->second;
    int location = glGetUniformLocation(program_, uniform.c_str());
    // A name the program does not use is remembered too, as -1, which GL ignores when a uniform is
    // set. The driver is asked once per name.
    locations_.emplace(uniform, location);
    return location;
}

}  // namespace engine
