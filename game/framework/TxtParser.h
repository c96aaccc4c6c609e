#pragma once
// TxtParser: the lines of a text file as a lazy sequence. The file is opened when iteration begins,
// read one line per step and closed when the lines run out or the sequence is dropped. A file that
// cannot be opened gives no lines.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace Ovek_Framework {

class LineSequence {
 public:
  explicit LineSequence(std::filesystem::path path) : path_(std::move(path)) {}

  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string*;
    using reference = const std::string&;

    iterator() = default;
    explicit iterator(LineSequence* owner) : owner_(owner) { Advance(); }
    reference operator*() const { return line_; }
    pointer operator->() const { return &line_; }
    iterator& operator++() {
      Advance();
      return *this;
    }
    void operator++(int) { Advance(); }
    friend bool operator==(const iterator& a, const iterator& b) { return a.owner_ == b.owner_; }

   private:
    void Advance();
    LineSequence* owner_ = nullptr;
    std::string line_;
  };

  // Opens the file; a sequence is walked once.
  iterator begin();
  iterator end() { return {}; }
  bool isOpen() const { return file_ && file_->is_open(); }

 private:
  friend class iterator;
  std::filesystem::path path_;
  std::unique_ptr<std::ifstream> file_;
};

// A parser of files into a sequence of T.
template <class T, class Sequence = LineSequence>
class IParser {
 public:
  virtual ~IParser() = default;
  virtual Sequence Parse(const std::filesystem::path& path) const = 0;
};

class TxtParser : public IParser<std::string> {
 public:
  LineSequence Parse(const std::filesystem::path& path) const override { return LineSequence(path); }
};

}  // namespace Ovek_Framework
