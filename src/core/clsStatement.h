#pragma once
// clsStatement: the statement, and the word of it, that holds a position of
// a module's text. Given a module and a position it takes the logical line
// around the position, cuts off its comment, picks the statement holding
// the position (statements on one line are separated by ": " and by
// " then ") and splits it into parts at blanks and at ":=", keeping
// bracketed text and dotted expressions together. Every part keeps its
// position, so callers map between parts and module positions:
//   module position of index k of part n = StatementPos + SplitPos(n) + k - 2.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/helpers.h"

class clsModul;
struct StatementLine;

class clsStatement {
 public:
  // One part of the statement: its text without trailing blanks, its
  // 1-based position in the statement, the length of Str.
  struct SplitPart {
    std::string Str;
    long Pos = 0;
    long Len = 0;
  };

  clsStatement();

  // The module whose lower-case text is read; set before Initialisieren.
  clsModul* MyModule = nullptr;

  // Fills every field for the statement that holds the module position pos.
  // A line without code sets NoContent and leaves the statement and part
  // fields as they were; SplitNr changes only when a part holds pos.
  void Initialisieren(long pos);

  // The dotted expression (with its parents) that ends at index pos of the
  // part SplitNr; sets ParentStartPos to the module position of its first
  // character. A leading "-" or "#" is dropped from the result.
  std::string Get_Prop_With_Parents(long pos);
  // The same on a text of its own: the expression ending at index pos of
  // text; first receives the index in text of its first character.
  static std::string PropWithParents(std::string_view text, long pos, long& first);

  // Parts, 0..SplitCount; part 0 is empty. Outside that range: error 9.
  long SplitCount() const { return static_cast<long>(parts_.size()) - 1; }
  long SplitNr() const { return splitNr_; }
  const std::string& SplitStr(long i) const { return Part(i).Str; }
  long SplitLen(long i) const { return Part(i).Len; }
  long SplitPos(long i) const { return Part(i).Pos; }

  long StatementPos() const { return statementPos_; }
  const std::string& Statement() const { return statement_; }
  long StatementLen() const { return statementLen_; }
  long PosInStatement() const { return posInStatement_; }
  long PosInSplit() const { return posInSplit_; }
  const std::string& Split_Str() const { return splitStr_; }
  long Split_Pos() const { return splitPos_; }
  long Split_Len() const { return splitNr_ >= 0 && splitNr_ <= SplitCount() ? SplitLen(splitNr_) : 0; }

  const std::string& LineText() const;
  long LinePos() const;
  long LineLen() const;
  const std::string& LineNoComment() const;
  long CodeLen() const;
  bool NoContent() const { return noContent_; }
  long ParentStartPos() const { return parentStartPos_; }
  void SetParentStartPos(long p) { parentStartPos_ = p; }

  // Searches used while splitting. On the line (LineNoComment): literals
  // told by the module's string flags / by counting quotes. On the
  // statement: by counting quotes.
  long Get_StringPos_RechtsVonPos(std::string_view s, long pos) const;
  long Get_StringPos_LinksVonPos(std::string_view s, long pos) const;
  long Get_StrPos_RechtsVonPos_InStatement(std::string_view s, long pos) const;
  // The next part separator after pos in the statement: a blank, or the
  // "=" of a ":=", whichever comes first; 0 when none.
  long Get_NextTrenner_Rechts(long pos) const;
  // More "(" than ")" outside literals before index pos of the statement.
  bool PosInKlammer(long pos) const;

  // True when a run of blanks between left and the one character right
  // does not separate parts (an expression goes on across it).
  static bool BlankNoBlank(std::string_view left, std::string_view right);
  // BlankNoBlank for the run of two or more blanks that ends at pos of
  // text; newPos receives the first blank of the run.
  static bool BlankNoBlanks(std::string_view text, long pos, long& newPos);

 private:
  void Set_Statement(long pos);
  void Split_Statement();
  const SplitPart& Part(long i) const;
  // The logical line holding pos, prepared: the module's last one when pos
  // lies on it, else made anew (and kept by the module for the next).
  std::shared_ptr<const StatementLine> LineAt(long pos) const;

  // The logical line holding the position: shared by every statement taken
  // from it, so that a line of thousands of statements is read once.
  std::shared_ptr<const StatementLine> line_;
  long parentStartPos_ = 0;
  long position_ = 0;
  long posInStatement_ = 0;
  long posInSplit_ = 0;
  std::string statement_;
  long statementPos_ = 0;
  long statementLen_ = 0;
  std::vector<SplitPart> parts_{SplitPart{}};
  long splitNr_ = 0;
  std::string splitStr_;
  long splitPos_ = 0;
  bool noContent_ = false;

  QuoteParity statementQuotes_;  // over statement_
  // The last ":=" search of the statement: where it started (-1: none yet)
  // and what it found (0: none).
  mutable long assignFrom_ = -1;
  mutable long assignAt_ = 0;
};

// A logical line of a module prepared for the statements on it: its text,
// its code without the comment, the quote parity of that code, and where
// the statement separators ": " and " then " stand in it outside literals
// (by the quotes counted on the line, and by the module's string flags).
// Made once per line; a statement on it finds its bounds by binary search.
// Kept for the texts it was taken from: the module's text and flags as
// they were (their characters' address and their size).
struct StatementLine {
  const void* textData = nullptr;
  std::size_t textSize = 0;
  const void* flagData = nullptr;
  std::size_t flagSize = 0;
  long lineEnd = 0;  // as Get_VBZeilenEnde: the CR that ends the line, 0 when none

  std::string text;       // LineText
  long pos = 0;           // LinePos
  long len = 0;           // LineLen
  std::string noComment;  // LineNoComment
  long codeLen = 0;
  QuoteParity quotes;  // over noComment
  bool blank = true;   // noComment holds nothing but blanks
  bool separators = false;  // noComment holds " then " or ": "
  // 0-based starts in noComment of ": " and of " then " outside literals,
  // rising: by the quotes counted from the line's start (as
  // Get_StringPos_LinksVonPos tells), and by the module's string flags (as
  // Get_StringPos_RechtsVonPos tells; only when the flags cover the line).
  std::vector<long> colonByQuotes, thenByQuotes, colonByFlags, thenByFlags;
  bool flagsCover = false;

  StatementLine() = default;
  StatementLine(const StatementLine&) = delete;
  StatementLine& operator=(const StatementLine&) = delete;
};
