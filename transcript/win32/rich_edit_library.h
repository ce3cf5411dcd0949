#pragma once
// Which rich edit control the program can make: version 2 ("RichEdit20W"
// from RICHED20.DLL, which holds UTF-16), else version 1 ("RICHEDIT" from
// RICHED32.DLL, which has no wide form).

namespace chatmock {

struct RichEditClass {
  const wchar_t* name;  // null when neither library loads
  bool version2;     // a paragraph break is one position; the "EX" text messages exist
};

// Loads the library at the first call; it stays loaded for the life of the
// process, since every box made from its class needs it.
const RichEditClass& LoadRichEditClass();

}  // namespace chatmock
