/*
 * Reads and writes control properties and moves the focus for handlers, turning a
 * window-and-control reference into a control peer and ending the program on any bad reference.
 * Indexes below common::kFirstOwn are the common properties, served here from the peer's stored
 * settings or its live place; higher ones must match a row of the kind's own table and go to the
 * live control's ReadOwn and WriteOwn. Values cross as raw numbers or bytes, converted by the
 * row's value kind in CellFromRaw and RawFromArg, and a write whose argument holds the wrong kind
 * is fatal. ValueCell carries a read's result, and CommandTarget hands out a live control's kind
 * commands.
 */
#include "app/properties.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "app/fatal_error.h"

namespace chatmock {
namespace {

using Holds = ValueCell::Holds;

// Fixed-width hex for error messages: 255 gives "0x000000ff". Sixteen chars hold "0x", eight
// digits and the terminator.
std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08" PRIx32, value);
  return text;
}

// The argument kind a write needs: Text and Bytes rows need their own kinds, while Integer,
// Logical, Colour and Choice all need a number.
Holds HoldsFor(ValueKind kind) {
  switch (kind) {
    case ValueKind::Text: return Holds::Text;
    case ValueKind::Bytes: return Holds::Bytes;
    default: return Holds::Number;
  }
}

// Each failure ends the program, so the returned reference always names a found peer; the control
// need not be live yet.
ControlPeer& FindControl(ControlRef ref) {
  WindowPeer* window = FindWindowPeer(ref.window);
  if (window == nullptr) {
    FatalError("the window of the control is not loaded (window " + Hex(ref.window) + ")");
  }
  ControlPeer* control = window->FindPeer(ref.control);
  if (control == nullptr) {
    FatalError("the window " + Hex(ref.window) + " has no control " + Hex(ref.control));
  }
  return *control;
}

// Own properties need the live control, since its platform widget is what serves them.
ControlPeer& FindLiveControl(ControlRef ref) {
  ControlPeer& control = FindControl(ref);
  if (!control.IsLive()) {
    FatalError("the window is not loaded yet (control " + Hex(ref.control) + ")");
  }
  return control;
}

// The index must lie below the kind's list length and also match a row of its own table; an index
// in range but not listed is as fatal as one past the end.
const PropertyRow& FindOwnRow(const ControlPeer& control, PropertyIndex index) {
  const ControlKind kind = control.def->kind;
  const KindProperties properties = PropertiesOf(kind);
  const auto row = std::find_if(properties.own.begin(), properties.own.end(),
                                [index](const PropertyRow& r) { return r.index == index; });
  if (index >= properties.listLength || row == properties.own.end()) {
    FatalError(std::string("the control kind ") + ControlKindName(kind) + " has no property " +
               std::to_string(index) + " that can be accessed");
  }
  return *row;
}

[[noreturn]] void WrongKind(const ControlPeer& control, const char* name) {
  FatalError(std::string("the value given for ") + name + " of " + control.def->name +
             " is of another kind");
}

// A fresh value from what the control reported, converted by value kind.
ValueCell CellFromRaw(ValueKind kind, RawValue raw) {
  switch (kind) {
    // Only exactly 1 counts as true: a reported 2 or -1 reads back as 0.
    case ValueKind::Logical: return ValueCell::OfNumber(raw.number == 1 ? 1 : 0);
    case ValueKind::Text:
      // Empty bytes give an empty TextValue rather than a copy of nothing.
      return ValueCell::OfText(raw.bytes.empty() ? TextValue() : TextValue::Copy(raw.bytes));
    case ValueKind::Bytes: {
      const auto* data = reinterpret_cast<const std::uint8_t*>(raw.bytes.data());
      return ValueCell::OfBytes(ByteValue::Copy({data, raw.bytes.size()}));
    }
    default: return ValueCell::OfNumber(raw.number);
  }
}

RawInput RawFromArg(ValueKind kind, const ValueArg& value) {
  RawInput raw;
  switch (kind) {
    // Any nonzero number is stored as 1, so -1 writes 1.
    case ValueKind::Logical: raw.number = value.Number() != 0 ? 1 : 0; break;
    // A negative choice clamps to 0: -3 writes 0, while 5 passes as 5.
    case ValueKind::Choice: raw.number = std::max(value.Number(), 0); break;
    // A text with no data goes to the control as empty bytes.
    case ValueKind::Text: raw.bytes = value.Text().Data() ? value.Text().Data() : ""; break;
    case ValueKind::Bytes:
      raw.bytes = {reinterpret_cast<const char*>(value.Bytes().data()), value.Bytes().size()};
      break;
    // Integer and Colour numbers pass through unchanged.
    default: raw.number = value.Number(); break;
  }
  return raw;
}

RawValue ReadCommon(const ControlPeer& control, PropertyIndex index) {
  // Before the window loads, the place comes from the definition's stored rectangle, so position
  // reads work on a control that isn't live.
  const ControlPlace place = control.IsLive() ? control.Place()
                                              : ControlPlace{control.def->left, control.def->top,
                                                             control.def->width, control.def->height};
  switch (index) {
    case common::kLeft: return NumberValue(place.left);
    case common::kTop: return NumberValue(place.top);
    case common::kWidth: return NumberValue(place.width);
    case common::kHeight: return NumberValue(place.height);
    // The tag is the one common property read as bytes; its number is 0.
    case common::kTag: return RawValue{0, control.tag};
    case common::kVisible: return NumberValue(control.visibleSetting ? 1 : 0);
    case common::kDisable: return NumberValue(control.disabledSetting ? 1 : 0);
    // Any other common index reads the mouse pointer setting.
    default: return NumberValue(control.mousePointer);
  }
}

void WriteCommon(ControlPeer& control, PropertyIndex index, const RawInput& value) {
  const bool live = control.IsLive();
  switch (index) {
    case common::kLeft:
    case common::kTop:
    case common::kWidth:
    case common::kHeight: {
      // Place writes before loading are dropped, while reads still return the definition's place.
      if (!live) return;
      // Reads the whole place and writes it back with one field changed, so setting the width to
      // 120 keeps left, top and height as they were.
      ControlPlace place = control.Place();
      if (index == common::kLeft) place.left = value.number;
      if (index == common::kTop) place.top = value.number;
      if (index == common::kWidth) place.width = value.number;
      if (index == common::kHeight) place.height = value.number;
      control.SetPlace(place);
      return;
    }
    case common::kTag: control.tag = std::string(value.bytes); return;
    case common::kVisible:
      // Showing neither gives the focus nor changes the content.
      control.visibleSetting = value.number != 0;
      // The setting is kept even while not live; only a live control is shown or hidden now.
      if (live) control.SetShown(control.visibleSetting);
      return;
    case common::kDisable:
      control.disabledSetting = value.number != 0;
      // The peer stores "disabled" while the widget takes "enabled", hence the negation.
      if (live) control.SetEnabled(!control.disabledSetting);
      return;
    // Any other common index writes the mouse pointer setting.
    default: control.mousePointer = value.number; return;
  }
}

}  // namespace

// A number cell needs no holds_ change, since a new cell already holds a number.
ValueCell ValueCell::OfNumber(std::int32_t number) {
  ValueCell cell;
  cell.number_ = number;
  return cell;
}

ValueCell ValueCell::OfText(TextValue text) {
  ValueCell cell;
  cell.holds_ = Holds::Text;
  cell.text_ = std::move(text);
  return cell;
}

ValueCell ValueCell::OfBytes(ByteValue bytes) {
  ValueCell cell;
  cell.holds_ = Holds::Bytes;
  cell.bytes_ = std::move(bytes);
  return cell;
}

std::int32_t ValueCell::Number() const {
  if (holds_ != Holds::Number) FatalError("a text or byte value was read as a number");
  return number_;
}

// Moves the text out, so the caller owns it and a second take gets the moved-from value.
TextValue ValueCell::TakeText() {
  if (holds_ != Holds::Text) FatalError("a value that is not a text was read as one");
  return std::move(text_);
}

ByteValue ValueCell::TakeBytes() {
  if (holds_ != Holds::Bytes) FatalError("a value that is not bytes was read as bytes");
  return std::move(bytes_);
}

// Common indexes read common::kRows directly and accept a control that isn't live; own indexes
// need the live control and a row of its kind's table.
ValueCell ReadProperty(ControlRef ref, PropertyIndex index, std::int32_t) {
  if (index < 0) FatalError("there is no property " + std::to_string(index));
  if (index < common::kFirstOwn) {
    ControlPeer& control = FindControl(ref);
    const PropertyRow& row = common::kRows[static_cast<std::size_t>(index)];
    return CellFromRaw(row.kind, ReadCommon(control, index));
  }
  ControlPeer& control = FindLiveControl(ref);
  const PropertyRow& row = FindOwnRow(control, index);
  return CellFromRaw(row.kind, control.ReadOwn(index));
}

// The argument's kind is checked before any conversion, so a text given for a number row ends the
// program without touching the control.
void WriteProperty(ControlRef ref, PropertyIndex index, std::int32_t, const ValueArg& value) {
  if (index < 0) FatalError("there is no property " + std::to_string(index));
  if (index < common::kFirstOwn) {
    ControlPeer& control = FindControl(ref);
    const PropertyRow& row = common::kRows[static_cast<std::size_t>(index)];
    if (value.Kind() != HoldsFor(row.kind)) WrongKind(control, row.name);
    WriteCommon(control, index, RawFromArg(row.kind, value));
    return;
  }
  ControlPeer& control = FindLiveControl(ref);
  const PropertyRow& row = FindOwnRow(control, index);
  if (value.Kind() != HoldsFor(row.kind)) WrongKind(control, row.name);
  control.WriteOwn(index, RawFromArg(row.kind, value));
}

// Unlike property reads, focus needs a live control; TakeFocus runs only when the control doesn't
// already have the focus.
void FocusControl(ControlRef ref) {
  WindowPeer* window = FindWindowPeer(ref.window);
  ControlPeer* control = window ? window->FindPeer(ref.control) : nullptr;
  if (control == nullptr || !control->IsLive()) {
    FatalError("the window or control does not exist or is not loaded (" + Hex(ref.window) + ", " +
               Hex(ref.control) + ")");
  }
  if (control->HasFocus()) return;
  control->TakeFocus(FocusCause::Program);
}

}  // namespace chatmock

namespace chatmock {

// Fatal both when the live control is of another kind and when its kind offers no commands.
KindCommands& CommandTarget(ControlRef ref, ControlKind kind) {
  ControlPeer& control = FindLiveControl(ref);
  KindCommands* commands = control.def->kind == kind ? control.Commands() : nullptr;
  if (commands == nullptr) {
    FatalError(std::string(control.def->name) + " is not a " + ControlKindName(kind));
  }
  return *commands;
}

}  // namespace chatmock
