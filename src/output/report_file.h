// The output file of the program while the file is the chosen output. An
// opening begins when the file is chosen or a report begins, and ends when
// a report ends, so that every report goes into the file under the same
// name. A file appended to keeps its own encoding; a new or empty one takes
// the one chosen.
#pragma once

#include <memory>
#include <string_view>

#include "base/text_encoding.h"
#include "base/text_file.h"
#include "base/text_types.h"

namespace vlx {

class ReportFile {
 public:
  // Begins an opening, unless one is under way: appends to the file when it
  // exists and append is set, or makes it anew. False when the file cannot
  // be written; the opening stays under way until Close all the same, and
  // every write to it fails.
  bool Open(TextView name, bool append, TextEncoding chosen);
  // Whether an opening is under way and its file can be written.
  bool Writable() const { return writer_ != nullptr && writer_->IsOpen(); }
  // The encoding of the file under the opening.
  TextEncoding Encoding() const { return encoding_; }
  // The bytes as the file's encoding has them.
  bool Write(std::string_view bytes);
  // Ends the opening under way, if any. False when the file failed: data
  // still buffered did not reach the disk.
  bool Close();

 private:
  std::unique_ptr<TextFileWriter> writer_;
  TextEncoding encoding_ = TextEncoding::Utf8;
};

}  // namespace vlx
