#pragma once
// OffsetMap: where a character of a code view's source text stands in the
// document that shows it, and back.
//
// Module text counts a line end as two characters (CR LF); a text document
// holds one separator per line. A view's text is a slice of its module's
// text starting at a source position (the view start); the map turns a
// source position into a document position and a document position into a
// source position. Every mark, selection, caret and click of the code view
// goes through it.
//
// A CR followed by LF is one separator (the CR stands for it, the LF takes
// no place of its own); a lone CR or a lone LF is one separator as well.
// Every other byte is one character of the document.
#include <string_view>
#include <vector>

class OffsetMap {
 public:
  OffsetMap() = default;
  // The map of a view whose text begins at source position start.
  OffsetMap(std::string_view viewText, long start);

  // Source position of view offset 0.
  long Start() const { return start_; }
  // Length of the view's text in source characters and in document
  // characters.
  long SourceLength() const { return length_; }
  long DocLength() const { return length_ - static_cast<long>(dropped_.size()); }

  // Document position of a source position. Positions before the view give
  // 0, positions after it the document's length. The LF of a CR LF maps to
  // the start of the next line, as the character after the separator.
  long DocPos(long sourcePos) const;
  // Source position of a document position (clamped to the document): the
  // first source character shown there.
  long SourcePos(long docPos) const;
  // A stretch of source text as a document position and length.
  void DocRange(long sourcePos, long sourceLength, long& docPos, long& docLength) const;

 private:
  long start_ = 0;
  long length_ = 0;
  // View offsets of the bytes that take no place in the document (the LF of
  // every CR LF), ascending.
  std::vector<long> dropped_;
};
