/*
 * Implements ControlPeer over plain values. The constructor seeds own_ from the kStoredRows
 * entries that match the control's kind. A rich edit box also gets a FakeRichEdit, which holds its
 * text. ReadOwn and WriteOwn first log a note to the FakeWindow naming the row, then call Own and
 * SetOwn. Own and SetOwn send the rich edit's text rows to FakeRichEdit and every other row to the
 * map; a row never set reads as an empty RawValue. Focus is asked of the window, not kept on the
 * control.
 */
#include "tests/support/fake_control.h"

#include <algorithm>
#include <array>
#include <span>

#include "app/kind_properties.h"
#include "tests/support/fake_window.h"

namespace chatmock::testing_support {
namespace {

using K = ControlKind;

// Copies exactly bytes.size() bytes, so zero bytes inside a picture are kept rather than ending
// the string.
std::string BytesOf(std::span<const std::uint8_t> bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

RawValue StoredText(const ControlDef& def) { return RawValue{0, def.text}; }
RawValue StoredTextColour(const ControlDef& def) { return NumberValue(static_cast<std::int32_t>(def.textColor)); }
RawValue StoredBackColour(const ControlDef& def) { return NumberValue(static_cast<std::int32_t>(def.backColor)); }
RawValue StoredDisplayMode(const ControlDef& def) { return NumberValue(def.displayMode); }
// Stored pictures are read as raw bytes with a number of 0, just like texts.
RawValue StoredPictureOf(const ControlDef& def) { return RawValue{0, BytesOf(StoredPictureBytes(def.picture))}; }
RawValue StoredPressedPicture(const ControlDef& def) {
  return RawValue{0, BytesOf(StoredPictureBytes(def.pressedPicture))};
}

// The rows a control takes from its stored definition at load; every other
// row starts at 0 or empty.
struct StoredRow {
  ControlKind kind;
  PropertyIndex index;
  RawValue (*value)(const ControlDef& def);
};

// Rows are matched by kind, so one function can serve several kinds; a Label takes its caption and
// two colours. A kind with no rows here, such as RichEdit, seeds nothing in own_.
constexpr std::array kStoredRows = {
    StoredRow{K::EditBox, props::edit_box::kText, &StoredText},
    StoredRow{K::TransparentLabel, props::transparent_label::kCaption, &StoredText},
    StoredRow{K::Label, props::label::kCaption, &StoredText},
    StoredRow{K::Label, props::label::kTextColor, &StoredTextColour},
    StoredRow{K::Label, props::label::kBackColor, &StoredBackColour},
    StoredRow{K::PushButton, props::push_button::kCaption, &StoredText},
    StoredRow{K::PictureBox, props::picture_box::kBackColor, &StoredBackColour},
    StoredRow{K::PictureBox, props::picture_box::kPicture, &StoredPictureOf},
    StoredRow{K::PictureBox, props::picture_box::kDisplayMode, &StoredDisplayMode},
    StoredRow{K::PictureButton, props::picture_button::kPicNormal, &StoredPictureOf},
    StoredRow{K::PictureButton, props::picture_button::kPicPressed, &StoredPressedPicture},
};

// The rows a rich edit box answers from its content and selection.
bool IsTextRow(PropertyIndex index) {
  namespace rich_edit = props::rich_edit;
  // These four rows never reach own_ for a rich edit box; they are read and written through
  // FakeRichEdit.
  return index == rich_edit::kContext || index == rich_edit::kSelStart ||
         index == rich_edit::kSelLength || index == rich_edit::kSelText;
}

}  // namespace

FakeControl::FakeControl(const ControlDef& stored, FakeWindow& window)
    : window_(window),
      shown_(stored.visible),
      place_{stored.left, stored.top, stored.width, stored.height},
      caption_(stored.text) {
  // def keeps a pointer to the stored definition, so that definition must outlive the control.
  // NameOf and SetShown read it later.
  def = &stored;
  visibleSetting = stored.visible;
  for (const StoredRow& row : kStoredRows) {
    if (row.kind == stored.kind) own_[row.index] = row.value(stored);
  }
  // The rich edit's content starts as the stored text; IsTextRow rows then go to it.
  if (stored.kind == K::RichEdit) richEdit_ = std::make_unique<FakeRichEdit>(stored.text);
}

void FakeControl::SetShown(bool shown) {
  shown_ = shown;
  // The log line reads "show " or "hide " followed by the control's name; the state is changed
  // before the note is logged.
  window_.Note((shown ? "show " : "hide ") + std::string(def->name));
}

// Focus belongs to the window, so when another control takes it this one stops reporting it.
bool FakeControl::HasFocus() const { return window_.Focused() == this; }

void FakeControl::TakeFocus(FocusCause cause) {
  // The cause is saved before the window moves focus, so LastFocusCause is already set by the time
  // the window handles the move.
  lastFocusCause_ = cause;
  window_.MoveFocus(this);
}

RawValue FakeControl::ReadOwn(PropertyIndex index) const {
  // Only this path and WriteOwn log a note; tests that call Own or SetOwn directly leave the
  // window's log unchanged.
  window_.Note("read " + NameOf(index));
  return Own(index);
}

void FakeControl::WriteOwn(PropertyIndex index, const RawInput& value) {
  window_.Note("write " + NameOf(index));
  // The input's bytes are copied into a string that the row owns.
  SetOwn(index, RawValue{value.number, std::string(value.bytes)});
}

RawValue FakeControl::Own(PropertyIndex index) const {
  // For a missing row, the default RawValue is returned without adding an entry to the map.
  if (richEdit_ && IsTextRow(index)) return richEdit_->Read(index);
  const auto it = own_.find(index);
  return it == own_.end() ? RawValue{} : it->second;
}

void FakeControl::SetOwn(PropertyIndex index, RawValue value) {
  if (richEdit_ && IsTextRow(index)) {
    // value is still alive here, so the RawInput built from its bytes stays valid for the whole
    // call.
    richEdit_->Write(index, RawInput{value.number, value.bytes});
  } else {
    own_[index] = std::move(value);
  }
}

// "编辑框4.text", as the log names a row.
std::string FakeControl::NameOf(PropertyIndex index) const {
  // Looks up the display name among the kind's own property rows. An index with no row falls back
  // to its number, as in "编辑框4.7".
  const std::span<const PropertyRow> rows = PropertiesOf(def->kind).own;
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [index](const PropertyRow& r) { return r.index == index; });
  return std::string(def->name) + "." + (row != rows.end() ? row->name : std::to_string(index));
}

}  // namespace chatmock::testing_support
