#pragma once

// A logo as an image-store source, for the views that show one by its variant.

#include <string_view>

#include "qelt2/gpu/image_store.h"

namespace orvel_nuv::logos {

// The pixmap of the variant (see `logo_for_variant`) under the key `key_prefix` + variant.
qelt2::gpu::ImageSource logo_image_source(std::string_view key_prefix, std::string_view variant);

}  // namespace orvel_nuv::logos
