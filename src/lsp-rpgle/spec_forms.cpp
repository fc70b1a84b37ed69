/*
 * Turns the specification table into JSON by a nested walk, forms outside and fields inside,
 * keeping the table's order; an empty table gives an empty array.
 */
#include "lsp-rpgle/spec_forms.hpp"

namespace lsprpgle {

json::Value write_spec_forms(std::span<const rpg::Form> forms) {
  json::Value out = json::Value::array();
  for (const rpg::Form& form : forms) {
    json::Value fields = json::Value::array();
    for (const rpg::Field& field : form.fields)
      fields.push(json::Value::object(
          {{"name", field.name}, {"from", field.from}, {"to", field.to}, {"ruler", field.ruler}}));
    // Moving `fields` is fine because each form starts a new array.
    out.push(json::Value::object(
        {{"id", form.id}, {"letter", form.letter}, {"title", form.title}, {"fields", std::move(fields)}}));
  }
  return out;
}

} // namespace lsprpgle
