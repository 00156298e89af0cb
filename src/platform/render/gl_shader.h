#pragma once
// One linked GLSL ES program. Needs a current OpenGL ES 3 context for its whole life.

#include <string>

namespace holdout {

class ProgramBinaryCache;

class GlShader {
  public:
    GlShader() = default;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    ~GlShader();

    // Compiles and links; on failure returns false with the driver's log in *error. With a cache,
    // a binary saved by an earlier run is loaded instead, and a fresh build is saved for the next.
    bool build(const char* vertex_source, const char* fragment_source, std::string* error,
               const ProgramBinaryCache* cache = nullptr);
    void use() const;
    int uniform(const char* name) const;
    unsigned program() const { return program_; }

  private:
    bool compile_and_link(const char* vertex_source, const char* fragment_source, bool retrievable,
                          std::string* error);
    void adopt(unsigned program);

    unsigned program_ = 0;
};

}  // namespace holdout
