/*
 * Maps each picture kind to a fixed name string with static storage, so callers may keep the
 * returned pointer.
 */
#include "pictures/decode/decoded_picture.h"

namespace chatmock::pictures {

const char* PictureKindName(PictureKind kind) {
  switch (kind) {
    case PictureKind::Jpeg: return "Jpeg";
    case PictureKind::Bmp: return "Bmp";
    case PictureKind::Icon: return "Icon";
    case PictureKind::Cursor: return "Cursor";
    case PictureKind::Gif: return "Gif";
    case PictureKind::Pcx8: return "Pcx8";
    case PictureKind::Pcx1: return "Pcx1";
    case PictureKind::Png: return "Png";
  }
  // Reached only by a value outside the listed enumerators, such as one made by a cast.
  return "Unknown";
}

}  // namespace chatmock::pictures
