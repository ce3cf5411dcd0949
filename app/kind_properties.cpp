/*
 * Maps each control kind to its list length and its own property rows from kind_properties.h.
 * Window has no rows of its own, so it leaves the switch and gets an empty row set.
 */
#include "app/kind_properties.h"

namespace chatmock {

KindProperties PropertiesOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::EditBox: return {props::edit_box::kListLength, props::edit_box::kRows};
    case ControlKind::TransparentLabel:
      return {props::transparent_label::kListLength, props::transparent_label::kRows};
    case ControlKind::Label: return {props::label::kListLength, props::label::kRows};
    case ControlKind::PushButton: return {props::push_button::kListLength, props::push_button::kRows};
    case ControlKind::RadioBox: return {props::radio_box::kListLength, props::radio_box::kRows};
    case ControlKind::PictureBox: return {props::picture_box::kListLength, props::picture_box::kRows};
    case ControlKind::PictureButton:
      return {props::picture_button::kListLength, props::picture_button::kRows};
    case ControlKind::RichEdit: return {props::rich_edit::kListLength, props::rich_edit::kRows};
    case ControlKind::Window: break;
  }
  // Window reaches this line, and so does any value outside the enum. Both get the window's list
  // length and no rows.
  return {props::window::kListLength, {}};
}

}  // namespace chatmock
