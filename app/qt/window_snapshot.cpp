#include "app/qt/window_snapshot.h"

#include <cstdint>
#include <span>

#include "app/control_ref.h"
#include "app/qt/main_window.h"
#include "pictures/decode/png_writer.h"

namespace chatmock {
namespace {

// Takes the focus off the window's control for as long as it lives: an
// unfocused control draws no caret, no focus frame, and (hiding its
// selection) no selection; a caption editor ends its edit on the way out.
class FocusSetAside {
 public:
  explicit FocusSetAside(MainWindow& window)
      : window_(window), focused_(window.ControlOfWidget(window.focusWidget())) {
    if (QWidget* widget = window.focusWidget()) widget->clearFocus();
  }
  ~FocusSetAside() {
    // An inactive window gets its focus back when it is activated.
    if (window_.isActiveWindow()) RestoreFocus(window_, focused_);
  }
  FocusSetAside(const FocusSetAside&) = delete;
  FocusSetAside& operator=(const FocusSetAside&) = delete;

 private:
  MainWindow& window_;
  ControlPeer* focused_;
};

}  // namespace

QImage SnapshotOfChatFrame(MainWindow& window) {
  const LiveControl* frame = window.FindControl(controls::图片框1.control);
  if (frame == nullptr || !frame->IsLive()) return {};
  const QRect area(frame->widget->mapTo(&window, QPoint(0, 0)), frame->widget->size());
  const FocusSetAside focusAside(window);
  // One image pixel per window pixel, whatever the screen's scale.
  QImage image(area.size(), QImage::Format_RGB32);
  image.setDevicePixelRatio(1);
  image.fill(Qt::white);
  window.render(&image, QPoint(0, 0), QRegion(area),
                QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return image;
}

// The program's own PNG writer, the one the Windows program uses too: both
// save the same file for the same pixels.
QByteArray PngFileBytes(const QImage& image) {
  if (image.isNull()) return {};
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  const std::span<const std::uint32_t> words(reinterpret_cast<const std::uint32_t*>(pixels.constBits()),
                                             static_cast<std::size_t>(pixels.width()) * pixels.height());
  const auto file = pictures::EncodePng(words, pixels.width(), pixels.height(), pictures::PngAlpha::Drop);
  if (!file) return {};
  return QByteArray(reinterpret_cast<const char*>(file->data()), static_cast<qsizetype>(file->size()));
}

}  // namespace chatmock
