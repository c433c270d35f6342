#pragma once

#include "qelt2/gpu/types.h"

// The renderer's eight GLSL programs, with the uniform blocks and vertex inputs the renderer's
// buffers hold. Each function gives the module under its label ("Rect Shader" and so on).
namespace qelt2::gpu::shaders {

ShaderModuleDescriptor rect_program();
ShaderModuleDescriptor text_program(std::string label = "Text Shader");
ShaderModuleDescriptor shadow_program();
ShaderModuleDescriptor inner_shadow_program();
ShaderModuleDescriptor line_program();
ShaderModuleDescriptor blur_program();
ShaderModuleDescriptor post_process_program();
ShaderModuleDescriptor blit_program();

}  // namespace qelt2::gpu::shaders
