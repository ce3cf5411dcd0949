#pragma once
// Which rich edit control the program can make: version 2 ("RichEdit20A"
// from RICHED20.DLL), else version 1 ("RICHEDIT" from RICHED32.DLL).

namespace chatmock {

struct RichEditClass {
  const char* name;  // null when neither library loads
  bool version2;     // a paragraph break is one position; the "EX" text messages exist
};

// Loads the library at the first call; it stays loaded for the life of the
// process, since every box made from its class needs it.
const RichEditClass& LoadRichEditClass();

}  // namespace chatmock
