#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace chatmock::tools {

// Writes a binary PPM (P6). Pixels are 0xAARRGGBB; anything not fully
// opaque is blended onto white, the way a picture box shows an icon.
// False when the file cannot be created or not every byte reached it.
bool WritePpmOnWhite(const std::string& path, int width, int height,
                     std::span<const std::uint32_t> pixels);

}  // namespace chatmock::tools
