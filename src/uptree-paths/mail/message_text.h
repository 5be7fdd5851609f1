#pragma once

// The AREA line and the PATH lines of one message's text, found while the text is fed in
// pieces of any size. Lines end with CR, LF or CR LF. A soft CR (0x8D) ends no line; inside an
// AREA or PATH line it separates words like a space. The AREA line is the text's first line,
// "AREA:<tag>" (with or without a ^A in front); PATH lines are "^APATH: <addresses>" anywhere.
// Only those lines are held, so memory stays within the message's own size.

#include <string>
#include <string_view>

namespace uptree::mail {

class MessageText {
 public:
  // Ready for the next message; the buffers stay allocated.
  void clear();
  void feed(std::string_view piece);
  // Ends the text: a last line without a line end counts.
  void finish();
  // A PATH line held outside the text (JAM's PATH2D subfields), in its turn with the others.
  void addPathLine(std::string_view value);

  // The tag of the text's AREA line, empty as it may be; `name` (the base's or folder's, where
  // the message is kept) when the text has none.
  std::string_view areaOr(std::string_view name) const { return hasArea_ ? area_ : name; }
  bool hasArea() const { return hasArea_; }
  // The words of every PATH line in order, one space between each two; empty without a PATH.
  std::string_view path() const { return path_; }

 private:
  enum class LineKind { unknown, kept, skipped };
  void endLine();

  std::string line_;
  std::string area_;
  std::string path_;
  LineKind kind_ = LineKind::unknown;
  bool firstLine_ = true;
  bool hasArea_ = false;
};

}  // namespace uptree::mail
