// Method names bound to handlers, and the dispatcher that calls them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "host-rpc/dispatch_context.hpp"
#include "host-rpc/responder.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"

namespace rpc {

// Answers by returning; holds up the input loop until it does.
using ReturningHandler = std::function<HandlerResult(json::Value params, DispatchContext& context)>;
// Answers through the responder, now or later from another thread.
using RespondingHandler = std::function<void(json::Value params, DispatchContext& context, Responder responder)>;
using Handler = std::variant<ReturningHandler, RespondingHandler>;

class MethodTable {
public:
  // Adds a handler. A name given twice is a broken start-up: it throws std::logic_error
  // "method registered twice: NAME".
  void add(std::string_view name, Handler handler);
  const Handler* find(std::string_view name) const;
  std::size_t size() const { return handlers_.size(); }

private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Handler, Hash, std::equal_to<>> handlers_;
};

// Calls the handler of method. Gives the result of a returning handler (or of an unknown name),
// nothing for a responding one. A failing returning handler gives -32603 "handler for M panicked".
std::optional<HandlerResult> dispatch(const MethodTable& table, std::string_view method, json::Value params,
                                      DispatchContext& context, Responder responder);

} // namespace rpc
