#pragma once

#include <cstdint>

#include "qelt2/gpu/types.h"

// The renderer's eleven GLSL programs, with the uniform blocks and vertex inputs the renderer's
// buffers hold. Each function gives the module under its label ("Rect Shader" and so on).
namespace qelt2::gpu::shaders {

ShaderModuleDescriptor rect_program();
// Glyphs of an atlas page `page_size` pixels square, from a texture that holds a power of two
// of its top rows.
ShaderModuleDescriptor text_program(std::uint32_t page_size);
// Decoded images and map tiles, through the same modes as glyphs.
ShaderModuleDescriptor image_program();
ShaderModuleDescriptor shadow_program();
ShaderModuleDescriptor inner_shadow_program();
ShaderModuleDescriptor line_program();
ShaderModuleDescriptor blur_program();
// Reduce an image to a half or a quarter of its size, and draw a reduced one at full size,
// through the blur block.
ShaderModuleDescriptor reduce_program();
ShaderModuleDescriptor enlarge_program();
ShaderModuleDescriptor post_process_program();
ShaderModuleDescriptor blit_program();

}  // namespace qelt2::gpu::shaders
