#pragma once

#include <epoxy/gl.h>

#include "qelt2/gpu/objects.h"

namespace qelt2::gpu::gl {

class ProgramCache;

// Copies the stored bytes of a texture onto a view by drawing one quad that fetches texels,
// rows turned over for a view that presents. The software rasteriser takes a blit that turns
// rows over between two formats through shaders it builds at the first copy, which held up a
// window's first frame for longer than the whole frame's drawing; this program is small.
// OpenGL only: GL ES encodes every write into an sRGB attachment.
class CopyProgram {
 public:
  CopyProgram() = default;
  CopyProgram(const CopyProgram&) = delete;
  CopyProgram& operator=(const CopyProgram&) = delete;
  ~CopyProgram();

  // Only the pixels of `area` (rows counted from the top); leaves blending and sRGB writes off.
  // The program is linked at the first copy, from `cache` when it keeps it.
  void copy(const Texture& source, const TextureView& destination, const ScissorRect& area,
            const ProgramCache* cache);

 private:
  void link(const ProgramCache* cache);

  GLuint program_ = 0;
  GLuint vertex_array_ = 0;
  GLint flipped_rows_ = -1;
  GLint decoded_ = -1;
};

}  // namespace qelt2::gpu::gl
