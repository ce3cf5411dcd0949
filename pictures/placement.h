#pragma once
// Where a picture box draws its picture, by display mode.

namespace chatmock {

enum class DisplayMode { TopLeft = 0, Stretched = 1, CentredShrunk = 2 };
inline constexpr int kLastDisplayMode = 2;

struct PictureSize {
  int width = 0;
  int height = 0;
};

// A rectangle in the box's own pixels.
struct PicturePlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PicturePlace&, const PicturePlace&) = default;
};

PicturePlace PlacePicture(PictureSize picture, PictureSize box, DisplayMode mode);

}  // namespace chatmock
