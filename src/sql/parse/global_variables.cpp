/*
 * Recognises built-in global variables by a linear scan over a compile-time table of qualifier,
 * name and joined text. The views it returns point into string literals, so they stay valid for
 * the whole run. Nothing is folded or defaulted, so an unqualified name finds nothing.
 */
#include "sql/parse/global_variables.hpp"

#include <array>

namespace sql {

namespace {

struct GlobalVariable {
  std::string_view qualifier;
  std::string_view name;
  std::string_view text;
};

// The size is fixed by hand: left larger than the rows, it would add empty entries that match an
// empty qualifier and name.
constexpr std::array<GlobalVariable, 13> kGlobalVariables{{
    {"QSYS2", "JOB_NAME", "QSYS2.JOB_NAME"},
    {"QSYS2", "SERVER_MODE_JOB_NAME", "QSYS2.SERVER_MODE_JOB_NAME"},
    {"QSYS2", "PROCESS_ID", "QSYS2.PROCESS_ID"},
    {"QSYS2", "THREAD_ID", "QSYS2.THREAD_ID"},
    {"SYSIBM", "CLIENT_HOST", "SYSIBM.CLIENT_HOST"},
    {"SYSIBM", "CLIENT_IPADDR", "SYSIBM.CLIENT_IPADDR"},
    {"SYSIBM", "CLIENT_PORT", "SYSIBM.CLIENT_PORT"},
    {"SYSIBM", "PACKAGE_NAME", "SYSIBM.PACKAGE_NAME"},
    {"SYSIBM", "PACKAGE_SCHEMA", "SYSIBM.PACKAGE_SCHEMA"},
    {"SYSIBM", "PACKAGE_VERSION", "SYSIBM.PACKAGE_VERSION"},
    {"SYSIBM", "ROUTINE_SCHEMA", "SYSIBM.ROUTINE_SCHEMA"},
    {"SYSIBM", "ROUTINE_SPECIFIC_NAME", "SYSIBM.ROUTINE_SPECIFIC_NAME"},
    {"SYSIBM", "ROUTINE_TYPE", "SYSIBM.ROUTINE_TYPE"},
}};

} // namespace

std::optional<std::string_view> lookup_global_variable(std::string_view qualifier, std::string_view name) {
  for (const auto& v : kGlobalVariables)
    if (v.qualifier == qualifier && v.name == name) return v.text;
  return std::nullopt;
}

} // namespace sql
