#include "output/report_file.h"

namespace vlx {

bool ReportFile::Open(TextView name, bool append, TextEncoding chosen) {
  if (writer_ != nullptr) return true;  // an opening is under way
  writer_ = std::make_unique<TextFileWriter>();
  append = append && FileExists(name);
  // A file appended to stays in one encoding; an empty one, or one of
  // plain ASCII without a line end, tells nothing and takes the choice.
  encoding_ = append ? EncodingOfFile(name).value_or(chosen) : chosen;
  return append ? writer_->Append(name) : writer_->Create(name);
}

bool ReportFile::Write(std::string_view bytes) { return Writable() && writer_->Write(bytes); }

bool ReportFile::Close() {
  const bool closed = !Writable() || writer_->Close();
  writer_.reset();
  return closed;
}

}  // namespace vlx
