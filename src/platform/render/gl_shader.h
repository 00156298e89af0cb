#pragma once
// One linked GLSL ES program. Needs a current OpenGL ES 3 context for its whole life.

#include <string>

namespace holdout {

class GlShader {
  public:
    GlShader() = default;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    ~GlShader();

    // Compiles and links; on failure returns false with the driver's log in *error.
    bool build(const char* vertex_source, const char* fragment_source, std::string* error);
    void use() const;
    int uniform(const char* name) const;
    unsigned program() const { return program_; }

  private:
    unsigned program_ = 0;
};

}  // namespace holdout
