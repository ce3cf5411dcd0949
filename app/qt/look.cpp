#include "app/qt/look.h"

#include <QFontDatabase>
#include <QStringList>

#include "app/definition.h"

namespace chatmock {
namespace {

// Pixel heights up to and including 12 get the bitmap-like rendering.
constexpr int kCrispPixelLimit = 12;
const char* const kSongStandIns[] = {"AR PL UMing CN", "AR PL UMing TW", "AR PL SungtiL GB",
                                     "Noto Serif CJK SC", "Noto Sans CJK SC",
                                     "WenQuanYi Zen Hei", "Droid Sans Fallback"};

QStringList InstalledStandIns() {
  const QStringList families = QFontDatabase::families();
  QStringList found;
  for (const char* name : kSongStandIns) {
    // Matching ignores case, but the spelling from the list is what gets stored.
    if (families.contains(QString::fromUtf8(name), Qt::CaseInsensitive)) found << name;
  }
  // Any other CJK face is better than boxes.
  for (const QString& family : QFontDatabase::families(QFontDatabase::SimplifiedChinese)) {
    // Families already found are skipped, so the list holds each name once.
    if (!found.contains(family)) found << family;
  }
  return found;
}

}  // namespace

QColor ButtonFaceColor() { return QColor(0xF0, 0xF0, 0xF0); }
QColor WindowColor() { return QColor(0xFF, 0xFF, 0xFF); }

QColor ColorFromBgr(std::uint32_t bgr, const QColor& fallback) {
  if (bgr == kDefaultColor) return fallback;
  // For example, 0x000000FF gives red 0xFF, green 0 and blue 0.
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void InstallFontSubstitutions() {
  const QStringList standIns = InstalledStandIns();
  QFont::insertSubstitutions(QString::fromUtf8(kSongFace), standIns);
  QFont::insertSubstitutions(QStringLiteral("SimSun"), standIns);
}

void MakeCrispAtSmallSizes(QFont& font, int pixelHeight) {
  if (pixelHeight <= kCrispPixelLimit) {
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
  }
}

QFont SongFont(int pixelHeight, int weight) {
  QFont font(QString::fromUtf8(kSongFace));
  font.setPixelSize(pixelHeight);
  // Only two weights are used: 700 and above is bold, and anything lower is normal.
  font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
  MakeCrispAtSmallSizes(font, pixelHeight);
  return font;
}

QFont DefaultGuiFont() { return SongFont(12, 400); }

}  // namespace chatmock
