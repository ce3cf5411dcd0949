/*
 * Stops the caret blinking after a pause without input by setting the application-wide flash time
 * to 0, keeping the time read at construction to put back on the next input or on destruction. The
 * single-shot timer starts in the constructor, and each input restarts it.
 */
#include "app/qt/caret_rest.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace chatmock {
CaretRest::CaretRest(int pauseMs) : flashTime_(QGuiApplication::styleHints()->cursorFlashTime()) {
  pause_.setSingleShot(true);
  pause_.setInterval(pauseMs);
  connect(&pause_, &QTimer::timeout, this, &CaretRest::Rest);
  pause_.start();
}

CaretRest::~CaretRest() {
  if (resting_) QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
}

void CaretRest::NoteInput() {
  if (resting_) {
    resting_ = false;
    QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
  }
  pause_.start();
}

void CaretRest::Rest() {
  resting_ = true;
  // A flash time of 0 leaves the caret drawn and stops its timer.
  QGuiApplication::styleHints()->setCursorFlashTime(0);
}

}  // namespace chatmock
