#include "lsp-rpgle/rpg_completion.hpp"

#include "lsp-common/analyzed_document.hpp"
#include "lsp-common/completion.hpp"
#include "lsp-common/document_store.hpp"
#include "lsp-rpgle/member_context.hpp"
#include "lsp-rpgle/member_item.hpp"
#include "lsp-rpgle/rpg_blocks.hpp"
#include "lsp-rpgle/rpg_view.hpp"

namespace lsprpgle {

namespace {

// The editor's members of the context's source file; empty for no answer within the wait, an
// error or a malformed answer. Messages that arrive meanwhile are handled after this request.
std::vector<MemberItem> list_members(lsp::ServerContext& server, const std::string& uri, const MemberContext& context) {
  json::Value params = json::Value::object({{"uri", uri}, {"library", context.library}, {"file", context.file}});
  std::optional<lsp::ClientResponse> answer = server.request_and_wait("orvex/listMembers", std::move(params), kMemberListWait);
  if (!answer || answer->error || !answer->result) return {};
  return read_member_items(*answer->result).value_or(std::vector<MemberItem>{});
}

} // namespace

json::Value complete_rpg(lsp::ServerContext& server, const lsp::CompletionParams& params,
                         std::span<const lsp::CompletionWord> words) {
  const std::string& uri = params.at.text_document.uri;
  const lsp::OpenDocument* open = server.open_document(uri);
  if (!open) return json::Value();
  if (std::optional<MemberContext> context = member_context(text_before_cursor(open->text, params.at.position))) {
    std::vector<MemberItem> members = list_members(server, uri, *context);
    return member_completion_items(members, context->prefix);
  }
  // The latest finished analysis, even when a change waits for its debounce delay.
  const lsp::AnalyzedDocument* analysis = server.analysis(uri);
  std::optional<std::string> procedure;
  if (analysis)
    if (const auto* view = dynamic_cast<const RpgView*>(analysis->language_data.get()))
      procedure = block_name_at_line(*view, params.at.position.line);
  return lsp::completion_items(words, analysis, procedure);
}

} // namespace lsprpgle
