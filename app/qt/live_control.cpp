/*
 * Implements the core's live-control template over a Qt widget held by a QPointer. Geometry,
 * visibility, enabling and focus map directly onto QWidget calls. The caption comes from
 * CaptionedWidget or QAbstractButton, and kind properties go through the accessor table that the
 * installed control kinds give for the definition's kind. Every method except IsLive dereferences
 * the widget, so IsLive must be true before calling the others.
 */
#include "app/qt/live_control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

#include "app/property_accessor.h"
#include "app/qt/captioned_widget.h"
#include "app/qt/control_kinds.h"

namespace chatmock {
namespace {

// Translates the core's focus cause into the Qt reason given to setFocus. The final return covers
// any value outside the listed cases.
Qt::FocusReason FocusReasonOf(FocusCause cause) {
  switch (cause) {
    case FocusCause::Program: return Qt::OtherFocusReason;
    case FocusCause::Tab: return Qt::TabFocusReason;
    case FocusCause::Backtab: return Qt::BacktabFocusReason;
    case FocusCause::Activation: return Qt::ActiveWindowFocusReason;
    case FocusCause::Mnemonic: return Qt::ShortcutFocusReason;
  }
  return Qt::OtherFocusReason;
}

}  // namespace

template <class Native>
bool LiveControlOf<Native>::IsLive() const {
  // The QPointer clears itself when the widget is destroyed.
  return !this->widget.isNull();
}

template <class Native>
ControlPlace LiveControlOf<Native>::Place() const {
  // Qt's geometry is relative to the parent widget, so the place is in the parent's coordinates.
  const QRect place = this->widget->geometry();
  return ControlPlace{place.x(), place.y(), place.width(), place.height()};
}

template <class Native>
void LiveControlOf<Native>::SetPlace(const ControlPlace& place) {
  this->widget->setGeometry(place.left, place.top, place.width, place.height);
}

template <class Native>
void LiveControlOf<Native>::SetShown(bool shown) {
  this->widget->setVisible(shown);
}

template <class Native>
void LiveControlOf<Native>::SetEnabled(bool enabled) {
  this->widget->setEnabled(enabled);
}

template <class Native>
bool LiveControlOf<Native>::HasFocus() const {
  // Compares with the application-wide focus widget, so this is false whenever no widget of this
  // application has focus.
  return QApplication::focusWidget() == this->widget;
}

template <class Native>
void LiveControlOf<Native>::TakeFocus(FocusCause cause) {
  this->widget->setFocus(FocusReasonOf(cause));
}

template <class Native>
bool LiveControlOf<Native>::IsShown() const {
  // Counts the hidden state of the widget and of its ancestors up to the window, but not of the
  // window itself.
  return this->widget->isVisibleTo(this->widget->window());
}

// Qt's enabled state already counts the parents'.
template <class Native>
bool LiveControlOf<Native>::IsEnabled() const {
  return this->widget->isEnabled();
}

// The labels draw their captions themselves; the buttons are Qt's.
template <class Native>
std::string LiveControlOf<Native>::Caption() const {
  QString caption;
  // CaptionedWidget is checked first. A widget that is neither kind gives an empty string.
  if (const auto* captioned = dynamic_cast<const CaptionedWidget*>(this->widget.data())) {
    caption = captioned->Caption();
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(this->widget.data())) {
    caption = button->text();
  }
  return caption.toUtf8().toStdString();
}

template <class Native>
bool LiveControlOf<Native>::IsDefaultButton() const {
  const auto* button = qobject_cast<const QPushButton*>(this->widget.data());
  // False for any widget that is not a QPushButton.
  return button != nullptr && button->isDefault();
}

template <class Native>
RawValue LiveControlOf<Native>::ReadOwn(PropertyIndex index) const {
  // Finds the accessor row for the index among the rows of the definition's kind and calls its
  // read on the widget.
  return FindAccessor(ControlKinds::Installed().AccessorsOf(def->kind), *def, index).read(*this->widget);
}

template <class Native>
void LiveControlOf<Native>::WriteOwn(PropertyIndex index, const RawInput& value) {
  FindAccessor(ControlKinds::Installed().AccessorsOf(def->kind), *def, index).write(*this->widget, value);
}

template <class Native>
KindCommands* LiveControlOf<Native>::Commands() {
  // Null when the widget does not implement KindCommands.
  return dynamic_cast<KindCommands*>(this->widget.data());
}

template struct LiveControlOf<QtControlHandle>;

}  // namespace chatmock
