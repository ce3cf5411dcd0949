#pragma once
// The Qt program asks the user through Qt's file dialogs and message
// boxes, owned by the window that asks.

#include <QString>

#include "app/user_asking.h"

class QWidget;

namespace chatmock {

class QtUserAsking : public UserAsking {
 public:
  explicit QtUserAsking(QWidget* owner) : owner_(owner) {}

  std::optional<std::string> FileToOpen(const FileFilter& filter) override;
  // A name typed without a suffix gets the filter's first one.
  std::optional<std::string> FileToSave(const FileFilter& filter, const std::string& folder,
                                        std::string_view suggestedName) override;
  // A warning box shown without holding up the caller.
  void Tell(std::string_view text) override;
  std::string ShownName(const std::string& path) override;

  QWidget* Owner() const { return owner_; }

 private:
  QWidget* owner_;
};

// Paths as the C++ library and the core take them, and back.
std::string NativePath(const QString& path);
QString QtPath(const std::string& path);

}  // namespace chatmock
