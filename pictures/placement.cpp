/*
 * Turns a picture size, a box size and a display mode into the rectangle to draw in. Stretched
 * fills the box, centred-shrunk goes through the helper, and top-left or any other mode value
 * keeps the natural size at the origin.
 */
#include "pictures/placement.h"

#include <algorithm>

namespace chatmock {
namespace {

// Centred where the picture fits, shrunk to fit keeping its proportions
// where it does not. All halvings truncate toward zero.
PicturePlace PlaceCentredShrunk(PictureSize picture, PictureSize box) {
  const int w = picture.width, h = picture.height;
  int x = 0, y = 0, fitWidth = box.width, fitHeight = box.height;
  if (w <= box.width) {
    x = (box.width - w) / 2;
    fitWidth = w;
  }
  if (h <= box.height) {
    y = (box.height - h) / 2;
    fitHeight = h;
  }
  // Example: 200×100 in a 100×100 box gives a fit of 100×100 and ratio min(0.5, 1) = 0.5, so it is
  // drawn 100×50 at (0, 25).
  if (w > fitWidth || h > fitHeight) {
    const double ratio = std::min(static_cast<double>(fitWidth) / w, static_cast<double>(fitHeight) / h);
    const int drawnWidth = static_cast<int>(w * ratio);
    const int drawnHeight = static_cast<int>(h * ratio);
    return PicturePlace{x + (fitWidth - drawnWidth) / 2, y + (fitHeight - drawnHeight) / 2, drawnWidth,
                        drawnHeight};
  }
  return PicturePlace{x, y, w, h};
}

}  // namespace

PicturePlace PlacePicture(PictureSize picture, PictureSize box, DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Stretched: return PicturePlace{0, 0, box.width, box.height};
    case DisplayMode::CentredShrunk: return PlaceCentredShrunk(picture, box);
    case DisplayMode::TopLeft: break;
  }
  return PicturePlace{0, 0, picture.width, picture.height};
}

}  // namespace chatmock
