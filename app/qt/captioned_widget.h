#pragma once
// A control kind of our own that draws a caption (the labels): the caption
// it shows now, which the window's mnemonics look at.

#include <QString>

namespace chatmock {

class CaptionedWidget {
 public:
  virtual QString Caption() const = 0;

 protected:
  ~CaptionedWidget() = default;
};

}  // namespace chatmock
