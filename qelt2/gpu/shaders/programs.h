#pragma once

#include <cstdint>
#include <span>

#include "qelt2/gpu/types.h"

// The renderer's eleven GLSL programs, with the uniform blocks and vertex inputs the renderer's
// buffers hold. Each function gives the module under its label ("Rect Shader" and so on).
namespace qelt2::gpu::shaders {

// The geometry programs mask their clip's rounded corners; a square build leaves that out, for
// batches whose clip has no rounded corner, where it draws the same pixels. A software
// rasteriser builds it faster and runs it for less. Its label starts with "Square ".
enum class CornerClip { Rounded, Square };

ShaderModuleDescriptor rect_program(CornerClip clip = CornerClip::Rounded);
// Glyphs of an atlas page `page_size` pixels square, from a texture that holds a power of two
// of its top rows.
ShaderModuleDescriptor text_program(std::uint32_t page_size, CornerClip clip = CornerClip::Rounded);
// Decoded images and map tiles, through the same modes as glyphs.
ShaderModuleDescriptor image_program(CornerClip clip = CornerClip::Rounded);
ShaderModuleDescriptor shadow_program(CornerClip clip = CornerClip::Rounded);
ShaderModuleDescriptor inner_shadow_program(CornerClip clip = CornerClip::Rounded);
ShaderModuleDescriptor line_program(CornerClip clip = CornerClip::Rounded);
ShaderModuleDescriptor blur_program();
// Reduce an image to a half or a quarter of its size, and draw a reduced one at full size,
// through the blur block.
ShaderModuleDescriptor reduce_program();
ShaderModuleDescriptor enlarge_program();
// The post-process program applying effect types in order, each to the one before's result (a
// type it does not know leaves its input as it is).
ShaderModuleDescriptor post_process_program(std::span<const int> effect_types);
ShaderModuleDescriptor blit_program();

}  // namespace qelt2::gpu::shaders
