/*
 * Turns parsed CL statements and expressions into one compact line of text, so that a test can
 * compare a whole tree with a string. The text of a statement is its label, if any, followed by
 * what the KindText visitor prints for its kind. The visitor hands operands to the expression form
 * of text_of and commands inside IF, ELSE or MONMSG back to the statement form, so the recursion
 * follows the tree. Index, line and source text are not printed, and two statements that differ
 * only there give the same string. Nothing is kept between calls.
 */
#include "cl/tree_text.hpp"

#include <array>
#include <cstdio>

namespace cltest {

namespace {

using namespace cl;

// Prints raw bytes as a CL hex literal with two upper-case digits each, so the bytes C1 C2 give
// X'C1C2' whatever letter case the source used.
std::string hex(const std::string& bytes) {
  std::string out = "X'";
  // The bytes are read as unsigned char because a negative char would be widened with its sign,
  // and C1 would format as FFFFFFC1.
  for (unsigned char b : bytes) {
    // Room for two digits and the terminating null.
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02X", b);
    out += buf;
  }
  return out + "'";
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Indexed by the numeric value of the binary operator, so the order must match that enumeration:
// entry 7 is *EQ. Reordering either side alone still compiles but prints the wrong operator.
constexpr std::array<const char*, 17> kOps{"+",    "-",   "*",   "/",   "*CAT", "*BCAT", "*TCAT", "*EQ", "*NE",
                                           "*GT",  "*LT", "*GE", "*LE", "*NG",  "*NL",   "*AND",  "*OR"};

// The prefix keeps constants of different kinds apart where their text is the same: VALUE('1')
// prints text:1, while a numeric 1 prints num:1.
std::string constant(const ClConstant& c) {
  switch (c.kind) {
  case ConstantKind::Text: return "text:" + c.text;
  case ConstantKind::Number: return "num:" + c.text;
  case ConstantKind::Hex: return "hex:" + hex(c.text);
  }
  return "?";
}

// The library is printed in every case, which makes a default such as *LIBL visible in the
// expected text.
std::string qname(const QualifiedName& q) { return q.library + "/" + q.name; }

std::string receiver_text(const Receiver& r) {
  if (const auto* v = std::get_if<receiver::Variable>(&r)) return "&" + v->name;
  if (const auto* s = std::get_if<receiver::Substring>(&r))
    return "Sst(&" + s->name + " " + text_of(s->start) + " " + text_of(s->length) + ")";
  if (const auto* b = std::get_if<receiver::BinaryView>(&r))
    return "Bin(&" + b->name + " " + text_of(b->start) + " " + text_of(b->length) + ")";
  // With the other three alternatives ruled out, std::get throws if the receiver is something
  // other than an offset.
  return "Offset(&" + std::get<receiver::Offset>(r).name + ")";
}

// A Variable stores its name without the ampersand, which is added here. In a qualified name such
// as MYLIB/&PGM the ampersand is part of the stored name.
std::string target_text(const CallTarget& t) {
  if (const auto* v = std::get_if<call_target::Variable>(&t)) return "&" + v->name;
  return qname(std::get<call_target::Program>(t).name);
}

std::string arguments_text(const std::vector<CallArgument>& args) {
  std::string out = "[";
  for (const CallArgument& a : args) {
    // A size above 1 means that something already follows the opening bracket, so a space is due.
    if (out.size() > 1) out += ' ';
    if (const auto* v = std::get_if<call_argument::Variable>(&a)) out += "&" + v->name;
    else if (const auto* c = std::get_if<call_argument::Constant>(&a)) out += constant(c->value);
    else if (std::holds_alternative<call_argument::Omitted>(a)) out += "*N";
    else out += "expr:" + text_of(std::get<call_argument::Expression>(a).value);
  }
  return out + "]";
}

std::string names(const std::vector<std::string>& list) {
  std::string out = "[";
  for (const std::string& n : list) out += (out.size() > 1 ? " " : "") + n;
  return out + "]";
}

// The leading space belongs to the result, so an absent value adds nothing at all and callers can
// append without a check.
std::string opt(const char* key, const std::optional<std::string>& v) { return v ? std::string(" ") + key + "=" + *v : ""; }

// Works like opt for a command inside another. As the space is always included, ELSE DO prints
// `Else( cmd=Do)`.
std::string nested(const char* key, const Nested& n) { return n ? std::string(" ") + key + "=" + text_of(**n) : ""; }

// Visitor with one overload for each statement kind. std::visit needs a match for every
// alternative, so a new kind without an overload fails to compile.
struct KindText {
  std::string operator()(const stmt::Pgm& s) const { return "Pgm" + names(s.parameters); }
  std::string operator()(const stmt::EndPgm&) const { return "EndPgm"; }
  std::string operator()(const stmt::Dcl& s) const {
    // Indexed by the value of the type enumeration and bound to its order, like kOps.
    static constexpr std::array<const char*, 6> kTypes{"*CHAR", "*DEC", "*LGL", "*INT", "*UINT", "*PTR"};
    std::string out = "Dcl(&" + s.name + " " + kTypes[static_cast<int>(s.type)];
    if (s.length) out += " len=" + std::to_string(*s.length);
    // Tests for presence, not for zero: LEN(5 0) prints dec=0, while a length alone prints no dec.
    if (s.decimals) out += " dec=" + std::to_string(*s.decimals);
    if (s.value) out += " value=" + constant(*s.value);
    // Only defined and based storage leave a mark; a variable with STG(*AUTO) prints the same as
    // one without STG.
    if (const auto* d = std::get_if<storage::Defined>(&s.storage))
      out += " defined=&" + d->variable + "@" + std::to_string(d->position);
    if (const auto* b = std::get_if<storage::Based>(&s.storage)) out += " based=&" + b->pointer;
    return out + ")";
  }
  std::string operator()(const stmt::Dclf& s) const {
    return "Dclf(" + qname(s.file) + (s.record_formats.empty() ? "" : " fmts=" + names(s.record_formats)) +
           opt("opnid", s.open_id) + ")";
  }
  std::string operator()(const stmt::DclPrcOpt& s) const {
    std::string out = "DclPrcOpt(";
    for (const auto& o : s.options)
      out += (out.back() == '(' ? "" : " ") + o.keyword + "=" + cmdlex::cmd_render_tokens(o.values);
    return out + ")";
  }
  std::string operator()(const stmt::ChgVar& s) const {
    return "ChgVar(" + receiver_text(s.target) + " " + text_of(s.value) + ")";
  }
  std::string operator()(const stmt::If& s) const { return "If(" + text_of(s.condition) + nested("then", s.then) + ")"; }
  std::string operator()(const stmt::Else& s) const { return "Else(" + nested("cmd", s.command) + ")"; }
  std::string operator()(const stmt::Do&) const { return "Do"; }
  std::string operator()(const stmt::EndDo&) const { return "EndDo"; }
  std::string operator()(const stmt::DoWhile& s) const { return "DoWhile(" + text_of(s.condition) + ")"; }
  std::string operator()(const stmt::DoUntil& s) const { return "DoUntil(" + text_of(s.condition) + ")"; }
  std::string operator()(const stmt::DoFor& s) const {
    return "DoFor(&" + s.variable + " " + text_of(s.from) + " " + text_of(s.to) + " " + text_of(s.by) + ")";
  }
  std::string operator()(const stmt::Leave& s) const { return "Leave(" + s.label.value_or("") + ")"; }
  std::string operator()(const stmt::Iterate& s) const { return "Iterate(" + s.label.value_or("") + ")"; }
  std::string operator()(const stmt::Select&) const { return "Select"; }
  std::string operator()(const stmt::When& s) const {
    return "When(" + text_of(s.condition) + nested("then", s.then) + ")";
  }
  std::string operator()(const stmt::Otherwise& s) const { return "Otherwise(" + nested("cmd", s.command) + ")"; }
  std::string operator()(const stmt::EndSelect&) const { return "EndSelect"; }
  std::string operator()(const stmt::Goto& s) const { return "Goto(" + s.label + ")"; }
  std::string operator()(const stmt::Call& s) const {
    return "Call(" + target_text(s.target) + " " + arguments_text(s.arguments) + ")";
  }
  std::string operator()(const stmt::TfrCtl& s) const {
    return "TfrCtl(" + target_text(s.target) + " " + arguments_text(s.arguments) + ")";
  }
  std::string operator()(const stmt::CallPrc& s) const {
    std::string out = "CallPrc(" + s.procedure + " [";
    for (const ProcArgument& a : s.arguments)
      out += (out.back() == '[' ? "" : " ") + text_of(a.value) + (a.by_value ? ":val" : ":ref");
    out += "]";
    if (s.return_target) out += " rtn=" + receiver_text(*s.return_target);
    return out + ")";
  }
  std::string operator()(const stmt::Return&) const { return "Return"; }
  std::string operator()(const stmt::MonMsg& s) const {
    return "MonMsg(" + names(s.message_ids) + opt("cmpdta", s.compare_data) + nested("exec", s.exec) + ")";
  }
  std::string operator()(const stmt::Subr& s) const { return "Subr(" + s.name + ")"; }
  std::string operator()(const stmt::EndSubr& s) const {
    return "EndSubr(" + (s.return_value ? text_of(*s.return_value) : "") + ")";
  }
  std::string operator()(const stmt::CallSubr& s) const {
    return "CallSubr(" + s.name + (s.return_target ? " rtn=" + receiver_text(*s.return_target) : "") + ")";
  }
  std::string operator()(const stmt::RtnSubr& s) const {
    return "RtnSubr(" + (s.return_value ? text_of(*s.return_value) : "") + ")";
  }
  std::string operator()(const stmt::FileIo& s) const {
    // Must follow the order of the enumeration behind `which`.
    static constexpr std::array<const char*, 5> kWhich{"RCVF", "SNDF", "SNDRCVF", "WAIT", "ENDRCV"};
    return std::string("FileIo(") + kWhich[static_cast<int>(s.which)] + opt("opnid", s.open_id) +
           opt("rcdfmt", s.record_format) + ")";
  }
  std::string operator()(const stmt::Close& s) const { return "Close(" + s.open_id.value_or("") + ")"; }
  // Shared by the two data area statements. A reference without a substring, also when written
  // with *ALL, prints as the bare name.
  static std::string area(const DataAreaRef& d) {
    return qname(d.object) +
           (d.substring ? " (" + text_of(d.substring->start) + " " + text_of(d.substring->length) + ")" : "");
  }
  std::string operator()(const stmt::RtvDtaara& s) const {
    return "RtvDtaara(" + area(s.data_area) + " " + receiver_text(s.target) + ")";
  }
  std::string operator()(const stmt::ChgDtaara& s) const {
    return "ChgDtaara(" + area(s.data_area) + " " + text_of(s.value) + ")";
  }
  std::string operator()(const stmt::DmpClPgm&) const { return "DmpClPgm"; }
  std::string operator()(const stmt::OtherCommand& s) const {
    const CommandRecord& c = s.command;
    // The library appears only if the command was written with one, unlike in qname.
    std::string out = "Other(" + std::string(c.prompt ? "?" : "") + (c.library ? *c.library + "/" : "") + c.name;
    if (!c.rest.empty()) out += " " + cmdlex::cmd_render_tokens(c.rest);
    return out + ")";
  }
};

} // namespace

// Writes operators in front of their operands and in parentheses, so grouping shows without
// precedence rules: `&B + 1` gives `(+ &B 1)`.
std::string text_of(const ClExpr& e) {
  if (const auto* l = std::get_if<expr::Literal>(&e.node)) {
    switch (l->kind) {
    case LiteralKind::Quoted: return quoted(l->text);
    case LiteralKind::Number: return l->text;
    case LiteralKind::Hex: return hex(l->text);
    }
  }
  if (const auto* v = std::get_if<expr::Variable>(&e.node)) return "&" + v->name;
  if (const auto* n = std::get_if<expr::Name>(&e.node)) return n->text;
  if (const auto* b = std::get_if<expr::Binary>(&e.node))
    return std::string("(") + kOps[static_cast<int>(b->op)] + " " + text_of(*b->left) + " " + text_of(*b->right) + ")";
  if (const auto* n = std::get_if<expr::Not>(&e.node)) return "(*NOT " + text_of(*n->operand) + ")";
  // Spelled neg so that it cannot be confused with the binary minus. A signed number such as -1 is
  // a literal and does not come here.
  if (const auto* n = std::get_if<expr::Negate>(&e.node)) return "(neg " + text_of(*n->operand) + ")";
  const auto& c = std::get<expr::Call>(e.node);
  std::string out = "%" + c.name + "(";
  for (const ClExpr& a : c.arguments) out += (out.back() == '(' ? "" : " ") + text_of(a);
  return out + ")";
}

std::string text_of(const ClStatement& s) {
  return (s.label ? *s.label + ": " : "") + std::visit(KindText{}, s.kind);
}

} // namespace cltest
