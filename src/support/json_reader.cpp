// Builds json::Value from Boost.JSON's event parser. The parser is iterative, and the tree is
// built with an explicit stack, so deep input costs heap, never native stack; the depth limit
// caps even that.
#include "support/json.hpp"

#include <boost/json/basic_parser_impl.hpp>
#include <cmath>

namespace json {

namespace {

struct Builder {
  static constexpr std::size_t max_array_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_object_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_string_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_key_size = static_cast<std::size_t>(-1);

  // Each open container, and for objects the key that waits for its value.
  struct Open {
    Value container;
    std::string pending_key;
  };
  std::vector<Open> stack;
  std::string part; // pieces of a string or key split across buffers
  std::string key;
  bool have_key = false;
  Value root;
  bool number_out_of_range = false;

  void add(Value v) {
    if (stack.empty()) {
      root = std::move(v);
      return;
    }
    Open& top = stack.back();
    if (Array* a = top.container.if_array()) {
      a->push_back(std::move(v));
    } else {
      top.container.if_object()->push_back(Member{std::move(top.pending_key), std::move(v)});
      top.pending_key.clear();
    }
  }

  bool on_document_begin(boost::system::error_code&) { return true; }
  bool on_document_end(boost::system::error_code&) { return true; }
  bool on_array_begin(boost::system::error_code&) {
    stack.push_back(Open{Value(Array{}), {}});
    return true;
  }
  bool on_array_end(std::size_t, boost::system::error_code&) { return close(); }
  bool on_object_begin(boost::system::error_code&) {
    stack.push_back(Open{Value(Object{}), {}});
    return true;
  }
  bool on_object_end(std::size_t, boost::system::error_code&) { return close(); }
  bool close() {
    Value v = std::move(stack.back().container);
    stack.pop_back();
    add(std::move(v));
    return true;
  }
  bool on_string_part(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    part.append(s.data(), s.size());
    return true;
  }
  bool on_string(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    part.append(s.data(), s.size());
    add(Value(std::move(part)));
    part.clear();
    return true;
  }
  bool on_key_part(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    part.append(s.data(), s.size());
    return true;
  }
  bool on_key(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    part.append(s.data(), s.size());
    stack.back().pending_key = std::move(part);
    part.clear();
    return true;
  }
  bool on_number_part(boost::json::string_view, boost::system::error_code&) { return true; }
  bool on_int64(std::int64_t i, boost::json::string_view, boost::system::error_code&) {
    add(Value(static_cast<long long>(i)));
    return true;
  }
  bool on_uint64(std::uint64_t u, boost::json::string_view, boost::system::error_code&) {
    add(Value(static_cast<unsigned long long>(u)));
    return true;
  }
  bool on_double(double d, boost::json::string_view, boost::system::error_code& ec) {
    if (!std::isfinite(d)) {
      number_out_of_range = true;
      ec = boost::json::error::exponent_overflow;
      return false;
    }
    add(Value(d));
    return true;
  }
  bool on_bool(bool b, boost::system::error_code&) {
    add(Value(b));
    return true;
  }
  bool on_null(boost::system::error_code&) {
    add(Value());
    return true;
  }
  bool on_comment_part(boost::json::string_view, boost::system::error_code&) { return true; }
  bool on_comment(boost::json::string_view, boost::system::error_code&) { return true; }
};

ParseError error_at(std::string_view text, std::size_t offset, std::string message) {
  ParseError e;
  e.message = std::move(message);
  e.line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n') {
      ++e.line;
      line_start = i + 1;
    }
  e.column = offset - line_start + 1;
  return e;
}

bool is_json_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

std::string ParseError::describe() const {
  return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

std::expected<Value, ParseError> parse(std::string_view text) {
  boost::json::parse_options options;
  options.max_depth = kMaxDepth;
  boost::json::basic_parser<Builder> parser(options);
  boost::system::error_code ec;
  std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
  if (ec) {
    std::string message = ec.message();
    if (ec == boost::json::error::too_deep) message = "nesting deeper than 128 levels";
    if (parser.handler().number_out_of_range) message = "number out of range";
    return std::unexpected(error_at(text, used, std::move(message)));
  }
  for (std::size_t i = used; i < text.size(); ++i)
    if (!is_json_space(text[i])) return std::unexpected(error_at(text, i, "trailing characters"));
  return std::move(parser.handler().root);
}

} // namespace json
