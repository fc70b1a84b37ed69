// Which operation codes the language knows, and which extender letters ("(H)", "(E)" ...) each
// operation takes. The statement parsers report what these refuse.
#pragma once

#include <string_view>

namespace rpg {

// True for a name of the operation-code table, and for a comparing prefix followed by a relation
// (IFEQ, CABGT ...). The name is compared exactly: callers upper-case first.
bool opcode_known(std::string_view name);

// True when every letter of the extender (the text inside the parentheses, upper-cased by the
// caller) is one the operation takes: always for an empty extender and for an operation without a
// letter set of its own. A comparing operation with a relation is looked up by its base.
bool allowed_extenders(std::string_view name, std::string_view extender);

} // namespace rpg
