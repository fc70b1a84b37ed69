/*
 * Records file-level keywords in a FileKeywords that belongs to the caller, so values stored by an
 * earlier call count as already given. FileLevel sends each keyword to a handler, which generally
 * checks for a repeat, then the parameter count, then the value, and stores only when all pass.
 * Once the whole span is read, end_of_line settles the conflict between UNIQUE and an arrival
 * order, which therefore does not depend on which came first.
 */
#include "dds/compile/file_level.hpp"

#include "dds/compile/keyword_checks.hpp"
#include "dds/compile/param_readers.hpp"
#include "dds/names/parse_name.hpp"

namespace dds {

namespace {

std::optional<ArrivalOrder> arrival_order_of(std::string_view name) {
  if (name == "FIFO") return ArrivalOrder::Fifo;
  if (name == "LIFO") return ArrivalOrder::Lifo;
  if (name == "FCFO") return ArrivalOrder::Fcfo;
  return std::nullopt;
}

class FileLevel {
public:
  FileLevel(FileKeywords& state, bool logical, Messages& messages)
      : s_(state), logical_(logical), messages_(messages) {}

  // DYNSLT and JDFTVAL are matched only for a logical file; in a physical one they fall through to
  // refuse_keyword like an unknown name.
  void keyword(const DdsKeyword& k) {
    const std::string& n = k.name;
    if (n == "REF") return ref(k);
    if (auto order = arrival_order_of(n)) return arrival(k, *order);
    if (n == "TEXT") return text(k);
    if (n == "CCSID") return ccsid(k);
    if (n == "UNIQUE") return unique(k);
    if (n == "ALTSEQ") return altseq(k);
    if (logical_ && n == "DYNSLT") return flag(k, s_.dynslt);
    if (logical_ && n == "JDFTVAL") return flag(k, s_.jdftval);
    if (n == "REFACCPTH") return refaccpth(k);
    refuse_keyword(k, "file", logical_, messages_);
  }

  // UNIQUE wins: the arrival order is removed, and the message is placed at the arrival keyword's
  // record, even if UNIQUE was written after it. It must run after the last keyword, since either
  // of the two may still follow the other.
  void end_of_line() {
    if (s_.unique && s_.arrival) {
      push_message(messages_, MessageId::DDS0210, s_.arrival->record, arrival_order_name(s_.arrival->order), "UNIQUE");
      s_.arrival.reset();
    }
  }

private:
  // DDS0208 for a keyword whose value is already recorded.
  template <class T>
  bool repeated(const DdsKeyword& k, const std::optional<T>& recorded) {
    if (!recorded) return false;
    push_message(messages_, MessageId::DDS0208, k.record, k.name);
    return true;
  }

  // Nothing is stored until both parameters pass. A bad format name discards the file name as
  // well, and since the slot stays empty, a later REF is not taken for a repeat.
  void ref(const DdsKeyword& k) {
    if (repeated(k, s_.ref) || !check_param_count(k, 1, 2, messages_)) return;
    auto file = file_name_param(k, 0, messages_);
    if (!file) return;
    if (k.params.size() == 2) {
      const KeywordParam& p = k.params[1];
      std::optional<DdsName> format;
      if (p.is_word())
        if (auto name = parse_unquoted_name(p.text)) format = *name;
      if (!format) return report_param_invalid(k, 1, "must be a format name", messages_);
      file->format = *format;
    }
    s_.ref = FileKeywordRef{*file, k.record};
  }

  // The three order keywords share one value, and the first one stays. FIFO followed by FIFO is a
  // repeat (DDS0208), while FIFO followed by LIFO is a conflict (DDS0210) naming both. The result
  // of the count check is not used, so a keyword with parameters still sets the order.
  void arrival(const DdsKeyword& k, ArrivalOrder order) {
    check_param_count(k, 0, 0, messages_);
    if (!s_.arrival) {
      s_.arrival = Arrival{order, k.record};
    } else if (s_.arrival->order == order) {
      push_message(messages_, MessageId::DDS0208, k.record, k.name);
    } else {
      push_message(messages_, MessageId::DDS0210, k.record, k.name, arrival_order_name(s_.arrival->order));
    }
  }

  void text(const DdsKeyword& k) {
    if (repeated(k, s_.text) || !check_param_count(k, 1, 1, messages_)) return;
    if (auto t = quoted_text_param(k, 50, messages_)) s_.text = std::move(*t);
  }

  void ccsid(const DdsKeyword& k) {
    if (repeated(k, s_.ccsid) || !check_param_count(k, 1, 1, messages_)) return;
    auto value = number_param(k, 0, messages_);
    if (!value) return;
    // The range is checked before the narrowing to 16 bits: 65536 would otherwise be stored as 0.
    if (*value < 1 || *value > 65535) return report_param_invalid(k, 0, "must be 1 to 65535", messages_);
    s_.ccsid = static_cast<std::uint16_t>(*value);
  }

  // Without a parameter *INCNULL; a parameter must be the word *INCNULL or *EXCNULL, and any
  // other (a word, a quoted string, a hexadecimal literal or a list) is refused.
  void unique(const DdsKeyword& k) {
    if (repeated(k, s_.unique) || !check_param_count(k, 0, 1, messages_)) return;
    UniqueNulls nulls = UniqueNulls::IncNull;
    if (!k.params.empty()) {
      const KeywordParam& p = k.params[0];
      if (p.is_word() && p.text == "*INCNULL") nulls = UniqueNulls::IncNull;
      else if (p.is_word() && p.text == "*EXCNULL") nulls = UniqueNulls::ExcNull;
      else return report_param_invalid(k, 0, "use *INCNULL or *EXCNULL", messages_);
    }
    s_.unique = Unique{nulls, k.record};
  }

  void altseq(const DdsKeyword& k) {
    if (repeated(k, s_.altseq) || !check_param_count(k, 1, 1, messages_)) return;
    if (auto file = file_name_param(k, 0, messages_)) s_.altseq = *file;
  }

  // The slot holds the record of the first such keyword, so having a value is what means the flag
  // is on. As with the arrival keywords, a wrong parameter count does not keep the flag from being
  // set.
  void flag(const DdsKeyword& k, std::optional<std::size_t>& slot) {
    check_param_count(k, 0, 0, messages_);
    if (!repeated(k, slot)) slot = k.record;
  }

  void refaccpth(const DdsKeyword& k) {
    if (repeated(k, s_.refaccpth) || !check_param_count(k, 1, 1, messages_)) return;
    if (auto file = file_name_param(k, 0, messages_)) s_.refaccpth = FileKeywordRef{*file, k.record};
  }

  FileKeywords& s_;
  bool logical_;
  Messages& messages_;
};

} // namespace

void compile_file_keywords(FileKeywords& state, std::span<const DdsKeyword> keywords, bool logical,
                           Messages& messages) {
  // The FileLevel lives for this call only; what has to last is written through its reference to
  // state.
  FileLevel level(state, logical, messages);
  for (const DdsKeyword& k : keywords) level.keyword(k);
  level.end_of_line();
}

} // namespace dds
