#pragma once
// 图片框: shows a picture given as the bytes of an image file, placed by its
// display mode, and plays GIF animations.

#include <QByteArray>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <span>

#include "app/definition.h"
#include "app/qt/property_accessors.h"
#include "pictures/decode/decoded_picture.h"
#include "pictures/decode/gif_animation.h"
#include "pictures/decode/picture_budget.h"
#include "pictures/placement.h"

namespace chatmock {

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  PictureBox(const ControlDef& def, QWidget* parent);
  static std::span<const PropertyAccessor> Accessors();

  // Keeps a copy of the bytes and decodes them once; no bytes clear the box.
  void SetPicture(std::span<const std::uint8_t> bytes);
  bool HasPicture() const { return !image_.isNull(); }
  bool IsAnimating() const { return frameTimer_.isActive(); }
  // Where the picture is drawn in the box; empty without a picture.
  QRect PictureRect() const;
  const QImage& CurrentImage() const { return image_; }

  RawValue ReadBorder() const;
  void WriteBorder(const RawInput& value);
  RawValue ReadBackColor() const;
  void WriteBackColor(const RawInput& value);
  RawValue ReadPicture() const;
  void WritePicture(const RawInput& value);
  RawValue ReadDisplayMode() const;
  void WriteDisplayMode(const RawInput& value);
  RawValue ReadPlayAnimation() const;
  void WritePlayAnimation(const RawInput& value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void StopAnimation();
  void ShowNextFrame();
  void StartAnimationIfPending();
  void DecodeWithinBudget(std::span<const std::uint8_t> bytes);
  // The picture at the size it is drawn; shrinking averages its pixels.
  const QImage& ImageToDraw(QSize drawn, bool smooth);

  int border_ = 0;
  std::uint32_t backColor_;
  DisplayMode displayMode_;
  bool playAnimation_ = true;
  QByteArray bytes_;
  // What decoded_ or animation_ holds of the budget all picture boxes share;
  // declared first so that it is given back after they are gone.
  std::optional<pictures::PictureBudget::Lease> lease_;
  std::optional<pictures::DecodedPicture> decoded_;  // owns the pixels image_ shows
  std::optional<pictures::GifAnimation> animation_;  // owns the canvas image_ shows
  bool animationPending_ = false;
  QImage image_;  // a view of decoded_ or of the animation's canvas
  // image_ shrunk by averaging, for the size and the frame it was made for.
  QImage shrunk_;
  QSize shrunkFor_;
  std::uint64_t shrunkFrame_ = 0;
  std::uint64_t frame_ = 0;  // changes whenever image_'s pixels may have changed
  QTimer frameTimer_;
};

}  // namespace chatmock
