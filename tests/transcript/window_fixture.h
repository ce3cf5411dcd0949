/*
 * Runs InitRuntime before LoadWindow and keeps the loaded window in window_ for the helpers.
 * Widget hands back a control's widget as the kind the caller names, and that kind must be the
 * real one because the cast is static. ReadText and WriteText move whole text property values as
 * byte strings.
 */
#pragma once
// Loads MainWindow from its definition for each test and destroys it after.

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

#include "app/program/program.h"
#include "app/control_ref.h"
#include "app/qt/main_window.h"
#include "app/properties.h"
#include "app/qt/shell.h"
#include "transcript/qt/rich_edit.h"

namespace chatmock::testing_support {

class LoadedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitRuntime();
    LoadWindow(kMainWindowId);
    // An ASSERT failure in SetUp skips the test body, so no test runs with a null window_.
    window_ = FindLoadedWindow(kMainWindowId);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    delete window_;
    // Delivers the events the deletion left queued before the next test loads its window.
    QApplication::processEvents();
  }

  template <class Kind>
  Kind& Widget(ControlRef ref) {
    return *static_cast<Kind*>(window_->FindControl(ref.control)->widget.data());
  }
  RichEdit& Transcript() { return Widget<RichEdit>(controls::超级编辑框1); }

  std::string ReadText(ControlRef ref, PropertyIndex index) {
    TextValue text = ReadProperty(ref, index, kWholeValue).TakeText();
    return std::string(text.View());
  }
  void WriteText(ControlRef ref, PropertyIndex index, const std::string& bytes) {
    TextValue text = TextValue::Copy(bytes);
    WriteProperty(ref, index, kWholeValue, text);
  }

  MainWindow* window_ = nullptr;
};

// The character format at a document position (of the character after it).
inline QTextCharFormat FormatAt(QTextDocument& document, int position) {
  QTextCursor cursor(&document);
  // charFormat reports the character before the cursor, so adding 1 reads the character at
  // position: position 0 gives the first character's format.
  cursor.setPosition(position + 1);
  return cursor.charFormat();
}

}  // namespace chatmock::testing_support
