/*
 * Builds, copies, compares and takes apart parameter trees. Copying, comparing and destroying each
 * keep the pending nodes in a vector, so deep nesting costs heap memory and not call stack. A
 * member added to KeywordParam must also be added to shallow and to the comparison, or copies will
 * lose it and differences go unseen.
 */
#include "dds/lex/keyword.hpp"

#include <utility>

namespace dds {

namespace {

// The same parameter with its nested list left empty.
KeywordParam shallow(const KeywordParam& p) {
  KeywordParam copy;
  copy.kind = p.kind;
  copy.text = p.text;
  copy.bytes = p.bytes;
  return copy;
}

} // namespace

KeywordParam KeywordParam::word(std::string text) {
  KeywordParam p;
  p.text = std::move(text);
  return p;
}

KeywordParam KeywordParam::quoted(std::string text) {
  KeywordParam p;
  p.kind = ParamKind::Quoted;
  p.text = std::move(text);
  return p;
}

KeywordParam KeywordParam::hex(std::vector<std::uint8_t> bytes) {
  KeywordParam p;
  p.kind = ParamKind::Hex;
  p.bytes = std::move(bytes);
  return p;
}

KeywordParam KeywordParam::list(std::vector<KeywordParam> items) {
  KeywordParam p;
  p.kind = ParamKind::List;
  p.items = std::move(items);
  return p;
}

// Delegating to the result of shallow does not call this constructor again, since a returned value
// is moved or built in place. The lists are then filled level by level from pairs of source and
// target.
KeywordParam::KeywordParam(const KeywordParam& other) : KeywordParam(shallow(other)) {
  if (other.items.empty()) return;
  std::vector<std::pair<const std::vector<KeywordParam>*, std::vector<KeywordParam>*>> work{{&other.items, &items}};
  while (!work.empty()) {
    auto [src, dst] = work.back();
    work.pop_back();
    dst->reserve(src->size()); // no reallocation below, so pointers into dst stay valid
    for (const KeywordParam& p : *src) {
      dst->push_back(shallow(p));
      if (!p.items.empty()) work.emplace_back(&p.items, &dst->back().items);
    }
  }
}

KeywordParam& KeywordParam::operator=(const KeywordParam& other) {
  // The copy is finished before the old items are released, so a parameter can be assigned from
  // one of its own nested items, and a failed copy leaves it unchanged.
  if (this != &other) *this = KeywordParam(other);
  return *this;
}

KeywordParam::~KeywordParam() {
  if (items.empty()) return;
  // Take the subtree apart level by level; every parameter is destroyed with an empty list.
  std::vector<KeywordParam> work = std::move(items);
  while (!work.empty()) {
    KeywordParam p = std::move(work.back());
    work.pop_back();
    // Once its children have moved to the work list, p is destroyed without items, and its own
    // destructor returns at the first test.
    for (KeywordParam& c : p.items) work.push_back(std::move(c));
    p.items.clear();
  }
}

bool KeywordParam::operator==(const KeywordParam& other) const {
  std::vector<std::pair<const KeywordParam*, const KeywordParam*>> work{{this, &other}};
  while (!work.empty()) {
    auto [a, b] = work.back();
    work.pop_back();
    // Equal item counts are checked here so that the loop below can index both lists together.
    if (a->kind != b->kind || a->text != b->text || a->bytes != b->bytes || a->items.size() != b->items.size())
      return false;
    for (std::size_t i = 0; i < a->items.size(); ++i) work.emplace_back(&a->items[i], &b->items[i]);
  }
  return true;
}

} // namespace dds
