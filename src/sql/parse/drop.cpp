// DROP of every object kind. Only the form is checked: the catalogue is never consulted.
#include "sql/parse/productions.hpp"

namespace sql {

namespace {

struct DropBehaviour {
  bool cascade = false;
  bool restrict = false;
};

// CASCADE, else RESTRICT, else neither.
DropBehaviour accept_drop_behaviour(Parser& p) {
  DropBehaviour behaviour;
  behaviour.cascade = accept_keyword(p, "CASCADE");
  if (!behaviour.cascade) behaviour.restrict = accept_keyword(p, "RESTRICT");
  return behaviour;
}

} // namespace

Parsed<Statement> parse_drop(Parser& p) {
  if (auto ok = expect_keyword(p, "DROP"); !ok) return std::unexpected(std::move(ok.error()));
  if (at_routine_designator(p)) {
    bool if_exists = false;
    auto routine = parse_routine_designator(p, &if_exists);
    if (!routine) return std::unexpected(std::move(routine.error()));
    if (!accept_keyword(p, "CASCADE")) accept_keyword(p, "RESTRICT");
    return Statement{stmt::DropRoutine{std::move(*routine), if_exists}};
  }
  const Token& first = current_token(p);
  if (!first.is_word()) return std::unexpected(p.expected("TABLE, INDEX, VIEW, ALIAS or SCHEMA"));
  const std::string word(advance(p).text);
  // Every kind of object takes IF EXISTS after its word, so that a script can run again. IF
  // alone is the object's name.
  const bool if_exists = accept_keywords(p, "IF", "EXISTS");
  if (word == "SCHEMA" || word == "COLLECTION") {
    auto name = expect_name(p);
    if (!name) return std::unexpected(std::move(name.error()));
    const DropBehaviour behaviour = accept_drop_behaviour(p);
    return Statement{stmt::DropSchema{std::move(*name), behaviour.cascade, behaviour.restrict, if_exists}};
  }
  auto name = parse_qualified_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  if (word == "TABLE" || word == "VIEW") {
    const DropBehaviour behaviour = accept_drop_behaviour(p);
    if (word == "TABLE")
      return Statement{stmt::DropTable{std::move(*name), behaviour.cascade, behaviour.restrict, if_exists}};
    return Statement{stmt::DropView{std::move(*name), behaviour.cascade, behaviour.restrict, if_exists}};
  }
  if (word == "TYPE") {
    if (accept_keyword(p, "CASCADE") || accept_keyword(p, "RESTRICT"))
      return std::unexpected(not_supported("DROP TYPE CASCADE or RESTRICT"));
    return Statement{stmt::DropType{std::move(*name), if_exists}};
  }
  // The other kinds take no drop behaviour: a CASCADE or RESTRICT after them is left over.
  if (word == "INDEX") return Statement{stmt::DropIndex{std::move(*name), if_exists}};
  if (word == "ALIAS") return Statement{stmt::DropAlias{std::move(*name), if_exists}};
  if (word == "TRIGGER") return Statement{stmt::DropTrigger{std::move(*name), if_exists}};
  if (word == "SEQUENCE") return Statement{stmt::DropSequence{std::move(*name), if_exists}};
  if (word == "VARIABLE") return Statement{stmt::DropVariable{std::move(*name), if_exists}};
  // The objects that are not modelled, as their CREATE is not.
  if (word == "MASK" || word == "PERMISSION" || word == "PACKAGE" || word == "XSROBJECT")
    return std::unexpected(not_supported("that DROP statement"));
  return std::unexpected(p.expected("TABLE, INDEX, VIEW, ALIAS, SEQUENCE or SCHEMA"));
}

} // namespace sql
