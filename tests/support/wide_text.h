#pragma once
// A module that must not be taken for UTF-16 text.
#include <string>

// A Windows-1252 module named Fuzz whose second line, a comment, holds 49
// UTF-16 characters ("x" and a NUL byte each), well within its first
// kilobyte; then a public Sub Main. It is read as VB6 reads it and loads.
inline std::string ModuleWithUtf16InAComment() {
  std::string text = "Attribute VB_Name = \"Fuzz\"\r\n' ";
  for (int i = 0; i < 49; ++i) text += std::string("x\0", 2);
  return text + "\r\nPublic Sub Main()\r\nEnd Sub\r\n";
}
