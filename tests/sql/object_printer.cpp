/*
 * Turns parsed object statements into one compact line that tests compare with an expected string.
 * print_object_statement visits the statement's variant, and each branch joins a fixed word with
 * the pieces made by the helpers here and by the print functions for columns, types and queries. A
 * statement without a branch gives nullopt, so that a caller can tell it from printed text.
 * Nothing is kept between calls, because each helper builds and returns its own string. The
 * expected strings in the tests repeat this output exactly, so a changed space or word here breaks
 * them.
 */
#include "object_printer.hpp"

#include "ddl_printer.hpp"
#include "expr_printer.hpp"
#include "query_printer.hpp"

namespace sqltest {

namespace {

using namespace sql;

// Joins the parts with a dot whichever separator the source used, so LIB/T and LIB.T both print as
// LIB.T.
std::string name(const QualifiedName& q) {
  return (q.qualifier ? name_text(*q.qualifier) + "." : std::string()) + name_text(q.name);
}

// Cascade wins if both flags are set, and neither flag gives an empty string, so DROP TABLE T
// prints no behaviour at all. The leading space lets callers append the result directly to a name.
std::string behaviour(bool cascade, bool restrict) {
  return cascade ? " cascade" : restrict ? " restrict" : "";
}

// Ends with a space because it goes in front of the name.
std::string if_exists(bool written) { return written ? "if exists " : ""; }

// The lambda is instantiated once for each alternative, and if constexpr drops the branches that
// do not apply; an ordinary if would not compile, as the alternatives have different members. The
// final else serves every alternative not named above it, so a new one without its own branch must
// have a printable kind and a name.
std::string target(const CommentTarget& t) {
  return std::visit(
      [](const auto& n) -> std::string {
        using N = std::decay_t<decltype(n)>;
        // A column has up to three parts, schema, table and column, so it cannot go through
        // name(), which joins two.
        if constexpr (std::is_same_v<N, comment_target::Column>)
          return "Column " + (n.schema ? name_text(*n.schema) + "." : std::string()) + name_text(n.table) + "." +
                 name_text(n.column);
        else if constexpr (std::is_same_v<N, comment_target::Table>) return "Table " + name(n.name);
        else if constexpr (std::is_same_v<N, comment_target::Index>) return "Index " + name(n.name);
        else if constexpr (std::is_same_v<N, comment_target::Alias>) return "Alias " + name(n.name);
        else if constexpr (std::is_same_v<N, comment_target::Trigger>) return "Trigger " + name(n.name);
        else if constexpr (std::is_same_v<N, comment_target::Sequence>) return "Sequence " + name(n.name);
        else if constexpr (std::is_same_v<N, comment_target::Routine>) return "Routine " + print(n.routine);
        else if constexpr (std::is_same_v<N, comment_target::Parameters>) return "Parameters " + print(n.routine);
        else return n.kind + " " + name(n.name);
      },
      t);
}

// A single text and a column list are printed independently, each only when present. The flag
// after the target belongs to the whole statement and each column has its own: LABEL ON T (A TEXT
// IS 'x', B IS 'y') gives "Table T (A='x' text,B='y')".
std::string comment_or_label(const CommentOrLabel& r) {
  std::string out = target(r.target);
  if (r.text) out += " '" + *r.text + "'";
  if (r.is_text) out += " text";
  if (!r.columns.empty()) {
    out += " (";
    // The comma goes before each item except the first, so no trailing comma has to be removed;
    // the other lists in these printers work the same way.
    for (std::size_t i = 0; i < r.columns.size(); ++i)
      out += (i ? "," : "") + name_text(r.columns[i].column) + "='" + r.columns[i].text + "'" +
             (r.columns[i].is_text ? " text" : "");
    out += ")";
  }
  return out;
}

// Unlike behaviour(), the drop branches print restrict whenever cascade is false, so one of the
// two words always appears. The kind of a dropped constraint is printed as its enum number, as in
// "drop constraint2 K cascade" for a foreign key; reordering that enum changes the expected texts.
std::string alteration(const TableAlteration& a) {
  return std::visit(
      [](const auto& n) -> std::string {
        using N = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<N, alter::AddColumn>) return "add " + print(n.column);
        else if constexpr (std::is_same_v<N, alter::AddConstraint>) return "add " + print(n.constraint);
        else if constexpr (std::is_same_v<N, alter::DropColumn>)
          return "drop " + name_text(n.column) + (n.cascade ? " cascade" : " restrict");
        else if constexpr (std::is_same_v<N, alter::DropPrimaryKey>)
          return std::string("drop primary key") + (n.cascade ? " cascade" : " restrict");
        else if constexpr (std::is_same_v<N, alter::DropConstraint>)
          return "drop constraint" + std::to_string(static_cast<int>(n.kind)) + " " +
                 (n.schema ? name_text(*n.schema) + "." : std::string()) + name_text(n.constraint) +
                 (n.cascade ? " cascade" : " restrict");
        else if constexpr (std::is_same_v<N, alter::SetVolatile>) return n.is_volatile ? "volatile" : "not_volatile";
        else if constexpr (std::is_same_v<N, alter::AddPeriod>)
          return "add period(" + name_text(n.period.begin) + "," + name_text(n.period.end) + ")";
        else if constexpr (std::is_same_v<N, alter::DropPeriod>) return "drop period";
        else if constexpr (std::is_same_v<N, alter::AddVersioning>)
          return "add versioning " + name(n.history) + (n.extra_row ? " extra_row" : "");
        else if constexpr (std::is_same_v<N, alter::DropVersioning>) return "drop versioning";
        else {
          // What remains is a change to one existing column. Its name is printed first, and a
          // second visit then describes the change held in the inner variant.
          std::string out = "alter " + name_text(n.column) + " ";
          return out + std::visit(
                           [](const auto& c) -> std::string {
                             using C = std::decay_t<decltype(c)>;
                             // SetDefault has three outcomes: no value at all is "drop_default", a
                             // value without an expression is "default", and one with an
                             // expression is, for example, "default=5". The last else stands for
                             // the one change not tested by name, so a further alternative would
                             // also print as "drop_generated" until it gets a branch.
                             if constexpr (std::is_same_v<C, alter::SetDataType>) return "type " + print(c.type);
                             else if constexpr (std::is_same_v<C, alter::SetNotNull>) return c.not_null ? "not_null" : "null";
                             else if constexpr (std::is_same_v<C, alter::SetDefault>)
                               return c.value ? "default" + std::string(c.value->value ? "=" + print(*c.value->value) : "")
                                              : "drop_default";
                             else if constexpr (std::is_same_v<C, alter::AlterIdentity>)
                               return "identity" + std::to_string(static_cast<int>(c.generated)) + " " +
                                      print(c.identity_options);
                             else if constexpr (std::is_same_v<C, alter::DropIdentity>) return "drop_identity";
                             else return "drop_generated";
                           },
                           n.change);
        }
      },
      a);
}

// Serves both GRANT and REVOKE, whose callers put their own word in front; that is why the result
// begins with a space. The word before the grantees is "to" in both cases, so REVOKE SELECT ON t
// FROM u prints "Revoke SELECT on T to U".
std::string privileges(const PrivilegeStatement& r) {
  std::string out;
  if (r.all_privileges) out += " all";
  for (std::size_t i = 0; i < r.privileges.size(); ++i) {
    out += (i ? "," : " ") + r.privileges[i].name;
    // The column list is optional for each privilege separately: SELECT, UPDATE (c1, c2) becomes
    // "SELECT,UPDATE(C1,C2)".
    if (r.privileges[i].columns) {
      out += "(";
      for (std::size_t j = 0; j < r.privileges[i].columns->size(); ++j)
        out += (j ? "," : "") + name_text((*r.privileges[i].columns)[j]);
      out += ")";
    }
  }
  out += " on";
  if (r.object_kind) out += " " + *r.object_kind;
  for (std::size_t i = 0; i < r.objects.size(); ++i) out += (i ? "," : " ") + name(r.objects[i]);
  out += " to";
  // PUBLIC is an alternative of its own and prints in lower case, which sets it apart from an
  // ordinary name such as BOB.
  for (std::size_t i = 0; i < r.grantees.size(); ++i)
    out += (i ? "," : " ") +
           (std::holds_alternative<PublicGrantee>(r.grantees[i]) ? std::string("public")
                                                                 : name_text(std::get<Name>(r.grantees[i])));
  if (r.with_grant_option) out += " with_grant_option";
  return out;
}

} // namespace

// Declared in the header, so target() above can call it before this definition. A missing
// parameter list and an empty one differ: F prints as "F", while F () prints as "F()".
std::string print(const RoutineDesignator& d) {
  std::string out = std::string(d.specific ? "specific " : "") + (d.is_function ? "function " : "procedure ") + name(d.name);
  if (d.parameter_types) {
    out += "(";
    for (std::size_t i = 0; i < d.parameter_types->size(); ++i) out += (i ? "," : "") + print((*d.parameter_types)[i]);
    out += ")";
  }
  return out;
}

// The tables, views and schemas print a cascade or restrict flag; the other drops print just the
// name or routine. AlterRoutine is matched by its Box type because the variant holds it boxed,
// hence the arrows in that branch.
std::optional<std::string> print_object_statement(const Statement& s) {
  return std::visit(
      [](const auto& n) -> std::optional<std::string> {
        using N = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<N, stmt::DropTable>) return "DropTable " + if_exists(n.if_exists) + name(n.name) + behaviour(n.cascade, n.restrict);
        else if constexpr (std::is_same_v<N, stmt::DropView>) return "DropView " + if_exists(n.if_exists) + name(n.name) + behaviour(n.cascade, n.restrict);
        else if constexpr (std::is_same_v<N, stmt::DropSchema>)
          return "DropSchema " + if_exists(n.if_exists) + name_text(n.name) + behaviour(n.cascade, n.restrict);
        else if constexpr (std::is_same_v<N, stmt::DropIndex>) return "DropIndex " + if_exists(n.if_exists) + name(n.name);
        else if constexpr (std::is_same_v<N, stmt::DropAlias>) return "DropAlias " + if_exists(n.if_exists) + name(n.name);
        else if constexpr (std::is_same_v<N, stmt::DropTrigger>) return "DropTrigger " + if_exists(n.if_exists) + name(n.name);
        else if constexpr (std::is_same_v<N, stmt::DropSequence>) return "DropSequence " + if_exists(n.if_exists) + name(n.name);
        else if constexpr (std::is_same_v<N, stmt::DropVariable>) return "DropVariable " + if_exists(n.if_exists) + name(n.name);
        else if constexpr (std::is_same_v<N, stmt::DropType>) return "DropType " + if_exists(n.if_exists) + name(n.name);
        else if constexpr (std::is_same_v<N, stmt::DropRoutine>) return "DropRoutine " + if_exists(n.if_exists) + print(n.routine);
        else if constexpr (std::is_same_v<N, stmt::CommentOn>) return "CommentOn " + comment_or_label(n.comment);
        else if constexpr (std::is_same_v<N, stmt::LabelOn>) return "LabelOn " + comment_or_label(n.label);
        else if constexpr (std::is_same_v<N, stmt::Rename>)
          return std::string("Rename ") + (n.index ? "index " : "") + name(n.name) +
                 (n.to ? " to=" + name_text(*n.to) : "") + (n.system_name ? " system=" + name_text(*n.system_name) : "");
        else if constexpr (std::is_same_v<N, stmt::Truncate>)
          return "Truncate " + name(n.table) + (n.reuse_storage ? " reuse_storage" : "") +
                 (n.restrict_when_delete_triggers ? " restrict_when_delete_triggers" : "") +
                 (n.restart_identity ? " restart_identity" : "");
        else if constexpr (std::is_same_v<N, stmt::DeclareCursor>)
          return "DeclareCursor " + name_text(n.name) + (n.sensitive ? " sensitive" : "") + (n.scroll ? " scroll" : "") +
                 (n.hold ? " hold" : "") + " " + print(n.query);
        else if constexpr (std::is_same_v<N, stmt::AlterTable>) {
          // Each alteration is preceded by "; ", in source order, so a single one reads
          // "AlterTable T; not_volatile".
          std::string out = "AlterTable " + name(n.table);
          for (const TableAlteration& a : n.alterations) out += "; " + alteration(a);
          return out;
        } else if constexpr (std::is_same_v<N, stmt::AlterSequence>) return "AlterSequence " + name(n.name) + " " + print(n.options);
        else if constexpr (std::is_same_v<N, Box<stmt::AlterRoutine>>)
          return "AlterRoutine " + print(n->routine) + (n->replace ? " replace" : "") + " {" + n->text + "}";
        else if constexpr (std::is_same_v<N, stmt::Grant>) return "Grant" + privileges(n.privileges);
        else if constexpr (std::is_same_v<N, stmt::Revoke>) return "Revoke" + privileges(n.privileges);
        else return std::nullopt;
      },
      s.node);
}

} // namespace sqltest
