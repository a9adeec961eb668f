/*
 * Carries out render commands with OpenGL 3.3, in a headless EGL context it owns or in a window
 * context that is already current. BeginTarget picks the framebuffer and resets the viewport;
 * clears, sky, mesh, immediate and post-processing draws then go there, while BeginShadowMap and
 * EndShadowMap divert mesh draws to a depth texture in between. GPU copies of meshes, textures and
 * render textures are made on first use, keyed by object id and remade when a version changes.
 * EndFrame advances the frame count and frees copies whose owners have died. Anti-aliased targets
 * are drawn multisampled, marked dirty, and resolved before they are sampled or read.
 */
#include "platform/render/gl_device.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/log.h"
#include "platform/render/gl_shaders.h"
#include "platform/screen.h"

namespace tv {

namespace {

// ---------------------------------------------------------------- EGL

// One surfaceless display per process, initialised once and kept: several
// devices (tests) share it, and terminating it would end their contexts.
struct EglDisplay {
  EGLDisplay dpy = EGL_NO_DISPLAY;
  std::string error;
  // Set before the first attempt, so a failure is kept together with its error and not tried
  // again.
  bool tried = false;
};

// The lock covers the whole set-up, so threads asking at the same time share one initialisation.
// The display is stored after the last step has passed; until then callers find EGL_NO_DISPLAY and
// can read the error.
EglDisplay& SharedDisplay() {
  static EglDisplay d;
  static std::mutex m;
  std::lock_guard<std::mutex> lock(m);
  if (d.tried) return d;
  d.tried = true;
  // Asked without a display because this is a client extension, needed before a display can be
  // opened.
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    d.error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
    return d;
  }
  EGLDisplay dpy = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (dpy == EGL_NO_DISPLAY) {
    d.error = "no surfaceless EGL display";
    return d;
  }
  EGLint major = 0, minor = 0;
  if (!eglInitialize(dpy, &major, &minor)) {
    d.error = "eglInitialize failed (error " + std::to_string(eglGetError()) + ")";
    return d;
  }
  if (!eglBindAPI(EGL_OPENGL_API)) {
    d.error = "EGL cannot bind the OpenGL API";
    return d;
  }
  d.dpy = dpy;
  return d;
}

// Returns with the new context current on this thread. On failure it returns EGL_NO_CONTEXT, puts
// the reason in `why` and leaves no context behind.
EGLContext CreateEglContext(EGLDisplay dpy, std::string& why) {
  const EGLint ctx_attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  const EGLint cfg_attribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  // A missing config is not fatal yet: a driver with EGL_KHR_no_config_context can create the
  // context without one.
  if (!eglChooseConfig(dpy, cfg_attribs, &config, 1, &count) || count < 1) config = nullptr;
  if (!config && !epoxy_has_egl_extension(dpy, "EGL_KHR_no_config_context")) {
    why = "no EGL config for OpenGL";
    return EGL_NO_CONTEXT;
  }
  // EGL keeps the bound API per thread, and the binding in SharedDisplay may have been made on
  // another thread.
  eglBindAPI(EGL_OPENGL_API);
  EGLContext ctx = eglCreateContext(dpy, config ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, ctx_attribs);
  if (ctx == EGL_NO_CONTEXT) {
    why = "cannot create an OpenGL 3.3 core context (EGL error " + std::to_string(eglGetError()) + ")";
    return EGL_NO_CONTEXT;
  }
  // No surface is attached, so there is no default framebuffer to draw on; headless drawing goes
  // to framebuffer objects.
  if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
    why = "cannot make the context current without a surface (EGL error " + std::to_string(eglGetError()) + ")";
    eglDestroyContext(dpy, ctx);
    return EGL_NO_CONTEXT;
  }
  return ctx;
}

// ---------------------------------------------------------------- helpers

GLenum CompareToGl(int f) {
  switch (static_cast<CompareFunction>(f)) {
    case CompareFunction::Never: return GL_NEVER;
    case CompareFunction::Less: return GL_LESS;
    case CompareFunction::Equal: return GL_EQUAL;
    case CompareFunction::LessEqual: return GL_LEQUAL;
    case CompareFunction::Greater: return GL_GREATER;
    case CompareFunction::NotEqual: return GL_NOTEQUAL;
    case CompareFunction::GreaterEqual: return GL_GEQUAL;
    // A disabled depth test maps to one that passes for each fragment. The test itself stays
    // enabled, because OpenGL writes no depth while it is off.
    case CompareFunction::Disabled:
    case CompareFunction::Always: return GL_ALWAYS;
  }
  return GL_LEQUAL;
}

// The result is both the macro that selects the shader code and the start of the program cache
// key. Programs returning the same name, such as Unlit and Sky, therefore share one compiled
// program.
const char* ProgramDefine(ShaderProgram p) {
  switch (p) {
    case ShaderProgram::Unlit: return "PROG_UNLIT";
    case ShaderProgram::Lit: return "PROG_LIT";
    case ShaderProgram::Toon: return "PROG_TOON";
    case ShaderProgram::Sprite: return "PROG_SPRITE";
    case ShaderProgram::Background: return "PROG_BACKGROUND";
    case ShaderProgram::Sky: return "PROG_UNLIT";
    case ShaderProgram::ShadowOnly: return "PROG_SHADOWONLY";
    case ShaderProgram::Particle: return "PROG_PARTICLE";
    case ShaderProgram::Text: return "PROG_TEXT";
    case ShaderProgram::GizmoColor: return "PROG_GIZMOCOLOR";
    case ShaderProgram::GizmoSolid: return "PROG_GIZMOSOLID";
    case ShaderProgram::GizmoLabel: return "PROG_LABEL";
    case ShaderProgram::GizmoCircle: return "PROG_CIRCLE";
    case ShaderProgram::GizmoTorus: return "PROG_TORUS";
    case ShaderProgram::GizmoCylTorus: return "PROG_CYLTORUS";
    case ShaderProgram::GizmoGradient: return "PROG_GRADIENT";
    case ShaderProgram::GizmoGrid: return "PROG_GRID";
  }
  return "PROG_UNLIT";
}

// Gizmo programs listed here are blended whatever the material says and get their own alpha test
// mode; see ApplyMaterialState and AlphaTestMode.
bool IsGizmo(ShaderProgram p) {
  switch (p) {
    case ShaderProgram::GizmoColor:
    case ShaderProgram::GizmoSolid:
    case ShaderProgram::GizmoLabel:
    case ShaderProgram::GizmoCircle:
    case ShaderProgram::GizmoTorus:
    case ShaderProgram::GizmoCylTorus:
    case ShaderProgram::GizmoGrid:
      return true;
    default:
      return false;
  }
}

struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  // Active 2D sampler uniforms (not the shadow sampler): those a material
  // does not set read the white texture with no scale or offset.
  std::vector<std::string> samplers;
  // Run once after linking. A shadow sampler reports a different type, so it is left out here and
  // bound by SetLightUniforms.
  void FindSamplers() {
    GLint n = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &n);
    for (GLint i = 0; i < n; ++i) {
      char name[256] = {0};
      GLint size = 0;
      GLenum type = 0;
      glGetActiveUniform(id, static_cast<GLuint>(i), sizeof(name) - 1, nullptr, &size, &type, name);
      if (type == GL_SAMPLER_2D) samplers.emplace_back(name);
    }
  }
  // Missing names are cached too, as -1. OpenGL ignores uniform calls on location -1, so callers
  // can set a uniform that a program does not use.
  GLint Loc(const std::string& name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    GLint l = glGetUniformLocation(id, name.c_str());
    locations.emplace(name, l);
    return l;
  }
};

GLuint CompileShader(GLenum type, const std::string& src, const std::string& what) {
  GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[4096] = {0};
    glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
    // The log is read first, since deleting the shader discards it.
    glDeleteShader(s);
    throw RenderError("shader '" + what + "' did not compile: " + log);
  }
  return s;
}

GLuint LinkProgram(const std::string& vs, const std::string& fs, const std::string& what) {
  GLuint v = CompileShader(GL_VERTEX_SHADER, vs, what);
  GLuint f = 0;
  // If the fragment shader fails, the finished vertex shader would leak without this handler.
  try {
    f = CompileShader(GL_FRAGMENT_SHADER, fs, what);
  } catch (...) {
    glDeleteShader(v);
    throw;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting attached shaders just marks them; they go away together with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[4096] = {0};
    glGetProgramInfoLog(p, sizeof(log) - 1, nullptr, log);
    glDeleteProgram(p);
    throw RenderError("shader '" + what + "' did not link: " + log);
  }
  return p;
}

// GPU copy of a 2D texture. `version` tells when the pixels must be uploaded again, and `life`
// tells Collect when the texture has been destroyed.
struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  std::shared_ptr<detail::Life> life;
  FilterMode filter = FilterMode::Bilinear;
  TextureWrapMode wrap = TextureWrapMode::Repeat;
  bool mipmaps = false;
};

struct GpuTarget {
  GLuint fbo = 0;
  GLuint color = 0;   // the texture sampled by materials and passes
  GLuint depth = 0;   // renderbuffer
  // With anti-aliasing: drawing goes to a multisampled framebuffer that is
  // resolved into `color` before it is sampled or read.
  GLuint ms_fbo = 0, ms_color = 0, ms_depth = 0;
  int samples = 1;
  int width = 0, height = 0;
  uint64_t version = 0;
  // True while the multisampled buffer may hold drawing that `color` does not have yet.
  // BindDrawTarget and CopyViewportTo set it; Resolve clears it.
  bool dirty = false;
  std::shared_ptr<detail::Life> life;
  // Drawing must go here; reading and sampling use `fbo` and `color` after a resolve.
  GLuint DrawFbo() const { return ms_fbo ? ms_fbo : fbo; }
};

// Resets the struct as well, so a second call does nothing. MakeTarget relies on this to start
// from empty and to clean up after a failure.
void DeleteTarget(GpuTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.ms_fbo) glDeleteFramebuffers(1, &t.ms_fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  if (t.ms_color) glDeleteRenderbuffers(1, &t.ms_color);
  if (t.ms_depth) glDeleteRenderbuffers(1, &t.ms_depth);
  t = GpuTarget();
}

// Builds the plain framebuffer and, for more than one sample, a multisampled one beside it.
// Framebuffer 0 is left bound, so callers must bind their own again. If either is incomplete,
// everything is released before the throw.
void MakeTarget(GpuTarget& t, int w, int h, int samples) {
  DeleteTarget(t);
  t.width = w;
  t.height = h;
  GLint max_samples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
  // Limited to what the driver supports: asking for 8 where the limit is 4 gives 4. A request of 0
  // or less gives 1, meaning no multisampled buffers.
  t.samples = std::clamp(samples, 1, std::max(1, static_cast<int>(max_samples)));
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Without these filters the default minifying filter would expect mipmaps, and the texture would
  // count as incomplete when sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // These buffers are renderbuffers: they are not sampled directly, but copied into the plain
  // framebuffer by Resolve.
  if (ok && t.samples > 1) {
    glGenFramebuffers(1, &t.ms_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.ms_fbo);
    glGenRenderbuffers(1, &t.ms_color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.ms_color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.ms_color);
    glGenRenderbuffers(1, &t.ms_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.ms_depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.ms_depth);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    DeleteTarget(t);
    throw RenderError("cannot make a " + std::to_string(w) + " x " + std::to_string(h) + " framebuffer");
  }
}

// GPU copy of a mesh: one buffer per vertex stream and one index buffer shared by the submeshes.
// `ranges` has one entry per submesh, in the same order, so DrawMesh can index it by submesh
// number.
struct GpuMesh {
  GLuint vao = 0;
  GLuint pos = 0, normal = 0, uv = 0, uv2 = 0, color = 0, ibo = 0;
  struct Range {
    GLenum mode = GL_TRIANGLES;
    size_t offset = 0;  // in indices
    GLsizei count = 0;
  };
  std::vector<Range> ranges;
  uint64_t version = 0;
  // A stream's buffer may still exist from an earlier version of the mesh; these flags, not the
  // buffer names, tell whether it is in use.
  bool has_normals = false, has_uv = false, has_uv2 = false, has_colors = false;
  std::shared_ptr<detail::Life> life;
  size_t vertex_count = 0;
};

// Positions and normals of one deformed renderer, over its mesh's other streams.
struct GpuDeformed {
  // The vertex array takes positions and normals from its own buffers and the remaining streams
  // and indices from the mesh's. The ids and versions below show when it no longer matches.
  GLuint vao = 0, pos = 0, normal = 0;
  uint64_t mesh_id = 0, mesh_version = 0, serial = 0;
  size_t vertex_count = 0;
  uint64_t frame_used = 0;
};

// Records the stream layout in the vertex array that is bound at the time, so the caller must bind
// it first. Locations are 0 position, 1 normal, 2 UV, 3 second UV and 4 colour; the immediate
// vertex array uses the same numbers, so the same programs work with both.
void SetupAttribs(GLuint pos, GLuint normal, const GpuMesh& m) {
  glBindBuffer(GL_ARRAY_BUFFER, pos);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  if (normal) {
    glBindBuffer(GL_ARRAY_BUFFER, normal);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  } else {
    // A disabled attribute reads a constant, which DefaultAttribs supplies before mesh draws.
    glDisableVertexAttribArray(1);
  }
  auto opt = [](GLuint idx, GLuint buf, int comps) {
    if (buf) {
      glBindBuffer(GL_ARRAY_BUFFER, buf);
      glEnableVertexAttribArray(idx);
      glVertexAttribPointer(idx, comps, GL_FLOAT, GL_FALSE, 0, nullptr);
    } else {
      glDisableVertexAttribArray(idx);
    }
  };
  opt(2, m.has_uv ? m.uv : 0, 2);
  opt(3, m.has_uv2 ? m.uv2 : 0, 2);
  opt(4, m.has_colors ? m.color : 0, 4);
  // The index buffer binding belongs to the vertex array, so a deformed copy needs it recorded
  // too.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
}

// Creates the buffer on first use and replaces its whole contents afterwards. The name stays the
// same, so vertex arrays that refer to it remain valid.
template <typename T>
void Upload(GLuint& buf, const std::vector<T>& data, GLenum usage = GL_STATIC_DRAW) {
  if (!buf) glGenBuffers(1, &buf);
  glBindBuffer(GL_ARRAY_BUFFER, buf);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.empty() ? nullptr : data.data(),
               usage);
}

// Position 3, colour 4, UV 2 and normal 3 add up to 12. Padding would change the size and fail
// here.
static_assert(sizeof(ImmediateVertex) == 12 * sizeof(float), "immediate vertices are 12 packed floats");

}  // namespace

// ---------------------------------------------------------------- Impl

struct GlDevice::Impl {
  EGLDisplay dpy = EGL_NO_DISPLAY;
  EGLContext ctx = EGL_NO_CONTEXT;
  // True when this object owns the context and draws its screen into `screen`; false when a
  // window's context and framebuffer are used.
  bool headless = false;
  bool software = false;  // a CPU rasterizer (Mesa's llvmpipe and the like)
  std::string renderer_name;
  int max_texture = 4096;

  GpuTarget screen;  // headless screen
  int screen_samples = 1;
  // A request that takes effect when EnsureScreen next runs.
  int wanted_samples = 1;

  RenderTexture* target = nullptr;
  GpuTarget* current = nullptr;  // null: window framebuffer 0
  int target_w = 0, target_h = 0;
  RectInt viewport;

  std::unordered_map<std::string, Program> programs;
  std::unordered_map<uint64_t, GpuTexture> textures;
  // `current` and `saved_target` point to values in this map. An unordered_map keeps its elements
  // in place when it grows, so adding targets does not break them, but erasing one would.
  std::unordered_map<uint64_t, GpuTarget> targets;
  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::unordered_map<uint64_t, GpuDeformed> deformed;
  uint64_t frame = 0;

  LightingState lighting;
  // Shadow map.
  GLuint shadow_fbo = 0, shadow_tex = 0;
  int shadow_size = 0;
  uint64_t shadow_serial = 0;  // shadow maps drawn
  // While set, DrawMesh uses the depth-only caster pass and leaves the bound framebuffer alone.
  bool in_shadow = false;
  Matrix4x4 shadow_vp{1.0f};
  // What EndShadowMap puts back. There is one slot, so shadow maps cannot be nested.
  RectInt saved_viewport;
  GpuTarget* saved_target = nullptr;
  RenderTexture* saved_rt = nullptr;

  GLuint imm_vao = 0, imm_vbo = 0;
  // The core profile refuses to draw without a vertex array, even for full-screen passes that read
  // no attributes.
  GLuint empty_vao = 0;
  // Stands in for missing or destroyed textures. Being white, it leaves a colour multiplied by it
  // unchanged.
  GLuint white_tex = 0;

  // ---------------------------------------------------------------- programs

  Program& GetProgram(ShaderProgram prog, RenderPass pass) {
    // Main-pass programs use the bare name; others get a suffix, as in "PROG_TOON+outline". The
    // fragment and vertex code are the same text, specialised by the macros below.
    std::string key = std::string(ProgramDefine(prog)) + (pass == RenderPass::Outline ? "+outline" : "") +
                      (pass == RenderPass::ShadowCaster ? "+shadow" : "");
    auto it = programs.find(key);
    if (it != programs.end()) return it->second;
    // GLSL wants the version line first, so the macros follow it and the shared source comes last.
    std::string defs = "#version 330 core\n#define " + std::string(ProgramDefine(prog)) + "\n";
    if (pass == RenderPass::Outline) defs += "#define PASS_OUTLINE\n";
    if (pass == RenderPass::ShadowCaster) defs += "#define PASS_SHADOW\n";
    Program p;
    p.id = LinkProgram(defs + glsl::kVertex, defs + glsl::kFragment, key);
    p.FindSamplers();
    return programs.emplace(key, std::move(p)).first->second;
  }

  // Shares the program cache with GetProgram, so keys must not collide: callers use "sky" or a
  // "post:" prefix. `what` is the name used in error messages, and an empty one falls back to the
  // key.
  Program& GetFullscreenProgram(const std::string& key, const std::string& fragment, const std::string& what = "") {
    auto it = programs.find(key);
    if (it != programs.end()) return it->second;
    std::string head = "#version 330 core\n";
    Program p;
    p.id = LinkProgram(head + glsl::kFullscreenVertex, head + fragment, what.empty() ? key : what);
    p.FindSamplers();
    return programs.emplace(key, std::move(p)).first->second;
  }

  // ---------------------------------------------------------------- textures

  GLuint TextureId(const Texture* t) {
    if (!t || !t->IsAlive()) return white_tex;
    if (t->IsRenderTexture()) {
      auto* rt = const_cast<RenderTexture*>(static_cast<const RenderTexture*>(t));
      // A render texture may not have GPU storage yet, and with anti-aliasing its latest drawing
      // must be resolved before the colour texture is current.
      GpuTarget& g = Target(*rt);
      Resolve(g);
      return g.color;
    }
    auto* t2 = static_cast<const Texture2D*>(t);
    // A first lookup inserts a blank entry with id 0, which the next test treats as needing an
    // upload.
    GpuTexture& g = textures[t2->InstanceId()];
    if (!g.id || g.version != t2->Version()) {
      if (!g.id) glGenTextures(1, &g.id);
      g.life = t2->LifeToken();
      g.version = t2->Version();
      glBindTexture(GL_TEXTURE_2D, g.id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      const auto& px = t2->PixelData();
      GLenum fmt = t2->Format() == TextureFormat::Alpha8 ? GL_RGBA8 : GL_RGBA8;
      glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(fmt), t2->Width(), t2->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   px.data());
      g.mipmaps = t2->HasMipmaps();
      if (g.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
      // Filter and wrap are applied together with the pixels, so they reach the GPU when the
      // version changes.
      g.filter = t2->GetFilterMode();
      g.wrap = t2->WrapMode();
      GLint mag = g.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
      GLint min = mag;
      // A mipmap filter is chosen only when the levels exist; without them the texture would be
      // incomplete. Bilinear picks the nearest level, and the remaining mode blends between two.
      if (g.mipmaps) {
        min = g.filter == FilterMode::Point      ? GL_NEAREST_MIPMAP_NEAREST
              : g.filter == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                 : GL_LINEAR_MIPMAP_LINEAR;
      }
      GLint wrap = g.wrap == TextureWrapMode::Clamp    ? GL_CLAMP_TO_EDGE
                   : g.wrap == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                       : GL_REPEAT;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    return g.id;
  }

  // Makes or remakes the GPU storage when the version or size differs. The contents are lost then,
  // but the map entry keeps its address, so pointers to it stay good.
  GpuTarget& Target(RenderTexture& rt) {
    GpuTarget& g = targets[rt.InstanceId()];
    if (!g.fbo || g.version != rt.Version() || g.width != rt.Width() || g.height != rt.Height()) {
      // MakeTarget leaves framebuffer 0 bound. Putting the old one back lets TextureId create a
      // target halfway through setting up a draw.
      GLint prev = 0;
      glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &prev);
      MakeTarget(g, rt.Width(), rt.Height(), rt.AntiAliasing());
      g.version = rt.Version();
      g.life = rt.LifeToken();
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
      rt.Create();
    }
    return g;
  }

  // Copies the multisampled drawing into the sampled texture (and, with
  // `depth`, into the plain framebuffer's depth).
  void Resolve(GpuTarget& g, bool depth = false) {
    // Asking for depth skips the dirty check: an earlier colour-only resolve clears the flag
    // without having copied depth.
    if (!g.ms_fbo || (!g.dirty && !depth)) return;
    GLint prev = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &prev);
    // The scissor rectangle also clips blits, and it follows the viewport, so it would cut the
    // copy down to that area.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.ms_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.fbo);
    // Source and destination have the same size, as a multisample resolve requires.
    glBlitFramebuffer(0, 0, g.width, g.height, 0, 0, g.width, g.height,
                      GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0), GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
    glEnable(GL_SCISSOR_TEST);
    g.dirty = false;
  }

  void EnsureScreen() {
    if (!headless) return;
    // A minimised window may report no size; a framebuffer needs at least 1 x 1.
    int w = std::max(1, Screen::Width()), h = std::max(1, Screen::Height());
    if (screen.fbo && screen.width == w && screen.height == h && screen.samples == std::max(1, wanted_samples)) return;
    MakeTarget(screen, w, h, wanted_samples);
    screen_samples = screen.samples;
  }

  // ---------------------------------------------------------------- meshes

  GpuMesh& MeshData(const Mesh& m) {
    GpuMesh& g = meshes[m.Id()];
    if (g.vao && g.version == m.Version()) return g;
    if (!g.vao) glGenVertexArrays(1, &g.vao);
    g.version = m.Version();
    g.life = m.LifeToken();
    g.vertex_count = m.Vertices().size();
    Upload(g.pos, m.Vertices());
    // An optional stream counts only if it has one entry per vertex; a shorter one would make the
    // GPU read past its end.
    g.has_normals = m.Normals().size() == m.Vertices().size() && !m.Normals().empty();
    if (g.has_normals) Upload(g.normal, m.Normals());
    g.has_uv = m.UV().size() == m.Vertices().size() && !m.UV().empty();
    if (g.has_uv) Upload(g.uv, m.UV());
    g.has_uv2 = m.UV2().size() == m.Vertices().size() && !m.UV2().empty();
    if (g.has_uv2) Upload(g.uv2, m.UV2());
    g.has_colors = m.Colors().size() == m.Vertices().size() && !m.Colors().empty();
    if (g.has_colors) Upload(g.color, m.Colors());
    std::vector<uint32_t> all;
    g.ranges.clear();
    for (int s = 0; s < m.SubMeshCount(); ++s) {
      const SubMesh& sm = m.GetSubMesh(s);
      GpuMesh::Range r;
      r.offset = all.size();
      switch (sm.topology) {
        case MeshTopology::Triangles:
          r.mode = GL_TRIANGLES;
          // Rounds down to whole triangles: 7 indices keep 6.
          all.insert(all.end(), sm.indices.begin(), sm.indices.begin() + static_cast<std::ptrdiff_t>(sm.indices.size() / 3 * 3));
          break;
        case MeshTopology::Quads: {
          r.mode = GL_TRIANGLES;
          // Core OpenGL 3.3 has no quad primitive, so the mesh supplies these as triangles.
          auto tris = m.GetTriangles(s);
          all.insert(all.end(), tris.begin(), tris.end());
          break;
        }
        case MeshTopology::Lines:
          r.mode = GL_LINES;
          all.insert(all.end(), sm.indices.begin(), sm.indices.begin() + static_cast<std::ptrdiff_t>(sm.indices.size() / 2 * 2));
          break;
        case MeshTopology::LineStrip:
          r.mode = GL_LINE_STRIP;
          all.insert(all.end(), sm.indices.begin(), sm.indices.end());
          break;
        case MeshTopology::Points:
          r.mode = GL_POINTS;
          all.insert(all.end(), sm.indices.begin(), sm.indices.end());
          break;
      }
      // An empty submesh still gets a range with count 0, which keeps the ranges aligned with
      // submesh numbers; DrawMesh skips it.
      r.count = static_cast<GLsizei>(all.size() - r.offset);
      g.ranges.push_back(r);
    }
    if (!g.ibo) glGenBuffers(1, &g.ibo);
    // Bound before the index buffer, because that binding is stored in the vertex array.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(uint32_t)),
                 all.empty() ? nullptr : all.data(), GL_STATIC_DRAW);
    SetupAttribs(g.pos, g.has_normals ? g.normal : 0, g);
    glBindVertexArray(0);
    // Deformed copies of this mesh rebuild their arrays.
    for (auto& [k, d] : deformed)
      if (d.mesh_id == m.Id()) d.mesh_version = 0;
    return g;
  }

  // Returns the vertex array for one deformed renderer, found by its key. Vertices are uploaded
  // when the serial or count changes, and the array is set up again when it is new, the mesh
  // differs or the mesh was uploaded again. MeshData zeroes mesh_version to force the latter. An
  // unchanged pose drawn several times in a frame uploads once.
  GLuint DeformedVao(const DrawCommand& c, GpuMesh& g) {
    GpuDeformed& d = deformed[c.deform_key];
    // Keeps the entry alive; Collect drops those not drawn for a while.
    d.frame_used = frame;
    bool rebuild = !d.vao || d.mesh_id != c.mesh->Id() || d.mesh_version != g.version;
    if (!d.vao) glGenVertexArrays(1, &d.vao);
    if (rebuild || d.serial != c.deform_serial || d.vertex_count != c.positions->size()) {
      Upload(d.pos, *c.positions, GL_STREAM_DRAW);
      if (c.normals) Upload(d.normal, *c.normals, GL_STREAM_DRAW);
      d.serial = c.deform_serial;
      d.vertex_count = c.positions->size();
      // The normals may have just got a buffer, or be absent this time, so the attributes are
      // recorded again after an upload.
      rebuild = true;
    }
    if (rebuild) {
      glBindVertexArray(d.vao);
      SetupAttribs(d.pos, c.normals ? d.normal : 0, g);
      glBindVertexArray(0);
      d.mesh_id = c.mesh->Id();
      d.mesh_version = g.version;
    }
    return d.vao;
  }

  // ---------------------------------------------------------------- state

  void ApplyMaterialState(const Material& m, ShaderProgram prog, RenderPass pass, bool mirrored) {
    const Shader& sh = *m.GetShader();
    // Uses the given default when the shader does not declare the property and the material has
    // not set it.
    auto prop = [&](const char* name, int def) {
      return sh.HasProperty(name) || m.IsSet(name) ? m.GetInt(name) : def;
    };
    bool transparent = m.IsTransparent();
    int zwrite = prop("_ZWrite", transparent ? 0 : 1);
    // Toon ignores _ZWrite: it writes depth unless _AlphaMode is 2, and then
    // _TransparentWithZWrite decides.
    if (prog == ShaderProgram::Toon) zwrite = m.GetInt("_AlphaMode") == 2 ? m.GetInt("_TransparentWithZWrite") : 1;
    int ztest = prop("_ZTest", static_cast<int>(CompareFunction::LessEqual));
    int cull = prop("_CullMode", static_cast<int>(CullMode::Back));
    // The outline shows back faces only, so the part in front of the object is culled and the
    // object itself stays visible.
    if (pass == RenderPass::Outline) {
      cull = static_cast<int>(CullMode::Front);
      zwrite = 1;
    }
    // Both sides cast, so open or thin meshes leave no holes in the shadow, and the material's own
    // depth settings are overridden.
    if (pass == RenderPass::ShadowCaster) {
      cull = static_cast<int>(CullMode::Off);
      zwrite = 1;
      ztest = static_cast<int>(CompareFunction::LessEqual);
    }
    glDepthMask(zwrite ? GL_TRUE : GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(CompareToGl(ztest));
    if (cull == static_cast<int>(CullMode::Off)) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(cull == static_cast<int>(CullMode::Front) ? GL_FRONT : GL_BACK);
    }
    // Front faces are clockwise on screen; mirrored matrices turn them.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    // These programs blend even if the material is not marked transparent, since their alpha
    // carries shape or fading.
    bool blend = transparent || IsGizmo(prog) || prog == ShaderProgram::Sprite || prog == ShaderProgram::Text ||
                 prog == ShaderProgram::Particle || prog == ShaderProgram::ShadowOnly;
    if (pass == RenderPass::ShadowCaster) blend = false;
    if (blend) {
      glEnable(GL_BLEND);
      // Additive blending leaves the target's alpha as it was. The normal mode accumulates it: 0.5
      // drawn over 0.5 gives 0.75, so images read back with alpha keep correct coverage.
      if (m.GetInt("_Blend") == 2) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
  }

  // Picks the value for uAlphaTest. The plain and cutout unlit shaders share one program, so the
  // shader's name tells them apart.
  float AlphaTestMode(const Material& m, ShaderProgram prog) {
    if (IsGizmo(prog)) return 2.0f;
    switch (prog) {
      case ShaderProgram::Toon: return m.GetInt("_AlphaMode") == 1 ? 1.0f : 0.0f;
      case ShaderProgram::Lit: return m.GetInt("_Mode") == 1 ? 1.0f : 0.0f;
      case ShaderProgram::Unlit: return m.GetShader()->Name() == Shaders::kUnlitCutout ? 1.0f : 0.0f;
      case ShaderProgram::Sprite:
      case ShaderProgram::Text: return 2.0f;
      default: return 0.0f;
    }
  }

  // Binds textures from `unit` upwards and leaves it at the next free one, so SetLightUniforms can
  // continue without reusing a unit.
  void SetMaterialUniforms(Program& p, const Material& m, const Texture* main_override, int& unit) {
    const Shader& sh = *m.GetShader();
    // Samplers the shader does not declare are bound explicitly. Programs are shared and keep
    // uniform values between draws, so skipping these would leave whatever an earlier material had
    // bound.
    for (const std::string& name : p.samplers) {
      if (sh.HasProperty(name)) continue;
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
      glBindTexture(GL_TEXTURE_2D, main_override && name == "_MainTex" ? TextureId(main_override) : white_tex);
      glUniform1i(p.Loc(name), unit);
      ++unit;
      GLint st = p.Loc(name + "_ST");
      // Identity scale and offset, so a stale value from another material cannot shift the
      // texture.
      if (st >= 0) glUniform4f(st, 1.0f, 1.0f, 0.0f, 0.0f);
    }
    for (const ShaderProperty& sp : sh.Properties()) {
      switch (sp.type) {
        case ShaderPropertyType::Float:
        case ShaderPropertyType::Int: {
          GLint l = p.Loc(sp.name);
          // Int properties are sent as floats too, so the GLSL uniform has to be declared float.
          if (l >= 0) glUniform1f(l, m.GetFloat(sp.name));
          break;
        }
        case ShaderPropertyType::Color:
        case ShaderPropertyType::Vector: {
          GLint l = p.Loc(sp.name);
          if (l >= 0) {
            Vector4 v = m.GetVector(sp.name);
            glUniform4f(l, v.x, v.y, v.z, v.w);
          }
          break;
        }
        case ShaderPropertyType::Matrix: {
          GLint l = p.Loc(sp.name);
          if (l >= 0) {
            Matrix4x4 mm = m.GetMatrix(sp.name);
            glUniformMatrix4fv(l, 1, GL_FALSE, &mm[0][0]);
          }
          break;
        }
        case ShaderPropertyType::Texture: {
          GLint l = p.Loc(sp.name);
          if (l < 0) break;
          TextureSlot slot = m.GetTextureSlot(sp.name);
          const Texture* tex = slot.texture.get();
          // The override replaces the image; scale and offset still come from the material's slot.
          if (main_override && sp.name == "_MainTex") tex = main_override;
          // Selected before TextureId runs in the next line, since that call may bind and upload
          // on the active unit.
          glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
          glBindTexture(GL_TEXTURE_2D, TextureId(tex));
          glUniform1i(l, unit);
          ++unit;
          GLint st = p.Loc(sp.name + "_ST");
          if (st >= 0) glUniform4f(st, slot.scale.x, slot.scale.y, slot.offset.x, slot.offset.y);
          break;
        }
      }
    }
  }

  void SetViewUniforms(Program& p, const ViewState& v, const Matrix4x4& model) {
    // Inverse transpose, so normals stay perpendicular under uneven scale: a model stretched by 2
    // in x scales normals by 0.5 in x. A model matrix with a zero scale has no inverse.
    Matrix3x3 nm = glm::transpose(glm::inverse(Matrix3x3(model)));
    glUniformMatrix4fv(p.Loc("uModel"), 1, GL_FALSE, &model[0][0]);
    glUniformMatrix4fv(p.Loc("uView"), 1, GL_FALSE, &v.view[0][0]);
    glUniformMatrix4fv(p.Loc("uProj"), 1, GL_FALSE, &v.projection[0][0]);
    glUniformMatrix3fv(p.Loc("uNormalMat"), 1, GL_FALSE, &nm[0][0]);
    glUniform3f(p.Loc("uCamPos"), v.camera_position.x, v.camera_position.y, v.camera_position.z);
    glUniform3f(p.Loc("uCamForward"), v.camera_forward.x, v.camera_forward.y, v.camera_forward.z);
    glUniform1f(p.Loc("uOrtho"), v.orthographic ? 1.0f : 0.0f);
    glUniform1f(p.Loc("uTime"), v.time);
    glUniform4f(p.Loc("uViewport"), static_cast<float>(viewport.x), static_cast<float>(viewport.y),
                static_cast<float>(viewport.width), static_cast<float>(viewport.height));
  }

  // Sets light and shadow values, with the shadow map on the next free unit. Lights past
  // kMaxPointLights are dropped in list order, so the caller's order decides which ones count.
  void SetLightUniforms(Program& p, bool receive, int& unit) {
    const LightingState& l = lighting;
    glUniform1f(p.Loc("uHasLight"), l.has_directional ? 1.0f : 0.0f);
    glUniform3f(p.Loc("uLightDir"), l.light_direction.x, l.light_direction.y, l.light_direction.z);
    glUniform3f(p.Loc("uLightColor"), l.light_color.r, l.light_color.g, l.light_color.b);
    glUniform3f(p.Loc("uAmbient"), l.ambient.r, l.ambient.g, l.ambient.b);
    int n = std::min(static_cast<int>(l.point_lights.size()), LightingState::kMaxPointLights);
    glUniform1i(p.Loc("uPointCount"), n);
    for (int i = 0; i < n; ++i) {
      const auto& pl = l.point_lights[static_cast<size_t>(i)];
      std::string idx = "[" + std::to_string(i) + "]";
      glUniform3f(p.Loc("uPointPos" + idx), pl.position.x, pl.position.y, pl.position.z);
      glUniform3f(p.Loc("uPointColor" + idx), pl.color.r, pl.color.g, pl.color.b);
      glUniform1f(p.Loc("uPointRange" + idx), pl.range);
      glUniform4f(p.Loc("uPointSpot" + idx), pl.spot_direction.x, pl.spot_direction.y, pl.spot_direction.z, pl.spot_cos);
    }
    // Needs a map that has been made as well as the setting, so asking for shadows before the
    // first BeginShadowMap gives none.
    bool shadows = l.shadows && shadow_tex != 0;
    glUniform1f(p.Loc("uShadowOn"), shadows ? 1.0f : 0.0f);
    glUniform1f(p.Loc("uReceiveShadows"), receive ? 1.0f : 0.0f);
    glUniform1f(p.Loc("uShadowStrength"), l.shadow_strength);
    glUniform1f(p.Loc("uShadowBias"), l.shadow_bias);
    // Size of one shadow map pixel in texture coordinates, 1/1024 for a 1024 map; 0 before there
    // is a map.
    float texel = shadow_size > 0 ? 1.0f / static_cast<float>(shadow_size) : 0.0f;
    glUniform2f(p.Loc("uShadowTexel"), texel, texel);
    glUniformMatrix4fv(p.Loc("uShadowMatrix"), 1, GL_FALSE, &l.shadow_matrix[0][0]);
    GLint sl = p.Loc("uShadowMap");
    if (sl >= 0) {
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
      glBindTexture(GL_TEXTURE_2D, shadow_tex);
      glUniform1i(sl, unit);
      ++unit;
    }
  }

  // Called before drawing, so a multisampled target is marked dirty each time something may change
  // it.
  void BindDrawTarget() {
    if (current) {
      glBindFramebuffer(GL_FRAMEBUFFER, current->DrawFbo());
      if (current->ms_fbo) current->dirty = true;
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
  }

  // Copies the depth of `source` (its whole size) into the current
  // viewport, so drawing after post-processing is hidden by the scene. When
  // the formats differ (a window's own depth buffer) the viewport's depth is
  // cleared instead.
  void CopyDepth(RenderTexture& source) {
    GpuTarget& src = Target(source);
    // Depth has to be in the single-sample framebuffer, since the blit below reads that one.
    Resolve(src, true);
    GLuint dst = current ? current->DrawFbo() : 0;
    // Empties the error queue, so the check after the blit sees that blit's errors alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dst);
    glBlitFramebuffer(0, 0, src.width, src.height, viewport.x, viewport.y, viewport.x + src.width,
                      viewport.y + src.height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    bool failed = glGetError() != GL_NO_ERROR;
    glEnable(GL_SCISSOR_TEST);
    BindDrawTarget();
    // Runs after the scissor test is back and the target is bound again, so the clear stays inside
    // the viewport. The depth mask must be on or the clear has no effect.
    if (failed) {
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
    }
  }

  // Frees what belongs to destroyed meshes, textures and renderers.
  void Collect() {
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (it->second.life && !it->second.life->alive) {
        GpuMesh& g = it->second;
        // Streams that were not made have the name 0, which OpenGL ignores when deleting.
        GLuint bufs[] = {g.pos, g.normal, g.uv, g.uv2, g.color, g.ibo};
        glDeleteBuffers(6, bufs);
        glDeleteVertexArrays(1, &g.vao);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textures.begin(); it != textures.end();) {
      if (it->second.life && !it->second.life->alive) {
        glDeleteTextures(1, &it->second.id);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = targets.begin(); it != targets.end();) {
      if (it->second.life && !it->second.life->alive) {
        DeleteTarget(it->second);
        it = targets.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = deformed.begin(); it != deformed.end();) {
      // Deformed entries have no life token, so they go by age: one last drawn in frame 10 is
      // freed in frame 131. A renderer that returns later gets a new one.
      if (frame > it->second.frame_used + 120) {
        GLuint bufs[] = {it->second.pos, it->second.normal};
        glDeleteBuffers(2, bufs);
        glDeleteVertexArrays(1, &it->second.vao);
        it = deformed.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Set-up common to both kinds of device; the context must be current. It creates the objects
  // that last as long as the device and turns the scissor test on, which is the state the other
  // methods expect and restore.
  void InitCommon() {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    renderer_name = std::string(r ? r : "unknown") + " / " + (v ? v : "");
    std::string rn = r ? r : "";
    // Recognises CPU rasterizers by name, so that SetScreenSamples can turn anti-aliasing off for
    // them.
    software = rn.find("llvmpipe") != std::string::npos || rn.find("softpipe") != std::string::npos ||
               rn.find("swrast") != std::string::npos || rn.find("SwiftShader") != std::string::npos;
    GLint mt = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &mt);
    max_texture = mt > 0 ? mt : 4096;
    glGenVertexArrays(1, &imm_vao);
    glGenBuffers(1, &imm_vbo);
    glBindVertexArray(imm_vao);
    glBindBuffer(GL_ARRAY_BUFFER, imm_vbo);
    const GLsizei stride = sizeof(ImmediateVertex);
    // The layout is recorded once with the buffer's name; DrawImmediate later replaces just the
    // buffer's contents.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImmediateVertex, position)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImmediateVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImmediateVertex, uv)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImmediateVertex, normal)));
    glDisableVertexAttribArray(3);
    glBindVertexArray(0);
    glGenVertexArrays(1, &empty_vao);
    glGenTextures(1, &white_tex);
    glBindTexture(GL_TEXTURE_2D, white_tex);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // With a single level, the default mipmap filter would make this texture incomplete and it
    // would read as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_SCISSOR_TEST);
  }

  // Vertex attributes that have no array read these.
  void DefaultAttribs() {
    // These constants are context state, not part of a vertex array, so DrawMesh sets them for
    // each draw. White keeps a mesh without colours unchanged.
    glVertexAttrib3f(1, 0.0f, 0.0f, -1.0f);
    glVertexAttrib2f(2, 0.0f, 0.0f);
    glVertexAttrib2f(3, 0.0f, 0.0f);
    glVertexAttrib4f(4, 1.0f, 1.0f, 1.0f, 1.0f);
  }

  // Needs the context current. Life tokens are not consulted: everything goes, including copies of
  // objects that are still alive.
  void Release() {
    for (auto& [k, p] : programs) glDeleteProgram(p.id);
    programs.clear();
    for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
    textures.clear();
    for (auto& [k, t] : targets) DeleteTarget(t);
    targets.clear();
    for (auto& [k, g] : meshes) {
      GLuint bufs[] = {g.pos, g.normal, g.uv, g.uv2, g.color, g.ibo};
      glDeleteBuffers(6, bufs);
      glDeleteVertexArrays(1, &g.vao);
    }
    meshes.clear();
    for (auto& [k, d] : deformed) {
      GLuint bufs[] = {d.pos, d.normal};
      glDeleteBuffers(2, bufs);
      glDeleteVertexArrays(1, &d.vao);
    }
    deformed.clear();
    DeleteTarget(screen);
    if (shadow_fbo) glDeleteFramebuffers(1, &shadow_fbo);
    if (shadow_tex) glDeleteTextures(1, &shadow_tex);
    if (imm_vbo) glDeleteBuffers(1, &imm_vbo);
    if (imm_vao) glDeleteVertexArrays(1, &imm_vao);
    if (empty_vao) glDeleteVertexArrays(1, &empty_vao);
    if (white_tex) glDeleteTextures(1, &white_tex);
  }
};

// ---------------------------------------------------------------- creation

GlDevice::GlDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlDevice::~GlDevice() {
  if (!impl_) return;
  // Another context may be current, and the deletes would then hit that one's objects.
  if (impl_->headless) MakeCurrent();
  impl_->Release();
  if (impl_->headless && impl_->ctx != EGL_NO_CONTEXT) {
    // EGL delays destroying a context while it is current, so it is detached first.
    eglMakeCurrent(impl_->dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(impl_->dpy, impl_->ctx);
  }
}

// Tries once per process to make a real context and remembers the answer; later calls just return
// it. `why` may be null and is written only on failure.
bool GlDevice::HeadlessAvailable(std::string* why) {
  static std::once_flag once;
  static bool ok = false;
  static std::string reason;
  std::call_once(once, [] {
    EglDisplay& d = SharedDisplay();
    if (d.dpy == EGL_NO_DISPLAY) {
      reason = d.error;
      return;
    }
    // The trial makes its own context current, so the previous one is noted here and put back
    // afterwards.
    EGLContext prev_ctx = eglGetCurrentContext();
    EGLContext ctx = CreateEglContext(d.dpy, reason);
    if (ctx == EGL_NO_CONTEXT) return;
    // epoxy reports a version as major times ten plus minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) reason = "the OpenGL context is older than 3.3";
    else ok = true;
    eglMakeCurrent(d.dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, prev_ctx);
    eglDestroyContext(d.dpy, ctx);
  });
  if (!ok && why) *why = reason;
  return ok;
}

std::unique_ptr<GlDevice> GlDevice::CreateHeadless() {
  std::string why;
  if (!HeadlessAvailable(&why)) throw RenderError("no headless OpenGL: " + why);
  EglDisplay& d = SharedDisplay();
  EGLContext ctx = CreateEglContext(d.dpy, why);
  if (ctx == EGL_NO_CONTEXT) throw RenderError("no headless OpenGL: " + why);
  auto impl = std::make_unique<Impl>();
  impl->dpy = d.dpy;
  impl->ctx = ctx;
  impl->headless = true;
  // CreateEglContext has left the new context current, which this call and EnsureScreen both need.
  impl->InitCommon();
  impl->EnsureScreen();
  std::unique_ptr<GlDevice> dev(new GlDevice(std::move(impl)));
  return dev;
}

// The caller owns the context and must keep it current for later calls and for destruction, since
// MakeCurrent does nothing for a window device.
std::unique_ptr<GlDevice> GlDevice::CreateForCurrentContext() {
  if (epoxy_gl_version() < 33) throw RenderError("the current OpenGL context is older than 3.3 (or none is current)");
  auto impl = std::make_unique<Impl>();
  impl->headless = false;
  impl->InitCommon();
  return std::unique_ptr<GlDevice>(new GlDevice(std::move(impl)));
}

void GlDevice::MakeCurrent() {
  if (impl_->headless) eglMakeCurrent(impl_->dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, impl_->ctx);
}

// The single-sample framebuffer; with anti-aliasing it holds the picture as of the last resolve.
unsigned GlDevice::ScreenFramebuffer() const { return impl_->headless ? impl_->screen.fbo : 0; }

std::string GlDevice::Name() const { return "OpenGL: " + impl_->renderer_name; }
int GlDevice::MaxTextureSize() const { return impl_->max_texture; }

// Applies from the next time the headless screen is checked. Software renderers stay at one
// sample, and values below 1 count as 1.
void GlDevice::SetScreenSamples(int samples) { impl_->wanted_samples = impl_->software ? 1 : std::max(1, samples); }
bool GlDevice::IsSoftware() const { return impl_->software; }
int GlDevice::ScreenSamples() const { return impl_->headless ? impl_->screen.samples : 1; }

// ---------------------------------------------------------------- targets

void GlDevice::BeginTarget(RenderTexture* target) {
  Impl& s = *impl_;
  MakeCurrent();
  // A destroyed target falls back to the screen.
  if (target && !target->IsAlive()) target = nullptr;
  s.target = target;
  if (target) {
    // Points into the target map, so it is good until that entry is erased.
    s.current = &s.Target(*target);
    s.target_w = target->Width();
    s.target_h = target->Height();
  } else if (s.headless) {
    s.EnsureScreen();
    s.current = &s.screen;
    s.target_w = s.screen.width;
    s.target_h = s.screen.height;
  } else {
    s.current = nullptr;
    s.target_w = Screen::Width();
    s.target_h = Screen::Height();
  }
  s.BindDrawTarget();
  // Each new target starts with its full area, so a camera's smaller viewport has to be set after
  // this call.
  SetViewport(RectInt(0, 0, s.target_w, s.target_h));
}

int GlDevice::TargetWidth() const { return impl_->target_w; }
int GlDevice::TargetHeight() const { return impl_->target_h; }

// Viewport and scissor move together. The viewport alone does not limit glClear; the scissor keeps
// clears inside the rectangle. Negative sizes become 0, as OpenGL rejects them.
void GlDevice::SetViewport(const RectInt& r) {
  impl_->viewport = r;
  glViewport(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
  glScissor(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
}

void GlDevice::Clear(bool color, bool depth, const Color& c) {
  Impl& s = *impl_;
  s.BindDrawTarget();
  GLbitfield bits = 0;
  if (color) {
    // Write masks apply to glClear too, so a mask left off by an earlier draw would stop the
    // clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(c.r, c.g, c.b, c.a);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  }
  if (bits) glClear(bits);
}

void GlDevice::SetLighting(const LightingState& l) { impl_->lighting = l; }

// ---------------------------------------------------------------- drawing

void GlDevice::DrawSky(const Material& sky, const ViewState& view) {
  Impl& s = *impl_;
  s.BindDrawTarget();
  Program& p = s.GetFullscreenProgram("sky", glsl::kSkyFragment);
  glUseProgram(p.id);
  // Dropping to 3 x 3 removes the translation, so the sky turns with the camera but does not shift
  // as it moves.
  Matrix4x4 rot_view = Matrix4x4(Matrix3x3(view.view));
  Matrix4x4 proj = view.projection;
  // Orthographic rays are parallel and would give the whole sky one direction, so a 60 degree
  // perspective replaces them. An empty viewport uses aspect 1 to avoid dividing by zero.
  if (view.orthographic) proj = Mat4::Perspective(60.0f, s.viewport.height > 0 ? static_cast<float>(s.viewport.width) / s.viewport.height : 1.0f, 0.3f, 1000.0f);
  // Takes screen positions back to directions in the world, which the fragment shader looks up the
  // sky with.
  Matrix4x4 inv = glm::inverse(proj * rot_view);
  glUniformMatrix4fv(p.Loc("uInvViewProj"), 1, GL_FALSE, &inv[0][0]);
  int unit = 0;
  s.SetMaterialUniforms(p, sky, nullptr, unit);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Depth is tested but not written, so the sky does not hide what is drawn later.
  glDepthMask(GL_FALSE);
  glBindVertexArray(s.empty_vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  stats_.draw_calls++;
}

// Draws one submesh, in the colour pass or, between BeginShadowMap and EndShadowMap, as a shadow
// caster. Dead meshes or materials, out-of-range submeshes and empty ranges are skipped and not
// counted in the statistics.
void GlDevice::DrawMesh(const DrawCommand& c) {
  Impl& s = *impl_;
  if (!c.mesh || !c.material || !c.mesh->IsAlive() || !c.material->IsAlive()) return;
  if (c.submesh < 0 || c.submesh >= c.mesh->SubMeshCount()) return;
  GpuMesh& g = s.MeshData(*c.mesh);
  const GpuMesh::Range& r = g.ranges[static_cast<size_t>(c.submesh)];
  if (r.count <= 0) return;
  RenderPass pass = s.in_shadow ? RenderPass::ShadowCaster : c.pass;
  ShaderProgram prog = c.material->GetShader()->Program();
  // During a shadow pass the shadow framebuffer is already bound, and this call would replace it.
  if (!s.in_shadow) s.BindDrawTarget();
  // Casters all draw depth only, with one program.
  Program& p = s.GetProgram(s.in_shadow ? ShaderProgram::Unlit : prog, pass);
  glUseProgram(p.id);
  s.DefaultAttribs();
  GLuint vao = g.vao;
  // Deformed positions are used when there is one per mesh vertex and the renderer has a nonzero
  // key. Otherwise the mesh is drawn in its stored shape.
  bool deformed = c.positions && c.positions->size() == g.vertex_count && c.deform_key != 0;
  if (deformed) vao = s.DeformedVao(c, g);
  ViewState v = c.view;
  // The light's combined matrix goes in as the projection with an identity view, so the command's
  // camera matrices play no part.
  if (s.in_shadow) {
    v.view = Matrix4x4(1.0f);
    v.projection = s.shadow_vp;
  }
  s.SetViewUniforms(p, v, c.model);
  glUniform4f(p.Loc("uTint"), c.tint.r, c.tint.g, c.tint.b, c.tint.a);
  glUniform1f(p.Loc("uAlphaTest"), s.AlphaTestMode(*c.material, prog));
  int unit = 0;
  // Casters write depth only, so material textures and lights are left out. The unit counter runs
  // on from one call to the other.
  if (!s.in_shadow) {
    s.SetMaterialUniforms(p, *c.material, c.main_texture, unit);
    s.SetLightUniforms(p, c.receive_shadows, unit);
  }
  s.ApplyMaterialState(*c.material, prog, pass, c.mirrored);
  glBindVertexArray(vao);
  // With an index buffer bound, the pointer argument is a byte offset: a range starting at index
  // 36 begins at byte 144.
  glDrawElements(r.mode, r.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(r.offset * sizeof(uint32_t)));
  glBindVertexArray(0);
  stats_.draw_calls++;
}

void GlDevice::DrawImmediate(const ImmediateCommand& c) {
  Impl& s = *impl_;
  if (c.vertices.empty() || !c.material || !c.material->IsAlive()) return;
  s.BindDrawTarget();
  ShaderProgram prog = c.material->GetShader()->Program();
  Program& p = s.GetProgram(prog, RenderPass::Main);
  glUseProgram(p.id);
  s.SetViewUniforms(p, c.view, c.model);
  glUniform4f(p.Loc("uTint"), 1, 1, 1, 1);
  glUniform1f(p.Loc("uAlphaTest"), s.AlphaTestMode(*c.material, prog));
  int unit = 0;
  s.SetMaterialUniforms(p, *c.material, nullptr, unit);
  // Immediate drawing is lit but does not receive shadows; units continue after the material's.
  s.SetLightUniforms(p, false, unit);
  s.ApplyMaterialState(*c.material, prog, RenderPass::Main, c.mirrored);
  glBindVertexArray(s.imm_vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.imm_vbo);
  // Replaces the whole buffer for each command, so the driver can give it new storage instead of
  // waiting for earlier draws to finish.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(c.vertices.size() * sizeof(ImmediateVertex)), c.vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(c.primitive == PrimitiveType::Lines ? GL_LINES : GL_TRIANGLES, 0, static_cast<GLsizei>(c.vertices.size()));
  glBindVertexArray(0);
  stats_.draw_calls++;
}

// Saves the current target and viewport, then points drawing at the shadow map until EndShadowMap.
// The depth texture is made again only when the size changes; the framebuffer is kept and gets the
// new texture attached.
void GlDevice::BeginShadowMap(const ShadowSetup& setup) {
  Impl& s = *impl_;
  MakeCurrent();
  // At least 16 and at most what the driver allows: asking for 32768 where the limit is 16384
  // gives 16384.
  int size = std::clamp(setup.size, 16, s.max_texture);
  if (!s.shadow_fbo || s.shadow_size != size) {
    if (!s.shadow_fbo) glGenFramebuffers(1, &s.shadow_fbo);
    if (s.shadow_tex) glDeleteTextures(1, &s.shadow_tex);
    glGenTextures(1, &s.shadow_tex);
    glBindTexture(GL_TEXTURE_2D, s.shadow_tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of comparing depths instead of the depth itself, which a shadow
    // sampler needs. Linear filtering then softens the edge by blending neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadow_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadow_tex, 0);
    // There is no colour attachment, so colour drawing and reading are turned off for this
    // framebuffer; otherwise it could count as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    s.shadow_size = size;
  }
  s.saved_viewport = s.viewport;
  s.saved_target = s.current;
  s.saved_rt = s.target;
  s.shadow_vp = setup.light_view_projection;
  glBindFramebuffer(GL_FRAMEBUFFER, s.shadow_fbo);
  s.viewport = RectInt(0, 0, size, size);
  glViewport(0, 0, size, size);
  glScissor(0, 0, size, size);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_TRUE);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Pushes stored depth slightly away from the light, so surfaces do not shadow themselves in
  // stripes.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  s.in_shadow = true;
}

void GlDevice::EndShadowMap() {
  Impl& s = *impl_;
  // Counts finished shadow maps, so a caller can tell whether one was drawn since it last looked.
  ++s.shadow_serial;
  s.in_shadow = false;
  glDisable(GL_POLYGON_OFFSET_FILL);
  // The masks and offset are context state, so leaving them would stop colour writes in later
  // draws.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  s.current = s.saved_target;
  s.target = s.saved_rt;
  s.BindDrawTarget();
  SetViewport(s.saved_viewport);
}

uint64_t GlDevice::ShadowMapSerial() const { return impl_->shadow_serial; }

// Runs one full-screen pass from `source` into the current viewport. The source takes texture unit
// 0 and the pass's own textures follow from 1. Depth is neither tested nor written; with
// copy_depth, the source's depth is copied over afterwards.
void GlDevice::DrawPostPass(const PostPassCommand& c) {
  Impl& s = *impl_;
  if (!c.pass || !c.source) return;
  s.BindDrawTarget();
  // Programs are kept by their source, so passes made again (or copied
  // with a camera) with the same source share one.
  std::string key = "post:" + c.pass->FragmentSource();
  Program* p = nullptr;
  try {
    p = &s.GetFullscreenProgram(key, std::string(glsl::kPostPrelude) + c.pass->FragmentSource(), c.pass->Name());
  } catch (const RenderError& e) {
    // A pass that does not compile copies its input instead, once logged.
    Log::Error(std::string("post-processing pass '") + c.pass->Name() + "': " + e.what());
    // Stored under the failing pass's key, so the next lookup finds the copy program without
    // compiling or logging again.
    p = &s.GetFullscreenProgram(key, std::string(glsl::kPostPrelude) + glsl::kCopyFragment);
  }
  glUseProgram(p->id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.TextureId(c.source));
  glUniform1i(p->Loc("_MainTex"), 0);
  float w = static_cast<float>(c.source->Width()), h = static_cast<float>(c.source->Height());
  // The size of one texel, then the size in pixels: a 200 x 100 source gives (0.005, 0.01, 200,
  // 100).
  glUniform4f(p->Loc("_MainTex_TexelSize"), 1.0f / w, 1.0f / h, w, h);
  glUniform1f(p->Loc("_Time"), c.time);
  // Passes with the same source share a program and its uniform values, so each pass sends its own
  // again.
  for (auto& [name, v] : c.pass->Floats()) glUniform1f(p->Loc(name), v);
  for (auto& [name, v] : c.pass->Vectors()) glUniform4f(p->Loc(name), v.x, v.y, v.z, v.w);
  int unit = 1;
  for (auto& [name, t] : c.pass->Textures()) {
    GLint l = p->Loc(name);
    if (l < 0) continue;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    // An empty slot reads the white texture, and its texel size is not set.
    glBindTexture(GL_TEXTURE_2D, s.TextureId(t.get()));
    glUniform1i(l, unit);
    if (t) {
      GLint ts = p->Loc(name + "_TexelSize");
      if (ts >= 0) glUniform4f(ts, 1.0f / t->Width(), 1.0f / t->Height(), static_cast<float>(t->Width()), static_cast<float>(t->Height()));
    }
    ++unit;
  }
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glBindVertexArray(s.empty_vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Turned back on for later drawing, as the other draw paths expect.
  glEnable(GL_DEPTH_TEST);
  stats_.draw_calls++;
  if (c.copy_depth) s.CopyDepth(*c.source);
}

// Copies the current viewport's colour and depth into the bottom-left corner of `dst`, so a pass
// can sample what has been drawn so far. It copies without scaling: the smaller of the two sizes
// counts in each direction, and the rest of `dst` is left alone.
void GlDevice::CopyViewportTo(RenderTexture& dst) {
  Impl& s = *impl_;
  if (!dst.IsAlive()) return;
  GpuTarget& d = s.Target(dst);
  GLuint read = 0;
  if (s.current) {
    // The blit reads the plain framebuffer, so both colour and depth are resolved into it first.
    s.Resolve(*s.current, true);
    read = s.current->fbo;
  }
  const RectInt v = s.viewport;
  int w = std::min(v.width, d.width), h = std::min(v.height, d.height);
  while (glGetError() != GL_NO_ERROR) {
  }
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
  // A window's picture is still in the back buffer until it is swapped.
  if (!s.current) glReadBuffer(GL_BACK);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.DrawFbo());
  // The copy went into the multisampled buffer, so `dst` must be resolved before it is sampled.
  if (d.ms_fbo) d.dirty = true;
  glBlitFramebuffer(v.x, v.y, v.x + w, v.y + h, 0, 0, w, h, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  if (glGetError() != GL_NO_ERROR)  // a window's depth format differs: colour alone
    glBlitFramebuffer(v.x, v.y, v.x + w, v.y + h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glEnable(GL_SCISSOR_TEST);
  s.BindDrawTarget();
}

// ---------------------------------------------------------------- read-back

Image GlDevice::ReadPixels(RenderTexture* source, const RectInt& req, bool with_alpha, bool bottom_up) {
  Image out;
  ReadPixelsInto(source, req, with_alpha, bottom_up, out);
  return out;
}

// Reads a rectangle of a render texture, or of the screen when `source` is null or destroyed. The
// image gets the requested size even where the rectangle leaves the target. Coordinates count from
// the bottom-left; rows come out top first unless bottom_up is set.
void GlDevice::ReadPixelsInto(RenderTexture* source, const RectInt& req, bool with_alpha, bool bottom_up, Image& out) {
  Impl& s = *impl_;
  MakeCurrent();
  GLuint fbo = 0;
  int tw = 0, th = 0;
  GpuTarget* g = nullptr;
  if (source && source->IsAlive()) {
    g = &s.Target(*source);
    tw = g->width;
    th = g->height;
  } else if (s.headless) {
    s.EnsureScreen();
    g = &s.screen;
    tw = g->width;
    th = g->height;
  } else {
    tw = Screen::Width();
    th = Screen::Height();
  }
  if (g) {
    // Multisampled buffers cannot be read directly, so the resolved copy is used.
    s.Resolve(*g);
    fbo = g->fbo;
  }
  // Clip the rectangle to the target; what lies outside reads as clear.
  int x0 = std::max(0, req.x), y0 = std::max(0, req.y);
  int x1 = std::min(tw, req.x + req.width), y1 = std::min(th, req.y + req.height);
  out.Resize(std::max(0, req.width), std::max(0, req.height));
  // A rectangle wholly inside the target is overwritten completely, so the fill is skipped.
  const bool inside = x0 == req.x && y0 == req.y && x1 == req.x + req.width && y1 == req.y + req.height;
  if (!inside) out.Fill(Rgba8{0, 0, 0, with_alpha ? uint8_t(0) : uint8_t(255)});
  if (x1 <= x0 || y1 <= y0) return;
  int w = x1 - x0, h = y1 - y0;
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  if (!g) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL rows run from the bottom: straight into the image, turned after.
  glPixelStorei(GL_PACK_ROW_LENGTH, out.Width());
  // Places the clipped part inside the larger image: a request starting at x = -10 reads from 0
  // and leaves 10 pixels free on the left.
  glPixelStorei(GL_PACK_SKIP_PIXELS, x0 - req.x);
  glPixelStorei(GL_PACK_SKIP_ROWS, y0 - req.y);
  glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.Data());
  // Pack settings are context state and would shift later reads if left in place.
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glEnable(GL_SCISSOR_TEST);
  s.BindDrawTarget();
  if (!bottom_up) out.FlipVertical();
  if (!with_alpha)
    for (int j = y0 - req.y; j < y1 - req.y; ++j) {
      // After the flip, bottom-up row j is at height - 1 - j: row 10 of 100 is now row 89. Alpha
      // is forced to opaque only in the part that was read, since the fill has already done the
      // rest.
      uint8_t* row = out.Row(bottom_up ? j : out.Height() - 1 - j) + static_cast<size_t>(x0 - req.x) * 4;
      for (int i = 0; i < w; ++i) row[static_cast<size_t>(i) * 4 + 3] = 255;
    }
}

// Blocks until the GPU has completed the commands given so far, for example before timing them.
void GlDevice::Finish() {
  MakeCurrent();
  glFinish();
}

void GlDevice::EndFrame() {
  Impl& s = *impl_;
  MakeCurrent();
  // Advanced before Collect, which measures the age of deformed entries against it.
  ++s.frame;
  s.Collect();
  // Leave the window's framebuffer bound with plain state for the UI.
  glBindFramebuffer(GL_FRAMEBUFFER, s.headless ? s.screen.DrawFbo() : 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, s.headless ? s.screen.width : Screen::Width(), s.headless ? s.screen.height : Screen::Height());
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glUseProgram(0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_SCISSOR_TEST);
  // A window device leaves the scissor test off for the UI drawn next. Headless devices keep it
  // on, as InitCommon set it.
  if (!s.headless) glDisable(GL_SCISSOR_TEST);
}

}  // namespace tv
