#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace chatmock::pictures {

// Plays a GIF onto a white canvas of the logical screen's size, one image
// per Advance(), and starts over after the last image without clearing the
// canvas; a loop count in the file plays no part. Images are decoded from
// a private copy of the file only when they are drawn, so memory stays at
// the canvas plus one image whatever the number of images.
class GifAnimation {
 public:
  // No value when the bytes are not a GIF or its first image is broken or
  // its data ends before the image is complete.
  // Also none when its canvas would need more than `maxCanvasBytes`, or
  // when the memory for it cannot be had.
  static std::optional<GifAnimation> Parse(std::span<const std::uint8_t> bytes,
                                           std::size_t maxCanvasBytes = SIZE_MAX) noexcept;
  std::size_t CanvasBytes() const;

  // A moved-from animation may only be assigned to or destroyed.
  GifAnimation(GifAnimation&&) noexcept;
  GifAnimation& operator=(GifAnimation&&) noexcept;
  ~GifAnimation();

  // Something besides the trailer follows the first image (another image,
  // even a damaged one, or any extension): the file plays as an animation.
  bool IsAnimated() const;
  int Width() const;        // logical screen
  int Height() const;
  const std::vector<std::uint32_t>& Canvas() const;  // Width()*Height(), 0xFFRRGGBB

  // Draws the next image and returns how long it stays, in milliseconds.
  // An image whose memory cannot be had is left out, as a damaged one is,
  // and the animation goes on.
  int Advance() noexcept;
  int NextImage() const;  // index of the image the next Advance draws (0 = first)

 private:
  struct State;
  explicit GifAnimation(std::unique_ptr<State> state);
  static std::optional<GifAnimation> Load(std::span<const std::uint8_t> bytes, std::size_t maxCanvasBytes);
  std::unique_ptr<State> state_;
};

}  // namespace chatmock::pictures
