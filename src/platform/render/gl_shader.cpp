/*
 * Turns a pair of GLSL sources into one linked program, loading a binary the driver saved earlier
 * where possible and compiling otherwise. build() derives the cache key from both sources and the
 * driver's strings, tries load_binary(), then falls back to compile_and_link() and hands the
 * result to save_binary(). Both routes end in adopt(), which is reached only with a linked
 * program, so a failed build leaves the previous one in place. Uniform locations belong to one
 * program, so they must be looked up again after another successful build().
 */
#include "platform/render/gl_shader.h"

#include <GLES3/gl3.h>

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "platform/render/program_binary_cache.h"

namespace holdout {
namespace {

// GL counts the terminating null in the length and reports 0 for no log. The one-byte minimum then
// leaves a zeroed buffer, which reads as an empty string.
std::string shader_log(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.data();
}

std::string program_log(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum type, const char* source, std::string* error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    if (error)
        *error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + shader_log(shader);
    glDeleteShader(shader);
    return 0;
}

bool linked(GLuint program) {
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok == GL_TRUE;
}

bool driver_saves_binaries() {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

std::string gl_string(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// A program from a saved binary, or 0 when there is none or the driver refuses it (a new driver,
// a damaged file): the caller then compiles.
GLuint load_binary(const ProgramBinaryCache& cache, const std::string& key) {
    auto binary = cache.load(key);
    if (!binary) return 0;
    // Errors left by earlier GL calls are drained first, so that the check below answers for this
    // upload alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint program = glCreateProgram();
    glProgramBinary(program, binary->format, binary->bytes.data(),
                    static_cast<GLsizei>(binary->bytes.size()));
    // Both tests are needed: an unknown format raises a GL error, while a binary the driver will
    // not take shows up as a failed link status.
    if (glGetError() == GL_NO_ERROR && linked(program)) return program;
    spdlog::info("program cache: the saved program {} was refused; compiling it", key);
    glDeleteProgram(program);
    return 0;
}

// Saving is best effort: each early return merely stores nothing, and the program stays usable.
void save_binary(const ProgramBinaryCache& cache, const std::string& key, GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    ProgramBinary binary;
    binary.bytes.resize(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
    if (glGetError() != GL_NO_ERROR || written <= 0) return;
    // Trimmed to what was written, because load_binary() passes the vector's size to the driver as
    // the binary's length.
    binary.bytes.resize(static_cast<size_t>(written));
    binary.format = format;
    cache.store(key, binary);
}

}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::build(const char* vertex_source, const char* fragment_source, std::string* error,
                     const ProgramBinaryCache* cache) {
    if (!cache || !cache->enabled() || !driver_saves_binaries())
        return compile_and_link(vertex_source, fragment_source, false, error);
    // A program binary suits only the driver that made it, hence the renderer and version strings
    // in the key.
    const std::string key = ProgramBinaryCache::key(vertex_source, fragment_source, gl_string(GL_RENDERER),
                                                    gl_string(GL_VERSION));
    if (GLuint program = load_binary(*cache, key)) {
        adopt(program);
        return true;
    }
    if (!compile_and_link(vertex_source, fragment_source, true, error)) return false;
    save_binary(*cache, key, program_);
    return true;
}

// Takes ownership: the program is deleted by the next adopt() or by the destructor.
void GlShader::adopt(unsigned program) {
    if (program_) glDeleteProgram(program_);
    program_ = program;
}

bool GlShader::compile_and_link(const char* vertex_source, const char* fragment_source, bool retrievable,
                                std::string* error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // The hint has to precede glLinkProgram, as it takes effect at the next link.
    if (retrievable) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go when the program does, so neither
    // outcome of the link has to clean them up.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!linked(program)) {
        if (error) *error = "link: " + program_log(program);
        glDeleteProgram(program);
        return false;
    }
    adopt(program);
    return true;
}

void GlShader::use() const {
    glUseProgram(program_);
}

int GlShader::uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

}  // namespace holdout
