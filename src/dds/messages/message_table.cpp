/*
 * Holds the identifier, printed name, text template and severity of each compiler message in one
 * constant table. An enumerator's value is the index of its row, so a lookup is a plain array
 * access with no search. That works only while rows and enumerators have the same order, which is
 * checked during compilation. push_message takes a row from here, fills its template with the
 * caller's values and copies name and severity into the new message, so a change of wording here
 * reaches each place that reports the message.
 */
#include "dds/messages/message_table.hpp"

#include <array>

namespace dds {

namespace {

using enum MessageId;

// The array size is deduced from the rows, so adding one needs no count. A row without a fourth
// value leaves its severity to MessageSpec; 1 marks a warning and 3 a severe error. Each {} takes
// the next argument of push_message, so a change in the number or order of placeholders must be
// made at the callers too. Templates are formatted at run time: with too few arguments fmt throws
// format_error, while surplus ones are ignored. DDS0205 filled with TEXT, 1 and 2 reads "Keyword
// TEXT takes 1 parameter(s); 2 given". A literal brace in a text has to be doubled.
constexpr std::array kTable = {
    // Source records, keyword areas and the text they are made from.
    MessageSpec{DDS0101, "DDS0101", "Position 6 must be blank or A; found {}"},
    MessageSpec{DDS0103, "DDS0103", "Line ends with a continuation sign but no continuation line follows"},
    MessageSpec{DDS0105, "DDS0105", "Length {} in positions 30-34 is not numeric"},
    MessageSpec{DDS0106, "DDS0106", "Decimal positions {} in positions 36-37 are not numeric"},
    MessageSpec{DDS0107, "DDS0107", "Name type {} in position 17 is not valid; use R, K, J, S, O or blank"},
    MessageSpec{DDS0108, "DDS0108", "Name {} in positions 19-28 is not valid: {}"},
    MessageSpec{DDS0109, "DDS0109", "Position 29 must be blank or R; found {}"},
    MessageSpec{DDS0110, "DDS0110", "Character {} in column {} has no CP037 encoding; replaced by a blank", 1},
    MessageSpec{DDS0111, "DDS0111", "Tab character in column {} replaced by a blank; align columns with blanks", 1},
    MessageSpec{DDS0112, "DDS0112", "Data type {} in position 35 is not valid for a database file"},
    MessageSpec{DDS0113, "DDS0113", "Positions 39-44 must be blank in a database file"},
    MessageSpec{DDS0114, "DDS0114", "Conditioning in positions 8-16 is ignored in a database file", 1},
    MessageSpec{DDS0115, "DDS0115", "A {} specification needs a name in positions 19-28"},
    MessageSpec{DDS0116, "DDS0116", "Field specification without a name in positions 19-28"},
    MessageSpec{DDS0117, "DDS0117", "Positions 29-38 must be blank on a {} specification"},
    MessageSpec{DDS0118, "DDS0118", "Text after column 80 is ignored", 1},
    // Keywords and their parameters.
    MessageSpec{DDS0201, "DDS0201", "Keyword expected; found {}"},
    MessageSpec{DDS0202, "DDS0202", "Keyword {}: quoted string is not closed"},
    MessageSpec{DDS0203, "DDS0203", "Keyword {}: right parenthesis missing"},
    MessageSpec{DDS0204, "DDS0204", "Unexpected {} after keyword {}; a blank must follow"},
    MessageSpec{DDS0205, "DDS0205", "Keyword {} takes {} parameter(s); {} given"},
    MessageSpec{DDS0206, "DDS0206", "Keyword {}: parameter {} is not valid: {}"},
    MessageSpec{DDS0207, "DDS0207", "Keyword {} is not allowed at the {} level of a {} file"},
    MessageSpec{DDS0208, "DDS0208", "Keyword {} is specified more than once"},
    MessageSpec{DDS0209, "DDS0209", "Keyword {} is not known"},
    MessageSpec{DDS0210, "DDS0210", "Keyword {} cannot be used with {}"},
    MessageSpec{DDS0211, "DDS0211", "Hexadecimal literal X'{}' is not valid"},
    // Record formats, fields and keys.
    MessageSpec{DDS1001, "DDS1001", "No record format specification (R in position 17) in the source", 3},
    MessageSpec{DDS1002, "DDS1002", "A physical file has one record format; format {} is not allowed"},
    MessageSpec{DDS1003, "DDS1003", "Field {} is already defined in this record format"},
    MessageSpec{DDS1004, "DDS1004", "Field {}: length is required in positions 30-34"},
    MessageSpec{DDS1005, "DDS1005", "Field {}: length {} is not valid for type {}; allowed {}"},
    MessageSpec{DDS1006, "DDS1006", "Field {}: decimal positions {}"},
    MessageSpec{DDS1007, "DDS1007", "Field {}: usage {} is not valid in a database file; use blank or B"},
    MessageSpec{DDS1008, "DDS1008", "Key field {} is not a field of the record format"},
    MessageSpec{DDS1009, "DDS1009", "Key field {} is specified more than once"},
    MessageSpec{DDS1010, "DDS1010", "Keyword {} on key field {} is not valid for type {}"},
    MessageSpec{DDS1011, "DDS1011", "Keyword {} requires key fields"},
    // The second value is "physical", "logical" or "printer".
    MessageSpec{DDS1013, "DDS1013", "A {} specification is not allowed in a {} file"},
    MessageSpec{DDS1014, "DDS1014", "Keyword {} on field {} is not valid for type {}"},
    MessageSpec{DDS1015, "DDS1015", "Field {}: DFT value {}"},
    MessageSpec{DDS1017, "DDS1017", "Field {}: VARLEN allocated length {} exceeds the field length {}"},
    MessageSpec{DDS1018, "DDS1018", "Record length {} exceeds the maximum of {}"},
    MessageSpec{DDS1019, "DDS1019", "Field {}: DFT(*NULL) requires ALWNULL"},
    MessageSpec{DDS1020, "DDS1020", "Keyword {} is not valid with {}, whose separator is fixed"},
    MessageSpec{DDS1022, "DDS1022", "A {} specification must follow a record format specification"},
    MessageSpec{DDS1023, "DDS1023", "Field {} follows the key specifications; fields come first"},
    MessageSpec{DDS1024, "DDS1024", "The record format has more than {} fields"},
    MessageSpec{DDS1025, "DDS1025", "Key length {} exceeds the maximum of {} bytes"},
    MessageSpec{DDS1026, "DDS1026", "More than {} key fields"},
    MessageSpec{DDS1027, "DDS1027", "Field specifications are not allowed when the record format uses FORMAT"},
    MessageSpec{DDS1028, "DDS1028", "Key specifications are not allowed when the file uses REFACCPTH"},
    MessageSpec{DDS1029, "DDS1029", "NOALTSEQ on key field {} has no effect; the file has no ALTSEQ", 1},
    MessageSpec{DDS1030, "DDS1030", "Field {}: length {} does not match {}, which is {}"},
    MessageSpec{DDS1031, "DDS1031", "Record format {} has no fields"},
    MessageSpec{DDS1032, "DDS1032", "Field {}: length {} exceeds 9 digits; specify FLTPCN(*DOUBLE)"},
    // Referenced files.
    MessageSpec{DDS3001, "DDS3001", "Referenced field {} not found in {}"},
    MessageSpec{DDS3002, "DDS3002", "Reference file {} not found"},
    MessageSpec{DDS3003, "DDS3003", "Field {}: R in position 29 but neither REF nor REFFLD names a file"},
    MessageSpec{DDS3005, "DDS3005", "Record format {} not found in {}"},
    MessageSpec{DDS3006, "DDS3006", "Field {}: *SRC reference to {}, which is not defined earlier in this source"},
    MessageSpec{DDS3007, "DDS3007", "Reference to {} failed: {}"},
    MessageSpec{DDS3008, "DDS3008", "REFACCPTH: {} has no access path to copy"},
    // Logical files, joins and select/omit.
    MessageSpec{DDS4001, "DDS4001", "A record format of a logical file needs PFILE or JFILE"},
    MessageSpec{DDS4003, "DDS4003", "Field {} is not in {}"},
    MessageSpec{DDS4004, "DDS4004", "JFILE names at least two files"},
    MessageSpec{DDS4005, "DDS4005", "A join specification needs a record format with JFILE"},
    MessageSpec{DDS4006, "DDS4006", "JREF({}) names no file of JFILE"},
    MessageSpec{DDS4007, "DDS4007", "Field {} is in more than one JFILE file; specify JREF"},
    MessageSpec{DDS4009, "DDS4009", "Select/omit field {} is not in the record format"},
    MessageSpec{DDS4010, "DDS4010", "A select/omit specification needs VALUES, RANGE, COMP or ALL"},
    MessageSpec{DDS4011, "DDS4011", "ALL takes no field name and no other keyword"},
    MessageSpec{DDS4012, "DDS4012", "An AND condition must follow a select or omit specification"},
    MessageSpec{DDS4013, "DDS4013", "A join logical file has one record format"},
    MessageSpec{DDS4015, "DDS4015", "Field {}: SST positions are outside {}, which is {} long"},
    MessageSpec{DDS4016, "DDS4016", "Field {}: CONCAT cannot include {} of type {}"},
    MessageSpec{DDS4017, "DDS4017", "Record format {}: every format of a keyed logical file needs key fields"},
    MessageSpec{DDS4018, "DDS4018", "Key field {} is not from the primary file of the join"},
    MessageSpec{DDS4019, "DDS4019", "K *NONE cannot be combined with key fields"},
    MessageSpec{DDS4021, "DDS4021", "{} join specification(s) needed for the JFILE files; {} given"},
    MessageSpec{DDS4022, "DDS4022", "Key specifications must come before select/omit specifications"},
    MessageSpec{DDS4024, "DDS4024", "Field {}: SST cannot use {} of type {}"},
    MessageSpec{DDS4025, "DDS4025", "JOIN is required when JFILE names more than two files"},
    MessageSpec{DDS4026, "DDS4026", "A join specification needs JFLD"},
    MessageSpec{DDS4027, "DDS4027", "JDFTVAL requires a join logical file"},
    // Printer files.
    MessageSpec{DDS5001, "DDS5001", "Positions 39-44 ({}) must hold a line (39-41) and a position or +n (42-44)"},
    MessageSpec{DDS5002, "DDS5002", "Data type {} is not valid in a printer file; use A, S, F, O, J, E, G, L, T or Z"},
    MessageSpec{DDS5003, "DDS5003", "Usage {} is not valid in a printer file; use blank, O or P"},
    MessageSpec{DDS5004, "DDS5004", "The parameters of {} are not valid"},
    MessageSpec{DDS5005, "DDS5005", "{} is accepted and does not change the output", 1},
    MessageSpec{DDS5006, "DDS5006", "A printer file needs at least one record format"},
    MessageSpec{DDS5007, "DDS5007", "A field or constant needs a position in positions 42-44"},
    MessageSpec{DDS5008, "DDS5008", "Referenced field {} was not found"},
    MessageSpec{DDS5009, "DDS5009", "Positions 8-16 ({}) must hold up to three indicators, each N or blank and 01-99"},
    MessageSpec{DDS5010, "DDS5010", "Field {}: length {} exceeds the printer maximum of {}", 1},
    MessageSpec{DDS5011, "DDS5011", "Field {}: decimal positions {} exceed the {} digits", 1},
    MessageSpec{DDS5012, "DDS5012", "Field {}: a field of type {} takes no length in positions 30-34"},
};

// The enumerators and the rows must stay in step: row i is enumerator i.
constexpr bool rows_in_order() {
  // Compares positions with enumerator values, not with the digits in the names. The numbering has
  // gaps, so the two differ: DDS0101 is row 0, DDS0103 row 1 and DDS0105 row 2. If an enumerator
  // were inserted between the first two without a row, DDS0103 would become 2 while its row stayed
  // at index 1, and the check would fail there. The name string is not compared, so it must be
  // kept equal to the enumerator by hand.
  for (std::size_t i = 0; i < kTable.size(); ++i)
    if (static_cast<std::size_t>(kTable[i].id) != i) return false;
  // The loop looks only at rows that exist, so it would still pass if rows were cut from the end;
  // without the DDS5012 row the table would end in DDS5011 and this comparison fails. It names the
  // last message explicitly: when a message is added after DDS5012, the enumerator, the row and
  // the name in this line have to change together.
  return kTable.back().id == DDS5012;
}
// Runs the check during compilation, so a row out of place stops the build instead of giving a
// message the wrong text. It needs both kTable and the function to be constexpr, so a MessageSpec
// member that cannot be a compile-time constant would break it.
static_assert(rows_in_order());

} // namespace

// A read-only view of the rows in enumerator order. The table has static storage, so the view
// stays valid for the whole run and callers need not copy it.
std::span<const MessageSpec> message_table() { return kTable; }

// Indexes directly by the enumerator's value: DDS0105 has value 2 and gets the third row.
// operator[] does no bounds check, so id must be an enumerator that has a row, not a number cast
// to MessageId. The reference points into the static table and stays valid, which lets
// push_message hold it while it builds the message.
const MessageSpec& message_spec(MessageId id) { return kTable[static_cast<std::size_t>(id)]; }

} // namespace dds
