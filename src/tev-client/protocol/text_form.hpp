// The structured text form of host records, used by the host client's diagnostic lines:
//   JobId { name: "N", user: "U", number: "J" }
// Records show their type name and fields, unit values their name, texts in double quotes with
// escapes, optional values as None or Some(...), byte lists as [1, 2]. The alternate form puts
// each field and list element on its own line, indented by four spaces per level.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tev {

class TextForm {
public:
  explicit TextForm(bool alternate = false) : alternate_(alternate) {}

  void word(std::string_view name) { out_.append(name); } // a unit value or a number's digits
  void text(std::string_view s);
  void number(std::int64_t v) { out_.append(std::to_string(v)); }
  void number(std::uint64_t v) { out_.append(std::to_string(v)); }
  void boolean(bool v) { out_.append(v ? "true" : "false"); }
  void bytes(std::span<const std::uint8_t> b);

  // A record: open(type), then field(name) before each field's value, then close().
  void open(std::string_view type);
  void field(std::string_view name);
  void close();

  void none() { out_.append("None"); }
  // Some(...): the value is written between some_open() and some_close().
  void some_open();
  void some_close();

  const std::string& str() const { return out_; }

private:
  void newline();
  bool alternate_;
  int depth_ = 0;
  std::vector<bool> has_fields_;
  std::string out_;
};

} // namespace tev
