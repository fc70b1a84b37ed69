// Select/omit specifications of a logical record format: S and O lines with their first
// condition, and AND lines that add conditions to the last specification.
#pragma once

#include <optional>

#include "dds/messages/compile_message.hpp"
#include "dds/model/record_format.hpp"
#include "dds/source/source_line.hpp"

namespace dds {

// The condition of one line: a field of the format in positions 19-28 and exactly one of COMP
// (or CMP), VALUES and RANGE. None after reporting.
std::optional<SelectOmitCondition> compile_condition(const SourceLine& line, const RecordFormat& format,
                                                     Messages& messages);

// An S or O line: a new specification marked ALL, or with its condition; a line whose condition
// fails leaves no specification.
void compile_select_omit_line(const SourceLine& line, RecordFormat& format, Messages& messages);

// An AND line: one more condition for the last specification.
void compile_and_line(const SourceLine& line, RecordFormat& format, Messages& messages);

} // namespace dds
