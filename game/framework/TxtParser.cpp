/*
 * Reads lines on demand through one stream held by the sequence; running out clears the iterator's
 * owner, which makes it equal to end().
 */
#include "game/framework/TxtParser.h"

namespace Ovek_Framework {

LineSequence::iterator LineSequence::begin() {
  if (!file_) file_ = std::make_unique<std::ifstream>(path_);
  return iterator(this);
}

void LineSequence::iterator::Advance() {
  if (!owner_) return;
  std::ifstream* file = owner_->file_.get();
  if (file && file->is_open() && std::getline(*file, line_)) {
    // Drops the CR that CRLF line ends leave behind.
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    return;
  }
  if (file) file->close();
  owner_ = nullptr;
}

}  // namespace Ovek_Framework
