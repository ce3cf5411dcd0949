// The window definition and the kinds' property tables agree with each other
// and with the names handlers use, whatever platform loads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/control_ref.h"
#include "app/definition.h"
#include "app/kind_properties.h"
#include "app/program/program.h"
#include "app/routines.h"

namespace chatmock {
namespace {

// Every control kind except Window, used by the property-table checks.
constexpr ControlKind kControlKinds[] = {
    ControlKind::EditBox,    ControlKind::TransparentLabel, ControlKind::Label,
    ControlKind::PushButton, ControlKind::RadioBox,         ControlKind::PictureBox,
    ControlKind::PictureButton, ControlKind::RichEdit};

TEST(DefinitionConsistencyTest, ControlIdsAreDistinctAndFoundByTheirId) {
  std::set<std::uint32_t> ids;
  for (const ControlDef& def : MainWindowControls()) {
    EXPECT_TRUE(ids.insert(def.id).second) << def.name << " shares its id";
    // Compares addresses, so the lookup must return the very table entry and not an equal copy.
    EXPECT_EQ(FindControlDef(def.id), &def) << def.name;
    EXPECT_NE(def.kind, ControlKind::Window) << def.name;
  }
  // The window's own id never matches a control entry.
  EXPECT_EQ(FindControlDef(kWindowItself), nullptr);
}

// Parents may nest one level only: a control's parent is either the window or a control whose
// parent is the window.
TEST(DefinitionConsistencyTest, EveryParentIsTheWindowOrOneOfItsDirectChildren) {
  for (const ControlDef& def : MainWindowControls()) {
    if (def.parent == kWindowItself) continue;
    const ControlDef* parent = FindControlDef(def.parent);
    ASSERT_NE(parent, nullptr) << def.name << " names a parent that does not exist";
    EXPECT_NE(parent, &def) << def.name << " is its own parent";
    EXPECT_EQ(parent->parent, kWindowItself) << def.name << " sits in a nested parent";
  }
}

TEST(DefinitionConsistencyTest, EveryBindingNamesTheWindowOrOneOfItsControls) {
  for (const EventBinding& binding : MainWindowBindings()) {
    // A binding on the window itself has no control entry to find.
    if (binding.control == kWindowItself) continue;
    EXPECT_NE(FindControlDef(binding.control), nullptr)
        << "a binding names control " << std::hex << binding.control;
  }
}

TEST(DefinitionConsistencyTest, EveryBoundHandlerIsARoutineOfTheProgram) {
  const std::span<const BoundRoutine> routines = ProgramRoutines();
  for (const EventBinding& binding : MainWindowBindings()) {
    const bool found = std::any_of(routines.begin(), routines.end(), [&](const BoundRoutine& r) {
      // The routine must also be non-empty when converted to bool, not just listed under the
      // handler's id.
      return r.id == binding.handler && static_cast<bool>(r.routine);
    });
    EXPECT_TRUE(found) << "handler " << static_cast<int>(binding.handler) << " has no routine";
  }
}

TEST(DefinitionConsistencyTest, ControlRefsNameControlsOfTheKindTheirNameSays) {
  struct Named {
    ControlRef ref;
    const char* name;
  };
  const Named named[] = {{controls::编辑框4, "编辑框4"}, {controls::图片框2, "图片框2"},
                         {controls::超级编辑框1, "超级编辑框1"}, {controls::单选框1, "单选框1"},
                         {controls::标签1, "标签1"}, {controls::透明标签6, "透明标签6"},
                         {controls::图形按钮1, "图形按钮1"}, {controls::按钮1, "按钮1"}};
  for (const Named& n : named) {
    // Every ref must also point at the main window.
    EXPECT_EQ(n.ref.window, MainWindowDef().id);
    const ControlDef* def = FindControlDef(n.ref.control);
    ASSERT_NE(def, nullptr) << n.name;
    EXPECT_EQ(std::string(def->name), n.name);
    // rfind(x, 0) == 0 tests whether the name starts with x. A ref whose name says one kind
    // therefore fails if it points at a control of another kind.
    EXPECT_EQ(std::string(def->name).rfind(ControlKindName(def->kind), 0), 0u)
        << n.name << " is a " << ControlKindName(def->kind);
  }
}

// Own rows must have indexes in [kFirstOwn, listLength) and no index may repeat within a kind.
TEST(KindPropertiesTest, OwnRowsFollowTheCommonOnesWithDistinctIndexesInsideTheList) {
  for (const ControlKind kind : kControlKinds) {
    const KindProperties properties = PropertiesOf(kind);
    std::set<PropertyIndex> seen;
    for (const PropertyRow& row : properties.own) {
      EXPECT_GE(row.index, props::common::kFirstOwn) << ControlKindName(kind) << " " << row.name;
      EXPECT_LT(row.index, properties.listLength) << ControlKindName(kind) << " " << row.name;
      EXPECT_TRUE(seen.insert(row.index).second) << ControlKindName(kind) << " repeats " << row.index;
    }
  }
}

// A common row's index equals its position, and their count equals kFirstOwn, so own indexes begin
// right after them.
TEST(KindPropertiesTest, CommonRowsAreIndexedByTheirPosition) {
  for (std::size_t i = 0; i < props::common::kRows.size(); ++i) {
    EXPECT_EQ(props::common::kRows[i].index, static_cast<PropertyIndex>(i));
  }
  EXPECT_EQ(props::common::kRows.size(), static_cast<std::size_t>(props::common::kFirstOwn));
}

// The rows the handlers read and write, by kind: each must be in its kind's
// table with the value kind the handler hands over.
struct HandlerRow {
  ControlKind kind;
  PropertyIndex index;
  ValueKind valueKind;
};

// Only own rows are searched, so a handler row that appears only among the common rows would fail
// here.
TEST(KindPropertiesTest, TheRowsHandlersUseExistWithTheirValueKind) {
  const HandlerRow rows[] = {
      {ControlKind::EditBox, props::edit_box::kText, ValueKind::Text},
      {ControlKind::TransparentLabel, props::transparent_label::kCaption, ValueKind::Text},
      {ControlKind::Label, props::label::kTextColor, ValueKind::Colour},
      {ControlKind::RadioBox, props::radio_box::kChecked, ValueKind::Logical},
      {ControlKind::PictureBox, props::picture_box::kPicture, ValueKind::Bytes},
      {ControlKind::RichEdit, props::rich_edit::kContext, ValueKind::Text},
      {ControlKind::RichEdit, props::rich_edit::kSelStart, ValueKind::Integer},
      {ControlKind::RichEdit, props::rich_edit::kSelText, ValueKind::Text},
  };
  for (const HandlerRow& wanted : rows) {
    const KindProperties properties = PropertiesOf(wanted.kind);
    const auto row = std::find_if(properties.own.begin(), properties.own.end(),
                                  [&](const PropertyRow& r) { return r.index == wanted.index; });
    // ASSERT rather than EXPECT, so the next line never dereferences the end iterator.
    ASSERT_NE(row, properties.own.end()) << ControlKindName(wanted.kind) << " " << wanted.index;
    EXPECT_EQ(row->kind, wanted.valueKind) << ControlKindName(wanted.kind) << " " << row->name;
  }
}

}  // namespace
}  // namespace chatmock
