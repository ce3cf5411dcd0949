/*
 * Widget that keeps a picture's file bytes, decodes them once against a budget shared by all
 * boxes, and paints the result over its back color where the display mode places it. SetPicture
 * tears down the old state and decodes either a GIF animation or a still picture. An animation
 * starts on the next repaint and is advanced by a single-shot timer. image_ is only a view into
 * pixels that decoded_ or animation_ owns. Painting shrinks by averaging into a cache keyed by
 * size and frame_.
 */
#include "pictures/qt/picture_box.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cstring>

#include "app/kind_properties.h"
#include "app/qt/look.h"
#include "pictures/decode/box_shrink.h"
#include "pictures/decode/decode.h"
#include "pictures/decode/picture_size.h"

namespace chatmock {
namespace {

constexpr int kLastBorder = 5;

// Maps each picture box property to its read and write member; Accessors hands out this table.
constexpr std::array kPictureBoxRows = {
    PropertyAccessor{props::picture_box::kBorder, &ReadVia<PictureBox, &PictureBox::ReadBorder>,
                &WriteVia<PictureBox, &PictureBox::WriteBorder>},
    PropertyAccessor{props::picture_box::kBackColor, &ReadVia<PictureBox, &PictureBox::ReadBackColor>,
                &WriteVia<PictureBox, &PictureBox::WriteBackColor>},
    PropertyAccessor{props::picture_box::kPicture, &ReadVia<PictureBox, &PictureBox::ReadPicture>,
                &WriteVia<PictureBox, &PictureBox::WritePicture>},
    PropertyAccessor{props::picture_box::kDisplayMode,
                &ReadVia<PictureBox, &PictureBox::ReadDisplayMode>,
                &WriteVia<PictureBox, &PictureBox::WriteDisplayMode>},
    PropertyAccessor{props::picture_box::kPlayAnimation,
                &ReadVia<PictureBox, &PictureBox::ReadPlayAnimation>,
                &WriteVia<PictureBox, &PictureBox::WritePlayAnimation>},
};

// Averaging pixels only pays off on a display with more than 16 bits per pixel.
bool SmoothScaling() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, smooth scaling is assumed.
  return screen == nullptr || screen->depth() > 16;
}

// Wraps the vector without copying, so the vector must outlive the QImage; each row is width × 4
// bytes.
QImage ViewOfPixels(const std::vector<std::uint32_t>& pixels, int width, int height, bool masked) {
  return QImage(reinterpret_cast<const uchar*>(pixels.data()), width, height,
                static_cast<qsizetype>(width) * 4, masked ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Pixels with a mask are averaged premultiplied, so that what the mask
// hides does not bleed into the pixels it shows. Null when the memory for
// it cannot be had (QImage gives a null image then, it does not throw).
QImage ShrinkByAveraging(const QImage& image, QSize size) {
  const QImage source = image.hasAlphaChannel()
                            ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                            : image.convertToFormat(QImage::Format_RGB32);
  if (source.isNull()) return {};
  const std::span<const std::uint32_t> pixels(reinterpret_cast<const std::uint32_t*>(source.constBits()),
                                              static_cast<std::size_t>(source.width()) * source.height());
  const std::vector<std::uint32_t> shrunk =
      pictures::ShrinkByAveraging(pixels, source.width(), source.height(), size.width(), size.height());
  if (shrunk.empty()) return {};
  QImage result(size, source.format());
  if (result.isNull()) return {};
  // The averaged result holds exactly width × height 32-bit pixels in the source's format, so it
  // is copied straight into the new image's bits.
  std::memcpy(result.bits(), shrunk.data(), shrunk.size() * sizeof(std::uint32_t));
  return result;
}

std::span<const std::uint8_t> AsBytes(std::string_view bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace

PictureBox::PictureBox(const ControlDef& def, QWidget* parent)
    : QWidget(parent),
      backColor_(def.backColor),
      displayMode_(static_cast<DisplayMode>(std::clamp(def.displayMode, 0, kLastDisplayMode))) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  frameTimer_.setSingleShot(true);
  frameTimer_.setTimerType(Qt::PreciseTimer);
  connect(&frameTimer_, &QTimer::timeout, this, &PictureBox::ShowNextFrame);
  SetPicture(StoredPictureBytes(def.picture));
}

std::span<const PropertyAccessor> PictureBox::Accessors() { return kPictureBoxRows; }

void PictureBox::SetPicture(std::span<const std::uint8_t> bytes) {
  // Old state goes before the new decode: the animation, then the views, then decoded_, and lease_
  // last. The budget is therefore back before the new picture reserves from it.
  StopAnimation();
  image_ = QImage();
  shrunk_ = QImage();
  // Bumping frame_ invalidates any shrunk_ cached for the old pixels.
  ++frame_;
  decoded_.reset();
  lease_.reset();
  // bytes_ keeps the file bytes even when they decode to no picture, so ReadPicture returns what
  // was written.
  bytes_ = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  if (!bytes.empty()) DecodeWithinBudget(bytes);
  update();  // no synchronous drawing: the next repaint shows the new state
}

// A picture whose pixels do not fit in what the budget has left is no
// picture; the decoders refuse it before allocating them.
void PictureBox::DecodeWithinBudget(std::span<const std::uint8_t> bytes) {
  pictures::PictureBudget& budget = pictures::SharedPictureBudget();
  if (playAnimation_ && pictures::DetectPictureKind(bytes) == pictures::PictureKind::Gif) {
    animation_ = pictures::GifAnimation::Parse(bytes, budget.Available());
    // A GIF with a single frame, or one whose canvas cannot be reserved, falls through to the
    // still-picture decode below.
    if (animation_ && !animation_->IsAnimated()) animation_.reset();
    if (animation_ && !(lease_ = budget.Reserve(animation_->CanvasBytes()))) animation_.reset();
  }
  if (animation_) {
    // The animation starts at the first repaint after the picture was set.
    animationPending_ = true;
    image_ = ViewOfPixels(animation_->Canvas(), animation_->Width(), animation_->Height(), false);
    return;
  }
  decoded_ = pictures::DecodePicture(bytes, budget.Available());
  // Example: a 100×50 still picture reserves 5000 × kBytesPerPixel bytes; if Reserve fails the
  // pixels are dropped and the box shows only its back color.
  if (decoded_ && !(lease_ = budget.Reserve(decoded_->pixels.size() * pictures::kBytesPerPixel))) {
    decoded_.reset();
  }
  if (decoded_) {
    image_ = ViewOfPixels(decoded_->pixels, decoded_->width, decoded_->height, decoded_->hasMask);
  }
}

void PictureBox::StopAnimation() {
  frameTimer_.stop();
  animationPending_ = false;
  animation_.reset();
}

void PictureBox::StartAnimationIfPending() {
  if (!animationPending_ || !animation_) return;
  animationPending_ = false;
  // Advance's result becomes the single-shot interval, after which ShowNextFrame advances again
  // and schedules the next frame.
  frameTimer_.start(animation_->Advance());
  ++frame_;
}

void PictureBox::ShowNextFrame() {
  // A timeout that arrives after the animation was dropped does nothing.
  if (!animation_) return;
  frameTimer_.start(animation_->Advance());
  ++frame_;
  update();
}

QRect PictureBox::PictureRect() const {
  if (image_.isNull()) return {};
  const PicturePlace place =
      PlacePicture({image_.width(), image_.height()}, {width(), height()}, displayMode_);
  return QRect(place.left, place.top, place.width, place.height);
}

void PictureBox::paintEvent(QPaintEvent*) {
  // Runs first, so a pending animation starts only once the box is actually painted.
  StartAnimationIfPending();
  QPainter painter(this);
  painter.fillRect(rect(), ColorFromBgr(backColor_, ButtonFaceColor()));
  if (image_.isNull()) return;
  const QRect target = PictureRect();
  const bool smooth = SmoothScaling();
  // The hint is set only when the picture is scaled; at natural size it is drawn pixel for pixel.
  if (target.size() != image_.size()) painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  painter.drawImage(target, ImageToDraw(target.size(), smooth));
}

// Shrinking averages every pixel that falls into a drawn pixel; sampling a
// few (as a smooth transform does) turns fine patterns into bands. Along a
// side that grows the smooth transform does the rest.
const QImage& PictureBox::ImageToDraw(QSize drawn, bool smooth) {
  // Example: a 400×100 image drawn at 200×300 is averaged to 200×100, and the painter then
  // stretches that to 300 tall.
  const QSize shrunkSize = drawn.boundedTo(image_.size());
  // No shrinking without smooth scaling, when no side shrinks, or when a side is zero.
  if (!smooth || shrunkSize == image_.size() || shrunkSize.isEmpty()) return image_;
  if (shrunk_.isNull() || shrunkFor_ != shrunkSize || shrunkFrame_ != frame_) {
    shrunk_ = ShrinkByAveraging(image_, shrunkSize);
    shrunkFor_ = shrunkSize;
    shrunkFrame_ = frame_;
  }
  // If averaging failed for lack of memory, the full image is drawn instead.
  return shrunk_.isNull() ? image_ : shrunk_;
}

RawValue PictureBox::ReadBorder() const { return NumberValue(border_); }
// Capped at kLastBorder.
void PictureBox::WriteBorder(const RawInput& value) { border_ = std::min(value.number, kLastBorder); }

RawValue PictureBox::ReadBackColor() const { return NumberValue(static_cast<std::int32_t>(backColor_)); }
void PictureBox::WriteBackColor(const RawInput& value) {
  backColor_ = static_cast<std::uint32_t>(value.number);
  update();
}

RawValue PictureBox::ReadPicture() const { return RawValue{0, bytes_.toStdString()}; }
void PictureBox::WritePicture(const RawInput& value) { SetPicture(AsBytes(value.bytes)); }

RawValue PictureBox::ReadDisplayMode() const { return NumberValue(static_cast<int>(displayMode_)); }
void PictureBox::WriteDisplayMode(const RawInput& value) {
  // Capped at kLastDisplayMode; update redraws with the new placement.
  displayMode_ = static_cast<DisplayMode>(std::min(value.number, kLastDisplayMode));
  update();
}

RawValue PictureBox::ReadPlayAnimation() const { return NumberValue(playAnimation_ ? 1 : 0); }
// Only read at the next SetPicture; a picture already showing keeps animating or not.
void PictureBox::WritePlayAnimation(const RawInput& value) { playAnimation_ = value.number != 0; }

}  // namespace chatmock
