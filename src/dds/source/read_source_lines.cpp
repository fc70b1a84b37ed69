/*
 * Folds 80-column records into specifications. LineReader keeps one pending line and the keyword
 * text gathered for it: a record that opens a specification flushes the pending line and takes its
 * place, while a keyword-only record extends it. Keywords are lexed at the flush, when the text of
 * all the line's records is together. The last line therefore needs the flush after the loop, and
 * take must follow that flush.
 */
#include "dds/source/read_source_lines.hpp"

#include <algorithm>
#include <span>
#include <string>

#include "ccsid/ccsid.hpp"
#include "dds/lex/keyword_lexer.hpp"
#include "dds/lex/keyword_text.hpp"
#include "msgcat/text_chars.hpp"
#include "support/unsigned_number.hpp"
#include "support/utf8.hpp"

namespace dds {

namespace {

using support::utf8_of;

constexpr std::uint8_t kBlank = 0x40;
constexpr std::uint8_t kStar = 0x5C;

// Positions first..last (1-based) of a record, decoded.
std::string columns(const SourceRecord& r, std::size_t first, std::size_t last) {
  // Positions 19 to 28, for instance, start at byte 18 and span 10 bytes. The caller must keep the
  // range within 1 to 80, as nothing checks it here.
  return ccsid::ccsid_decode(std::span(r.data.data() + first - 1, last - first + 1));
}

std::string trimmed(const SourceRecord& r, std::size_t first, std::size_t last) {
  return std::string(msgcat::trim(columns(r, first, last)));
}

char32_t column(const SourceRecord& r, std::size_t position) {
  // CCSID 37 is a single-byte code page, so one position gives one character.
  return msgcat::decode_chars(columns(r, position, position)).front();
}

bool all_blank(const SourceRecord& r, std::size_t first, std::size_t last) {
  return std::all_of(r.data.begin() + first - 1, r.data.begin() + last, [](std::uint8_t b) { return b == kBlank; });
}

std::optional<char32_t> optional_column(const SourceRecord& r, std::size_t position) {
  if (r.data[position - 1] == kBlank) return std::nullopt;
  return column(r, position);
}

// Both a blank and an unknown letter return None; valid is what tells them apart.
NameType name_type_of(char32_t c, bool& valid) {
  valid = true;
  switch (c) {
  case U' ': return NameType::None;
  case U'R': return NameType::Record;
  case U'K': return NameType::Key;
  case U'J': return NameType::Join;
  case U'S': return NameType::Select;
  case U'O': return NameType::Omit;
  case U'H': return NameType::Help;
  default: valid = false; return NameType::None;
  }
}

class LineReader {
public:
  explicit LineReader(Messages& messages) : messages_(messages) {}

  void read(const SourceRecord& r, std::size_t i) {
    // A blank record does not close the pending line, so keyword-only records after it still
    // extend that line.
    if (all_blank(r, 1, kRecordLength)) return;
    // A comment whatever positions 1-6 hold (a sequence area, a box of asterisks); a pending
    // line stays pending.
    if (r.data[6] == kStar) return;
    // A record with a bad form type is dropped whole and the pending line stays open, so a
    // keyword-only record after it joins the line before it.
    if (char32_t form = column(r, 6); form != U'A' && form != U' ') {
      push_message(messages_, MessageId::DDS0101, i, utf8_of(form));
      return;
    }
    if (all_blank(r, 17, 44)) {
      // During reading this holds only before the first specification, since each flush below is
      // followed by a new pending line.
      if (!pending_) {
        pending_.emplace();
        pending_->keywords_only = true;
        pending_->record = i;
        pending_->sequence = r.sequence;
      }
      append_keyword_area(text_, r, i);
      return;
    }
    // Must come before this record's keyword area is appended, because it lexes and clears the
    // text_ of the line before.
    flush();
    SourceLine line;
    bool valid = true;
    char32_t type = column(r, 17);
    line.name_type = name_type_of(type, valid);
    // A bad column is reported and its field keeps the default; the line is still built, so the
    // other columns are read and checked too.
    if (!valid) push_message(messages_, MessageId::DDS0107, i, utf8_of(type));
    if (std::string name = trimmed(r, 19, 28); !name.empty()) {
      for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
      line.name = std::move(name);
    }
    if (char32_t ref = column(r, 29); ref == U'R') line.reference = true;
    else if (ref != U' ') push_message(messages_, MessageId::DDS0109, i, utf8_of(ref));
    if (std::string length = trimmed(r, 30, 34); !length.empty()) {
      line.length = support::read_unsigned(length);
      if (!line.length) push_message(messages_, MessageId::DDS0105, i, length);
    }
    if (std::string decimals = trimmed(r, 36, 37); !decimals.empty()) {
      if (auto n = support::read_unsigned(decimals)) line.decimals = static_cast<std::uint8_t>(*n); // two digits at most
      else push_message(messages_, MessageId::DDS0106, i, decimals);
    }
    line.data_type = optional_column(r, 35);
    line.usage = optional_column(r, 38);
    line.sequence = r.sequence;
    line.conditioning = trimmed(r, 8, 16);
    line.location = trimmed(r, 39, 44);
    line.record = i;
    pending_ = std::move(line);
    append_keyword_area(text_, r, i);
  }

  void flush() {
    if (!pending_) return;
    // A sign still set here has no further record to continue on. The message goes to sign_record,
    // which can be later than the record that opened the line.
    if (text_.sign != 0) push_message(messages_, MessageId::DDS0103, text_.sign_record);
    pending_->keywords = lex_keywords(text_, messages_);
    lines_.push_back(std::move(*pending_));
    // Moving the line out leaves the optional engaged, so without the reset the next flush would
    // push a moved-from line.
    pending_.reset();
    text_ = KeywordText{};
  }

  std::vector<SourceLine> take() { return std::move(lines_); }

private:
  Messages& messages_;
  std::vector<SourceLine> lines_;
  std::optional<SourceLine> pending_;
  KeywordText text_;
};

} // namespace

std::vector<SourceLine> read_source_lines(std::span<const SourceRecord> records, Messages& messages) {
  LineReader reader(messages);
  for (std::size_t i = 0; i < records.size(); ++i) reader.read(records[i], i);
  reader.flush();
  return reader.take();
}

} // namespace dds
